// Every test process gets a fresh HOME with its own XDG folders, so that settings, the user data
// folder and the temporary root of one test never meet those of another or of the real user.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QDir>
#include <QFile>

#include <cstdlib>

int main(int argc, char** argv) {
  // A child process started by a test shares its parent's sandbox.
  if (std::getenv("LARIME_CHILD_ROLE")) {
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
  }
  QTemporaryDir home(QDir::tempPath() + "/larime-test-XXXXXX");
  const QByteArray root = home.path().toUtf8();
  const char* dirs[][2] = {{"HOME", ""}, {"XDG_CONFIG_HOME", "/.config"}, {"XDG_DATA_HOME", "/.local/share"},
                           {"XDG_CACHE_HOME", "/.cache"}, {"XDG_RUNTIME_DIR", "/run"}, {"XDG_STATE_HOME", "/.local/state"}};
  for (auto& d : dirs) {
    const QByteArray path = root + d[1];
    QDir().mkpath(QString::fromUtf8(path));
    QFile::setPermissions(QString::fromUtf8(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setenv(d[0], path.constData(), 1);
  }
  setenv("LARIME_TEST_HOME", root.constData(), 1);
  setenv("LARIME_DATA_DIR", LARIME_TEST_DATA_DIR, 0);
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);

  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
