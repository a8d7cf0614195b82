/*
 * Drives the export dialogs without a user: the page chooser, the JPEG save options, the JPEG
 * preview dialog and the zoom steps of the image view. Each modal ExecuteShow is answered by a
 * zero-delay timer that is queued just before the call. Its callback runs once the dialog's own
 * event loop starts, and it then accepts, rejects or clicks a button. The checks read back what
 * each ExecuteShow wrote into its argument or into the dialog's fields, so they show which values
 * are written back on OK and which are left alone on Cancel.
 */
#include "support/TestSupport.h"
#include "ui/export/TWDlgChoosePages.h"
#include "ui/export/TWJpegProperty.h"
#include "ui/export/TWSaveAsJpeg.h"
#include "ui/export/ZoomImageView.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QPushButton>

using namespace larime;
using namespace larime::ui;

namespace {
// Answers the next modal dialog with accept or reject once it is up.
void answerNextDialog(QDialog& dialog, bool accept) {
  // The timer is parented to the dialog, so it is dropped if the dialog goes away first. It must
  // be queued before ExecuteShow, because only the dialog's modal loop runs it.
  QTimer::singleShot(0, &dialog, [&dialog, accept] { accept ? dialog.accept() : dialog.reject(); });
}
}  // namespace

TEST(ExportDialogs, ChoosePages) {
  TWDlgChoosePages dialog;
  // Starts at {9} so that the check below shows ExecuteShow replacing the list rather than keeping
  // it.
  QList<int> pages{9};
  EXPECT_TRUE(dialog.ExecuteShow(pages, 1, 0)) << "one page needs no question";
  EXPECT_EQ(pages, QList<int>({0}));
  // With the default choice, every page of a 3-page document is taken, numbered from zero.
  EXPECT_EQ(dialog.chosenPages(3), QList<int>({0, 1, 2}));
  // Typing in the edit switches to the typed list; only digits, commas and dashes are taken.
  QTest::keyClicks(dialog.EditOnlyValue, "3a,1");
  EXPECT_TRUE(dialog.RadioButtonOnly->isChecked());
  EXPECT_EQ(dialog.EditOnlyValue->text(), "3,1");
  // The typed numbers are one-based and are kept in typed order, so "3,1" gives pages 2 and 0.
  EXPECT_EQ(dialog.chosenPages(3), QList<int>({2, 0}));
  answerNextDialog(dialog, false);
  EXPECT_FALSE(dialog.ExecuteShow(pages, 3, 0));
  // A rejected dialog leaves the list empty, not unchanged.
  EXPECT_TRUE(pages.isEmpty());
  answerNextDialog(dialog, true);
  EXPECT_TRUE(dialog.ExecuteShow(pages, 3, 0));
  EXPECT_EQ(pages, QList<int>({2, 0}));
}

TEST(ExportDialogs, SaveAsJpegWritesBackOnlyOnOk) {
  TWSaveAsJpeg dialog;
  TGR32_ImageEnSaveProp prop;
  // Quality, Smooth and OptimalHuffman, in the order the checks below read them back.
  prop.JPEG = {100, 0, true};
  QTimer::singleShot(0, &dialog, [&] {
    dialog.WCompressEdit->setText("55");
    dialog.WSmoothValue->setValue(20);
    dialog.WOptimazeValue->setChecked(false);
    dialog.reject();
  });
  EXPECT_FALSE(dialog.ExecuteShow(prop));
  EXPECT_EQ(prop.JPEG.Quality, 100);
  QTimer::singleShot(0, &dialog, [&] {
    dialog.WCompressEdit->setText("55");
    EXPECT_EQ(dialog.WCompressValue->value(), 55) << "the edit moves the slider";
    dialog.WSmoothValue->setValue(20);
    EXPECT_EQ(dialog.WSmoothEdit->text(), "20") << "the slider writes the edit";
    dialog.WOptimazeValue->setChecked(false);
    dialog.accept();
  });
  EXPECT_TRUE(dialog.ExecuteShow(prop));
  EXPECT_EQ(prop.JPEG.Quality, 55);
  EXPECT_EQ(prop.JPEG.Smooth, 20);
  EXPECT_FALSE(prop.JPEG.OptimalHuffman);
}

TEST(ExportDialogs, JpegPreviewRefreshesOffTheGuiThreadAndSaves) {
  QImage page(300, 200, QImage::Format_ARGB32);
  page.fill(qRgba(200, 120, 40, 128));  // half-transparent: the colour must survive, not go dark
  TWJpegProperty dialog;
  dialog.LoadImage(page);
  EXPECT_EQ(dialog.WSrcSize->text(), "Размер 176 Кб");
  dialog.ExecuteRefresh();
  dialog.waitForPreview();
  QCoreApplication::processEvents();
  ASSERT_FALSE(dialog.WDstImage->image().isNull());
  EXPECT_TRUE(dialog.WDstSize->text().startsWith("Размер "));
  EXPECT_TRUE(dialog.WDstSize->text().endsWith(" Кб 80%"));
  const QRgb decoded = dialog.WDstImage->image().pixel(150, 100);
  EXPECT_NEAR(qRed(decoded), 200, 6);
  EXPECT_NEAR(qGreen(decoded), 120, 6);

  // A burst of changes collapses into one timer run.
  dialog.WCompressValue->setValue(30);
  dialog.WCompressValue->setValue(31);
  EXPECT_TRUE(dialog.WTimer->isActive());

  dialog.FDpi = 300;
  const QString file = test::sandboxDir() + "/preview.jpg";
  QString error;
  ASSERT_TRUE(dialog.SaveImage(file, &error)) << error.toStdString();
  QImageReader reader(file);
  const QImage saved = reader.read();
  EXPECT_EQ(saved.size(), QSize(300, 200));
  // dotsPerMeterX divided by 39.37 inches per metre gives dots per inch, so 300 dpi is stored as
  // about 11811 dots per metre.
  EXPECT_NEAR(saved.dotsPerMeterX() / 39.37, 300, 1);

  // Save asks for a name; cancelling it cancels the dialog.
  dialog.setFileChooser([](QWidget*, const QString&) { return QString(); });
  QTimer::singleShot(0, &dialog, [&] { QMetaObject::invokeMethod(dialog.findChild<QPushButton*>("WSave"), "click"); });
  EXPECT_FALSE(dialog.ExecuteShow(page));
  EXPECT_TRUE(dialog.FFileName.isEmpty());
  dialog.setFileChooser([&](QWidget*, const QString&) { return file; });
  QTimer::singleShot(0, &dialog, [&] { QMetaObject::invokeMethod(dialog.findChild<QPushButton*>("WSave"), "click"); });
  EXPECT_TRUE(dialog.ExecuteShow(page));
  EXPECT_EQ(dialog.FFileName, file);
}

TEST(ExportDialogs, ZoomStepsAreClamped) {
  // A step out from 100 lands on 95, and a step in from 95 returns to 100. The steps from 10.2 and
  // 1590 would pass 10 and 1600, so they are held there.
  EXPECT_DOUBLE_EQ(ZoomImageView::zoomedOut(100), 95);
  EXPECT_NEAR(ZoomImageView::zoomedIn(95), 100, 1e-9);
  EXPECT_DOUBLE_EQ(ZoomImageView::zoomedOut(10.2), 10);
  EXPECT_DOUBLE_EQ(ZoomImageView::zoomedIn(1590), 1600);
}
