/*
 * An existing path is opened through its absolute file URL; any other text is parsed strictly as a
 * URL, and only an http, https or mailto scheme is passed on.
 */
#include "base/platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace larime {

bool ShellOpen(const QString& pathOrUrl) {
  if (QFileInfo::exists(pathOrUrl)) return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(pathOrUrl).absoluteFilePath()));
  const QUrl url(pathOrUrl, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != "https" && scheme != "http" && scheme != "mailto")) return false;
  return QDesktopServices::openUrl(url);
}

}  // namespace larime
