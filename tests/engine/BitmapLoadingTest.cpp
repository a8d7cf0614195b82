// Engine bitmaps: loading with the placeholder, stored names, saving masks.
#include "RenderFixture.h"
#include "engine/Bitmap.h"
#include "engine/image/PictureLoader.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QPainter>

using namespace larime;
using namespace larime::test;

namespace {

// Fills a picture of the given size with one colour and writes it as a JPEG at quality 95,
// creating the folder first; it returns the path on success and an empty string if the writer
// fails.
QString writeJpeg(const QString& path, QSize size, QColor color) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(color);
  QDir().mkpath(QFileInfo(path).absolutePath());
  QImageWriter writer(path, "jpeg");
  writer.setQuality(95);
  return writer.write(image) ? path : QString();
}

class BitmapTest : public RenderTest {};

}  // namespace

// Three unloadable sources are tried: a JPEG cut in half, PNG bytes under a name read as JPEG, and
// a path with no file. Each must make LoadImageEn return false while keeping the requested name
// and showing the placeholder at the placeholder's own size.
TEST_F(BitmapTest, AFailedFileShowsThePlaceholderOnceAndKeepsItsName) {
  const QString good = writeJpeg(sandboxFile("good.jpg"), {64, 48}, Qt::red);
  const QString truncated = sandboxFile("truncated.jpg");
  {
    QFile source(good);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    // Keeping only the first half of the bytes leaves a file that exists and starts like the good
    // JPEG but lacks the rest of its data.
    ASSERT_TRUE(writeFile(truncated, bytes.left(bytes.size() / 2)));
  }
  const QString forged = sandboxFile("forged.mask");  // PNG data in a file read as JPEG
  QImage(8, 8, QImage::Format_ARGB32).save(forged, "PNG");
  const QString missing = sandboxFile("nowhere.jpg");

  // The placeholder is read straight from the data folder so its size can be compared with what
  // each failed bitmap shows.
  const QImage placeholder(dataFolder() + "Image/ImageNotFound.png");
  ASSERT_FALSE(placeholder.isNull());
  for (const QString& file : {truncated, forged, missing}) {
    TGR32_Bitmap bitmap;
    EXPECT_FALSE(bitmap.LoadImageEn(file)) << file.toStdString();
    EXPECT_EQ(bitmap.Name(), file) << "the next save must still find the user's file";
    EXPECT_TRUE(bitmap.ShowsPlaceholder());
    EXPECT_EQ(bitmap.Image().size(), placeholder.size());
  }
  // Each failed path is recorded in the order it failed: truncated, forged, missing.
  EXPECT_EQ(engine::MissingFiles::instance().list(), QStringList({truncated, forged, missing}));
  TGR32_Bitmap again;
  // Loading an already listed path a second time must not add a duplicate, so the list stays at
  // three entries.
  again.LoadImageEn(missing);
  EXPECT_EQ(engine::MissingFiles::instance().list().size(), 3) << "each file is listed once";

  TGR32_Bitmap fine;
  EXPECT_TRUE(fine.LoadImageEn(good));
  EXPECT_FALSE(fine.ShowsPlaceholder());
  EXPECT_EQ(fine.Image().size(), QSize(64, 48));
  // The third argument is a target size: the 64 x 48 picture (4:3) comes back as exactly 20 x 10
  // (2:1), with its proportions not kept.
  EXPECT_TRUE(fine.LoadImageEn(good, {}, {20, 10}));
  EXPECT_EQ(fine.Image().size(), QSize(20, 10)) << "Size stretches to exactly that size";
}

// With no base folder there is no placeholder, so a failed load leaves the bitmap empty but still
// named. The lower-level loadPicture must also return a null image at once when both the picture
// and the placeholder are missing.
TEST_F(BitmapTest, AMissingPlaceholderLeavesThePictureEmptyWithoutRetrying) {
  managerFolder().clearRoots();  // no base folder: no placeholder either
  TGR32_Bitmap bitmap;
  EXPECT_FALSE(bitmap.LoadImageEn(sandboxFile("nowhere.jpg")));
  EXPECT_TRUE(bitmap.Empty());
  EXPECT_EQ(bitmap.Name(), sandboxFile("nowhere.jpg"));
  // The placeholder failing itself stops at once, whatever the folders say.
  engine::PictureRequest request;
  request.path = sandboxFile("nowhere.jpg");
  request.placeholder = sandboxFile("also-nowhere.png");
  EXPECT_TRUE(engine::loadPicture(request).image.isNull());
}

TEST_F(BitmapTest, StoredNamesDependOnWhereTheFileLies) {
  // Names under this first base folder are stored relative to it, as the second case below
  // expects.
  const QString base = managerFolder().FBase.first();
  // User files that are there get stored names of their own; a missing one keeps its path.
  const QString home = test::sandboxDir() + "/bitmap-home/";
  ASSERT_TRUE(writeFile(home + "photos/sea.JPG", "jpg"));
  ASSERT_TRUE(writeFile(home + "m.png", "png"));
  // Cases: an empty name stores nothing; a base file stores its relative path; an existing user
  // file stores the generated name plus its own extension, case kept; a missing user file keeps
  // its full path; a bitmap flagged as replaced by the blank stores the blank's relative path,
  // whatever its name.
  const struct {
    QString name;
    quint8 flags;
    QString oldSaved;
    bool stamped;  // the new name is the stem plus the extension
    QString newSaved;
  } cases[] = {
      {QString(), 0, QString(), false, QString()},
      {base + "Image/Frames/gold.frame", 0, QString(), false, "Image/Frames/gold.frame"},
      {home + "photos/sea.JPG", 0, home + "photos/sea.JPG", true, ".JPG"},
      {home + "photos/gone.jpg", 0, home + "photos/gone.jpg", false, home + "photos/gone.jpg"},
      {"/home/u/photos/sea.jpg", bfReplacedToBlank, QString(), false, "Image/Blank.png"},
  };
  for (const auto& c : cases) {
    TGR32_Bitmap bitmap;
    bitmap.SetName(c.name);
    bitmap.SetFlags(c.flags);
    EXPECT_EQ(bitmap.GetOldSavedName(), c.oldSaved) << c.name.toStdString();
    const QString stored = bitmap.GetNewSavedName();
    if (c.stamped) {
      EXPECT_EQ(stored, bitmap.GenName() + c.newSaved);
      // The generated name is always 17 characters long, so the stamped stored name is those 17
      // characters followed by the extension.
      EXPECT_EQ(bitmap.GenName().size(), 17);
    } else {
      EXPECT_EQ(stored, c.newSaved);
    }
  }
  TGR32_Bitmap blank;
  blank.SetName("/home/u/a.png");
  blank.SetFlags(bfReplacedToBlank);
  // The normalized name of a bitmap replaced by the blank is the blank's absolute path under the
  // base, not the user's path.
  EXPECT_EQ(blank.GetNormalizeName(), base + "Image/Blank.png");
  TGR32_Bitmap piece;
  // SetGenExt replaces the source's ".png" in the stored name, so the file is stored as the
  // generated name plus ".mask".
  piece.SetGenExt(".mask");
  piece.SetName(home + "m.png");
  QList<TUsedFile> used;
  // One entry is appended, pairing the source path with its stored name and the bitmap it belongs
  // to.
  piece.GetUsesFile(used);
  ASSERT_EQ(used.size(), 1);
  EXPECT_EQ(used[0].Source, home + "m.png");
  EXPECT_EQ(used[0].Stored, piece.GenName() + ".mask");
  EXPECT_EQ(used[0].Bitmap, &piece);
}

TEST_F(BitmapTest, AnAlphaMaskIsStoredAsAGreyJpegAndComesBack) {
  TGR32_Bitmap mask;
  mask.SetExtractAlphaChannel(true);
  QImage pixels(40, 20, QImage::Format_ARGB32);
  // Transparent red everywhere, then opaque red on the left half (x 0 to 19): pixel (5,10) has
  // alpha 255 and pixel (35,10) has alpha 0.
  pixels.fill(qRgba(255, 0, 0, 0));
  QPainter(&pixels).fillRect(0, 0, 20, 20, QColor(255, 0, 0, 255));
  mask.LoadFromImage(pixels, true);
  const QString file = sandboxFile("cut.mask");
  ASSERT_TRUE(mask.SaveImageEn(file));
  const QImage stored(file, "JPEG");
  ASSERT_FALSE(stored.isNull());
  EXPECT_TRUE(stored.isGrayscale());
  // The stored grey is the alpha: 255 gives near white on the left and 0 near black on the right.
  // The 240 and 15 bounds leave room for JPEG loss.
  EXPECT_GT(qGray(stored.pixel(5, 10)), 240);
  EXPECT_LT(qGray(stored.pixel(35, 10)), 15);

  TGR32_Bitmap loaded;
  loaded.SetExtractAlphaChannel(true);
  ASSERT_TRUE(loaded.LoadImageEn(file));
  EXPECT_GT(qAlpha(loaded.Image().pixel(5, 10)), 240) << "the grey is the mask's alpha again";
  EXPECT_LT(qAlpha(loaded.Image().pixel(35, 10)), 15);
  EXPECT_FALSE(TGR32_Bitmap().SaveImageEn(sandboxFile("empty.png"))) << "an empty bitmap is not saved";
}

TEST_F(BitmapTest, HeaderSizesFallBackToThePlaceholder) {
  const QString wide = writeJpeg(sandboxFile("wide.jpg"), {300, 100}, Qt::blue);
  // LoadImageEnSize gives the size without loading the picture into a bitmap: the JPEG's own 300 x
  // 100, a zero size for an empty name, and the placeholder's size for a missing file.
  EXPECT_EQ(TGR32_Bitmap::LoadImageEnSize(wide), (TIntSize{300, 100}));
  EXPECT_EQ(TGR32_Bitmap::LoadImageEnSize(QString()), (TIntSize{}));
  const QImage placeholder(dataFolder() + "Image/ImageNotFound.png");
  EXPECT_EQ(TGR32_Bitmap::LoadImageEnSize(sandboxFile("nowhere.jpg")),
            (TIntSize{placeholder.width(), placeholder.height()}));
}
