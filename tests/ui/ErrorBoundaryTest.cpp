/*
 * Tests the exception boundary. guarded() runs a callable and returns false when it throws, and
 * guard() wraps a throwing callable as a slot. The error goes to the window's error reporter,
 * whose presenter and document summary the tests replace so that reports are collected as lines
 * instead of shown. The tests check which exception kinds are presented, which are only written to
 * the trace log, and which are dropped. They also check that a throw during presentation adds no
 * second report, and what a report holds: the throw site, page and layer counts, and the build
 * version.
 */
#include "base/BuildVersion.h"
#include "base/Errors.h"
#include "engine/Project.h"
#include "engine/layers/PictureLayer.h"
#include "base/TraceLog.h"
#include "support/TestSupport.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/shell/ExceptionBoundary.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

using namespace larime;
using namespace larime::ui;

namespace {

// Collects each report the window would present. The summary lambda returns two entries, which the
// first test reads back as PagesCount: 2.
struct ReportedWindow {
  TWLarimeMain window;
  QList<QStringList> shown;
  ReportedWindow() {
    window.errorReporter().setPresenter([this](const QStringList& lines) { shown << lines; });
    window.errorReporter().setDocumentSummary([] { return std::vector<int>{4, 1}; });
  }
};

}  // namespace

TEST(ErrorBoundary, CommandsReportErrorsAndDropConversionErrors) {
  const QString folder = test::sandboxDir() + "/boundary/";
  QDir().mkpath(folder);
  test::writeFile(folder + "log.txt", "");
  // Points the trace log into the sandbox folder so the test can read what was logged; the last
  // line of the test calls it again with an empty string.
  initTraceLog(folder);

  ReportedWindow w;
  EXPECT_FALSE(guarded([] { throw std::runtime_error("disk on fire"); }));
  ASSERT_EQ(w.shown.size(), 1);
  const QString report = w.shown[0].join('\n');
  EXPECT_TRUE(report.contains("Type: std::runtime_error"));
  EXPECT_TRUE(report.contains("Msg: disk on fire"));
  EXPECT_TRUE(report.contains("PagesCount: 2"));
  EXPECT_TRUE(QString::fromUtf8(test::readFile(traceLogFileName(folder))).contains("Msg: disk on fire"));

  // Conversion errors still make guarded return false, but they are neither presented nor logged.
  EXPECT_FALSE(guarded([] { throw EConvertError("'1,2,3' is not a valid floating point value"); }));
  EXPECT_EQ(w.shown.size(), 1) << "conversion errors end silently";
  EXPECT_FALSE(QString::fromUtf8(test::readFile(traceLogFileName(folder))).contains("1,2,3"));

  // A LarimeError is written to the trace log only.
  EXPECT_FALSE(guarded([] { throw LarimeError("SDL_OpenAudio failed"); }));
  EXPECT_EQ(w.shown.size(), 1) << "logged but not shown";
  EXPECT_TRUE(QString::fromUtf8(test::readFile(traceLogFileName(folder))).contains("SDL_OpenAudio"));
  initTraceLog(QString());
}

TEST(ErrorBoundary, AnExceptionWhileAReportIsOpenMakesNoSecondReport) {
  TWLarimeMain window;
  int shown = 0;
  window.errorReporter().setPresenter([&](const QStringList&) {
    ++shown;
    // This throw reaches guarded while the first report is still being presented.
    guarded([] { throw std::logic_error("while reporting"); });
  });
  guarded([] { throw std::logic_error("first"); });
  EXPECT_EQ(shown, 1);
  guarded([] { throw std::logic_error("later"); });
  EXPECT_EQ(shown, 2) << "the next report after the first one closed is shown";
}

TEST(ErrorBoundary, GuardedSlotsReportThroughTheWindow) {
  ReportedWindow w;
  QAction action;
  // guard turns the throwing lambda into a slot for triggered, so a throw from a menu action
  // reaches the window's reporter.
  QObject::connect(&action, &QAction::triggered, &action, guard([] { throw std::runtime_error("from a menu"); }));
  action.trigger();
  EXPECT_EQ(w.shown.size(), 1);
  EXPECT_TRUE(w.shown[0].join('\n').contains("from a menu"));
}

// Outside an unnamed namespace: functions with external linkage are the ones the executable
// exports, so the trace can name it.
[[gnu::noinline]] void raiseFromADeepCommand();
void raiseFromADeepCommand() { throw std::runtime_error("deep failure"); }

TEST(ErrorBoundary, TheReportNamesTheThrowSiteTheDocumentAndTheBuiltVersion) {
  TWLarimeMain window;
  QList<QStringList> shown;
  window.errorReporter().setPresenter([&](const QStringList& lines) { shown << lines; });
  TGR32_CoreProject& project = window.Project();
  while (project.Pages().GetCount() < 3) project.Pages().CreatePage<TGR32_CorePage>();
  // Two picture layers on page 1 give the LayersCount: 2 checked at the end.
  project.Pages().Page(1)->Layers().Add<TGR32_PictureLayer>();
  project.Pages().Page(1)->Layers().Add<TGR32_PictureLayer>();

  guarded([] { raiseFromADeepCommand(); });
  ASSERT_EQ(shown.size(), 1);
  const QString report = shown[0].join('\n');
  EXPECT_TRUE(report.contains("raiseFromADeepCommand")) << report.toStdString();
  // The version CMake's project() gives, through the generated definitions.
  EXPECT_TRUE(report.contains("Version: " + app::buildVersionText() + "\n"));
  EXPECT_TRUE(report.contains("Extended version: " + app::buildExtendedVersionText() + "\n"));
  EXPECT_TRUE(app::buildExtendedVersionText().contains(QRegularExpression("^\\d+\\.\\d+\\.\\d+\\.\\d+$")));
  EXPECT_EQ(app::buildVersionText(), QStringLiteral("%1.%2").arg(LARIME_VERSION_MAJOR).arg(LARIME_VERSION_MINOR));
  // The expected block follows PagesCount: one tab-indented page index and layer count per page,
  // in page order.
  QStringList pages;
  for (int i = 0; i < project.Pages().GetCount(); ++i)
    pages << QStringLiteral("\tPage: %1\n\tLayersCount: %2").arg(i).arg(project.Pages().Page(i)->Layers().Count());
  EXPECT_TRUE(report.contains("PagesCount: 3\n" + pages.join('\n'))) << report.toStdString();
  EXPECT_TRUE(report.contains("LayersCount: 2"));
}
