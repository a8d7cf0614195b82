#pragma once
// Sets a picture as the desktop wallpaper: through the XDG desktop portal where one runs, otherwise
// through the running desktop's own setting. Programs are always run with argument lists.
#include <QString>
#include <QStringList>

#include <functional>

namespace larime {

struct WallpaperCommand {
  QString program;
  QStringList arguments;
};

// The commands that set `picture` on the desktop named by XDG_CURRENT_DESKTOP (a ":"-list such
// as "ubuntu:GNOME"), in the order they are tried. Empty for an unknown desktop.
QList<WallpaperCommand> wallpaperCommands(const QString& currentDesktop, const QString& picture);

// Runs a command; true when it exited normally with code 0.
using CommandRunner = std::function<bool(const WallpaperCommand&)>;
bool runCommand(const WallpaperCommand& command);

// Sets the wallpaper; false with a message when no method worked.
bool setDesktopWallpaper(const QString& picture, QString* error, const CommandRunner& run = runCommand,
                         bool tryPortal = true);

}  // namespace larime
