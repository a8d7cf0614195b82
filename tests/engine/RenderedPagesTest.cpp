// Whole pages from the scene builder, rendered and kept as pictures for people to look at
// (build/test-artefacts/). The checks here are coarse on purpose: the pixel rules have their own
// tests.
#include "RenderFixture.h"

using namespace larime;
using namespace larime::test;

namespace {

// Integer luma with weights per thousand: white (255,255,255) gives (76245+149685+29070)/1000 =
// 255, and black gives 0.
int luminance(QRgb c) { return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000; }

// Each test gets the gallery photo list fresh from SetUp and skips itself when the list is shorter
// than it needs.
class RenderedPages : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    // Read after the base SetUp so the resource folders are already set to the Data folder.
    photos = scene::natureGalleryPhotos();
  }
  QStringList photos;
};

}  // namespace

TEST_F(RenderedPages, RotatedFramedPhotoWithShadowOnAGradient) {
  // Three distinct photos are used below, indexed 0 to 2.
  if (photos.size() < 3) GTEST_SKIP() << "mate-backgrounds is not installed";
  const QString pieces = sandboxFile("pieces");
  // The frame tile and the oval mask are written into the test's sandbox, and their paths are
  // handed to the photo options.
  const QString tile = scene::TSceneBuilder::WriteFrameTile(pieces, 0xFF8B5A2Bu);
  const QString mask = scene::TSceneBuilder::WriteOvalMask(pieces);
  // 15 x 10 cm at 150 dpi, which sizes the rendered output checked below.
  TGR32_CorePage* page = builder->AddPage(15, 10, pfuCm, 150);
  builder->GradientBackground({0xFF1D3557u, 0xFF457B9Du, 0xFFF1FAEEu}, gsRadialC);
  builder->PageBorder({2, 2, 2, 2}, 0xFFF1FAEEu, true);

  scene::TPhotoOptions framed;
  framed.angle = 12;
  framed.shadow = scene::TShadowOptions{-45, 0.5f, 2, 0xC0000000u};
  framed.frameTile = tile;
  framed.frameSize = 6;
  TGR32_PictureLayer* framedPhoto = builder->Photo(photos[0], {0.08f, 0.12f, 0.55f, 0.62f}, framed);

  scene::TPhotoOptions rounded;
  rounded.angle = -8;
  rounded.border = true;
  rounded.roundedRadius = 18;
  rounded.shadow = scene::TShadowOptions{-45, 0.4f, 2, 0xA0000000u};
  builder->Photo(photos[1], {0.52f, 0.18f, 0.93f, 0.58f}, rounded);

  scene::TPhotoOptions oval;
  oval.maskFile = mask;
  oval.saturation = -60;
  builder->Photo(photos[2], {0.40f, 0.60f, 0.72f, 0.92f}, oval);
  TGR32_TextLayer* caption =
      builder->Text(QStringLiteral("Лето у моря"), {0.04f, 0.72f, 0.40f, 0.92f}, 26, 0xFFFFFFFFu, 5);
  caption->SetStretch(true);
  caption->UpdateLocation();

  const QImage image = output(page);
  // 15 cm is 5.906 in, times 150 is 885.8, so 886; 10 cm is 3.937 in, times 150 is 590.6, so 591.
  ASSERT_EQ(image.size(), QSize(886, 591));
  image.save(artefactPath("rotated-framed-photo-on-gradient.png"));
  // Compares a corner sample with a lower-middle sample of the page.
  EXPECT_LT(luminance(image.pixel(443, 560)), luminance(image.pixel(20, 20))) << "the border is lighter";
  // Every picture, tile and mask the page refers to was found.
  EXPECT_TRUE(engine::MissingFiles::instance().list().isEmpty());

  // The same page in the view: the design size fitted into an 800 x 600 control.
  const QImage& shown = view();
  // The view buffer takes the size of the 800 x 600 offscreen surface from the fixture, not the
  // page's pixel size.
  ASSERT_EQ(shown.size(), QSize(800, 600));
  shown.save(artefactPath("rotated-framed-photo-view.png"));
  // The framed photo turned counter-clockwise: its top-right corner is higher than its top-left.
  EXPECT_LT(framedPhoto->LocationTRPoint().Y, framedPhoto->LocationTLPoint().Y);
}

TEST_F(RenderedPages, A4PageOfNinePhotos) {
  if (photos.size() < 9) GTEST_SKIP() << "mate-backgrounds is not installed";
  // A4 at 100 dpi: 210 mm is 8.268 in, so 827 px; 297 mm is 11.693 in, so 1169 px.
  TGR32_CorePage* page = builder->AddPage(210, 297, pfuMm, 100);
  builder->SolidBackground(0xFFF4EFE6u);
  const QString tile = scene::TSceneBuilder::WriteFrameTile(sandboxFile("pieces"), 0xFF2F3E46u);
  for (int i = 0; i < 9; ++i) {
    // A 3 x 3 grid in page fractions: column i % 3, row i / 3, 0.31 apart. For example, i = 4
    // starts at (0.36, 0.35), and each cell is 0.28 wide and 0.26 high.
    const float x = 0.05f + (i % 3) * 0.31f, y = 0.04f + (i / 3) * 0.31f;
    scene::TPhotoOptions o;
    // The columns are tilted -4, 0 and +4 degrees.
    o.angle = float((i % 3) - 1) * 4;
    o.shadow = scene::TShadowOptions{-45, 0.3f, 2, 0x90000000u};
    // Even indices get the tiled frame and odd ones a plain border; only i = 3 also gets rounded
    // corners.
    if (i % 2 == 0) {
      o.frameTile = tile;
      o.frameSize = 4;
    } else {
      o.border = true;
      o.roundedRadius = i == 3 ? 20 : 0;
    }
    builder->Photo(photos[i], {x, y, x + 0.28f, y + 0.26f}, o);
  }
  const QImage image = output(page);
  EXPECT_EQ(image.size(), QSize(827, 1169));
  image.save(artefactPath("a4-nine-photos.png"));
}
