#pragma once
// The desktops' own wallpaper settings, with the questions they need answered first: which
// monitors Xfce has, and whether the user's picture options would hide a picture at all. The
// user's own picture options are kept otherwise.
#include "base/platform/Wallpaper.h"
#include "base/platform/WallpaperPortal.h"

#include <QByteArray>

#include <functional>
#include <optional>

namespace larime {

// Runs a command and returns what it printed, or nothing when it failed.
using CommandReader = std::function<std::optional<QByteArray>(const WallpaperCommand&)>;
std::optional<QByteArray> readCommand(const WallpaperCommand& command);

// The commands that set picture on the desktop named by currentDesktop, in order; the first one
// decides success, the rest refine. read answers the questions (nothing: not known).
QList<WallpaperCommand> wallpaperPlan(const QString& currentDesktop, const QString& picture, const CommandReader& read);

// The portal first (when one is given); when it refused or is not there, the desktop's own tool.
bool setDesktopWallpaperWith(const QString& picture, QString* error, const CommandRunner& run,
                             const CommandReader& read, PortalBus* portal);

}  // namespace larime
