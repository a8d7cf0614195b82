// An output paint tells which top rows of the page are final while it paints, so an export can
// encode them early: every row it calls final must already hold its finished pixels, whatever the
// layers' order, angle, shadow or opacity, and a frame drawn over everything holds back the page.
#include "RenderFixture.h"

#include "engine/Page.h"
#include "engine/layers/PictureLayer.h"

#include <QPainter>

#include <functional>
#include <vector>

using namespace larime;
using namespace larime::test;
using larime::scene::TPhotoOptions;

namespace {

class FinalRowsTest : public RenderTest {
 protected:
  QString photo(int seed) {
    const QString path = sandboxFile(QStringLiteral("rows/photo%1.jpg").arg(seed));
    QDir().mkpath(QFileInfo(path).absolutePath());
    QImage image(640, 480, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), QColor::fromHsv((seed * 73) % 360, 190, 210));
    p.setPen(QPen(Qt::black, 5));
    for (int x = 0; x < 640; x += 41) p.drawLine(x, 0, 640 - x, 480);
    p.end();
    EXPECT_TRUE(image.save(path, "JPG", 92));
    return path;
  }

  struct Told {
    int rows;
    QImage top;  // the told rows as they were when told
  };

  // Paints the active page at its own size, keeping the told rows as they were at each tell.
  QImage paintTelling(std::vector<Told>& told) {
    project->OutputRowsFinal = [&](const QImage& dest, int rows) { told.push_back({rows, dest.copy(0, 0, dest.width(), rows)}); };
    const QImage page = output(project->ActivePage());
    project->OutputRowsFinal = nullptr;
    return page;
  }
};

}  // namespace

TEST_F(FinalRowsTest, RowsToldFinalNeverChangeAfterwards) {
  struct Case {
    const char* what;
    std::function<void()> build;
    bool toldBeforeTheEnd;  // some rows are final before the last layer is drawn
  };
  const std::vector<Case> cases = {
      {"a grid drawn from the top down",
       [&] {
         builder->SolidBackground(0xFFF4F0E8u);
         for (int i = 0; i < 6; ++i)
           builder->Photo(photo(i), {0.05f + 0.45f * float(i % 2), 0.03f + 0.32f * float(i / 2),
                                     0.48f + 0.45f * float(i % 2), 0.31f + 0.32f * float(i / 2)});
       },
       true},
      {"text, a turned shape, mirrored, half transparent, turned and shadowed photos, from the top down",
       [&] {
         builder->SolidBackground(0xFF203040u);
         builder->Text("Лето", {0.1f, 0.02f, 0.9f, 0.2f}, 40, 0xFF000000u, 8);
         TPhotoOptions mirrored;
         mirrored.flipX = true;
         mirrored.opacity = 120;
         builder->Photo(photo(12), {0.05f, 0.05f, 0.5f, 0.3f}, mirrored);
         builder->Rectangle({0.0f, 0.2f, 0.9f, 0.5f}, 0x8050A0F0u, true, -20);
         TPhotoOptions turned;
         turned.angle = 33;
         builder->Photo(photo(11), {0.3f, 0.4f, 0.9f, 0.65f}, turned);
         TPhotoOptions shadowed;
         shadowed.shadow = scene::TShadowOptions{};
         shadowed.shadow->length = 3;
         builder->Photo(photo(10), {0.1f, 0.7f, 0.6f, 0.95f}, shadowed);
       },
       true},
      {"a photo across the whole page drawn last holds it back",
       [&] {
         builder->SolidBackground(0xFFFFFFFFu);
         builder->Photo(photo(13), {0.1f, 0.05f, 0.9f, 0.4f});
         TPhotoOptions turned;
         turned.angle = -15;
         builder->Photo(photo(14), {0.0f, 0.0f, 1.0f, 1.0f}, turned);
       },
       false},
      {"a half transparent page",
       [&] {
         builder->SolidBackground(0x60FFFFFFu);
         builder->Photo(photo(20), {0.1f, 0.05f, 0.9f, 0.4f});
         builder->Photo(photo(21), {0.1f, 0.55f, 0.9f, 0.95f});
       },
       true},
      {"a border drawn over everything holds the page back",
       [&] {
         builder->SolidBackground(0xFFFFFFFFu);
         builder->Photo(photo(30), {0.1f, 0.05f, 0.9f, 0.4f});
         builder->Photo(photo(31), {0.1f, 0.55f, 0.9f, 0.95f});
         builder->PageBorder({12, 12, 12, 12}, 0xFF102030u, true);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pixelPage(500, 700);
    c.build();
    std::vector<Told> told;
    const QImage page = paintTelling(told);
    ASSERT_FALSE(page.isNull());
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().rows, page.height()) << "the whole page is final at the end";
    for (const Told& t : told) {
      SCOPED_TRACE(t.rows);
      EXPECT_EQ(t.top, page.copy(0, 0, page.width(), t.rows));
    }
    const bool early = told.size() > 1 && told.front().rows > 0;
    EXPECT_EQ(early, c.toldBeforeTheEnd);
  }
}
