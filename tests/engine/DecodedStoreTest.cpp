// The view's store of decoded pictures: what it keeps, what makes it decode again, and its bound.
#include "RenderFixture.h"
#include "engine/image/DecodedStore.h"
#include "engine/layers/PictureLayer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace larime;
using namespace larime::engine;

namespace {

QString writeJpeg(const QString& path, QSize size, QColor color) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(color);
  EXPECT_TRUE(image.save(path, "JPG", 90));
  return path;
}

}  // namespace

TEST(DecodedStore, KeepsADecodePerFileVersionAndScale) {
  QTemporaryDir dir(test::sandboxDir() + "/store-XXXXXX");
  const QString photo = writeJpeg(dir.path() + "/photo.jpg", {1600, 1200}, Qt::darkGreen);
  TDecodedStore store(qint64(64) << 20);

  const struct {
    const char* what;
    QSize atLeast;
    int decodes;  // total after the step
    QSize decoded;
  } steps[] = {
      {"first view size: decoded at 1/4", {400, 300}, 1, {400, 300}},
      {"a panel change at the same size: kept", {400, 300}, 1, {400, 300}},
      {"a smaller zoom that needs the same reduction: kept", {350, 260}, 1, {400, 300}},
      {"a zoom in that needs more pixels: decoded at 1/2", {700, 500}, 2, {800, 600}},
      {"back to the first size: still kept", {400, 300}, 2, {400, 300}},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    const DecodedImage picture = store.decode(photo, s.atLeast);
    ASSERT_TRUE(picture.ok());
    EXPECT_EQ(picture.image.size(), s.decoded);
    EXPECT_EQ(store.decodes(), s.decodes);
  }
  EXPECT_EQ(store.count(), 2);

  // The file changes on disk: a new version, decoded again and showing the new pixels.
  writeJpeg(photo, {1600, 1200}, Qt::red);
  QFile file(photo);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));
  ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
  file.close();
  const DecodedImage changed = store.decode(photo, {400, 300});
  EXPECT_EQ(store.decodes(), 3);
  EXPECT_GT(qRed(changed.image.pixel(10, 10)), 200);
}

TEST(DecodedStore, StaysWithinItsBudgetAndKeepsNoFailures) {
  QTemporaryDir dir(test::sandboxDir() + "/store-XXXXXX");
  // Each decode is 400 x 300 x 4 bytes = 480 000 bytes; the budget holds two.
  TDecodedStore store(1'000'000);
  QStringList files;
  for (int i = 0; i < 3; ++i) files << writeJpeg(dir.path() + QString("/p%1.jpg").arg(i), {400, 300}, Qt::blue);
  store.decode(files[0], {});
  store.decode(files[1], {});
  store.decode(files[0], {});  // used again: now the newest
  store.decode(files[2], {});  // evicts files[1], the least recently used
  EXPECT_EQ(store.count(), 2);
  EXPECT_LE(store.bytes(), 1'000'000);
  const int before = store.decodes();
  store.decode(files[0], {});
  EXPECT_EQ(store.decodes(), before);
  store.decode(files[1], {});
  EXPECT_EQ(store.decodes(), before + 1);

  // A file that cannot be decoded is not kept: it may be written later.
  const QString broken = dir.path() + "/broken.jpg";
  ASSERT_TRUE(test::writeFile(broken, "not a picture"));
  EXPECT_FALSE(store.decode(broken, {}).ok());
  EXPECT_FALSE(store.decode(dir.path() + "/missing.jpg", {}).ok());
  EXPECT_EQ(store.count(), 2);
  // A picture larger than the whole budget is decoded but not kept.
  store.setBudget(100'000);
  EXPECT_EQ(store.count(), 0);
  EXPECT_TRUE(store.decode(files[0], {}).ok());
  EXPECT_EQ(store.count(), 0);
}

// An export's store: told how many pages load each file, it keeps a decode only while pages that
// need it remain, and never beyond its budget.
TEST(DecodedStore, AnnouncedUsesKeepADecodeUntilItsLastPageWithinTheBudget) {
  QTemporaryDir dir(test::sandboxDir() + "/store-XXXXXX");
  QStringList files;  // each decode: 480 000 bytes; the budget holds two
  for (int i = 0; i < 4; ++i) files << writeJpeg(dir.path() + QString("/p%1.jpg").arg(i), {400, 300}, Qt::blue);
  TDecodedStore store(1'000'000);
  store.expect(files[0], 3);
  store.expect(files[1], 2);
  store.expect(files[2], 2);
  store.expect(files[3], 1);

  const struct {
    int file;
    int decodes;  // total after the step
    int kept;
  } steps[] = {
      {3, 1, 0},  // one page only: never kept
      {0, 2, 1},  {1, 3, 2},
      {2, 4, 2},  // no room: the least recently used (files[0]) goes
      {1, 4, 1},  // its last page: dropped at once
      {0, 5, 2},  {2, 5, 1}, {0, 5, 0},
      {0, 6, 0},  // a load nobody announced is decoded, not kept
  };
  int step = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(step++);
    ASSERT_TRUE(store.decode(files[s.file], {}).ok());
    EXPECT_EQ(store.decodes(), s.decodes);
    EXPECT_EQ(store.count(), s.kept);
    EXPECT_LE(store.bytes(), 1'000'000);
  }
  EXPECT_EQ(store.bytes(), 0);
}

// The editor's view: a setter that rebuilds a photo's content (its shadow) takes the decode from
// the store instead of reading the file again.
namespace {
class ViewDecodes : public test::RenderTest {};
}  // namespace

TEST_F(ViewDecodes, AShadowChangeRebuildsThePhotoWithoutDecodingItAgain) {
  QTemporaryDir dir(test::sandboxDir() + "/store-XXXXXX");
  const QString photo = writeJpeg(dir.path() + "/view.jpg", {2400, 1600}, Qt::darkCyan);
  pixelPage(800, 600);
  scene::TPhotoOptions options;
  options.shadow = scene::TShadowOptions{};
  TGR32_PictureLayer* layer = builder->Photo(photo, {0.1f, 0.1f, 0.6f, 0.6f}, options);
  decodedStore().clear();
  view();
  const int decodes = decodedStore().decodes();
  const int builds = layer->ContentBuilds();
  EXPECT_GE(decodes, 1);
  layer->Shadow().SetLength(layer->Shadow().Length() + 1);
  view();
  EXPECT_GT(layer->ContentBuilds(), builds);
  EXPECT_EQ(decodedStore().decodes(), decodes);
}
