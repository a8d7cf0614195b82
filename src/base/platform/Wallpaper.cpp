#include "base/platform/Wallpaper.h"

#include "base/WindowTexts.h"
#include "base/platform/WallpaperTools.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace larime {

namespace {

constexpr int kCommandTimeoutMs = 10000;

// gsettings prints a string as 'value'.
bool optionsHidePicture(const std::optional<QByteArray>& printed) {
  return printed && printed->trimmed() == "'none'";
}

// Sets the key to picture, and the picture options to "zoom" only when the user's would show no
// picture at all.
void gsettingsPlan(QList<WallpaperCommand>& commands, const QString& schema, const QStringList& keys,
                   const QString& value, const CommandReader& read) {
  for (const QString& key : keys) commands << WallpaperCommand{"gsettings", {"set", schema, key, value}};
  if (optionsHidePicture(read(WallpaperCommand{"gsettings", {"get", schema, "picture-options"}})))
    commands << WallpaperCommand{"gsettings", {"set", schema, "picture-options", "zoom"}};
}

// Every monitor and workspace of Xfce has its own "last-image"; the list comes from xfconf.
QStringList xfceImageProperties(const CommandReader& read) {
  QStringList properties;
  if (const auto listed = read(WallpaperCommand{"xfconf-query", {"-c", "xfce4-desktop", "-l"}}))
    for (const QByteArray& line : listed->split('\n')) {
      const QString property = QString::fromUtf8(line.trimmed());
      if (property.startsWith(QLatin1String("/backdrop/")) && property.endsWith(QLatin1String("/last-image")))
        properties << property;
    }
  if (properties.isEmpty())
    properties << "/backdrop/screen0/monitor0/workspace0/last-image"
               << "/backdrop/screen0/monitorVirtual1/workspace0/last-image";
  return properties;
}

std::optional<QByteArray> knowNothing(const WallpaperCommand&) { return std::nullopt; }

}  // namespace

QList<WallpaperCommand> wallpaperPlan(const QString& currentDesktop, const QString& picture, const CommandReader& read) {
  const QString uri = QUrl::fromLocalFile(picture).toString();
  QList<WallpaperCommand> commands;
  for (const QString& raw : currentDesktop.split(':', Qt::SkipEmptyParts)) {
    const QString desktop = raw.trimmed().toUpper();
    if (desktop == "GNOME" || desktop == "UNITY" || desktop == "BUDGIE" || desktop == "PANTHEON") {
      gsettingsPlan(commands, "org.gnome.desktop.background", {"picture-uri", "picture-uri-dark"}, uri, read);
    } else if (desktop == "X-CINNAMON" || desktop == "CINNAMON") {
      gsettingsPlan(commands, "org.cinnamon.desktop.background", {"picture-uri"}, uri, read);
    } else if (desktop == "MATE") {
      gsettingsPlan(commands, "org.mate.background", {"picture-filename"}, picture, read);
    } else if (desktop == "XFCE") {
      for (const QString& property : xfceImageProperties(read))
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

QList<WallpaperCommand> wallpaperCommands(const QString& currentDesktop, const QString& picture) {
  return wallpaperPlan(currentDesktop, picture, knowNothing);
}

namespace {
// Runs command; its output when it exited normally with code 0.
std::optional<QByteArray> runProgram(const WallpaperCommand& command) {
  const QString program = QStandardPaths::findExecutable(command.program);
  if (program.isEmpty()) return std::nullopt;
  QProcess process;
  process.start(program, command.arguments);
  if (!process.waitForFinished(kCommandTimeoutMs)) {
    process.kill();
    process.waitForFinished();
    return std::nullopt;
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) return std::nullopt;
  return process.readAllStandardOutput();
}
}  // namespace

std::optional<QByteArray> readCommand(const WallpaperCommand& command) { return runProgram(command); }

bool runCommand(const WallpaperCommand& command) { return runProgram(command).has_value(); }

bool setDesktopWallpaperWith(const QString& picture, QString* error, const CommandRunner& run,
                             const CommandReader& read, PortalBus* portal) {
  const QString path = QFileInfo(picture).absoluteFilePath();
  if (!QFileInfo(path).isFile()) {
    if (error) *error = windowText(UiText::MessageWallpaperFileMissing).arg(path);
    return false;
  }
  // Only the portal's own "done" counts; a refusal or silence leaves it to the desktop's tool.
  if (portal && setWallpaperThroughPortal(*portal, path) == PortalAnswer::Done) return true;
  const QList<WallpaperCommand> commands = wallpaperPlan(qEnvironmentVariable("XDG_CURRENT_DESKTOP"), path, read);
  // The desktop's setting counts as done when its first command worked (later ones are refinements).
  if (!commands.isEmpty() && run(commands.first())) {
    for (int i = 1; i < commands.size(); ++i) run(commands[i]);
    return true;
  }
  if (error) *error = windowText(UiText::MessageWallpaperUnsupported);
  return false;
}

bool setDesktopWallpaper(const QString& picture, QString* error, const CommandRunner& run, bool tryPortal) {
  // The system's programs answer the questions only when they also do the work: a caller's own
  // runner (a test) gets no answers from real programs.
  const auto* plain = run.target<bool (*)(const WallpaperCommand&)>();
  const bool real = plain && *plain == &runCommand;
  const std::unique_ptr<PortalBus> portal = tryPortal ? sessionPortalBus() : nullptr;
  return setDesktopWallpaperWith(picture, error, run, real ? CommandReader(readCommand) : CommandReader(knowNothing),
                                 portal.get());
}

}  // namespace larime
