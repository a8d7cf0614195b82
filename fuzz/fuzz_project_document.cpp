// Fuzz target for the document reader: a "Project.son" tree read into an engine project. Besides
// crashes, hangs and sanitizer reports it checks that a refused tree (conversion error, bad value,
// limit) leaves no project update open, and that an accepted tree, written again and read into a
// second project, writes the same tree (file references aside: their stems are drawn anew).
#include <cstdint>
#include <cstdlib>
#include <functional>

#include <QCoreApplication>

#include "base/Errors.h"
#include "base/SonFile.h"
#include "engine/PageFormat.h"
#include "engine/Project.h"

namespace {

void dropNames(larime::SonTag& tag) {
  if (tag.name() == QLatin1String("Name")) tag.setValue(QString());
  for (int i = 0; i < tag.childCount(); ++i) dropNames(tag.child(i));
}

}  // namespace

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

  TGR32_CoreProject project;
  project.SetRenderedEnable(false);
  try {
    project.LoadSonTags(root);
  } catch (const LarimeError&) {
    if (project.UpdateCount() != 0) std::abort();
    return 0;
  }
  if (project.UpdateCount() != 0) std::abort();

  SonTag written(project.ClassName());
  project.SaveSonTags(written, pstNormal, -1);
  TGR32_CoreProject again;
  again.SetRenderedEnable(false);
  try {
    again.LoadSonTags(written);
  } catch (const LarimeError&) {
    std::abort();  // what the engine writes it must read
  }
  SonTag rewritten(again.ClassName());
  again.SaveSonTags(rewritten, pstNormal, -1);
  dropNames(written);
  dropNames(rewritten);
  if (written != rewritten) std::abort();
  return 0;
}
