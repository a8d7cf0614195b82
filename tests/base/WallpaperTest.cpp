#include "base/platform/Wallpaper.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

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
  for (const auto& c : cases) {
    const auto commands = wallpaperCommands(c.desktop, pic);
    ASSERT_FALSE(commands.isEmpty()) << c.desktop;
    EXPECT_EQ(commands.first().program, c.program) << c.desktop;
    // The path travels as one argument, never through a shell.
    EXPECT_EQ(commands.first().arguments.join('|'), QString::fromUtf8(c.firstArgs)) << c.desktop;
  }
  EXPECT_TRUE(wallpaperCommands("", pic).isEmpty());
  EXPECT_TRUE(wallpaperCommands("SomethingElse", pic).isEmpty());
}

TEST(Wallpaper, ReportsWhenNoMethodWorked) {
  const QString pic = test::sandboxDir() + "/wall.bmp";
  test::writeFile(pic, "BM");
  qputenv("XDG_CURRENT_DESKTOP", "MATE");
  QList<WallpaperCommand> ran;
  QString error;
  EXPECT_TRUE(setDesktopWallpaper(pic, &error, [&](const WallpaperCommand& c) { ran << c; return true; }, false));
  EXPECT_EQ(ran.size(), 2);
  EXPECT_FALSE(setDesktopWallpaper(pic, &error, [](const WallpaperCommand&) { return false; }, false));
  EXPECT_FALSE(error.isEmpty());
  qputenv("XDG_CURRENT_DESKTOP", "Unknown");
  error.clear();
  EXPECT_FALSE(setDesktopWallpaper(pic, &error, [](const WallpaperCommand&) { return true; }, false));
  EXPECT_FALSE(error.isEmpty());
  error.clear();
  EXPECT_FALSE(setDesktopWallpaper(pic + ".missing", &error, [](const WallpaperCommand&) { return true; }, false));
  EXPECT_FALSE(error.isEmpty());
}
