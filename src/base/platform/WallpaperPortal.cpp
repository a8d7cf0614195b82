/*
 * Asks the XDG desktop portal to set a wallpaper by handing it an open file descriptor, then waits
 * for the portal's Response signal on the request handle. setWallpaperThroughPortal predicts the
 * handle from the bus's unique name and a random token, and subscribes before calling
 * SetWallpaperFile so that an immediate answer is not lost. It then waits on the handle the portal
 * actually returned. SessionPortalBus puts the PortalBus seam on the session bus. onResponse
 * stores each response code in answers_, keyed by object path, and emits answered, which the
 * nested event loop in waitResponse listens for. Both blocking calls run local event loops that
 * exclude user input.
 */
#include "base/platform/WallpaperPortal.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QTimer>

namespace larime {

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kObject = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

// The handle the portal will use for our token: the sender's unique name without ":" and with
// "." turned into "_", below the request root.
QString expectedHandle(const QString& uniqueName, const QString& token) {
  QString sender = uniqueName;
  // For example, ":1.42" with token "larime7" gives
  // "/org/freedesktop/portal/desktop/request/1_42/larime7".
  if (sender.startsWith(QLatin1Char(':'))) sender.remove(0, 1);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  return kObject + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

class SessionPortalBus : public QObject, protected QDBusContext, public PortalBus {
  Q_OBJECT
 public:
  SessionPortalBus() : bus_(QDBusConnection::sessionBus()) {}

  // An empty name is what setWallpaperThroughPortal takes to mean that no portal can be reached.
  QString uniqueName() override { return bus_.isConnected() ? bus_.baseService() : QString(); }

  void watchResponse(const QString& handlePath) override {
    // Matching on the service, path, interface and signal name means only Response signals from
    // the portal service on this exact handle reach onResponse.
    bus_.connect(kService, handlePath, kRequest, QStringLiteral("Response"), this,
                 SLOT(onResponse(uint, QVariantMap)));
  }

  std::optional<QString> setWallpaperFile(int fd, const QVariantMap& options) override {
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kObject, QStringLiteral("org.freedesktop.portal.Wallpaper"),
                                                       QStringLiteral("SetWallpaperFile"));
    // The empty first argument is the parent-window identifier, so the request names no window.
    call << QString() << QVariant::fromValue(QDBusUnixFileDescriptor(fd)) << options;
    // Asynchronous, so a portal that starts on demand does not freeze the window meanwhile.
    QDBusPendingCallWatcher watcher(bus_.asyncCall(call, kCallTimeoutMs));
    // An error reply can already be complete here, and then no loop runs; otherwise the loop ends
    // when the reply arrives or kCallTimeoutMs expires.
    if (!watcher.isFinished()) {
      QEventLoop loop;
      connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
      loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const QDBusPendingReply<QDBusObjectPath> reply = watcher;
    // An error reply or a call timeout leaves the reply invalid, which reads as no portal.
    if (!reply.isValid()) return std::nullopt;
    return reply.value().path();
  }

  std::optional<uint> waitResponse(const QString& handlePath, int timeoutMs) override {
    // The answer may already have arrived during setWallpaperFile's nested loop; then no waiting
    // is needed.
    if (!answers_.contains(handlePath)) {
      QEventLoop loop;
      QTimer timer;
      timer.setSingleShot(true);
      connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
      // Responses for other handles are recorded but do not end this wait.
      connect(this, &SessionPortalBus::answered, &loop, [&, handlePath](const QString& path) {
        if (path == handlePath) loop.quit();
      });
      // When the timer fires first, answers_ still lacks the path and the result is nothing.
      timer.start(timeoutMs);
      loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const auto found = answers_.constFind(handlePath);
    if (found == answers_.constEnd()) return std::nullopt;
    return *found;
  }

 Q_SIGNALS:
  void answered(const QString& path);

 private Q_SLOTS:
  // Only the code matters here; the results map is ignored.
  void onResponse(uint code, const QVariantMap& results) {
    (void)results;
    // Only the portal's own messages on a handle we watch reach this slot (see watchResponse).
    const QString path = QDBusContext::message().path();
    // A second response on the same path overwrites the first; entries are never removed.
    answers_.insert(path, code);
    Q_EMIT answered(path);
  }

 private:
  // This bounds only the SetWallpaperFile call itself; waiting for the Response is bounded
  // separately by waitResponse's timeout.
  static constexpr int kCallTimeoutMs = 25000;
  QDBusConnection bus_;
  QHash<QString, uint> answers_;
};

}  // namespace

std::unique_ptr<PortalBus> sessionPortalBus() { return std::make_unique<SessionPortalBus>(); }

PortalAnswer setWallpaperThroughPortal(PortalBus& bus, const QString& picture, int timeoutMs) {
  const QString sender = bus.uniqueName();
  if (sender.isEmpty()) return PortalAnswer::Unavailable;
  // The file stays open until return, so its descriptor is valid for the whole exchange.
  QFile file(picture);
  if (!file.open(QIODevice::ReadOnly)) return PortalAnswer::Unavailable;
  const QString token = QStringLiteral("larime%1").arg(QRandomGenerator::global()->generate());
  const QString expected = expectedHandle(sender, token);
  // The predicted handle is watched before the call so that a Response sent during the call is not
  // missed.
  bus.watchResponse(expected);
  QVariantMap options;
  options.insert(QStringLiteral("handle_token"), token);
  options.insert(QStringLiteral("show-preview"), false);
  options.insert(QStringLiteral("set-on"), QStringLiteral("background"));
  const std::optional<QString> handle = bus.setWallpaperFile(file.handle(), options);
  if (!handle) return PortalAnswer::Unavailable;
  // Portals older than handle tokens make up their own path: listen there as well.
  if (*handle != expected) bus.watchResponse(*handle);
  // The wait is keyed on the returned handle, which equals expected on portals that honour
  // handle_token.
  const std::optional<uint> code = bus.waitResponse(*handle, timeoutMs);
  if (!code) return PortalAnswer::Unavailable;
  // Any nonzero code, whatever its reason, is reported as Refused.
  return *code == 0 ? PortalAnswer::Done : PortalAnswer::Refused;
}

}  // namespace larime

#include "WallpaperPortal.moc"
