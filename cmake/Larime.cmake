# Shared build rules: warnings, and one function that makes a layer library from its folder.

function(larime_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# larime_library(NAME folder DEPS targets...)
# Every .cpp/.h below src/<folder> belongs to the library larime_<folder>; headers are included
# as "<folder>/<file>.h" from src/.
function(larime_library folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.h)
  if(NOT sources)
    # A layer whose code has not arrived yet still takes part in the dependency chain.
    add_library(larime_${folder} INTERFACE)
    target_link_libraries(larime_${folder} INTERFACE ${ARG_DEPS})
    return()
  endif()
  add_library(larime_${folder} STATIC ${sources})
  target_include_directories(larime_${folder} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(larime_${folder} PUBLIC ${ARG_DEPS})
  larime_warnings(larime_${folder})
endfunction()

# larime_test(NAME sources... LIBS targets...): a GoogleTest executable run by CTest headless,
# each test with its own HOME and XDG folders so that no test touches the real user's files.
function(larime_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock larime_testsupport)
  larime_warnings(${name})
  # ChildProcess.* cases are run only by other tests, as their second process.
  gtest_discover_tests(${name}
      TEST_FILTER "-ChildProcess.*"
      DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 300)
  # Tests read the generated Data folder.
  add_dependencies(${name} larime_data)
endfunction()
