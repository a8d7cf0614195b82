// larime-cli print: a six-page project imposed on A4 as a PDF and as sheet images, checked by the
// PDF's pages, their size and the crop marks at the expected places; booklets; refusals.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <algorithm>

#include "CliPrintFixture.h"
#include "support/TestSupport.h"

using namespace larime;
using namespace larime::test;

namespace {

// Each test gets its own temporary folder under the sandbox, holding a six-page project composed
// by the CLI; the folder, and every sheet a test writes into it, goes away when the fixture and
// its QTemporaryDir are destroyed.
class CliPrint : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch = std::make_unique<QTemporaryDir>(sandboxDir() + "/cli-print-XXXXXX");
    dir = scratch->path();
    QString error;
    project = composePhotoProject(dir, 6, &error);
    // A fatal failure in SetUp skips the test body, so no test prints a project that was never
    // written; the composer's stderr becomes the message.
    ASSERT_FALSE(project.isEmpty()) << error.toStdString();
  }

  std::unique_ptr<QTemporaryDir> scratch;
  QString dir;
  QString project;
};

// Looks in the 5 x 5 pixels around (x, y), clamped to the image, for one whose three channels are
// all below 90, so a crop mark one or two pixels off the computed place still counts.
bool darkNear(const QImage& image, int x, int y) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      const QRgb c = image.pixel(std::clamp(x + dx, 0, image.width() - 1), std::clamp(y + dy, 0, image.height() - 1));
      if (qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90) return true;
    }
  return false;
}

bool white(QRgb c) { return qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245; }
// The photo is filled with (210, 30, 30) and saved as JPEG, so the bounds leave room for
// compression and resampling.
bool red(QRgb c) { return qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90; }

}  // namespace

// At 300 dpi the 10 mm margin is 118 px and a 90 x 130 mm page is 1063 x 1535 px; two columns need
// 118 + 2126 = 2244 of A4's 2480 and two rows 118 + 3070 = 3188 of its 3508, so four pages fit a
// sheet and six take two sheets. 595 x 842 is A4 in PDF points.
TEST_F(CliPrint, SixPagesTwoByTwoOnA4WithCropMarks) {
  const QString pdf = dir + "/sheets.pdf";
  const ToolRun run = larimeCli({"print", project, "--output", pdf, "--sheet", "A4", "--margin", "10", "--crop-marks"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const PdfInfo info = pdfInfo(pdf);
  EXPECT_EQ(info.pages, 2) << "four pages on the first sheet, two on the second";
  EXPECT_TRUE(info.pageSize.startsWith("595 x 842")) << info.pageSize.toStdString();

  // At 300 dpi: margins of 118 pixels, blocks of 1063 x 1535, marks of 59 pixels just outside.
  const QImage first = pdfPageImage(pdf, 1, 300, dir);
  ASSERT_FALSE(first.isNull());
  EXPECT_TRUE(red(first.pixel(118 + 500, 118 + 700)));
  EXPECT_TRUE(red(first.pixel(118 + 1063 + 500, 118 + 1535 + 700)));
  // The marks lie on the lines of the block edges, at 117 just before the block's first pixel, and
  // reach 30 px out from the grid.
  EXPECT_TRUE(darkNear(first, 118 - 30, 117)) << "left of the first block's top edge";
  EXPECT_TRUE(darkNear(first, 117, 118 - 30)) << "above the first block's left edge";
  EXPECT_TRUE(darkNear(first, 118 + 2 * 1063 + 30, 118 + 1535)) << "right of the grid at the row line";
  EXPECT_TRUE(white(first.pixel(118 - 30, 60)));
  // x 981 lies between the marks under the first column's two edges, 118 and 1181, so white there
  // means no mark runs along the bottom.
  EXPECT_TRUE(white(first.pixel(118 + 1063 - 200, 118 + 2 * 1535 + 30))) << "below the grid, between marks";

  // The second sheet holds one row: its blocks end their columns, so the marks below them are there.
  const QImage second = pdfPageImage(pdf, 2, 300, dir);
  ASSERT_FALSE(second.isNull());
  EXPECT_TRUE(red(second.pixel(118 + 500, 118 + 700)));
  EXPECT_TRUE(darkNear(second, 117, 118 + 1535 + 30)) << "below the first block's left edge";
  EXPECT_TRUE(darkNear(second, 118 + 2 * 1063, 118 + 1535 + 30)) << "below the second block's right edge";
  EXPECT_TRUE(white(second.pixel(118 + 500, 118 + 1535 + 700))) << "no block in the empty second row";
}

TEST_F(CliPrint, SheetImagesCopiesGridsAndBooklets) {
  // Two pages nine to a sheet, two copies: each copy on its own sheet.
  ToolRun run = larimeCli({"print", project, "--output", dir + "/sheet.png", "--layout", "3x3", "--copies", "2",
                           "--pages", "1-2"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(run.out.split('\n', Qt::SkipEmptyParts), (QStringList{dir + "/sheet_1.png", dir + "/sheet_2.png"}));
  const QImage sheet(dir + "/sheet_2.png");
  EXPECT_EQ(sheet.size(), QSize(2480, 3508));
  EXPECT_TRUE(red(sheet.pixel(300, 400)));
  EXPECT_TRUE(white(sheet.pixel(2480 - 300, 400))) << "the third cell of the row stays empty";

  // A booklet of six pages: padded to eight, four sheet sides.
  run = larimeCli({"print", project, "--output", dir + "/book.pdf", "--book"});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  EXPECT_EQ(pdfInfo(dir + "/book.pdf").pages, 4);
}

// All cases share x.pdf, so the existence check after each case also catches a file left by an
// earlier one.
TEST_F(CliPrint, MistakesAreRefusedWithAReasonAndNothingWritten) {
  struct Case {
    QStringList arguments;
    int exitCode;
    const char* says;
  } const cases[] = {
      {{"print", project}, 2, "either --printer"},
      {{"print", project, "--output", dir + "/x.pdf", "--printer", "P"}, 2, "either --printer"},
      {{"print", project, "--output", dir + "/x.pdf", "--layout", "0x2"}, 2, "COLSxROWS"},
      {{"print", project, "--output", dir + "/x.pdf", "--sheet", "B9"}, 2, "unknown sheet"},
      {{"print", project, "--output", dir + "/x.gif"}, 2, "must end in"},
      {{"print", project, "--output", dir + "/x.pdf", "--copies", "0"}, 2, "--copies"},
      {{"print", project, "--output", dir + "/x.pdf", "--margin", "200"}, 1, "no page fits"},
      {{"print", project, "--printer", "No Such Printer"}, 1, "no printer named"},
      {{"print", dir + "/missing.cpf", "--output", dir + "/x.pdf"}, 1, "cannot read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const ToolRun run = larimeCli(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_TRUE(run.err.contains(QLatin1String(c.says))) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir + "/x.pdf"));
  }
}
