// A photo carrying all nineteen filter classes in one chain: saved, reopened and exported, it
// gives the same pixels as before the save.
#include "persistence/ProjectFileFixture.h"

#include "engine/FilterCollection.h"
#include "engine/Filters.h"
#include "engine/Page.h"
#include "engine/layers/PictureLayer.h"
#include "output/ExportPages.h"
#include "persistence/ProjectFile.h"

using namespace larime;
using namespace larime::persistence;
using namespace larime::test;

namespace {

QByteArray photoBytes() {
  QImage image(160, 120, QImage::Format_ARGB32);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 160; ++x) image.setPixel(x, y, qRgb(x * 255 / 159, y * 2, (x * y) % 256));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, "png").write(image);
  return bytes;
}

}  // namespace

TEST_F(ProjectFileTest, AllNineteenFiltersSaveReloadAndExportAlike) {
  TGR32_CorePage* page = addPage(*project, "A");
  project->SetActivePage(page);
  TGR32_PictureLayer* photo = nullptr;
  {
    TGR32_HistoryChange change(project->History());
    photo = page->Layers().Add<TGR32_PictureLayer>();
    photo->Picture().SetName(file("photos/gradient.png", photoBytes()));
    photo->SetLocation({20, 20, 220, 170});
  }
  for (const QString& name : FilterClasses().ClassNames()) {
    TGR32_CoreFilter* filter = photo->Filters().CreateByClassName(name);
    ASSERT_TRUE(filter);
    // Mild values, so that each filter still leaves the next something to work on.
    if (auto* amount = dynamic_cast<TGR32_AmountFilter*>(filter)) amount->SetAmount(60);
    if (auto* warp = dynamic_cast<TGR32_WarpFilter*>(filter)) {
      const TFilterParameter& scale = warp->Parameters()[0];
      warp->SetScale(float(scale.Min + (scale.Max - scale.Min) / 10));
    }
  }
  photo->Filters().GetFilterByClass("TGR32_DarknessFilter")->Delete();
  const QImage before = paintOnThisThread(*project)(0);
  ASSERT_FALSE(before.isNull());

  const QString target = dir + "filters.cpf";
  TGR32_ProjectFile projectFile(*project);
  ASSERT_TRUE(projectFile.Save(target, pstNormal, -1, true)) << projectFile.LastError().toStdString();
  auto reopened = makeProject();
  TGR32_ProjectFile reopenedFile(*reopened);
  ASSERT_TRUE(reopenedFile.Load(target, true)) << reopenedFile.LastError().toStdString();
  auto* photoRead = dynamic_cast<TGR32_PictureLayer*>(reopened->Pages().Page(0)->Layers().Item(0));
  ASSERT_TRUE(photoRead);
  // The photo's own correction filter plus the nineteen, less the deleted one.
  EXPECT_EQ(photoRead->Filters().Count(), 1 + 19 - 1);
  const QImage after = paintOnThisThread(*reopened)(0);
  EXPECT_EQ(after, before);
}
