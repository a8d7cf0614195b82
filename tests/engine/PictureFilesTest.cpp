// Engine pictures as files: JPEG settings of the save, metafiles, the wallpaper, and frame
// catalog entries written by the frame editor.
#include "PictureFixtures.h"
#include "RenderFixture.h"
#include "base/SonFile.h"
#include "base/SonTree.h"
#include "base/TraceLog.h"
#include "engine/Bitmap.h"
#include "engine/FrameBitmap.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

#include <cmath>

using namespace larime;
using namespace larime::test;

namespace {

// Fixture over RenderTest that adds helpers for writing test pictures into the sandbox and for
// listing what a save left behind in a folder.
class PictureFiles : public RenderTest {
 protected:
  QString png(const QString& name, const QImage& image) {
    // Names such as "editor/gold.png" point into sandbox folders that do not exist yet, so the
    // parent folders are made before the PNG is written; the full path is returned for handing to
    // SetName.
    const QString path = sandboxFile(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    image.save(path, "PNG");
    return path;
  }
  // Only plain files, sorted by name, so a listing can be compared as one joined string whatever
  // order the directory yields.
  static QStringList filesIn(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }
};

// Black where x + y is even and white where it is odd, so every pixel differs from both horizontal
// neighbours, the pattern any blur damages most.
QImage checkerboard(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) image.setPixel(x, y, ((x + y) % 2) ? 0xFFFFFFFFu : 0xFF000000u);
  return image;
}

// Mean difference between horizontal neighbours: how much detail survived.
double detail(const QImage& image) {
  // An untouched 64-wide checkerboard scores 255, since every neighbour pair differs by 255 in
  // grey, and blur pulls the score down; the divisor counts width - 1 pairs per row, so the image
  // needs at least two columns.
  double sum = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 1; x < image.width(); ++x) sum += std::abs(qGray(image.pixel(x, y)) - qGray(image.pixel(x - 1, y)));
  return sum / (image.height() * (image.width() - 1));
}

}  // namespace

TEST_F(PictureFiles, JpegSavesHonourTheSmoothingOfTheSettings) {
  TGR32_Bitmap bitmap;
  bitmap.LoadFromImage(checkerboard(64), false);
  TGR32_ImageEnSaveProp sharp, smoothed;
  // Both saves share the quality, so Smooth is the only difference between them; the third save
  // passes no settings, so the texture check rests on the file name alone.
  sharp.JPEG.Quality = smoothed.JPEG.Quality = 95;
  smoothed.JPEG.Smooth = 100;
  const QString a = sandboxFile("sharp.jpg"), b = sandboxFile("smoothed.jpg"), t = sandboxFile("paper.texture");
  ASSERT_TRUE(bitmap.SaveImageEn(a, &sharp));
  ASSERT_TRUE(bitmap.SaveImageEn(b, &smoothed));
  ASSERT_TRUE(bitmap.SaveImageEn(t));
  // The smoothed file must keep less than 80 % of the sharp file's neighbour difference.
  EXPECT_LT(detail(QImage(b, "JPEG")), detail(QImage(a, "JPEG")) * 0.8) << "smoothing must blur the checkerboard";
  EXPECT_EQ(QImageReader(t).format(), "jpeg") << "a texture is stored as JPEG";
}

TEST_F(PictureFiles, MetafilesAreShownAsMissingWithTheReasonInTheTrace) {
  // The trace goes to its own sandbox folder with an empty log file made first; tracing is
  // switched off again with an empty folder once the log is read.
  const QString logFolder = sandboxDir() + "/trace/";
  ASSERT_TRUE(writeFile(logFolder + "log.txt", ""));
  initTraceLog(logFolder);
  const QString wmf = sandboxFile("drawing.wmf"), emf = sandboxFile("DRAWING.EMF");
  // Real metafile headers: no reader here renders them, and none may guess at them.
  ASSERT_TRUE(writeFile(wmf, QByteArray("\xD7\xCD\xC6\x9A", 4) + QByteArray(60, '\0')));
  ASSERT_TRUE(writeFile(emf, QByteArray("\x01\0\0\0", 4) + QByteArray(100, '\0')));
  // The size LoadImageEnSize reports for these files is the placeholder picture's own size, not
  // the 50 by 40 asked for at load.
  const QImage placeholder(dataFolder() + "Image/ImageNotFound.png");
  for (const QString& file : {wmf, emf}) {
    TGR32_Bitmap bitmap;
    // A failed load still leaves a placeholder at the requested size and keeps the file's name.
    EXPECT_FALSE(bitmap.LoadImageEn(file, {}, {50, 40})) << file.toStdString();
    EXPECT_TRUE(bitmap.ShowsPlaceholder());
    EXPECT_EQ(bitmap.Image().size(), QSize(50, 40));
    EXPECT_EQ(bitmap.Name(), file);
    EXPECT_EQ(TGR32_Bitmap::LoadImageEnSize(file), (TIntSize{placeholder.width(), placeholder.height()}));
  }
  // Both files are listed as missing, in the order they were loaded.
  EXPECT_EQ(engine::MissingFiles::instance().list(), QStringList({wmf, emf}));
  const QString trace = QString::fromUtf8(readFile(traceLogFileName(logFolder)));
  initTraceLog(QString());
  EXPECT_TRUE(trace.contains("Bitmap not found: " + wmf + " (metafiles")) << trace.toStdString();
  // Exactly two trace lines for two files: each failed load is logged once.
  EXPECT_EQ(trace.count("Bitmap not found: "), 2) << "one line per file";
}

TEST_F(PictureFiles, TheWallpaperIsTheSavedPictureHandedToTheDesktop) {
  // The desktop variable is saved, forced to one desktop so the command chosen does not depend on
  // the machine, and put back at the end.
  const QByteArray desktop = qgetenv("XDG_CURRENT_DESKTOP");
  qputenv("XDG_CURRENT_DESKTOP", "MATE");
  TGR32_Bitmap page;
  page.LoadFromImage(halves(40, 30), false);
  const QString file = sandboxFile("Wallpaper.bmp");
  QList<WallpaperCommand> ran;
  // Records each command instead of running it and reports success, so the real desktop is never
  // touched.
  const auto record = [&](const WallpaperCommand& c) {
    ran << c;
    return true;
  };
  QString error;
  EXPECT_TRUE(page.SetWallpaper(file, &error, record, false)) << error.toStdString();
  EXPECT_EQ(QImageReader(file).format(), "bmp");
  EXPECT_EQ(QImage(file).size(), QSize(40, 30));
  ASSERT_FALSE(ran.isEmpty());
  EXPECT_EQ(ran.first().arguments.last(), file) << "the saved file, as one argument";

  ran.clear();
  // A bitmap with no picture fails before any command is recorded and explains why in error.
  EXPECT_FALSE(TGR32_Bitmap().SetWallpaper(sandboxFile("empty.bmp"), &error, record, false));
  EXPECT_TRUE(ran.isEmpty()) << "nothing written, nothing set";
  EXPECT_FALSE(error.isEmpty());
  qputenv("XDG_CURRENT_DESKTOP", desktop);
}

TEST_F(PictureFiles, AFrameEntryOfTheEditorReadsBackWithItsPiecesBesideIt) {
  QImage picture(60, 40, QImage::Format_ARGB32);
  picture.fill(qRgb(200, 30, 30));
  QImage window(60, 40, QImage::Format_ARGB32);
  window.fill(Qt::white);
  window.setPixel(30, 20, qRgb(0, 0, 0));
  TGR32_FrameBitmap frame;
  frame.SetTypes(fbtFull);
  frame.SetEnable(true);
  // Eighths and quarters are exact in binary floating point, so the rectangle can be compared for
  // equality after the reload.
  frame.SetRect({0.125f, 0.25f, 0.875f, 0.75f});
  frame.Frame().SetName(png("editor/gold.png", picture));
  frame.MaskA().SetName(png("editor/window.png", window));
  const QString entry = sandboxDir() + "/catalog/Frames/Gold/gold.son";
  ASSERT_TRUE(frame.SaveSon(entry));
  EXPECT_EQ(frame.Name(), entry);
  EXPECT_TRUE(frame.Frame().Empty() && frame.MaskA().Empty()) << "the pieces' pixels are released";
  const QString folder = QFileInfo(entry).absolutePath() + "/";
  // The save leaves exactly three files: each piece under its GenName with a .frame or .mask
  // suffix, plus the entry itself.
  QStringList expected{frame.Frame().GenName() + ".frame", frame.MaskA().GenName() + ".mask", "gold.son"};
  expected.sort();
  EXPECT_EQ(filesIn(folder).join(", ").toStdString(), expected.join(", ").toStdString());

  TGR32_FrameBitmap read;
  ASSERT_TRUE(read.LoadSon(entry));
  EXPECT_EQ(read.Types(), fbtFull);
  EXPECT_TRUE(read.Enable());
  EXPECT_EQ(read.Rect(), (TFloatRect{0.125f, 0.25f, 0.875f, 0.75f}));
  EXPECT_EQ(read.Frame().Name(), folder + frame.Frame().GenName() + ".frame");
  // MaskB was never given a name, so it reads back with an empty one.
  EXPECT_EQ(read.MaskB().Name(), "");
  ASSERT_TRUE(read.Frame().LoadImageEn(read.Frame().Name()));
  // The red fill of 200 and the black window pixel are checked with margins rather than exactly,
  // leaving room for how the pieces are stored.
  EXPECT_GT(qRed(read.Frame().Image().pixel(10, 10)), 180);
  ASSERT_TRUE(read.MaskA().LoadImageEn(read.MaskA().Name()));
  EXPECT_LT(qGray(read.MaskA().Image().pixel(30, 20)), 80);

  // The same frame in a document names its pieces without the entry's folder: a document never
  // carries a path of the machine it was made on.
  SonTag document("Frame");
  read.SaveSonTags(document);
  for (const char* piece : {"Frame", "MaskA"}) {
    // Each named piece must be written with a non-empty name that does not start with a slash.
    const QString name = document.find(piece)->find("Name")->value();
    EXPECT_FALSE(name.isEmpty()) << piece;
    EXPECT_FALSE(name.startsWith('/')) << name.toStdString();
  }
}

TEST_F(PictureFiles, AFrameEntryWithAnUnreadablePieceIsNotWritten) {
  QImage picture(20, 20, QImage::Format_ARGB32);
  picture.fill(Qt::blue);
  TGR32_FrameBitmap frame;
  frame.SetEnable(true);
  frame.Frame().SetName(png("editor/blue.png", picture));
  frame.MaskA().SetName(sandboxFile("editor/gone.png"));
  const QString folder = sandboxDir() + "/catalog/Frames/Broken/";
  // The mask names a file that does not exist: the save fails, writes nothing into the folder, not
  // even the entry, and the frame keeps no name.
  EXPECT_FALSE(frame.SaveSon(folder + "broken.son"));
  EXPECT_TRUE(filesIn(folder).isEmpty()) << filesIn(folder).join(", ").toStdString();
  EXPECT_EQ(frame.Name(), "");

  // A piece from the resource folders travels with the entry under its stem.
  const QString base = managerFolder().FBase.first();
  TGR32_FrameBitmap shipped;
  shipped.Frame().SetName(base + "Image/ImageNotFound.png");
  const QString own = sandboxDir() + "/catalog/Frames/Own/own.son";
  ASSERT_TRUE(shipped.SaveSon(own));
  TGR32_FrameBitmap read;
  ASSERT_TRUE(read.LoadSon(own));
  // After the reload the piece's path lies in the entry's own folder and the file exists there.
  EXPECT_EQ(QFileInfo(read.Frame().Name()).absolutePath(), QFileInfo(own).absolutePath());
  EXPECT_TRUE(QFileInfo::exists(read.Frame().Name()));
}
