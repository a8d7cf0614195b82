/*
 * Builds the error report from an ErrorReportInput as plain lines in a fixed order: title,
 * versions, stack trace, exception, system, modules, form and control, and per-page layer counts,
 * ending with a window text. Separate predicates decide which exceptions produce no report at all
 * and which filled reports are shown.
 */
#include "base/ErrorReport.h"

#include "base/AppInfo.h"
#include "base/BuildVersion.h"
#include "base/WindowTexts.h"

#include <QSysInfo>

namespace larime {

bool isDroppedSilently(const QString& className) {
  return className == QLatin1String("EConvertError") || className == QLatin1String("EDBEditError");
}

bool buildErrorReport(const ErrorReportInput& in, QStringList& lines) {
  lines.clear();
  // This one class and module pair produces no report; lines stays empty because it was cleared
  // first.
  if (in.className == QLatin1String("EInvalidGridOperation") && in.unitProgram == QLatin1String("TextStyle")) return false;
  lines << app::kApplicationTitle;
  lines << "Version: " + app::buildVersionText();
  lines << "Extended version: " + app::buildExtendedVersionText();
  // The frames follow on lines of their own, indented like the document summary's items.
  lines << "StackTrace: " + (in.stackTrace.isEmpty() ? QString() : "\n\t" + QString(in.stackTrace).replace('\n', "\n\t"));
  lines << "Type: " + in.className;
  lines << "Msg: " + in.message;
  lines << "OS: " + operatingSystemText();
  lines << "UnitMain: " + in.unitMain;
  lines << "UnitProgram: " + in.unitProgram;
  if (in.hasForm) {
    lines << "FormName: " + in.formName;
    if (!in.activeControlClass.isEmpty()) {
      lines << "ClassName: " + in.activeControlClass;
      lines << "ControlName: " + in.activeControlName;
    }
  }
  // Pages are numbered from 0, each followed by its layer count on a tab-indented line.
  lines << "PagesCount: " + QString::number(in.layersPerPage.size());
  for (size_t i = 0; i < in.layersPerPage.size(); ++i) {
    lines << "\tPage: " + QString::number(i);
    lines << "\tLayersCount: " + QString::number(in.layersPerPage[i]);
  }
  lines << windowText(UiText::MessageReportDescribe);
  return true;
}

// Messages containing "SDL_" are treated as coming from the sound layer and are not shown.
bool isReportShown(const QString& message, bool filled) { return filled && !message.contains(QLatin1String("SDL_")); }

// The product name, type and kernel type are joined by spaces, and the kernel version is attached
// with a hyphen.
QString operatingSystemText() {
  return QSysInfo::prettyProductName() + ' ' + QSysInfo::productType() + ' ' + QSysInfo::kernelType() + '-' +
         QSysInfo::kernelVersion();
}

}  // namespace larime
