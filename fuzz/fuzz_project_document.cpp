// Fuzz target for the document reader: a "Project.son" tree read into an engine project. Besides
// crashes, hangs and sanitizer reports it checks that a refused tree (conversion error, bad value,
// limit) leaves no project update open, and that an accepted tree, written again and read into a
// second project, writes the same tree (file references aside: their stems are drawn anew).
#include <cstdint>
#include <cstdlib>

#include <QCoreApplication>

#include "base/SonFile.h"
#include "engine/DocumentRoundTrip.h"
#include "engine/PageFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace larime;
  static int argc = 1;
  static char name[] = "fuzz_project_document";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);  // the project's timers need an event dispatcher
  SetDesignScreenSize({800, 600});

  SonLimits limits;
  limits.maxFileBytes = 1 << 20;
  limits.maxDepth = 64;
  limits.maxNodes = 20'000;
  limits.maxStringLength = 4096;
  SonTag root;
  if (!parseSon(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), root, nullptr, limits)) return 0;

  // The regression tests (tests/engine/DocumentRoundTripTest.cpp) ask the same question of the
  // seed corpus.
  const TDocumentRoundTrip outcome = CheckDocumentRoundTrip(root).Outcome;
  if (outcome != TDocumentRoundTrip::Refused && outcome != TDocumentRoundTrip::Stable) std::abort();
  return 0;
}
