#pragma once
// The text of the error report: which exceptions are dropped silently, which reports are shown, and
// the report's lines. Pure functions, so the rules are testable without a window.
#include <QString>
#include <QStringList>

#include <vector>

namespace larime {

struct ErrorReportInput {
  QString className;   // exception class
  QString message;
  QString stackTrace;  // empty when none is available
  QString unitMain;    // the module the exception class belongs to
  QString unitProgram; // the module of the active window
  bool hasForm = false;
  QString formName;
  QString activeControlClass;  // empty when the form has no active control
  QString activeControlName;
  std::vector<int> layersPerPage;  // the open project's pages (deleted included), layer count each
};

// Conversion errors (a malformed number typed or read) end silently: no dialog, no log line.
bool isDroppedSilently(const QString& className);
// Fills the report lines; false (and nothing filled) when no report is to be shown at all.
bool buildErrorReport(const ErrorReportInput& input, QStringList& lines);
// A filled report is shown unless the message says it came from the sound layer.
bool isReportShown(const QString& message, bool filled);
// "OS: " details: name, edition, version.
QString operatingSystemText();

}  // namespace larime
