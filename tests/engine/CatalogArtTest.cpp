// The catalog art the build generates: every folder the galleries read holds enough items, and each
// item loads the way the program loads it (frames through their ".son" with every piece present,
// pictures through the decoder, textures tile without a seam).
#include "base/AppPaths.h"
#include "base/ManagerFolder.h"
#include "engine/FrameBitmap.h"
#include "engine/image/ImageDecoder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <cmath>

using namespace larime;

namespace {

QStringList pictures(const QString& folder) {
  QStringList files;
  for (const QString& name : QDir(folder).entryList({"*.jpg", "*.png"}, QDir::Files, QDir::Name))
    files << folder + name;
  return files;
}

// Mean absolute difference between two columns (or rows) of a picture, per channel.
double edgeDifference(const QImage& image, bool columns) {
  const int n = columns ? image.height() : image.width();
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    const QRgb a = columns ? image.pixel(0, i) : image.pixel(i, 0);
    const QRgb b = columns ? image.pixel(image.width() - 1, i) : image.pixel(i, image.height() - 1);
    sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
  }
  return sum / (3.0 * n);
}

// The same between the two middle columns (or rows): neighbours inside the picture at the same
// phase as the wrap-around pair (last, first) of a pattern whose period divides half the tile.
double innerDifference(const QImage& image, bool columns) {
  const int n = columns ? image.height() : image.width();
  const int a = (columns ? image.width() : image.height()) / 2 - 1;
  double sum = 0;
  for (int i = 0; i < n; ++i) {
    const QRgb p = columns ? image.pixel(a, i) : image.pixel(i, a);
    const QRgb q = columns ? image.pixel(a + 1, i) : image.pixel(i, a + 1);
    sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
  }
  return sum / (3.0 * n);
}

}  // namespace

TEST(CatalogArt, EveryGalleryFolderHoldsLoadableItems) {
  const QString data = dataFolder();
  ASSERT_FALSE(data.isEmpty());
  enum Kind { Frames, Pictures, Textures };
  const struct {
    QString folder;
    Kind kind;
    int atLeast;
  } folders[] = {
      {"Frame/Classic", Frames, 6},       {"Frame/Modern", Frames, 6},
      {"FramePages/Full", Frames, 3},     {"FramePages/Fragments", Frames, 3},
      {"Mask/Simple", Pictures, 6},       {"Mask/Figured", Pictures, 6},
      {"Background/Catalog/Nature", Pictures, 8},   {"Background/Catalog/Abstract", Pictures, 8},
      {"Background/Catalog/Holidays", Pictures, 8}, {"Background/Catalog/Paper", Pictures, 8},
      {"Background/Catalog/Fabric", Pictures, 8},   {"Texture", Textures, 12},
  };
  int frames = 0, masks = 0;
  for (const auto& f : folders) {
    SCOPED_TRACE(f.folder.toStdString());
    const QStringList files = pictures(data + f.folder + '/');
    EXPECT_GE(files.size(), f.atLeast);
    for (const QString& file : files) {
      SCOPED_TRACE(QFileInfo(file).fileName().toStdString());
      const engine::DecodedImage picture = engine::decodeImage(file);
      ASSERT_TRUE(picture.ok()) << picture.error.toStdString();
      if (f.kind == Frames) {
        TGR32_FrameBitmap frame;
        const QString son = QFileInfo(file).path() + '/' + QFileInfo(file).completeBaseName() + ".son";
        ASSERT_TRUE(frame.LoadSon(son));
        EXPECT_TRUE(frame.Enable());
        for (const TGR32_Bitmap* piece : {&frame.Frame(), &frame.MaskA(), &frame.MaskB()})
          if (!piece->Name().isEmpty()) {
            EXPECT_TRUE(engine::decodeImage(piece->Name()).ok()) << piece->Name().toStdString();
          }
        EXPECT_FALSE(frame.Frame().Name().isEmpty());
        // A full frame needs a mask to show the photo through its window.
        if (frame.Types() == fbtFull) {
          EXPECT_FALSE(frame.MaskA().Name().isEmpty());
        }
        if (f.folder.startsWith("Frame/")) ++frames;
      }
      if (f.kind == Textures) {
        // Opposite edges continue each other about as smoothly as neighbouring columns inside.
        for (const bool columns : {true, false})
          EXPECT_LE(edgeDifference(picture.image, columns), (innerDifference(picture.image, columns) + 6) * 2.5);
      }
      if (f.folder.startsWith("Mask/")) ++masks;
    }
  }
  EXPECT_GE(frames, 12);
  EXPECT_GE(masks, 12);
}

TEST(CatalogArt, TheFrameEditorPicturesAreOneNameWhateverItsCase) {
  const TManagerFolder saved = managerFolder();
  managerFolder().clearRoots();
  managerFolder().addBase(dataFolder());
  const QString upper = managerFolder().PathCollapse("Image/Empty.jpg", mffBase);
  const QString lower = managerFolder().PathCollapse("Image/empty.jpg", mffBase);
  const QString background = managerFolder().PathCollapse("image/framebackground.JPG", mffBase);
  managerFolder() = saved;
  EXPECT_TRUE(QFileInfo(upper).isFile());
  EXPECT_EQ(lower, upper);
  EXPECT_TRUE(engine::decodeImage(background).ok());
  // One file only: the lower-case twin is not shipped.
  EXPECT_FALSE(QDir(dataFolder() + "Image").entryList().contains("empty.jpg"));
}
