// larime-cli compose and export together: a project made from photos by the tool, written as
// images and a PDF without a window; refusals with a clear message and nothing written.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "engine/ClassNames.h"
#include "engine/Filters.h"
#include "engine/Project.h"
#include "engine/layers/PictureLayer.h"
#include "engine/layers/TextLayer.h"
#include "engine/scene/SceneBuilder.h"
#include "persistence/ProjectFile.h"
#include "support/TestSupport.h"

#include <sys/resource.h>

using namespace larime;

namespace {

struct CliRun {
  int exitCode = -1;
  QString out;
  QString err;
};

// addressSpace > 0: the tool runs with at most that many bytes of address space, as on a machine
// whose memory is nearly used up.
CliRun larimeCli(const QStringList& arguments, qint64 addressSpace = 0) {
  QProcess process;
  if (addressSpace > 0)
    process.setChildProcessModifier([addressSpace] {
      const rlimit limit{rlim_t(addressSpace), rlim_t(addressSpace)};
      setrlimit(RLIMIT_AS, &limit);
    });
  process.start(QStringLiteral(LARIME_CLI_PATH), arguments);
  CliRun run;
  if (!process.waitForFinished(120000)) return run;
  run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// A project file made by Fill on a fresh document; false when it could not be written.
bool writeProject(const QString& path, const std::function<void(scene::TSceneBuilder&)>& fill) {
  auto document = std::make_unique<TGR32_CoreProject>();
  document->SetDocumentClassName(classname::ZebProjectView);
  document->SetRenderedEnable(false);
  document->SetCompanyName("ORV Software");
  document->SetProgramName("Larime");
  document->prefixTempFolder = QStringLiteral("HugeLayer");
  document->ClearTemp();
  scene::TSceneBuilder builder(*document);
  fill(builder);
  persistence::TGR32_ProjectFile file(*document);
  const bool saved = file.Save(path, pstNormal, -1, true);
  EXPECT_TRUE(saved) << file.LastError().toStdString();
  return saved;
}

int dpiOf(const QImage& image) { return int(std::lround(image.dotsPerMeterX() * 0.0254)); }

class CliExport : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch = std::make_unique<QTemporaryDir>(test::sandboxDir() + "/cli-export-XXXXXX");
    dir = scratch->path() + "/";
    for (const auto& [name, colour] :
         {std::pair{"red.jpg", qRgb(220, 20, 20)}, std::pair{"blue.jpg", qRgb(20, 20, 220)}}) {
      QImage photo(300, 200, QImage::Format_RGB32);
      photo.fill(colour);
      ASSERT_TRUE(photo.save(dir + name, "JPEG", 95));
    }
    // 100 x 60 mm at 127 dpi: 500 x 300 pixels; the red photo fills the left half, the blue the right.
    const CliRun compose = larimeCli({"compose", dir + "grid.cpf", dir + "red.jpg", dir + "blue.jpg", "--format",
                                   "100x60mm", "--landscape", "--dpi", "127", "--grid", "2x1"});
    ASSERT_EQ(compose.exitCode, 0) << compose.err.toStdString();
    project = dir + "grid.cpf";
  }

  std::unique_ptr<QTemporaryDir> scratch;
  QString dir;
  QString project;
};

}  // namespace

TEST_F(CliExport, AComposedProjectIsWrittenAsImagesAtItsSizeAndResolution) {
  for (const char* name : {"page.png", "page.jpg", "page.tif", "page.bmp", "page.tga", "page.gif"}) {
    SCOPED_TRACE(name);
    const CliRun run = larimeCli({"export", project, dir + name, "--quality", "95"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.trimmed(), dir + name) << "the written file is named";
    QImageReader reader(dir + name);
    const QByteArray format = reader.format();  // before read(), which forgets it
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), QSize(500, 300));
    if (format != "gif" && format != "tga") {  // the two formats without a resolution field
      EXPECT_EQ(dpiOf(image), 127);
    }
    const QRgb left = image.pixel(125, 150), right = image.pixel(375, 150);
    EXPECT_GT(qRed(left), 180);
    EXPECT_LT(qBlue(left), 60);
    EXPECT_GT(qBlue(right), 180);
    EXPECT_LT(qRed(right), 60);
  }
}

TEST_F(CliExport, APdfGetsOnePagePerChosenEntry) {
  const CliRun run = larimeCli({"export", project, dir + "out.pdf", "--pages", "1,1-1"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QString pdf = QString::fromLatin1(test::readFile(dir + "out.pdf"));
  static const QRegularExpression box(R"(/MediaBox\s*\[\s*0\s+0\s+(\d+(?:\.\d+)?)\s+(\d+(?:\.\d+)?)\s*\])");
  QStringList boxes;
  for (auto it = box.globalMatch(pdf); it.hasNext();) {
    const auto m = it.next();
    boxes << QString::number(m.captured(1).toDouble()) + "x" + QString::number(m.captured(2).toDouble());
  }
  EXPECT_EQ(boxes, QStringList({"283x170", "283x170"}));  // 100 x 60 mm in points
}

TEST_F(CliExport, RefusalsSayWhyAndWriteNothing) {
  // A project cut short in the middle, as a failed copy leaves it.
  const QByteArray whole = test::readFile(project);
  ASSERT_TRUE(test::writeFile(dir + "cut.cpf", whole.left(whole.size() / 2)));
  ASSERT_TRUE(test::writeFile(dir + "kept.png", "old"));
  const struct {
    QStringList arguments;
    int exitCode;
    QString says;
  } cases[] = {
      {{"export", dir + "cut.cpf", dir + "kept.png"}, 1, "cannot read " + dir + "cut.cpf"},
      {{"export", dir + "absent.cpf", dir + "kept.png"}, 1, "cannot read " + dir + "absent.cpf"},
      {{"export", project, dir + "kept.png", "--pages", "7"}, 1, "выбранных страниц не существует"},
      {{"export", project, dir + "out.xyz"}, 2, "must end in"},
      {{"export", project, dir + "kept.png", "--quality", "0"}, 2, "--quality"},
      {{"export", project}, 2, "needs PROJECT and OUTPUT"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const CliRun run = larimeCli(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_TRUE(run.err.contains(c.says)) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    EXPECT_EQ(test::readFile(dir + "kept.png"), "old");
    EXPECT_FALSE(QFile::exists(dir + "out.xyz"));
  }
}

TEST_F(CliExport, ALayerTenTimesThePageIsWrittenUnderAMemoryLimit) {
  // 300 x 200 mm at 254 dpi: a 3000 x 2000 page. The photo's layer is ten times as wide and high,
  // centred, so the page shows the middle of the photo: red on the left, blue on the right. Built
  // whole, the layer would need 2.4 GB, more than the tool may have here. The photo (6000 x 4000)
  // carries a checker of 3-pixel cells: the page shows 600 x 400 of its pixels, so a layer made
  // only where it is seen keeps the cells crisp, where one squeezed into a page-sized budget
  // would blur them into a flat colour.
  QImage halves(6000, 4000, QImage::Format_RGB32);
  for (int y = 0; y < halves.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(halves.scanLine(y));
    for (int x = 0; x < halves.width(); ++x) {
      const int fine = ((x / 3 + y / 3) % 2) * 60;
      row[x] = x < 3000 ? qRgb(190 + fine, 20, 20) : qRgb(20, 20, 190 + fine);
    }
  }
  ASSERT_TRUE(halves.save(dir + "halves.png"));
  ASSERT_TRUE(writeProject(dir + "huge-layer.cpf", [&](scene::TSceneBuilder& builder) {
    builder.AddPage(300, 200, pfuMm, 254);
    builder.Photo(dir + "halves.png", {-4.5f, -4.5f, 5.5f, 5.5f});
  }));
  const CliRun run = larimeCli({"export", dir + "huge-layer.cpf", dir + "huge-layer.png"}, qint64(1536) << 20);
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QImage page = QImage(dir + "huge-layer.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(page.size(), QSize(3000, 2000));
  const QRgb left = page.pixel(1400, 1000), right = page.pixel(1600, 1000);
  EXPECT_GT(qRed(left), 180);
  EXPECT_LT(qBlue(left), 60);
  EXPECT_GT(qBlue(right), 180);
  EXPECT_LT(qRed(right), 60);
  // The reference: the visible 600 x 400 of the photo (from 2700, 1800) stretched over the page.
  QImage reference(page.size(), QImage::Format_RGB32);
  {
    QPainter p(&reference);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(reference.rect()), halves, QRectF(2700, 1800, 600, 400));
  }
  qint64 off = 0, total = 0;
  for (int y = 0; y < page.height(); y += 3)
    for (int x = 0; x < page.width(); x += 3, ++total) {
      const QRgb a = page.pixel(x, y), b = reference.pixel(x, y);
      if (std::abs(qRed(a) - qRed(b)) + std::abs(qBlue(a) - qBlue(b)) > 24) ++off;
    }
  EXPECT_LT(off * 100, total) << off << " of " << total << " pixels away from the visible part of the photo";
}

TEST_F(CliExport, EffectsAndTextOnALayerTenTimesThePageStaySharpUnderAMemoryLimit) {
  // The 3000 x 2000 page of the test above, under the same limit. A photo of 3-pixel cells ten
  // times the page, negated, with a border (off the page) and an oval mask (white where the page
  // is): the page shows about 600 x 400 of its pixels, and its cells must stay crisp.
  QImage cells(6000, 4000, QImage::Format_RGB32);
  for (int y = 0; y < cells.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(cells.scanLine(y));
    for (int x = 0; x < cells.width(); ++x) row[x] = ((x / 3 + y / 3) % 2) ? qRgb(230, 40, 40) : qRgb(40, 40, 200);
  }
  ASSERT_TRUE(cells.save(dir + "cells.png"));
  const TFloatRect tenTimes{-4.5f, -4.5f, 5.5f, 5.5f};
  ASSERT_TRUE(writeProject(dir + "photo.cpf", [&](scene::TSceneBuilder& builder) {
    builder.AddPage(300, 200, pfuMm, 254);
    TGR32_PictureLayer* photo = builder.Photo(
        dir + "cells.png", tenTimes,
        {.border = true, .borderColor = 0xFFFFFFFFu, .maskFile = scene::TSceneBuilder::WriteOvalMask(dir)});
    photo->Filters().Create<TGR32_NegativeFilter>();
  }));
  const CliRun photoRun = larimeCli({"export", dir + "photo.cpf", dir + "photo.png"}, qint64(1536) << 20);
  ASSERT_EQ(photoRun.exitCode, 0) << photoRun.err.toStdString();
  const QImage photoPage = QImage(dir + "photo.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(photoPage.size(), QSize(3000, 2000));
  // The border of 3 hundredths of the shorter side (600 of 20000 pixels) shrinks the photo into
  // 600 .. 29400 x 600 .. 19400 of the layer, whose middle 3000 x 2000 (from 13500, 9000) is the page.
  const double kx = 6000.0 / 28800, ky = 4000.0 / 18800;
  QImage reference(photoPage.size(), QImage::Format_RGB32);
  {
    QPainter p(&reference);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRectF(reference.rect()), cells, QRectF((13500 - 600) * kx, (9000 - 600) * ky, 3000 * kx, 2000 * ky));
  }
  reference.invertPixels();
  qint64 off = 0, total = 0;
  for (int y = 0; y < photoPage.height(); y += 3)
    for (int x = 0; x < photoPage.width(); x += 3, ++total) {
      const QRgb a = photoPage.pixel(x, y), b = reference.pixel(x, y);
      if (std::abs(qRed(a) - qRed(b)) + std::abs(qBlue(a) - qBlue(b)) > 40) ++off;
    }
  EXPECT_LT(off * 100, total) << off << " of " << total << " pixels away from the negated middle of the photo";

  // A black "H" in the middle of a text layer ten times the page (it fills the page): the edges of
  // its stems, above the bar, are drawn at the page's resolution (a pixel or so of grey), not
  // stretched from a smaller picture.
  ASSERT_TRUE(writeProject(dir + "text.cpf", [&](scene::TSceneBuilder& builder) {
    builder.AddPage(300, 200, pfuMm, 254);
    builder.SolidBackground(0xFFFFFFFFu);
    builder.Text(QStringLiteral("H"), tenTimes, 1500, 0xFF000000u);
  }));
  const CliRun textRun = larimeCli({"export", dir + "text.cpf", dir + "text.png"}, qint64(1536) << 20);
  ASSERT_EQ(textRun.exitCode, 0) << textRun.err.toStdString();
  const QImage textPage = QImage(dir + "text.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(textPage.size(), QSize(3000, 2000));
  int edges = 0, grey = 0;
  bool dark = false;
  for (int x = 0; x < textPage.width(); ++x) {
    const int v = qGreen(textPage.pixel(x, 200));
    if (v > 30 && v < 225) ++grey;
    if ((v < 128) != dark) {
      dark = v < 128;
      ++edges;
    }
  }
  EXPECT_EQ(edges, 4) << "the two stems of the H";
  EXPECT_LE(grey, 2 * edges) << "pixels of grey along the row";
}

TEST_F(CliExport, APixelFormatGivesExactlyThosePixelsStandingAsTheNumbersSay) {
  const struct {
    QStringList extra;
    QSize size;
  } cases[] = {
      {{"--format", "1920x1080px"}, {1920, 1080}},
      {{"--format", "1080x1920px", "--dpi", "72"}, {1080, 1920}},
      {{"--format", "1920x1080px", "--portrait"}, {1080, 1920}},
      {{"--format", "1000x700px", "--landscape"}, {1000, 700}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.extra.join(' ').toStdString());
    const CliRun compose = larimeCli(QStringList{"compose", dir + "px.cpf", dir + "red.jpg"} + c.extra);
    ASSERT_EQ(compose.exitCode, 0) << compose.err.toStdString();
    const CliRun run = larimeCli({"export", dir + "px.cpf", dir + "px.png"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QImageReader(dir + "px.png").size(), c.size);
  }
}

TEST_F(CliExport, AnOptionWithoutItsValueIsNamedAsSuch) {
  const QStringList cases[] = {
      {"compose", dir + "o.cpf", dir + "red.jpg", "--dpi"},
      {"compose", dir + "o.cpf", dir + "red.jpg", "--format", "--dpi", "300"},
      {"export", project, dir + "o.png", "--pages"},
      {"export", project, dir + "o.png", "--quality", "--pages", "1"},
  };
  for (const QStringList& args : cases) {
    const CliRun run = larimeCli(args);
    EXPECT_EQ(run.exitCode, 2) << args.join(' ').toStdString();
    const QString option = args.last().startsWith("--") ? args.last() : args[3];
    EXPECT_TRUE(run.err.contains(option + " is missing its value")) << run.err.toStdString();
  }
}
