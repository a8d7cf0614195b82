// Styled text as a document object: fitting for previews, the stored form's gaps, styles applied
// with their shadow, and the style file with its textures.
#include "base/SonFile.h"
#include "base/SonTree.h"
#include "engine/TextCollection.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

using namespace larime;

namespace {

// QImage::save does not create folders, so the parent path is made first; a single flat colour
// lets a reloaded copy be identified by its first pixel.
QString writePicture(const QString& path, QRgb color) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QImage image(16, 16, QImage::Format_RGB32);
  image.fill(color);
  EXPECT_TRUE(image.save(path));
  return path;
}

}  // namespace

// Non-proportional fit: the target is 200 x 80 (210-10 by 90-10), so CallSize with scaling must
// report that size within one unit, and the returned rectangle is the target itself.
TEST(TextFit, AdaptiveRectScalesTheTextToTheRectangle) {
  TGR32_Text text;
  text.SetText(QStringLiteral("Стиль"));
  text.SetContureEnable(false);
  const TFloatRect target{10, 10, 210, 90};
  const TFloatRect result = text.AdaptiveRect(target, false);
  float w = 0, h = 0;
  text.CallSize(w, h, true);
  EXPECT_NEAR(w, 200, 1);
  EXPECT_NEAR(h, 80, 1);
  EXPECT_EQ(result, target);

  // Proportional: the scale stays 1 and the natural size is centred on the rectangle.
  TGR32_Text prop;
  prop.SetText(QStringLiteral("Стиль"));
  // Centre of {10,10,210,90} is ((10+210)/2, (10+90)/2) = (110, 50).
  const TFloatRect centred = prop.AdaptiveRect(target, true);
  EXPECT_EQ(prop.FontScale(), (TFloatPoint{1, 1}));
  EXPECT_NEAR(centred.center().X, 110, 0.01);
  EXPECT_NEAR(centred.center().Y, 50, 0.01);
}

TEST(TextFit, AdaptiveRectNeverGivesAnInfiniteScale) {
  // Lines that measure nothing wide (a blank line) or a rectangle of no size leave a finite scale.
  struct Case {
    const char* text;
    TFloatRect rect;
  } cases[] = {{" ", {0, 0, 100, 40}}, {"", {0, 0, 100, 40}}, {"Ab", {0, 0, 0, 0}}, {"Ab", {50, 50, 10, 10}}};
  for (const Case& c : cases) {
    TGR32_Text text;
    text.SetText(QString::fromUtf8(c.text));
    text.AdaptiveRect(c.rect, false);
    // The case text is streamed so a failure names which input gave a non-finite scale.
    EXPECT_TRUE(std::isfinite(text.FontScale().X) && std::isfinite(text.FontScale().Y)) << c.text;
  }
}

TEST(TextTags, AScaleWithoutItsChildrenStaysOne) {
  TGR32_Text text;
  SonTag tag(QStringLiteral("Text"));
  // FontScale carries only X and FontSkew has no children; the load must default the missing parts
  // rather than zero them.
  tag.addChild(QStringLiteral("FontScale")).addChild(QStringLiteral("X"), QStringLiteral("2"));
  tag.addChild(QStringLiteral("FontSkew"));
  text.LoadSonTags(tag);
  EXPECT_EQ(text.FontScale(), (TFloatPoint{2, 1})) << "a missing Y is 1, not an invisible 0";
  EXPECT_EQ(text.FontSkew(), (TFloatPoint{0, 0}));
}

TEST(TextStyles, AssignStyleCarriesOrRemovesTheShadowAndKeepsContent) {
  TGR32_Text styled, plain, target;
  styled.SetFontName(QStringLiteral("Times New Roman"));
  styled.SetFillMode(tfmSolid);
  styled.EnsureShadow();
  target.SetText(QStringLiteral("Мой текст"));
  target.SetFontHeight(80);
  // AssignStyle takes font, fill and shadow from the source but keeps the target's own text and
  // font height (80).
  target.AssignStyle(styled);
  EXPECT_NE(target.Shadow(), nullptr);
  EXPECT_EQ(target.FontName(), QStringLiteral("Times New Roman"));
  EXPECT_EQ(target.Text(), QStringLiteral("Мой текст"));
  EXPECT_EQ(target.FontHeight(), 80);
  EXPECT_TRUE(target.isSameStyle(styled, target.Shadow()));
  // Assigning a style without a shadow removes the shadow the first assignment created.
  target.AssignStyle(plain);
  EXPECT_EQ(target.Shadow(), nullptr);
  EXPECT_FALSE(target.isSameStyle(styled, nullptr));
}

// Two different pictures share the file name paper.png; the saved style file must give each its
// own copy under Images so neither overwrites the other.
TEST(TextStyles, SameNamedTexturesFromTwoFoldersStayApartInTheStyleFile) {
  const QString root = larime::test::sandboxDir() + "/styles";
  const QString red = writePicture(root + "/a/paper.png", qRgb(255, 0, 0));
  const QString blue = writePicture(root + "/b/paper.png", qRgb(0, 0, 255));
  TGR32_TextCollection styles;
  TGR32_Text one, two;
  one.SetFillMode(tfmTexture);
  one.FillTexture().SetName(red);
  two.SetFillMode(tfmTexture);
  two.FillTexture().SetName(blue);
  styles.Add(one);
  styles.Add(two);
  const QString file = root + "/user/Text/Text.son";
  QDir().mkpath(QFileInfo(file).absolutePath());
  QString error;
  ASSERT_TRUE(styles.SaveSon(file, &error)) << error.toStdString();

  TGR32_TextCollection back;
  ASSERT_TRUE(back.LoadSon(file, true));
  ASSERT_EQ(back.Count(), 2);
  const QString t0 = back[0].FillTexture().Name(), t1 = back[1].FillTexture().Name();
  EXPECT_NE(t0, t1);
  EXPECT_TRUE(t0.startsWith(root + "/user/Text/Images/")) << t0.toStdString();
  // The first pixel tells the copies apart: red came from folder a, blue from folder b.
  EXPECT_EQ(QImage(t0).pixel(0, 0), qRgb(255, 0, 0));
  EXPECT_EQ(QImage(t1).pixel(0, 0), qRgb(0, 0, 255));
  // Source records the absolute path of the file each style was read from.
  EXPECT_EQ(back.Source(0), QFileInfo(file).absoluteFilePath());

  // Saving what was read keeps the same names: the textures already lie in the folder.
  ASSERT_TRUE(back.SaveSon(file));
  // Still two files: the second save reuses the copies already in Images instead of adding new
  // ones.
  EXPECT_EQ(QDir(root + "/user/Text/Images").entryList(QDir::Files).size(), 2);
}

TEST(TextStyles, AStoredTexturePathNeverReachesOutsideTheImagesFolder) {
  const QString root = larime::test::sandboxDir() + "/styles-path";
  writePicture(root + "/secret.png", qRgb(1, 2, 3));
  writePicture(root + "/Text/Images/ok.png", qRgb(4, 5, 6));
  // A hand-built style file with five entries, each using fill mode value 2 and a texture name
  // that tries to point outside the Images folder next to it.
  SonTag file(TGR32_TextCollection::kRootTag);
  for (const char* name : {"..\\secret.png", "../secret.png", "/etc/passwd", "sub\\..\\..\\ok.png", ".."}) {
    SonTag& text = file.addChild(QStringLiteral("Text"));
    text.addChild(QStringLiteral("FillMode"), QStringLiteral("2"));
    text.addChild(QStringLiteral("FillTexture")).addChild(QStringLiteral("Name"), QString::fromLatin1(name));
  }
  ASSERT_TRUE(saveSonFile(root + "/Text/Text.son", file));
  TGR32_TextCollection styles;
  ASSERT_TRUE(styles.LoadSon(root + "/Text/Text.son", true));
  ASSERT_EQ(styles.Count(), 5);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(styles[i].FillTexture().Name().isEmpty()) << i;
  // For "sub\..\..\ok.png" only the last path component is kept, which resolves to the existing
  // Images/ok.png.
  EXPECT_EQ(styles[3].FillTexture().Name(), root + "/Text/Images/ok.png") << "only the file-name part counts";
  EXPECT_TRUE(styles[4].FillTexture().Name().isEmpty());

  // Same structure under a different root tag name must be refused by LoadSon.
  SonTag other(QStringLiteral("TGR32_Other"));
  ASSERT_TRUE(saveSonFile(root + "/other.son", other));
  EXPECT_FALSE(styles.LoadSon(root + "/other.son", true)) << "a file of another kind is no style file";
}
