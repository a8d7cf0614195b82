#pragma once
// The XDG desktop portal's wallpaper request. The picture travels as an open file descriptor
// (SetWallpaperFile), so a portal outside our sandbox or mount namespace reads exactly our file;
// the request only counts as done when the portal's Response signal on the request's handle says
// so (0). The bus is behind a seam so the conversation can be tested without a session bus.
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace larime {

class PortalBus {
 public:
  virtual ~PortalBus() = default;
  // This connection's unique name (":1.42"); empty when there is no session bus.
  virtual QString uniqueName() = 0;
  // Starts listening for org.freedesktop.portal.Request.Response on handlePath. Called before the
  // request is made, so an answer that comes at once is not missed.
  virtual void watchResponse(const QString& handlePath) = 0;
  // Calls org.freedesktop.portal.Wallpaper.SetWallpaperFile("", fd, options); the request handle
  // the portal returned, or nothing when the call failed (no portal, refused, no answer).
  virtual std::optional<QString> setWallpaperFile(int fd, const QVariantMap& options) = 0;
  // The response code that arrived on a watched handle (waiting up to timeoutMs); nothing when
  // none came.
  virtual std::optional<uint> waitResponse(const QString& handlePath, int timeoutMs) = 0;
};

// The session bus.
std::unique_ptr<PortalBus> sessionPortalBus();

enum class PortalAnswer { Done, Refused, Unavailable };

// Asks the portal to set picture (a file) as the desktop background, without its preview dialog.
// Done only when the Response code is 0; Refused when the portal answered anything else (the user
// cancelled, or the desktop cannot); Unavailable when no portal took the request or it did not
// answer within timeoutMs.
PortalAnswer setWallpaperThroughPortal(PortalBus& bus, const QString& picture, int timeoutMs = 30000);

}  // namespace larime
