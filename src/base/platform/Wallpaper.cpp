#include "base/platform/Wallpaper.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QVariantMap>

namespace larime {

namespace {

constexpr int kCommandTimeoutMs = 10000;

bool setThroughPortal(const QString& picture) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface() ||
      !bus.interface()->isServiceRegistered(QStringLiteral("org.freedesktop.portal.Desktop")))
    return false;
  QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.portal.Desktop"),
                                                     QStringLiteral("/org/freedesktop/portal/desktop"),
                                                     QStringLiteral("org.freedesktop.portal.Wallpaper"),
                                                     QStringLiteral("SetWallpaperURI"));
  QVariantMap options;
  options.insert(QStringLiteral("show-preview"), false);
  options.insert(QStringLiteral("set-on"), QStringLiteral("background"));
  call << QString() << QUrl::fromLocalFile(picture).toString() << options;
  const QDBusMessage reply = bus.call(call, QDBus::Block, kCommandTimeoutMs);
  return reply.type() == QDBusMessage::ReplyMessage;
}

}  // namespace

QList<WallpaperCommand> wallpaperCommands(const QString& currentDesktop, const QString& picture) {
  const QString uri = QUrl::fromLocalFile(picture).toString();
  QList<WallpaperCommand> commands;
  for (const QString& raw : currentDesktop.split(':', Qt::SkipEmptyParts)) {
    const QString desktop = raw.trimmed().toUpper();
    if (desktop == "GNOME" || desktop == "UNITY" || desktop == "BUDGIE" || desktop == "PANTHEON") {
      commands << WallpaperCommand{"gsettings", {"set", "org.gnome.desktop.background", "picture-uri", uri}}
               << WallpaperCommand{"gsettings", {"set", "org.gnome.desktop.background", "picture-uri-dark", uri}}
               << WallpaperCommand{"gsettings", {"set", "org.gnome.desktop.background", "picture-options", "zoom"}};
    } else if (desktop == "X-CINNAMON" || desktop == "CINNAMON") {
      commands << WallpaperCommand{"gsettings", {"set", "org.cinnamon.desktop.background", "picture-uri", uri}}
               << WallpaperCommand{"gsettings", {"set", "org.cinnamon.desktop.background", "picture-options", "zoom"}};
    } else if (desktop == "MATE") {
      commands << WallpaperCommand{"gsettings", {"set", "org.mate.background", "picture-filename", picture}}
               << WallpaperCommand{"gsettings", {"set", "org.mate.background", "picture-options", "zoom"}};
    } else if (desktop == "XFCE") {
      // Every monitor and workspace has its own "last-image"; the common ones are set here.
      for (const char* property : {"/backdrop/screen0/monitor0/workspace0/last-image",
                                   "/backdrop/screen0/monitorVirtual1/workspace0/last-image"})
        commands << WallpaperCommand{"xfconf-query", {"-c", "xfce4-desktop", "-p", property, "-n", "-t", "string", "-s", picture}};
    } else if (desktop == "KDE") {
      commands << WallpaperCommand{"plasma-apply-wallpaperimage", {picture}};
    } else if (desktop == "LXQT") {
      commands << WallpaperCommand{"pcmanfm-qt", {"--set-wallpaper", picture, "--wallpaper-mode", "zoom"}};
    } else if (desktop == "LXDE") {
      commands << WallpaperCommand{"pcmanfm", {"--set-wallpaper", picture, "--wallpaper-mode", "fit"}};
    }
    if (!commands.isEmpty()) break;
  }
  return commands;
}

bool runCommand(const WallpaperCommand& command) {
  const QString program = QStandardPaths::findExecutable(command.program);
  if (program.isEmpty()) return false;
  QProcess process;
  process.start(program, command.arguments);
  if (!process.waitForFinished(kCommandTimeoutMs)) {
    process.kill();
    process.waitForFinished();
    return false;
  }
  return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool setDesktopWallpaper(const QString& picture, QString* error, const CommandRunner& run, bool tryPortal) {
  const QString path = QFileInfo(picture).absoluteFilePath();
  if (!QFileInfo(path).isFile()) {
    if (error) *error = QStringLiteral("Файл рисунка не найден: %1").arg(path);
    return false;
  }
  if (tryPortal && setThroughPortal(path)) return true;
  const QList<WallpaperCommand> commands = wallpaperCommands(qEnvironmentVariable("XDG_CURRENT_DESKTOP"), path);
  // The desktop's setting counts as done when its first command worked (later ones are refinements).
  if (!commands.isEmpty() && run(commands.first())) {
    for (int i = 1; i < commands.size(); ++i) run(commands[i]);
    return true;
  }
  if (error) *error = QStringLiteral("Не удалось установить фон рабочего стола: рабочий стол не поддерживает смену фона из программы.");
  return false;
}

}  // namespace larime
