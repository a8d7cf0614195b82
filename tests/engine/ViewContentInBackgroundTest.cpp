// The view's photos built on the loader workers: the first paint shows what is ready, the photos
// arrive into the same pixels a paint that waits would show, a layer or project gone meanwhile
// takes nothing, and output paints still wait for every photo.
#include "PictureFixtures.h"
#include "RenderFixture.h"
#include "engine/render/ContentInBackground.h"

using namespace larime;
using namespace larime::test;

namespace {

class ViewContentInBackground : public RenderTest {
 protected:
  // A 600 x 400 page with a green background and two 260 x 360 photos, red on the left half and
  // blue on the right, each added in its own history change.
  void SetUp() override {
    RenderTest::SetUp();
    page = pixelPage(600, 400);
    builder->SolidBackground(0xFF00FF00u);
    const struct {
      QRgb color;
      TFloatRect where;
    } photos[] = {{qRgb(255, 0, 0), {20, 20, 280, 380}}, {qRgb(0, 0, 255), {320, 20, 580, 380}}};
    for (const auto& p : photos) {
      // The file name carries the colour in hex, so the two photos get separate files.
      const QString path = sandboxFile(QStringLiteral("bg-%1.png").arg(p.color, 0, 16));
      QDir().mkpath(QFileInfo(path).absolutePath());
      ASSERT_TRUE(solid({260, 360}, p.color).save(path, "PNG"));
      TGR32_HistoryChange change(project->History());
      auto* layer = page->Layers().Add<TGR32_PictureLayer>();
      layer->Picture().SetName(path);
      layer->SetLocation(p.where);
      layers.push_back(layer);
    }
  }
  // Maps a layer's centre from page units (600 wide) into view pixels through the cached page
  // rectangle; with a 300-pixel-wide rectangle k is 0.5 and the red centre (150, 200) lands 75 and
  // 100 pixels inside.
  QPoint inside(const TGR32_CoreLayer* layer) const {
    const TIntRect r = page->CachedRect();
    const double k = double(r.width()) / 600;
    const TFloatRect& l = layer->Location();
    return QPoint(r.Left + int((l.Left + l.Right) / 2 * k), r.Top + int((l.Top + l.Bottom) / 2 * k));
  }
  TGR32_CorePage* page = nullptr;
  std::vector<TGR32_CoreLayer*> layers;
};

}  // namespace

TEST_F(ViewContentInBackground, TheFirstPaintShowsWhatIsReadyAndThePhotosArriveAsAWaitingPaintShowsThem) {
  // The reference image comes from a paint that waits; ReleaseRender then drops the built content
  // so the next paint has to build it again.
  const QImage waited = view().copy();
  for (TGR32_CoreLayer* layer : layers) layer->ReleaseRender();
  project->SetViewContentInBackground(true);
  project->BeginUpdate();
  project->EndUpdate(true);
  const QImage first = view().copy();
  for (TGR32_CoreLayer* layer : layers) {
    EXPECT_TRUE(layer->ContentPending());
    // The loading picture's pixel is compared with its alpha forced to 255, as it appears on the
    // opaque view.
    EXPECT_EQ(first.pixel(inside(layer)), loadingContent().pixel(0, 0) | 0xFF000000u) << "the loading picture";
  }
  ASSERT_TRUE(waitForContentsInBackground(20000));
  for (TGR32_CoreLayer* layer : layers) EXPECT_FALSE(layer->ContentPending());
  const QImage arrived = view().copy();
  // The photos must arrive into exactly the pixels the waiting paint produced.
  EXPECT_EQ(arrived, waited);
  EXPECT_EQ(arrived.pixel(inside(layers[0])), qRgb(255, 0, 0));
  EXPECT_EQ(arrived.pixel(inside(layers[1])), qRgb(0, 0, 255));
}

TEST_F(ViewContentInBackground, AChangeWhileAPhotoIsOnItsWayIsNotLost) {
  project->SetViewContentInBackground(true);
  view();
  ASSERT_TRUE(layers[0]->ContentPending());
  // The photo changes before the first build arrives: that build is old news.
  const QString yellow = sandboxFile(QStringLiteral("bg-yellow.png"));
  ASSERT_TRUE(solid({260, 360}, qRgb(255, 255, 0)).save(yellow, "PNG"));
  static_cast<TGR32_PictureLayer*>(layers[0])->Picture().SetName(yellow);
  // The picture changes while the first build is pending; three rounds of waiting and painting let
  // the stale result arrive and the new build replace it.
  layers[0]->Rebuild();
  for (int round = 0; round < 3; ++round) {
    ASSERT_TRUE(waitForContentsInBackground(20000));
    view();
  }
  EXPECT_EQ(project->Buffer().pixel(inside(layers[0])), qRgb(255, 255, 0));
}

TEST_F(ViewContentInBackground, ALayerOrProjectGoneMeanwhileTakesNothing) {
  project->SetViewContentInBackground(true);
  view();
  ASSERT_TRUE(layers[1]->ContentPending());
  {
    TGR32_HistoryChange change(project->History());
    layers[1]->Delete();
  }
  // Clearing history frees the deleted layer while its build is still running; builder and project
  // are then released before waiting, and the wait must still finish within 20 s.
  project->History()->Clear();  // frees the deleted layer while its photo is on its way
  view();
  builder.reset();
  project.reset();
  EXPECT_TRUE(waitForContentsInBackground(20000));
}

TEST_F(ViewContentInBackground, OutputPaintsWaitForEveryPhoto) {
  project->SetViewContentInBackground(true);
  view();
  // Output paints do not use the background mode: the photo centres (150,200) and (450,200) are
  // already red and blue.
  const QImage page = output(this->page);
  ASSERT_EQ(page.size(), QSize(600, 400));
  EXPECT_EQ(page.pixel(150, 200), qRgb(255, 0, 0));
  EXPECT_EQ(page.pixel(450, 200), qRgb(0, 0, 255));
  EXPECT_TRUE(waitForContentsInBackground(20000));
}
