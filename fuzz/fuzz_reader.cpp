// One fuzz target per reader check (fuzz/checks): LARIME_READER_CHECK names it. Besides crashes,
// hangs and sanitizer reports, an input for which the reader breaks its promise stops the run
// with what broke; the regression tests (tests/fuzz) ask the same check of every seed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <QGuiApplication>
#include <QLoggingCategory>

#include "ReaderChecks.h"
#include "engine/PageFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace larime;
  static int argc = 1;
  static char name[] = "fuzz_reader";
  static char* argv[] = {name, nullptr};
  // Pictures and fonts need a GUI application; "offscreen" keeps it off any display.
  static const bool platform = qputenv("QT_QPA_PLATFORM", "offscreen");
  static QGuiApplication app(argc, argv);
  static const checks::ReaderCheck* check = [] {
    SetDesignScreenSize({800, 600});
    // The readers log what they skip; at thousands of inputs a second that is only noise.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    // Debug lines are formatted before the handler drops them; the language table alone would
    // format one per missing text.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    return checks::findReaderCheck(QStringLiteral(LARIME_READER_CHECK));
  }();
  (void)platform;
  if (!check) std::abort();
  const QString broken = check->run(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
  if (!broken.isEmpty()) {
    std::fprintf(stderr, "%s: %s\n", LARIME_READER_CHECK, qUtf8Printable(broken));
    std::abort();
  }
  return 0;
}
