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

#include "engine/ClassNames.h"
#include "engine/Project.h"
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
  {
    auto document = std::make_unique<TGR32_CoreProject>();
    document->SetDocumentClassName(classname::ZebProjectView);
    document->SetRenderedEnable(false);
    document->SetCompanyName("ORV Software");
    document->SetProgramName("Larime");
    document->prefixTempFolder = QStringLiteral("HugeLayer");
    document->ClearTemp();
    scene::TSceneBuilder builder(*document);
    builder.AddPage(300, 200, pfuMm, 254);
    builder.Photo(dir + "halves.png", {-4.5f, -4.5f, 5.5f, 5.5f});
    persistence::TGR32_ProjectFile file(*document);
    ASSERT_TRUE(file.Save(dir + "huge-layer.cpf", pstNormal, -1, true)) << file.LastError().toStdString();
  }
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
