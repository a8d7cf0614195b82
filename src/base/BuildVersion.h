#pragma once
// The version the program was built as, from the project's version in CMakeLists.txt (the
// definitions are generated at configure time: cmake/BuildVersion.cpp.in).
#include <QString>

namespace larime::app {

// "major.minor".
QString buildVersionText();
// The four numbers of the executable's version: major, minor, release, build (release is the
// project version's patch number, build -DLARIME_VERSION_BUILD; 0 when not given).
QString buildExtendedVersionText();

}  // namespace larime::app
