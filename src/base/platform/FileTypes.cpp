/*
 * Registers the editor's file types for the desktop by writing a MIME package and icon per type
 * and one desktop entry below the XDG data folder. Every write goes through writeIfChanged, which
 * leaves identical files untouched. record counts real writes in g_changes, which
 * registerEditorFileTypes resets at its start. That function registers the types first and the
 * desktop entry second, then starts the cache tools only when the count is positive.
 */
#include "base/platform/FileTypes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace larime {

namespace {

QString dataHome() {
  QString home = qEnvironmentVariable("XDG_DATA_HOME");
  // An unset or empty XDG_DATA_HOME falls back to ~/.local/share, as the XDG base directory rule
  // gives.
  if (home.isEmpty()) home = QDir::homePath() + "/.local/share";
  return home;
}

QString desktopEntryPath() { return dataHome() + "/applications/larime.desktop"; }
// mid(1) drops the dot: ".cpf" gives "larime-cpf.xml".
QString mimePackagePath(const FileTypeInfo& t) { return dataHome() + "/mime/packages/larime-" + t.extension.mid(1) + ".xml"; }
// "application/x-larime-project" becomes "application-x-larime-project", the icon-theme form that
// Icon= and generic-icon also use.
QString iconName(const FileTypeInfo& t) { return QString(t.mimeType).replace('/', '-'); }
QString iconTargetPath(const FileTypeInfo& t) { return dataHome() + "/icons/hicolor/64x64/mimetypes/" + iconName(t) + ".png"; }

// 0: unchanged, 1: written, -1: failed.
int writeIfChanged(const QString& path, const QByteArray& content) {
  QFile existing(path);
  // The cheap size check comes before the full comparison; a missing file fails to open and goes
  // on to be written.
  if (existing.open(QIODevice::ReadOnly) && existing.size() == content.size() && existing.readAll() == content) return 0;
  QDir().mkpath(QFileInfo(path).absolutePath());
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves the old file in place.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) return -1;
  return 1;
}

QString xmlEscaped(const QString& text) { return text.toHtmlEscaped(); }

int g_changes = 0;

bool record(int result) {
  // Counts only real writes; unchanged (0) and written (1) both report success.
  if (result > 0) ++g_changes;
  return result >= 0;
}

void refreshCaches() {
  // Argument lists only, never a shell; a missing tool just means the desktop refreshes later.
  const QString mimeTool = QStandardPaths::findExecutable("update-mime-database");
  // startDetached does not wait for the tools to finish.
  if (!mimeTool.isEmpty()) QProcess::startDetached(mimeTool, {dataHome() + "/mime"});
  const QString desktopTool = QStandardPaths::findExecutable("update-desktop-database");
  if (!desktopTool.isEmpty()) QProcess::startDetached(desktopTool, {dataHome() + "/applications"});
}

}  // namespace

// Example: /opt/a b/$x gets "\$x" from the first rule and "\\$x" after doubling, giving "/opt/a
// b/\\$x" %f; "100%" becomes "100%%".
QString desktopExecLine(const QString& executablePath) {
  // Quoting rule: inside double quotes, escape " ` $ and \ with a backslash; then the string-value
  // rule doubles every backslash once more. A literal % is written %%.
  QString quoted;
  for (const QChar c : executablePath) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  quoted.replace('\\', QLatin1String("\\\\"));
  quoted.replace('%', QLatin1String("%%"));
  return '"' + quoted + "\" %f";
}

QList<FileTypeInfo> editorFileTypes(const QString& dataFolder) {
  return {
      {".cpf", "application/x-larime-project", "Larime Project", dataFolder + "Icons/Document.png"},
      {".ctf", "application/x-larime-template", "Larime Template", dataFolder + "Icons/Template.png"},
  };
}

bool RegisterFileType(const QString& executablePath, const FileTypeInfo& type, bool force) {
  if (!force) {
    QFile entry(desktopEntryPath());
    // The trailing newline keeps a path that merely begins with this one from matching.
    if (entry.open(QIODevice::ReadOnly) &&
        QString::fromUtf8(entry.readAll()).contains("Exec=" + desktopExecLine(executablePath) + '\n'))
      return true;
  }
  const QString xml = QStringLiteral(
                          "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
                          "  <mime-type type=\"%1\">\n"
                          "    <comment>%2</comment>\n"
                          "    <generic-icon name=\"%3\"/>\n"
                          "    <glob pattern=\"*%4\"/>\n"
                          "  </mime-type>\n"
                          "</mime-info>\n")
                          .arg(xmlEscaped(type.mimeType), xmlEscaped(type.description), iconName(type), type.extension);
  bool ok = record(writeIfChanged(mimePackagePath(type), xml.toUtf8()));
  QFile icon(type.iconPath);
  // A missing icon skips the install without failing; record runs before "&& ok", so the icon is
  // written even after an earlier failure.
  if (icon.open(QIODevice::ReadOnly)) ok = record(writeIfChanged(iconTargetPath(type), icon.readAll())) && ok;
  return ok;
}

bool registerDesktopEntry(const QString& executablePath, const QStringList& mimeTypes) {
  const QString entry = QStringLiteral(
                            "[Desktop Entry]\n"
                            "Type=Application\n"
                            "Name=Larime\n"
                            "Name[ru]=Ларимэ\n"
                            "Comment=Photo collage and photobook editor\n"
                            "Comment[ru]=Редактор фотоколлажей и фотокниг\n"
                            "Exec=%1\n"
                            "Icon=%2\n"
                            "Terminal=false\n"
                            "Categories=Graphics;Photography;\n"
                            "MimeType=%3;\n")
                            .arg(desktopExecLine(executablePath), QString("application-x-larime-project"),
                                 mimeTypes.join(';'));
  return record(writeIfChanged(desktopEntryPath(), entry.toUtf8()));
}

bool registerEditorFileTypes(const QString& executablePath, const QString& dataFolder) {
  g_changes = 0;
  bool ok = true;
  QStringList mimeTypes;
  for (const FileTypeInfo& type : editorFileTypes(dataFolder)) {
    // force true skips the desktop-entry shortcut, so each type is checked and rewritten where its
    // content differs.
    ok = RegisterFileType(executablePath, type, true) && ok;
    mimeTypes << type.mimeType;
  }
  ok = registerDesktopEntry(executablePath, mimeTypes) && ok;
  // With nothing written, the desktop caches are not refreshed.
  if (g_changes > 0) refreshCaches();
  return ok;
}

}  // namespace larime
