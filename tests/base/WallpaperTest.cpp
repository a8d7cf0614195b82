/*
 * Tests how a picture becomes the desktop wallpaper. wallpaperCommands and wallpaperPlan turn a
 * desktop name and a picture path into program runs, and setDesktopWallpaper and
 * setDesktopWallpaperWith pick the desktop from XDG_CURRENT_DESKTOP and run those commands.
 * setWallpaperThroughPortal goes through the desktop portal via a PortalBus, and
 * setDesktopWallpaperWith tries that bus before the desktop's own tool. In every test, running
 * programs, answering queries and the bus are replaced by lambdas or FakePortalBus, which record
 * what they are given. The qputenv calls change the environment for the rest of the process, so
 * each test sets the desktop it needs before calling.
 */
#include "base/platform/Wallpaper.h"
#include "base/platform/WallpaperTools.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <QFile>

using namespace larime;

TEST(Wallpaper, CommandsFollowTheRunningDesktop) {
  const QString pic = "/home/u/My Pictures/Wallpaper.bmp";
  const struct { const char* desktop; const char* program; const char* firstArgs; } cases[] = {
      {"GNOME", "gsettings", "set|org.gnome.desktop.background|picture-uri|file:///home/u/My Pictures/Wallpaper.bmp"},
      {"ubuntu:GNOME", "gsettings", "set|org.gnome.desktop.background|picture-uri|file:///home/u/My Pictures/Wallpaper.bmp"},
      {"X-Cinnamon", "gsettings", "set|org.cinnamon.desktop.background|picture-uri|file:///home/u/My Pictures/Wallpaper.bmp"},
      {"MATE", "gsettings", "set|org.mate.background|picture-filename|/home/u/My Pictures/Wallpaper.bmp"},
      {"XFCE", "xfconf-query", "-c|xfce4-desktop|-p|/backdrop/screen0/monitor0/workspace0/last-image|-n|-t|string|-s|/home/u/My Pictures/Wallpaper.bmp"},
      {"KDE", "plasma-apply-wallpaperimage", "/home/u/My Pictures/Wallpaper.bmp"},
  };
  // Only the first command of each list is checked; a desktop may produce more.
  for (const auto& c : cases) {
    const auto commands = wallpaperCommands(c.desktop, pic);
    ASSERT_FALSE(commands.isEmpty()) << c.desktop;
    EXPECT_EQ(commands.first().program, c.program) << c.desktop;
    // The path travels as one argument, never through a shell.
    EXPECT_EQ(commands.first().arguments.join('|'), QString::fromUtf8(c.firstArgs)) << c.desktop;
  }
  // An empty or unknown desktop name gives no commands at all.
  EXPECT_TRUE(wallpaperCommands("", pic).isEmpty());
  EXPECT_TRUE(wallpaperCommands("SomethingElse", pic).isEmpty());
}

TEST(Wallpaper, ReportsWhenNoMethodWorked) {
  const QString pic = test::sandboxDir() + "/wall.bmp";
  // The picture has to exist: the same path with ".missing" appended fails below even with a
  // runner that reports success.
  test::writeFile(pic, "BM");
  qputenv("XDG_CURRENT_DESKTOP", "MATE");
  QList<WallpaperCommand> ran;
  QString error;
  // With MATE and a runner that succeeds, exactly one command runs, so nothing is added that would
  // set the user's picture options.
  EXPECT_TRUE(setDesktopWallpaper(pic, &error, [&](const WallpaperCommand& c) { ran << c; return true; }, false));
  EXPECT_EQ(ran.size(), 1) << "the user's picture options are kept";
  // When the runner reports failure for every command, the call returns false and fills error.
  EXPECT_FALSE(setDesktopWallpaper(pic, &error, [](const WallpaperCommand&) { return false; }, false));
  EXPECT_FALSE(error.isEmpty());
  qputenv("XDG_CURRENT_DESKTOP", "Unknown");
  error.clear();
  // An unknown desktop has no commands to run, so the call fails with an error even though this
  // runner would succeed.
  EXPECT_FALSE(setDesktopWallpaper(pic, &error, [](const WallpaperCommand&) { return true; }, false));
  EXPECT_FALSE(error.isEmpty());
  error.clear();
  EXPECT_FALSE(setDesktopWallpaper(pic + ".missing", &error, [](const WallpaperCommand&) { return true; }, false));
  EXPECT_FALSE(error.isEmpty());
}

namespace {

// A portal on a pretend bus: answers the request with a chosen code on a chosen handle, and
// keeps what it was given.
class FakePortalBus : public PortalBus {
 public:
  std::optional<uint> code = 0u;      // nothing: the portal never answers
  bool callFails = false;             // no portal on the bus
  bool ownHandle = false;             // an old portal that ignores handle_token
  // Every handle path passed to watchResponse, in the order it was watched.
  QStringList watched;
  QVariantMap options;
  QByteArray received;                // what the descriptor read
  QString uniqueName() override { return QStringLiteral(":1.42"); }
  void watchResponse(const QString& handlePath) override { watched << handlePath; }
  // Records the options and reads the picture through the descriptor. DontCloseHandle leaves the
  // descriptor open for the caller. The returned handle is built from the caller's handle_token,
  // or is a fixed path when ownHandle is set.
  std::optional<QString> setWallpaperFile(int fd, const QVariantMap& given) override {
    options = given;
    QFile file;
    if (file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) received = file.readAll();
    if (callFails) return std::nullopt;
    handle = ownHandle ? QStringLiteral("/org/freedesktop/portal/desktop/request/1_42/t9")
                       : QStringLiteral("/org/freedesktop/portal/desktop/request/1_42/") +
                             given.value("handle_token").toString();
    return handle;
  }
  // Answers only for a path that was both watched and returned by the last call; any other path
  // gets no answer.
  std::optional<uint> waitResponse(const QString& handlePath, int) override {
    if (!watched.contains(handlePath) || handlePath != handle) return std::nullopt;
    return code;
  }

 private:
  // The handle returned by the last setWallpaperFile call; empty before any call.
  QString handle;
};

}  // namespace

// Only response code 0 counts as Done, and any other code is Refused. A failed call or a missing
// answer is Unavailable.
TEST(Wallpaper, ThePortalCountsOnlyWhenItsResponseSaysDone) {
  const QString pic = test::sandboxDir() + "/portal.bmp";
  test::writeFile(pic, "BM-picture-bytes");
  const struct {
    const char* name;
    std::optional<uint> code;
    bool callFails, ownHandle;
    PortalAnswer expected;
  } cases[] = {
      {"done", 0u, false, false, PortalAnswer::Done},
      {"cancelled by the user", 1u, false, false, PortalAnswer::Refused},
      {"other failure", 2u, false, false, PortalAnswer::Refused},
      {"no answer", std::nullopt, false, false, PortalAnswer::Unavailable},
      {"no portal", 0u, true, false, PortalAnswer::Unavailable},
      {"old portal with its own handle", 0u, false, true, PortalAnswer::Done},
  };
  for (const auto& c : cases) {
    FakePortalBus bus;
    bus.code = c.code;
    bus.callFails = c.callFails;
    bus.ownHandle = c.ownHandle;
    EXPECT_EQ(setWallpaperThroughPortal(bus, pic, 100), c.expected) << c.name;
    // The file itself travels (its descriptor), and the handle is watched before the call.
    EXPECT_EQ(bus.received, "BM-picture-bytes") << c.name;
    // The token-based handle is watched before the call, even when the call fails. In the
    // ownHandle case, waitResponse answers only if the returned t9 path was also watched, so Done
    // there shows that a differing returned handle gets watched after the call.
    ASSERT_FALSE(bus.watched.isEmpty()) << c.name;
    EXPECT_EQ(bus.watched.first(),
              "/org/freedesktop/portal/desktop/request/1_42/" + bus.options.value("handle_token").toString())
        << c.name;
    // A missing show-preview option also reads as false here, so the option must be absent or off.
    EXPECT_FALSE(bus.options.value("show-preview").toBool()) << c.name;
  }
}

TEST(Wallpaper, ARefusingPortalHandsOverToTheDesktopsTool) {
  const QString pic = test::sandboxDir() + "/refused.bmp";
  test::writeFile(pic, "BM");
  qputenv("XDG_CURRENT_DESKTOP", "MATE");
  // Answers no query, so the plan is built without knowing the current picture options.
  const auto nothingKnown = [](const WallpaperCommand&) -> std::optional<QByteArray> { return std::nullopt; };
  for (const std::optional<uint> code : {std::optional<uint>(0u), std::optional<uint>(2u)}) {
    FakePortalBus bus;
    bus.code = code;
    QList<WallpaperCommand> ran;
    QString error;
    // Passing the bus makes the portal the first attempt. With code 0 the portal finishes the job
    // and no command runs; with code 2 it refuses and the MATE command runs.
    EXPECT_TRUE(setDesktopWallpaperWith(pic, &error, [&](const WallpaperCommand& c) { ran << c; return true; },
                                        nothingKnown, &bus));
    EXPECT_EQ(ran.isEmpty(), *code == 0) << "the tool runs only when the portal refused";
  }
}

TEST(Wallpaper, XfceSetsEveryMonitorAndGsettingsDesktopsKeepTheUsersOptions) {
  const QString pic = "/home/u/w.bmp";
  // Builds a query answerer: xfconf-query gets the property listing, a gsettings "get" gets the
  // options text, and everything else gets no answer.
  const auto answers = [](const QByteArray& listing, const QByteArray& options) {
    return [=](const WallpaperCommand& c) -> std::optional<QByteArray> {
      if (c.program == "xfconf-query") return listing;
      if (c.program == "gsettings" && c.arguments.value(0) == "get") return options;
      return std::nullopt;
    };
  };
  // Only last-image properties count: the image-style line is passed over, and each monitor and
  // workspace pair gets its own command.
  const QByteArray listing =
      "/backdrop/screen0/monitorHDMI-1/workspace0/last-image\n/backdrop/screen0/monitorHDMI-1/workspace0/image-style\n"
      "/backdrop/screen0/monitoreDP-1/workspace0/last-image\n/backdrop/screen0/monitoreDP-1/workspace1/last-image\n";
  const auto xfce = wallpaperPlan("XFCE", pic, answers(listing, {}));
  QStringList properties;
  // Argument 3 is the property path, which follows "-c xfce4-desktop -p".
  for (const auto& c : xfce) properties << c.arguments.value(3);
  EXPECT_EQ(properties, QStringList({"/backdrop/screen0/monitorHDMI-1/workspace0/last-image",
                                     "/backdrop/screen0/monitoreDP-1/workspace0/last-image",
                                     "/backdrop/screen0/monitoreDP-1/workspace1/last-image"}));

  // Only a current value of 'none' makes the plan set picture-options; scaled, centered and
  // stretched are left alone. The quotes and a trailing newline in the answer do not matter.
  const struct {
    const char* desktop;
    const char* options;
    bool optionsSet;
  } cases[] = {{"GNOME", "'scaled'\n", false}, {"GNOME", "'none'\n", true}, {"X-Cinnamon", "'centered'", false},
               {"MATE", "'none'", true},        {"MATE", "'stretched'", false}};
  for (const auto& c : cases) {
    bool set = false;
    // set becomes true as soon as any command in the plan mentions picture-options.
    for (const auto& command : wallpaperPlan(c.desktop, pic, answers({}, c.options)))
      set = set || command.arguments.contains("picture-options");
    EXPECT_EQ(set, c.optionsSet) << c.desktop << " " << c.options;
  }
}
