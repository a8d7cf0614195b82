/*
 * Checks which errors get filtered, the order and content of the report lines, and the switchable
 * trace log. Report lines are compared by prefix only, since some values vary between runs. The
 * trace-log test works in a sandbox user-data folder, toggles logging by creating log.txt, and
 * reads the day file back. Trace-log state persists across calls, so the test re-initialises it at
 * the end.
 */
#include "base/ErrorReport.h"
#include "base/TraceLog.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace larime;

TEST(ErrorReport, FilterRules) {
  EXPECT_TRUE(isDroppedSilently("EConvertError"));
  EXPECT_TRUE(isDroppedSilently("EDBEditError"));
  EXPECT_FALSE(isDroppedSilently("EAccessViolation"));

  ErrorReportInput grid;
  grid.className = "EInvalidGridOperation";
  grid.unitProgram = "TextStyle";
  QStringList lines{"stale"};
  // A grid error from TextStyle is dropped, and the refused build still clears the output list,
  // which is why "stale" must vanish.
  EXPECT_FALSE(buildErrorReport(grid, lines));
  EXPECT_TRUE(lines.isEmpty());
  grid.unitProgram = "LarimeMain";
  EXPECT_TRUE(buildErrorReport(grid, lines));

  // With the second argument false, nothing is shown; with true, the SDL_Init message is still
  // suppressed.
  EXPECT_TRUE(isReportShown("boom", true));
  EXPECT_FALSE(isReportShown("SDL_Init failed", true));
  EXPECT_FALSE(isReportShown("boom", false));
}

TEST(ErrorReport, LinesInOrderWithTheDocumentSummary) {
  ErrorReportInput in;
  in.className = "std::bad_alloc";
  in.message = "out of memory";
  in.unitMain = "std";
  in.unitProgram = "LarimeMain";
  in.hasForm = true;
  in.formName = "TWLarimeMain";
  in.activeControlClass = "QLineEdit";
  in.activeControlName = "WEdit";
  in.layersPerPage = {2, 0, 5};
  QStringList lines;
  ASSERT_TRUE(buildErrorReport(in, lines));
  // The stack-trace and OS lines vary, so only their prefixes are fixed. Three layersPerPage
  // entries yield "PagesCount: 3" followed by one Page/LayersCount pair per page, in order.
  const QStringList prefixes{"Ларимэ", "Version: 9.35", "Extended version: 9.35.0.0", "StackTrace: ", "Type: std::bad_alloc",
                             "Msg: out of memory", "OS: ", "UnitMain: std", "UnitProgram: LarimeMain",
                             "FormName: TWLarimeMain", "ClassName: QLineEdit", "ControlName: WEdit", "PagesCount: 3",
                             "\tPage: 0", "\tLayersCount: 2", "\tPage: 1", "\tLayersCount: 0", "\tPage: 2",
                             "\tLayersCount: 5", "Пожалуйста, опишите ваши действия:"};
  ASSERT_EQ(lines.size(), prefixes.size()) << lines.join('|').toStdString();
  for (int i = 0; i < lines.size(); ++i) EXPECT_TRUE(lines[i].startsWith(prefixes[i])) << lines[i].toStdString();

  in.hasForm = false;
  ASSERT_TRUE(buildErrorReport(in, lines));
  // Without a form, the FormName line is left out of the report.
  EXPECT_FALSE(lines.join('\n').contains("FormName"));
}

TEST(TraceLog, WritesOnlyWhenSwitchedOnAndAppendsToTheDayFile) {
  const QString folder = test::sandboxDir() + "/userdata/";
  QDir().mkpath(folder);
  initTraceLog(folder);
  EXPECT_FALSE(traceLogEnabled());
  traceLog("ignored");
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());

  // An empty log.txt is enough: its presence, read only inside initTraceLog, turns logging on, so
  // the next check still sees it off.
  test::writeFile(folder + "log.txt", "");
  EXPECT_FALSE(traceLogEnabled()) << "the switch is read once, at start-up";
  initTraceLog(folder);
  ASSERT_TRUE(traceLogEnabled());
  traceLog("first report");
  traceLog("second report");
  const QString log = QString::fromUtf8(test::readFile(traceLogFileName(folder)));
  EXPECT_TRUE(traceLogFileName(folder).contains(QRegularExpression("/_log_\\d{1,2}\\.\\d{1,2}\\.\\d{4}\\.txt$")));
  const QStringList lines = log.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].endsWith("_:first report"));
  EXPECT_TRUE(lines[1].endsWith("_:second report"));
  // Re-initialising with no folder leaves the trace-log state reset, so later tests in the same
  // process do not write to this folder.
  initTraceLog(QString());
}
