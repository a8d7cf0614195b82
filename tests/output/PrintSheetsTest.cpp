// Laid-out sheets painted and written: blocks and marks where the layout puts them, the preview
// at another scale, sheet files named from the full count, a PDF of sheets, and a printer
// document without a stray blank page, with its start failure reported.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinter>
#include <QRegularExpression>

#include "catalog/presets/ManagerPreset.h"
#include "output/print/PrintRun.h"
#include "output/print/PrintSetup.h"
#include "output/print/SheetPaint.h"
#include "support/TestSupport.h"

using namespace larime;

namespace {

const QRgb kColours[] = {qRgb(200, 30, 30), qRgb(30, 160, 30), qRgb(30, 30, 200), qRgb(200, 200, 30)};

// Page n as a block: its colour, with the left quarter darkened so that a turned block shows.
QImage fakeBlock(int page, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(kColours[page % 4]);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width() / 4; ++x) image.setPixel(x, y, qRgb(0, 0, 0));
  return image;
}

PrintLayout gridLayout(int pages, int copies = 1, CropMarkKind marks = CropMarkKind::None) {
  PrintLayoutInput in;
  in.sheet = {1000, 1000};
  in.block = {400, 400};
  in.marginX = in.marginY = 100;
  for (int i = 0; i < pages; ++i) in.pages << i;
  in.copies = copies;
  in.marks = marks;
  in.markLength = 20;
  return layoutPrint(in);
}

QString folderFor(const char* name) {
  const QString folder = test::sandboxDir() + "/" + name + "/";
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  return folder;
}

int pdfPageCount(const QString& path) {
  static const QRegularExpression page(R"(/Type\s*/Page[^s])");
  return int(QString::fromLatin1(test::readFile(path)).count(page));
}

bool isDark(QRgb c) { return qRed(c) < 80 && qGreen(c) < 80 && qBlue(c) < 80; }

}  // namespace

TEST(PrintSheets, ASheetShowsItsBlocksAndMarksAtTheLayoutsPixelsAndScaled) {
  const PrintLayout layout = gridLayout(3, 1, CropMarkKind::Corners);
  for (const double scale : {1.0, 0.25}) {
    SCOPED_TRACE(scale);
    const QImage sheet = paintSheet(layout, 0, fakeBlock, scale);
    ASSERT_EQ(sheet.size(), QSize(int(1000 * scale), int(1000 * scale)));
    auto at = [&](int x, int y) { return sheet.pixel(int(x * scale), int(y * scale)); };
    EXPECT_EQ(at(400, 300), kColours[0]);
    EXPECT_EQ(at(800, 300), kColours[1]);
    EXPECT_EQ(at(400, 700), kColours[2]);
    EXPECT_EQ(at(800, 700), qRgb(255, 255, 255)) << "the fourth slot stays paper";
    EXPECT_TRUE(isDark(at(120, 300))) << "the block's own left quarter";
    EXPECT_EQ(at(50, 50), qRgb(255, 255, 255));
  }
  // At the output's pixels a corner mark is a crisp black line on the pixels outside the block.
  const QImage sheet = paintSheet(layout, 0, fakeBlock);
  EXPECT_EQ(sheet.pixel(90, 99), qRgb(0, 0, 0));
  EXPECT_EQ(sheet.pixel(99, 90), qRgb(0, 0, 0));
  EXPECT_EQ(sheet.pixel(90, 98), qRgb(255, 255, 255));
  EXPECT_EQ(sheet.pixel(90, 100), qRgb(255, 255, 255));
}

TEST(PrintSheets, ReverseSidesOfALandscapeBookletAreTurned) {
  PrintLayoutInput in;
  in.sheet = {1000, 600};
  in.block = {400, 500};
  in.pages = {0, 1, 2, 3};
  in.book = true;
  const PrintLayout layout = layoutPrint(in);
  const QImage back = paintSheet(layout, 1, fakeBlock);
  const PrintBlock& first = layout.sheets[1].blocks[0];
  // Turned by 180 degrees: the dark quarter is now at the block's right.
  EXPECT_TRUE(isDark(back.pixel(first.rect.right() - 10, first.rect.center().y())));
  EXPECT_FALSE(isDark(back.pixel(first.rect.left() + 10, first.rect.center().y())));
}

TEST(PrintSheets, SheetFilesAreNamedFromTheWholeCountCopiesIncluded) {
  struct Case {
    QString chosen;
    ExportFileKind kind;
    int sheets;
    QStringList names;
  } const cases[] = {
      {"/d/a.png", ExportFileKind::Png, 3, {"/d/a_1.png", "/d/a_2.png", "/d/a_3.png"}},
      {"/d/a.png", ExportFileKind::Png, 1, {"/d/a.png"}},
      {"/d/a.pdf", ExportFileKind::Pdf, 5, {"/d/a.pdf"}},
      {"/d.x/a.JPG", ExportFileKind::Jpeg, 2, {"/d.x/a_1.JPG", "/d.x/a_2.JPG"}},
  };
  for (const Case& c : cases) EXPECT_EQ(sheetFileNames(c.chosen, c.kind, c.sheets), c.names) << c.chosen.toStdString();

  // Three pages, two a sheet, two copies: four sheets, all of them written under four names.
  const QString folder = folderFor("sheet-files");
  PrintLayoutInput in;
  in.sheet = {300, 200};
  in.block = {150, 200};
  in.pages = {0, 1, 2};
  in.copies = 2;
  const PrintLayout layout = layoutPrint(in);
  const PrintRunResult png = writeSheetFiles(layout, 100, folder + "a.png", ExportFileKind::Png, {}, fakeBlock);
  ASSERT_TRUE(png.ok) << png.error.toStdString();
  EXPECT_EQ(png.written, sheetFileNames(folder + "a.png", ExportFileKind::Png, 4));
  const QImage last(png.written.last());
  EXPECT_EQ(last.size(), QSize(300, 200));
  EXPECT_EQ(last.pixel(75, 100), kColours[2]);
  EXPECT_EQ(last.pixel(225, 100), qRgb(255, 255, 255));

  const PrintRunResult pdf = writeSheetFiles(layout, 100, folder + "a.pdf", ExportFileKind::Pdf, {}, fakeBlock);
  ASSERT_TRUE(pdf.ok) << pdf.error.toStdString();
  EXPECT_EQ(pdfPageCount(folder + "a.pdf"), 4);
}

TEST(PrintSheets, APageThatCannotBePaintedFailsTheRunAndKeepsTheOldFile) {
  const QString folder = folderFor("sheet-failure");
  ASSERT_TRUE(test::writeFile(folder + "a.pdf", "old"));
  const PrintLayout layout = gridLayout(2);
  const PrintRunResult result = writeSheetFiles(layout, 100, folder + "a.pdf", ExportFileKind::Pdf, {},
                                                [](int page, QSize size) { return page == 1 ? QImage() : fakeBlock(page, size); });
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.isEmpty());
  EXPECT_EQ(test::readFile(folder + "a.pdf"), QByteArray("old"));
}

TEST(PrintSheets, APrinterDocumentHasOnePagePerSheetAndAFailedStartIsReported) {
  const QString folder = folderFor("printer");
  PrintLayoutInput in;
  in.sheet = {827, 1169};  // A4 at 100 dpi
  in.block = {400, 500};
  for (int i = 0; i < 8; ++i) in.pages << i;
  in.book = true;
  const PrintLayout layout = layoutPrint(in);
  ASSERT_EQ(layout.sheets.size(), 4);

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setFullPage(true);
  printer.setOutputFileName(folder + "all.pdf");
  PrintRunResult result = printSheets(printer, layout, 100, fakeBlock);
  ASSERT_TRUE(result.ok) << result.error.toStdString();
  EXPECT_EQ(pdfPageCount(folder + "all.pdf"), 4);

  // Manual turn-over: the fronts end their document without a blank page, the user is asked once,
  // the backs follow as a document of their own.
  printer.setOutputFileName(folder + "fronts.pdf");
  int asked = 0;
  QString frontsFile = folder + "fronts.pdf";
  result = printSheets(printer, layout, 100, fakeBlock, {}, [&] {
    ++asked;
    EXPECT_EQ(pdfPageCount(frontsFile), 2) << "the fronts alone, no blank page after them";
    printer.setOutputFileName(folder + "backs.pdf");
    return true;
  });
  ASSERT_TRUE(result.ok) << result.error.toStdString();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(result.sheets, 4);
  EXPECT_EQ(pdfPageCount(folder + "backs.pdf"), 2);

  // A document that cannot start fails the run with a message instead of reporting success.
  printer.setOutputFileName(folder + "no-such-folder/x.pdf");
  result = printSheets(printer, layout, 100, fakeBlock);
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.isEmpty());
  EXPECT_EQ(result.sheets, 0);
}

TEST(PrintSheets, SettingsInMillimetresBecomeTheLayoutsPixels) {
  PrintSettings s;
  s.paperMm = {210, 297};
  s.resolution = 300;
  s.marginX = 10;
  s.marginY = 0.5;
  s.gap = 5;
  s.unprintableInch = QMarginsF(0.25, 0.25, 0.25, 0.25);
  EXPECT_EQ(paperPixels(s), QSize(2480, 3508));
  const PrintLayoutInput in = layoutInputOf(s, {100, 100});
  EXPECT_EQ(in.sheet, QSize(2480, 3508)) << "laid out on the whole paper";
  EXPECT_EQ(in.marginX, 118);
  EXPECT_EQ(in.marginY, 75) << "raised to the printer's unprintable edge";
  EXPECT_EQ(in.gap, 59);
  EXPECT_EQ(in.markLength, 59);
  s.landscape = true;
  EXPECT_EQ(paperPixels(s), QSize(3508, 2480));
  EXPECT_NEAR(marginLimitX(s), 0.45 * 297, 0.1);
  EXPECT_NEAR(marginLimitY(s), 0.25 * 210, 0.1);
  s.units = pfuInch;
  EXPECT_NEAR(unprintableMarginX(s), 0.25, 1e-3);
}

// The sheets come from a print preset file: sizes in the file's own units, the malformed entries
// left out, and the command line's names resolved against the captions.
TEST(PrintSheets, PapersComeFromThePresetFile) {
  presets::TManagerPreset manager;
  manager.FUnits = {{"Пиксели", pfuPx}, {"Миллиметры", pfuMm}, {"Сантиметры", pfuCm}, {"Дюймы", pfuInch}};
  manager.FQuality = {{"300 dpi", 300}};
  manager.FOrientation = {{"Альбомная", pfoLandscape}, {"Книжная", pfoPortrait}};
  manager.FPage = {{0, "A4", "297", "210", "Миллиметры", "300 dpi", "Книжная"},
                   {0, "A5", "210", "148", "Миллиметры", "300 dpi", "Книжная"},
                   {0, "US Letter", "11", "8,5", "Дюймы", "300 dpi", "Книжная"},
                   {1, "Фото 10x15 см", "15", "10", "Сантиметры", "300 dpi", "Книжная"},
                   {1, "Фото 10x15 дюйм.", "15", "10", "Дюймы", "300 dpi", "Книжная"},
                   {1, "Broken", "abc", "10", "Миллиметры", "300 dpi", "Книжная"},
                   {1, "Empty", "0", "10", "Миллиметры", "300 dpi", "Книжная"},
                   {1, "Screen", "600", "300", "Unknown unit", "300 dpi", "Книжная"}};
  const QList<PrintPaper> papers = printPapersOf(manager);
  QStringList captions;
  for (const PrintPaper& p : papers) captions << p.caption;
  EXPECT_EQ(captions, QStringList({"A4", "A5", "US Letter", "Фото 10x15 см", "Фото 10x15 дюйм.", "Screen"}))
      << "in file order, sizes that are not positive numbers left out";
  EXPECT_NEAR(papers[5].mm.width(), 25.4, 1e-3) << "an unknown unit counts as pixels";
  // The printer's own paper found among them, whichever way round it is given.
  EXPECT_EQ(paperIndexOf(papers, QSizeF(297, 210)), 0);
  EXPECT_EQ(paperIndexOf(papers, QSizeF(215.9, 279.4)), 2);
  EXPECT_EQ(paperIndexOf(papers, QSizeF(148.4, 209.6)), 1) << "within a millimetre";
  EXPECT_EQ(paperIndexOf(papers, QSizeF(250, 353)), -1);

  struct Name {
    const char* text;
    std::optional<QSizeF> mm;
  } const names[] = {{"A4", QSizeF(210, 297)},     {"a5", QSizeF(148, 210)},        {"letter", QSizeF(215.9, 279.4)},
                     {"100x150mm", QSizeF(100, 150)}, {"6x4in", QSizeF(101.6, 152.4)}, {"B7", std::nullopt},
                     {"10x15", std::nullopt} /* two captions have it */, {"0x10mm", std::nullopt}};
  for (const Name& n : names) {
    const auto mm = paperByName(papers, n.text);
    ASSERT_EQ(mm.has_value(), n.mm.has_value()) << n.text;
    if (mm) {
      EXPECT_NEAR(mm->width(), n.mm->width(), 1e-3) << n.text;
      EXPECT_NEAR(mm->height(), n.mm->height(), 1e-3) << n.text;
    }
  }
}

// A cancel during a sheet stops at the next page block: the block after it is never painted, the
// sheet is never handed on, and nothing half-written is left, whichever way the sheets go out.
TEST(PrintSheets, ACancelDuringASheetStopsAtItsNextBlockAndLeavesNoFile) {
  const QString folder = folderFor("cancel-in-sheet");
  const PrintLayout layout = gridLayout(4);  // one sheet of four blocks
  ASSERT_EQ(layout.sheets.size(), 1);
  struct Run {
    const char* what;
    std::function<PrintRunResult(const BlockPainter&, const SheetProgress&)> go;
    QString file;
  };
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setFullPage(true);
  printer.setOutputFileName(folder + "printer.pdf");
  const Run runs[] = {
      {"PDF", [&](auto& paint, auto& progress) {
         return writeSheetFiles(layout, 100, folder + "a.pdf", ExportFileKind::Pdf, {}, paint, progress);
       }, folder + "a.pdf"},
      {"PNG", [&](auto& paint, auto& progress) {
         return writeSheetFiles(layout, 100, folder + "a.png", ExportFileKind::Png, {}, paint, progress);
       }, folder + "a.png"},
      {"printer", [&](auto& paint, auto& progress) { return printSheets(printer, layout, 100, paint, progress); },
       folder + "printer.pdf"},
  };
  for (const Run& run : runs) {
    SCOPED_TRACE(run.what);
    int painted = 0;
    bool cancelled = false;
    const BlockPainter paint = [&](int page, QSize size) {
      ++painted;
      cancelled = true;  // the user presses cancel while the first block is painted
      return fakeBlock(page, size);
    };
    const PrintRunResult result = run.go(paint, [&](int, int) { return !cancelled; });
    EXPECT_EQ(painted, 1) << "stopped before the second block";
    EXPECT_TRUE(result.cancelled);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.sheets, 0);
    EXPECT_FALSE(QFileInfo::exists(run.file));
  }
  EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty()) << "no temporary file left either";
}

// A printer document cancelled after whole sheets went out: withdrawn where the printer can
// withdraw it; a printer that cannot (a PDF file) loses its half-made file.
TEST(PrintSheets, APrinterDocumentCancelledAfterItsFirstSheetLeavesNoFile) {
  const QString folder = folderFor("cancel-printer");
  const PrintLayout layout = gridLayout(8);  // two sheets
  ASSERT_EQ(layout.sheets.size(), 2);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setFullPage(true);
  printer.setOutputFileName(folder + "out.pdf");
  int painted = 0;
  const PrintRunResult result =
      printSheets(printer, layout, 100, [&](int page, QSize size) { return ++painted, fakeBlock(page, size); },
                  [&](int, int) { return painted < 5; });
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(result.sheets, 1);
  EXPECT_EQ(painted, 5) << "the second sheet stopped after its first block";
  EXPECT_FALSE(QFileInfo::exists(folder + "out.pdf"));
}
