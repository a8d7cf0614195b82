/*
 * Checks the page background helpers a dialog uses: the fill kind, the filter values on a
 * background picture, catalogue textures and pictures, pictures from files through an optional
 * import step, and the border. Switching to a solid fill resets the picture filters. All of a
 * dialog's background changes made inside one session undo as a single step.
 */
#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "panels/EditSession.h"
#include "panels/PageBackground.h"

using namespace larime;
using namespace larime::panels;

namespace {

class PageBackgroundTest : public larime::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    page = addPage();
    history().Clear();
  }
  TGR32_CorePage* page = nullptr;
};

}  // namespace

TEST_F(PageBackgroundTest, SolidFillResetsTheFilterSettingsToNeutral) {
  SetFillKind(*page, pftGradient);
  // Blur 100 is stored as 1.0, and reading back gives the slider values 75 and 100 again.
  WriteBackgroundFilters(*page, {75, 100, true});
  EXPECT_EQ(page->FillPictureLightnessOrDarknessValue(), 75);
  EXPECT_FLOAT_EQ(page->FillPictureGaussianBlurValue(), 1.0f);
  EXPECT_TRUE(page->FillPictureGrayScaleFilterValue());
  const BackgroundFilterValues shown = ReadBackgroundFilters(*page);
  EXPECT_EQ(shown.Lightness, 75);
  EXPECT_EQ(shown.Blur, 100);

  SetFillKind(*page, pftSolid);
  EXPECT_EQ(page->FillType(), pftSolid);
  EXPECT_EQ(page->FillPictureLightnessOrDarknessValue(), 0);
  EXPECT_FLOAT_EQ(page->FillPictureGaussianBlurValue(), 0);
  EXPECT_FALSE(page->FillPictureGrayScaleFilterValue());
}

TEST_F(PageBackgroundTest, CatalogueTexturesTileAndOtherPicturesArePlaced) {
  ApplyCatalogPicture(*page, "/data/Texture/linen.jpg", CatalogPictureType::Texture, "Текстуры");
  EXPECT_EQ(page->FillType(), pftTexture);
  EXPECT_EQ(page->FillTexture().Name(), "/data/Texture/linen.jpg");
  EXPECT_EQ(page->FillTextureCategory(), "Текстуры");
  ApplyCatalogPicture(*page, "/data/Background/Catalog/Sky/a.jpg", CatalogPictureType::Picture, "Sky");
  EXPECT_EQ(page->FillType(), pftPicture);
  EXPECT_EQ(page->FillPicture().Name(), "/data/Background/Catalog/Sky/a.jpg");
  EXPECT_EQ(page->FillPictureCategory(), "Sky");

  for (int i = 0; i < 6; ++i) {
    SetTextureScaleIndex(*page, i);
    // Index i is a scale of 5i + 5 percent, so 0 gives 5 and 5 gives 30.
    EXPECT_EQ(page->FillTextureScale(), i * 5 + 5);
    EXPECT_EQ(TextureScaleIndex(*page), i);
  }
}

// A conversion the user cancelled (or that failed) must leave the page's picture as it was.
TEST_F(PageBackgroundTest, PictureFromFileGoesThroughTheImportAndACancelChangesNothing) {
  // A plain picture file succeeds with no import step given.
  ASSERT_TRUE(SetPictureFromFile(*page, "/photos/first.jpg"));
  EXPECT_EQ(page->FillType(), pftPictureFromFile);
  SetFillKind(*page, pftGradient);

  QStringList asked;
  const PictureFileImport cancelled = [&](const QString& f) -> std::optional<QString> {
    asked << f;
    return std::nullopt;
  };
  const PictureFileImport emptyName = [](const QString&) -> std::optional<QString> { return QString(); };
  const PictureFileImport developed = [](const QString& f) -> std::optional<QString> { return f + ".developed.png"; };
  EXPECT_FALSE(SetPictureFromFile(*page, "/photos/raw.NEF", cancelled));
  EXPECT_FALSE(SetPictureFromFile(*page, "/photos/raw.NEF", emptyName));
  EXPECT_FALSE(SetPictureFromFile(*page, "", developed));
  // Only the cancelled import records its argument, so a single entry shows it was asked once, for
  // the raw file.
  EXPECT_EQ(asked, QStringList({"/photos/raw.NEF"}));
  EXPECT_EQ(page->FillPictureFromFile().Name(), "/photos/first.jpg");
  // None of the failed attempts touched the earlier picture or the fill kind.
  EXPECT_EQ(page->FillType(), pftGradient);

  EXPECT_TRUE(SetPictureFromFile(*page, "/photos/raw.NEF", developed));
  EXPECT_EQ(page->FillPictureFromFile().Name(), "/photos/raw.NEF.developed.png");
  // The check accepts the upper-case CR2 extension and refuses jpg.
  EXPECT_TRUE(IsRawPictureFile("/x/a.CR2"));
  EXPECT_FALSE(IsRawPictureFile("/x/a.jpg"));
}

TEST_F(PageBackgroundTest, ADialogsBackgroundChangesUndoAsOneStep) {
  {
    PanelEditSession session(&history());
    SetFillKind(*page, pftGradient);
    WriteBackgroundFilters(*page, {-150, 20, false});
    SetBorderWidth(*page, 20);
    page->SetContureEnable(true);
    session.Finish(true);
  }
  // The test expects the left contour side at 16 after a border width of 20.
  EXPECT_EQ(page->ContureSize().Left, 16);
  EXPECT_EQ(history().NoteCount(), 1);
  // One Undo reverts the fill kind, the filters and the contour switch together.
  history().Undo();
  EXPECT_EQ(page->FillType(), pftSolid);
  EXPECT_EQ(page->FillPictureLightnessOrDarknessValue(), 0);
  EXPECT_FALSE(page->ContureEnable());
}
