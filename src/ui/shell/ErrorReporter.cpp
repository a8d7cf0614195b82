/*
 * Turns an exception that reached the boundary into a report input: class, message, throw-site
 * trace, module, active window and focused control, and layers per page. buildErrorReport fills
 * the lines, which are logged when filled. They are shown through the presenter when isReportShown
 * agrees. busy_ rejects re-entry, for example an exception raised while the modal report is still
 * open.
 */
#include "ui/shell/ErrorReporter.h"

#include "base/ErrorReport.h"
#include "base/Errors.h"
#include "base/ThrowSites.h"
#include "base/TraceLog.h"
#include "ui/shell/TExceptionForm.h"

#include <QApplication>
#include <QWidget>

namespace larime::ui {

namespace {

// The module a class belongs to: its namespace, or "larime" for the program's own exceptions.
QString moduleOf(const QString& className) {
  const int sep = className.lastIndexOf(QLatin1String("::"));
  // For example, "foo::Bar" gives "foo" and "Bar" gives "larime"; a name that begins with "::"
  // also gives "larime", since sep must be above 0.
  return sep > 0 ? className.left(sep) : QStringLiteral("larime");
}

QString unitOf(const QObject* object) {
  // A "larimeUnit" property on the object wins. Otherwise the class name without its namespace is
  // used, so "larime::ui::TWMain" gives "TWMain".
  const QVariant unit = object->property("larimeUnit");
  if (unit.isValid()) return unit.toString();
  QString name = QString::fromLatin1(object->metaObject()->className());
  return name.mid(name.lastIndexOf(QLatin1String("::")) + (name.contains(QLatin1String("::")) ? 2 : 0));
}

}  // namespace

ErrorReporter::ErrorReporter(DocumentSummary summary) : summary_(std::move(summary)) {
  // By default the report is a modal form over the active window; setPresenter replaces this.
  presenter_ = [](const QStringList& lines) {
    TExceptionForm form(QApplication::activeWindow());
    form.setReport(lines);
    form.exec();
  };
}

void ErrorReporter::handle(const std::exception* e) noexcept {
  // An exception raised while a report is being prepared or shown is dropped entirely.
  if (busy_) return;
  try {
    const QString className = e ? exceptionClassName(*e) : QStringLiteral("UnknownException");
    if (isDroppedSilently(className)) return;
    // busy_ is set only after the silent-drop check, so dropped classes never block a report.
    // Reset clears it on every way out, including a throw.
    busy_ = true;
    struct Reset {
      bool& flag;
      ~Reset() { flag = false; }
    } reset{busy_};

    ErrorReportInput input;
    input.className = className;
    input.message = e ? exceptionMessage(*e) : QString();
    // The thrown object is the most derived one: its address is what the throw recorded.
    if (e)
      if (const auto site = throwSiteOf(dynamic_cast<const void*>(e))) input.stackTrace = site->text();
    input.unitMain = moduleOf(className);
    if (QWidget* form = QApplication::activeWindow()) {
      input.hasForm = true;
      input.formName = form->objectName();
      input.unitProgram = unitOf(form);
      if (QWidget* control = form->focusWidget()) {
        input.activeControlClass = QString::fromLatin1(control->metaObject()->className());
        input.activeControlName = control->objectName();
      }
    }
    if (summary_) input.layersPerPage = summary_();

    QStringList lines;
    const bool filled = buildErrorReport(input, lines);
    if (filled) traceLog(lines.join('\n'));
    // A presenter emptied by setPresenter only suppresses the dialog; the report is still logged.
    if (isReportShown(input.message, filled) && presenter_) presenter_(lines);
  } catch (...) {
    // Failures while building or showing the report are swallowed.
  }
}

}  // namespace larime::ui
