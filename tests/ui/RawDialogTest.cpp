// "Параметры RAW" offscreen on generated DNG files: open, change, continue, cancel, broken files,
// and the one function every picking command passes its file through.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "base/Settings.h"
#include "support/DngFixture.h"
#include "support/TestSupport.h"
#include "ui/dialogs/RawPick.h"
#include "ui/dialogs/TFormOpenRAW.h"

using namespace larime;
using namespace larime::ui;

namespace {

class RawDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::make_unique<QTemporaryDir>(test::sandboxDir() + "/rawdlg-XXXXXX");
    temp = dir->path() + "/project-temp";
    QDir().mkpath(temp);
  }
  QString dng(const test::DngShot& shot = {}, const QString& name = "shot.dng") {
    const QString path = dir->path() + "/" + name;
    EXPECT_TRUE(test::writeDng(path, shot));
    return path;
  }
  QStringList saved() const { return QDir(temp).entryList(QDir::Files); }
  static QPushButton* button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }
  static bool opened(TFormOpenRAW& d) { return button(d, "WContinue")->isEnabled() && !d.Developing(); }
  // Closes the message box that comes up, once it does (looking for it for ten seconds).
  static void answerMessageBox(QString* text, int triesLeft = 500) {
    if (triesLeft == 0) return;
    QTimer::singleShot(20, [text, triesLeft] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
          if (text) *text = box->text();
          box->done(QMessageBox::Ok);
          return;
        }
      answerMessageBox(text, triesLeft - 1);
    });
  }

  // Waits for a state inside a running dialog; on a timeout the dialog is closed so the test
  // fails instead of hanging.
  template <class Pred>
  static bool waitOrClose(QDialog& d, Pred pred, int ms) {
    if (QTest::qWaitFor(pred, ms)) return true;
    ADD_FAILURE() << "timed out";
    d.reject();
    return false;
  }

  std::unique_ptr<QTemporaryDir> dir;
  QString temp;
};

}  // namespace

// With the half-size preview on, a control changed and "Продолжить" clicked before the preview
// caught up, the result is the full-size picture with the change in it.
TEST_F(RawDialog, ContinueReturnsTheFullSizeDevelopment) {
  writeSettingBool("RAW_HalfSize", true);
  TFormOpenRAW dialog(nullptr);
  QSize previewSize;
  QTimer::singleShot(0, &dialog, [&] {
    if (!waitOrClose(dialog, [&] { return opened(dialog); }, 20000)) return;
    previewSize = dialog.Preview().size();
    button(dialog, "WRotatePlus")->click();
    button(dialog, "WContinue")->click();
  });
  const QString result = dialog.Execute(dng(), temp);
  EXPECT_EQ(previewSize, QSize(32, 24));
  ASSERT_FALSE(result.isEmpty()) << dialog.ErrorText().toStdString();
  EXPECT_EQ(QFileInfo(result).absolutePath(), QDir(temp).absolutePath());
  QImageReader reader(result);
  EXPECT_EQ(reader.size(), QSize(48, 64));  // full size, turned a quarter
  const QImage picture = reader.read();
  EXPECT_GT(qRed(picture.pixel(24, 8)), qBlue(picture.pixel(24, 8)));  // the red half went to the top
  EXPECT_EQ(saved().size(), 1);
  EXPECT_TRUE(readSettingBool("RAW_HalfSize", false));
}

// "Продолжить" while a preview pass runs waits for it (or stops it) and still develops in full.
TEST_F(RawDialog, ContinueDuringARunningPreview) {
  test::DngShot big;
  big.width = 1600, big.height = 1200;
  TFormOpenRAW dialog(nullptr);
  bool sawPass = false;
  QTimer::singleShot(0, &dialog, [&] {
    if (!waitOrClose(dialog, [&] { return opened(dialog); }, 30000)) return;
    button(dialog, "WRotateMinus")->click();
    sawPass = QTest::qWaitFor([&] { return dialog.Developing(); }, 3000);
    button(dialog, "WContinue")->click();
  });
  const QString result = dialog.Execute(dng(big), temp);
  ASSERT_FALSE(result.isEmpty());
  EXPECT_EQ(QImageReader(result).size(), QSize(1200, 1600));
  EXPECT_EQ(dialog.Settings().RotateIdx, 3);
  if (!sawPass) GTEST_LOG_(INFO) << "the preview pass ended before it could be seen running";
}

TEST_F(RawDialog, CancelReturnsNothingAndWritesNothing) {
  const struct {
    const char* name;
    bool waitForOpen;
  } cases[] = {{"after the preview", true}, {"while the file opens", false}};
  for (const auto& c : cases) {
    test::DngShot shot;
    shot.width = 1600, shot.height = 1200;
    TFormOpenRAW dialog(nullptr);
    QTimer::singleShot(0, &dialog, [&] {
      if (c.waitForOpen && !waitOrClose(dialog, [&] { return opened(dialog); }, 30000)) return;
      button(dialog, "WCancel")->click();
    });
    EXPECT_TRUE(dialog.Execute(dng(shot), temp).isEmpty()) << c.name;
    EXPECT_FALSE(dialog.Developing()) << c.name;
  }
  EXPECT_TRUE(saved().isEmpty());
}

// A file that fails to open leaves "Продолжить" off: nothing can come back that was never written.
TEST_F(RawDialog, OpeningErrorKeepsContinueOff) {
  const QByteArray whole = test::makeDng({});
  const QString cut = dir->path() + "/cut.dng";
  ASSERT_TRUE(test::writeFile(cut, whole.left(whole.size() / 2)));
  TFormOpenRAW dialog(nullptr);
  QString message;
  bool continued = true;
  answerMessageBox(&message);
  QTimer::singleShot(0, &dialog, [&] {
    if (!waitOrClose(dialog, [&] { return !message.isEmpty() && !dialog.Developing(); }, 20000)) return;
    EXPECT_FALSE(button(dialog, "WContinue")->isEnabled());
    continued = dialog.Continue();
    dialog.reject();
  });
  EXPECT_TRUE(dialog.Execute(cut, temp).isEmpty());
  EXPECT_FALSE(continued);
  EXPECT_TRUE(message.startsWith("Ошибка : ")) << message.toStdString();
  EXPECT_TRUE(dialog.Preview().isNull());
  EXPECT_TRUE(saved().isEmpty());
}

TEST_F(RawDialog, PickedFilesPassThroughOrAreRefused) {
  // Ordinary pictures and RAW-named files that are ordinary pictures pass unchanged.
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::green);
  const QString png = dir->path() + "/a.png";
  const QString pngAsRaw = dir->path() + "/scanner.raw";
  ASSERT_TRUE(image.save(png));
  ASSERT_TRUE(image.save(pngAsRaw, "png"));
  EXPECT_EQ(PickedPictureFile(nullptr, png, temp), png);
  EXPECT_EQ(PickedPictureFile(nullptr, pngAsRaw, temp), pngAsRaw);
  EXPECT_EQ(PickedPictureFile(nullptr, QString(), temp), QString());
  // A RAW-named file nothing can read is refused with a message.
  const QString junk = dir->path() + "/junk.nef";
  ASSERT_TRUE(test::writeFile(junk, "no picture"));
  QString message;
  answerMessageBox(&message);
  EXPECT_TRUE(PickedPictureFile(nullptr, junk, temp).isEmpty());
  EXPECT_TRUE(message.startsWith("Ошибка : ")) << message.toStdString();
  EXPECT_TRUE(saved().isEmpty());
}
