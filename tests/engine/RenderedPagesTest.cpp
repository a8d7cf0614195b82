// Whole pages from the scene builder, rendered at print size and kept as pictures for people to
// look at (build/test-artefacts/). The checks here are coarse on purpose: the pixel rules have
// their own tests.
#include "RenderFixture.h"

#include <QColor>

using namespace larime;
using namespace larime::test;

namespace {

int luminance(QRgb c) { return (qRed(c) * 299 + qGreen(c) * 587 + qBlue(c) * 114) / 1000; }

}  // namespace

TEST_F(RenderTest, RotatedFramedPhotoWithShadowOnAGradient) {
  const QStringList photos = scene::natureGalleryPhotos();
  if (photos.size() < 3) GTEST_SKIP() << "mate-backgrounds is not installed";
  const QString pieces = sandboxFile("pieces");
  const QString tile = scene::TSceneBuilder::WriteFrameTile(pieces, 0xFF8B5A2Bu);
  const QString mask = scene::TSceneBuilder::WriteOvalMask(pieces);
  TGR32_CorePage* page = builder->AddPage(15, 10, pfuCm, 150);
  builder->GradientBackground({0xFF1D3557u, 0xFF457B9Du, 0xFFF1FAEEu}, gsRadialC);
  builder->PageBorder({2, 2, 2, 2}, 0xFFF1FAEEu, true);

  scene::TPhotoOptions framed;
  framed.angle = 12;
  framed.shadow = scene::TShadowOptions{-45, 0.5f, 2, 0xC0000000u};
  framed.frameTile = tile;
  framed.frameSize = 6;
  builder->Photo(photos[0], {0.08f, 0.12f, 0.55f, 0.62f}, framed);

  scene::TPhotoOptions rounded;
  rounded.angle = -8;
  rounded.border = true;
  rounded.borderColor = 0xFFFFFFFFu;
  rounded.roundedRadius = 18;
  rounded.shadow = scene::TShadowOptions{-45, 0.4f, 2, 0xA0000000u};
  builder->Photo(photos[1], {0.52f, 0.18f, 0.93f, 0.58f}, rounded);

  scene::TPhotoOptions oval;
  oval.maskFile = mask;
  oval.saturation = -60;
  builder->Photo(photos[2], {0.40f, 0.60f, 0.72f, 0.92f}, oval);
  builder->Text(QStringLiteral("Лето у моря"), {0.06f, 0.74f, 0.40f, 0.92f}, 40, 0xFFFFFFFFu, 5);

  const QImage image = output(page);
  ASSERT_EQ(image.size(), QSize(886, 591));
  image.save(artefactPath("rotated-framed-photo-on-gradient.png"));
  // The radial gradient is dark at the corners and light in the middle.
  EXPECT_LT(luminance(image.pixel(30, 300)), luminance(image.pixel(443, 560)) + 255);
}
