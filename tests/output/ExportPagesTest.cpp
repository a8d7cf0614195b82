// Exporting pages to files: the loader workers change no pixel, a cancelled export leaves no file
// behind, and a photo shown on several exported pages is decoded once.
#include "../engine/RenderFixture.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/image/DecodedStore.h"
#include "engine/render/ThreadLoader.h"
#include "output/ExportDecodes.h"
#include "output/ExportPages.h"
#include "output/writers/JpegWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

using namespace larime;
using namespace larime::test;
using larime::scene::TPhotoOptions;

namespace {

// A photo with detail everywhere, so that a different decode scale or a misplaced pixel shows.
QImage photoPicture(QSize size, int seed) {
  QImage image(size, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient g(0, 0, size.width(), size.height());
  g.setColorAt(0, QColor::fromHsv((seed * 67) % 360, 200, 230));
  g.setColorAt(1, QColor::fromHsv((seed * 67 + 150) % 360, 160, 90));
  p.fillRect(image.rect(), g);
  p.setPen(QPen(Qt::white, 3));
  for (int x = 0; x < size.width(); x += 37) p.drawLine(x, 0, size.width() - x, size.height());
  return image;
}

class ExportPagesTest : public RenderTest {
 protected:
  QString photoFile(int seed, QSize size = {1600, 1200}) {
    const QString path = sandboxFile(QStringLiteral("export/photo%1.jpg").arg(seed));
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_TRUE(photoPicture(size, seed).save(path, "JPG", 92));
    return path;
  }
  // Pages of 600 x 400 pixels (places in fractions of the page) with photos in every variant the paint treats apart: plain, turned,
  // mirrored, half transparent, bordered; one photo is on every page.
  void makePages(int count) {
    const QString shared = photoFile(0);
    for (int i = 0; i < count; ++i) {
      pixelPage(600, 400);
      builder->SolidBackground(0xFFF0E8D8u);
      builder->Photo(shared, {0.02f, 0.03f, 0.48f, 0.47f});
      TPhotoOptions turned;
      turned.angle = 12.5f + float(i);
      builder->Photo(photoFile(10 * i + 1), {0.53f, 0.05f, 0.97f, 0.5f}, turned);
      TPhotoOptions mirrored;
      mirrored.flipX = true;
      mirrored.opacity = 140;
      builder->Photo(photoFile(10 * i + 2), {0.0258f, 0.5256f, 0.5013f, 0.9625f}, mirrored);
      TPhotoOptions bordered;
      bordered.border = true;
      builder->Photo(photoFile(10 * i + 3, {900, 1400}), {0.57f, 0.55f, 0.93f, 0.97f}, bordered);
    }
  }
  ExportRequest request(const QString& name, ExportFileKind kind, const QList<int>& pages) {
    ExportRequest r;
    r.chosenName = sandboxFile(QStringLiteral("export/out/") + name);
    QDir().mkpath(QFileInfo(r.chosenName).absolutePath());
    r.kind = kind;
    r.pages = pages;
    return r;
  }
  QStringList filesIn(const QString& folder) const {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  }
};

// Restores the process-wide loader, whatever a test did to it.
struct LoaderActive {
  explicit LoaderActive(bool on) { engine::TThreadLoader::instance().setActive(on); }
  ~LoaderActive() { engine::TThreadLoader::instance().setActive(true); }
};

}  // namespace

TEST_F(ExportPagesTest, WorkersOnAndOffWriteTheSamePixels) {
  makePages(3);
  QList<QImage> pages[2];
  for (const bool workers : {true, false}) {
    const LoaderActive loader(workers);
    const ExportRequest r = request(workers ? "on.png" : "off.png", ExportFileKind::Png, {0, 1, 2, 0});
    const ExportResult result = exportPages(*project, r);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    ASSERT_EQ(result.written.size(), 4);  // page 1 twice, to the same file
    for (const QString& file : result.written.mid(0, 3)) pages[workers].append(QImage(file));
  }
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    ASSERT_FALSE(pages[0][i].isNull());
    EXPECT_EQ(pages[1][i], pages[0][i]);
  }
  pages[1][1].save(artefactPath(QStringLiteral("export-page2.png")));
  // The photos are there: the shared photo's corner is not the page's colour.
  EXPECT_NE(pages[1][0].pixel(30, 30), qRgb(0xF0, 0xE8, 0xD8));
}

TEST_F(ExportPagesTest, ACancelledExportLeavesNoFileBehind) {
  makePages(3);
  const struct {
    const char* what;
    ExportFileKind kind;
    const char* name;
    int cancelBefore;         // the page whose paint is refused
    QStringList keptFiles;    // complete pages written before the cancel
  } cases[] = {
      {"a PDF is one file: nothing", ExportFileKind::Pdf, "book.pdf", 2, {}},
      {"a PDF cancelled at once", ExportFileKind::Pdf, "first.pdf", 0, {}},
      {"image files: the pages before stay, whole", ExportFileKind::Jpeg, "page.jpg", 2, {"page_1.jpg", "page_2.jpg"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ExportRequest r = request(c.name, c.kind, {0, 1, 2});
    const QString folder = QFileInfo(r.chosenName).absolutePath();
    for (const QString& f : filesIn(folder)) QFile::remove(QDir(folder).filePath(f));
    const ExportResult result = exportPages(*project, r, [&](int done, int) { return done < c.cancelBefore; });
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(filesIn(folder), c.keptFiles);
    for (const QString& f : c.keptFiles) EXPECT_FALSE(QImage(QDir(folder).filePath(f)).isNull()) << f.toStdString();
  }
  // An older PDF of that name is left as it was.
  const ExportRequest r = request("book.pdf", ExportFileKind::Pdf, {0, 1, 2});
  const QString folder = QFileInfo(r.chosenName).absolutePath();
  for (const QString& f : filesIn(folder)) QFile::remove(QDir(folder).filePath(f));
  ASSERT_TRUE(writeFile(r.chosenName, "an older book"));
  const ExportResult result = exportPages(*project, r, [](int done, int) { return done < 1; });
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(readFile(r.chosenName), QByteArray("an older book"));
  EXPECT_EQ(filesIn(folder), QStringList{"book.pdf"});
}

TEST_F(ExportPagesTest, ACancelDuringAPaintEndsItAtOnceAndWritesNothingOfIt) {
  makePages(3);
  for (const bool workers : {false, true}) {
    SCOPED_TRACE(workers ? "loader workers on" : "loader workers off");
    const LoaderActive loader(workers);
    const ExportRequest r = request("page.jpg", ExportFileKind::Jpeg, {0, 1, 2});
    const QString folder = QFileInfo(r.chosenName).absolutePath();
    for (const QString& f : filesIn(folder)) QFile::remove(QDir(folder).filePath(f));
    const auto plan = planExport(*project, r);
    ASSERT_TRUE(plan);
    const ExportDecodeScope decodes(*project, *plan);
    // The user cancels once the second page's background is painted, as the progress window's
    // button does: the export's own flag and the project's paint flag.
    std::atomic<bool> cancelled{false};
    int page = -1, decodesBefore = 0;
    project->SetRenderProgress([&] {
      if (page != 1 || cancelled) return;
      decodesBefore = project->OutputDecodes->decodes();
      cancelled = true;
      project->StopGenerate = true;
    });
    const ExportResult result = writeExport(*plan, [&](int index) {
      page = index;
      return paintOnThisThread(*project)(index);
    }, [&](int, int) { return !cancelled; });
    project->SetRenderProgress(nullptr);
    EXPECT_TRUE(result.cancelled);
    EXPECT_EQ(result.written, QStringList{r.chosenName.chopped(4) + "_1.jpg"});
    EXPECT_EQ(filesIn(folder), QStringList{"page_1.jpg"});
    // Photos no worker had started are not decoded after the cancel; one a worker had started
    // ends at its next rows, as it may have begun before the cancel.
    EXPECT_LE(project->OutputDecodes->decodes() - decodesBefore, workers ? engine::TThreadLoader::instance().WorkerCount() : 0);
  }
}

TEST_F(ExportPagesTest, APhotoOnEveryPageIsDecodedOnceAndNothingOutlivesTheExport) {
  makePages(3);
  const ExportRequest r = request("book.pdf", ExportFileKind::Pdf, {0, 1, 2});
  const auto plan = planExport(*project, r);
  ASSERT_TRUE(plan);
  std::shared_ptr<engine::TDecodedStore> store;
  {
    const ExportDecodeScope decodes(*project, *plan);
    store = project->OutputDecodes;
    ASSERT_TRUE(store);
    const ExportResult result = writeExport(*plan, paintOnThisThread(*project));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
  }
  EXPECT_FALSE(project->OutputDecodes);
  // Three files of their own per page, and the shared one once: 10 decodes, 2 answered from the store.
  EXPECT_EQ(store->decodes(), 10);
  EXPECT_EQ(store->hits(), 2);
  EXPECT_EQ(store->count(), 0) << "nothing is kept past a file's last page";
}

TEST_F(ExportPagesTest, AFailedWriteStopsThePaintingAndSaysWhy) {
  makePages(3);
  int painted = 0;
  ExportRequest r = request("x.png", ExportFileKind::Png, {0, 1, 2});
  r.chosenName = sandboxFile(QStringLiteral("export/no-such-folder/x.png"));
  const auto plan = planExport(*project, r);
  ASSERT_TRUE(plan);
  const PagePainter paint = [&](int index) {
    ++painted;
    return paintOnThisThread(*project)(index);
  };
  const ExportResult result = writeExport(*plan, paint);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.cancelled);
  EXPECT_FALSE(result.error.isEmpty());
  EXPECT_TRUE(result.written.isEmpty());
  EXPECT_LE(painted, 2) << "at most the page being painted when the first write failed";
}

// The JPEG writer takes a page's bands while it is painted; the file is the one the finished page
// gives, also where the page is half transparent (its alpha dropped band by band).
TEST_F(ExportPagesTest, AJpegEncodedWhilePaintedIsTheFileOfTheFinishedPage) {
  makePages(2);
  builder->SolidBackground(0x70FFFFFFu);  // the second page: half transparent under its photos
  const ExportRequest r = request("streamed.jpg", ExportFileKind::Jpeg, {0, 1});
  const auto plan = planExport(*project, r);
  ASSERT_TRUE(plan);
  for (const bool workers : {true, false}) {
    SCOPED_TRACE(workers ? "loader workers on" : "loader workers off");
    const LoaderActive loader(workers);
    const ExportResult result = writeExport(*plan, paintRowsOnThisThread(*project));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    ASSERT_EQ(result.written.size(), 2);
    for (int k = 0; k < 2; ++k) {
      SCOPED_TRACE(k);
      const QImage page = paintOnThisThread(*project)(k);
      if (k == 1) ASSERT_EQ(qAlpha(page.pixel(2, 2)), 0x70);
      const QString whole = sandboxFile(QStringLiteral("export/out/whole.jpg"));
      QString error;
      ASSERT_TRUE(saveJpegFile(page, plan->pages[k].dpi, plan->prop.JPEG, whole, &error)) << error.toStdString();
      EXPECT_TRUE(readFile(result.written[k]) == readFile(whole));
    }
  }
}
