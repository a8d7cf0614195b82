// The export commands of the main window, offscreen, with every dialog answered by a fake: the
// files written, their pages, sizes and resolution, the overwrite question and what follows "No".
#include <gtest/gtest.h>

#include <optional>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <deque>
#include <functional>

#include "base/AppPaths.h"
#include "base/LangTable.h"
#include "base/ManagerFolder.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"
#include "WindowTestSupport.h"
#include "support/TestSupport.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/shell/Prompts.h"

using namespace larime;
using namespace larime::ui;
using namespace larime::test;

namespace {

// Queued answers, and a record of what the window asked and showed.
struct ExportAnswers {
  // Each deque is taken front first, one entry per dialog shown; once a deque is empty the fake
  // answers as a cancel, or Ok for a message box.
  std::deque<QMessageBox::StandardButton> buttons;
  std::deque<Prompts::ExportFileChoice> files;
  std::deque<std::optional<QList<int>>> pages;
  std::deque<std::optional<int>> jpegQualities;  // TWSaveAsJpeg: the quality set, or cancel
  std::deque<QString> previewFiles;              // TWJpegProperty: the file chosen, empty cancels
  // Called with the preview dialog's options each time it is shown, so a test can read or change
  // them.
  std::function<void(JpegOptions&)> previewTouch;
  // Text of every message box, in the order shown.
  QStringList messages;
  QStringList proposed;  // folder + name offered by each file dialog
  QList<int> jpegQualitiesShown;
  QList<QImage> previewImages;
  // One entry per ShowProgress call, as caption|text.
  QStringList progress;
  // Files the window offered to open after an export.
  QStringList offered;
  // The progress window's cancel, pressed when the progress shows this text.
  QString cancelAtProgress;
  // Set by OfferProgressCancel and called by ShowProgress at most once.
  std::function<void()> cancel;
};

class FakeExportPrompts : public Prompts {
 public:
  explicit FakeExportPrompts(std::shared_ptr<ExportAnswers> a) : a_(std::move(a)) {}
  QMessageBox::StandardButton Message(const QString& text, QMessageBox::StandardButtons, QMessageBox::Icon,
                                      QMessageBox::StandardButton) override {
    a_->messages << text;
    return take(a_->buttons, QMessageBox::Ok);
  }
  QString OpenProjectFile(const QString&) override { return {}; }
  QString SaveProjectFile(const QString&, const QString&) override { return {}; }
  QString TemplateFileName() override { return {}; }
  void ShowProgress(const QString& caption, const QString& text) override {
    a_->progress << caption + "|" + text;
    // The callback is swapped for an empty one before it runs, so a later step with the same text
    // cannot cancel twice.
    if (a_->cancel && !a_->cancelAtProgress.isEmpty() && text == a_->cancelAtProgress) std::exchange(a_->cancel, {})();
  }
  void OfferProgressCancel(std::function<void()> onCancel) override { a_->cancel = std::move(onCancel); }
  void HideProgress() override {}
  ExportFileChoice ExportImageFile(const QString& folder, const QString& name, ExportFileKind filter) override {
    a_->proposed << folder + name;
    // With no queued file the answer has an empty name, which the "file dialog" case shows ends
    // the export with nothing written.
    return take(a_->files, ExportFileChoice{QString(), filter});
  }
  bool JpegSaveOptions(TGR32_ImageEnSaveProp& prop) override {
    // Records the quality the options dialog opens with; a queued quality is written back into
    // prop, and no queued value returns false as a cancel.
    a_->jpegQualitiesShown << prop.JPEG.Quality;
    const auto quality = take(a_->jpegQualities, std::optional<int>());
    if (!quality) return false;
    prop.JPEG.Quality = *quality;
    return true;
  }
  std::optional<QList<int>> ChoosePages(int, int) override { return take(a_->pages, std::optional<QList<int>>()); }
  QString JpegQualityFile(const QImage& page, const QString& folder, const QString& name,
                          JpegOptions& options) override {
    a_->proposed << folder + name;
    // Keeps the image the preview was given so a test can check which page it shows.
    a_->previewImages << page;
    if (a_->previewTouch) a_->previewTouch(options);
    // An empty name ends the preview as a cancel.
    return take(a_->previewFiles, QString());
  }
  void OfferOpen(const QString& file) override { a_->offered << file; }

 private:
  template <class T>
  static T take(std::deque<T>& q, T otherwise) {
    if (q.empty()) return otherwise;
    T v = q.front();
    q.pop_front();
    return v;
  }
  std::shared_ptr<ExportAnswers> a_;
};

// Page colours, one per page, so that a file shows which page it holds.
const QRgb kPageColours[] = {qRgb(200, 30, 30), qRgb(30, 160, 40), qRgb(20, 40, 210)};
// 100 x 60 mm at 50.8 dpi: 2 pixels per millimetre, 200 x 120 pixels, 50 dpi stored.
constexpr QSize kPagePixels(200, 120);
constexpr int kStoredDpi = 50;

// A written picture and the format it was read as (TGA has no signature, so the extension picks
// the reader; a file of another format then fails to read).
struct ReadBack {
  QByteArray format;
  QImage image;
};
ReadBack readBack(const QString& path) {
  QImageReader reader(path);
  ReadBack r;
  r.format = reader.format();  // before read(), which forgets it
  r.image = reader.read();
  return r;
}

// Qt keeps resolution in dots per metre; multiplying by 0.0254 metres per inch and rounding gives
// dpi, e.g. 1969 × 0.0254 = 50.01, which rounds to 50.
int dpiOf(const QImage& image) { return int(std::lround(image.dotsPerMeterX() * 0.0254)); }

// Compares red, green and blue each within the tolerance and ignores alpha; a tolerance of 0
// requires an exact match.
bool near(QRgb a, QRgb b, int tolerance) {
  return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Reads page sizes straight from the PDF text: every /MediaBox [0 0 w h], in file order, with w
// and h rounded to whole points, so 170.08 by 283.46 becomes 170 x 283. A box that does not start
// at 0 0 is not matched.
QList<QSize> pdfMediaBoxes(const QByteArray& pdf) {
  QList<QSize> boxes;
  static const QRegularExpression box(R"(/MediaBox\s*\[\s*0\s+0\s+(\d+(?:\.\d+)?)\s+(\d+(?:\.\d+)?)\s*\])");
  for (auto it = box.globalMatch(QString::fromLatin1(pdf)); it.hasNext();) {
    const auto m = it.next();
    boxes << QSize(qRound(m.captured(1).toDouble()), qRound(m.captured(2).toDouble()));
  }
  return boxes;
}

class ExportCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder scope is created before the window and destroyed after it in TearDown.
    folders.emplace();
    // Each test writes into a fresh temporary folder under the sandbox, which QTemporaryDir
    // removes when it is destroyed.
    scratch = std::make_unique<QTemporaryDir>(sandboxDir() + "/export-XXXXXX");
    dir = scratch->path() + "/";
    window = std::make_unique<TWLarimeMain>();
    answers = std::make_shared<ExportAnswers>();
    // Every dialog of the window goes through the fake, which shares the answers object with the
    // fixture.
    window->SetPrompts(std::make_unique<FakeExportPrompts>(answers));
    // Records each wallpaper request; when wallpaperWorks is false it fails with an error text the
    // wallpaper test looks for.
    window->SetWallpaperSetter([this](const QString& picture, QString* error) {
      wallpapers << picture;
      if (!wallpaperWorks) *error = "no desktop here";
      return wallpaperWorks;
    });
    window->DoCreateProject(ptNormal);
    TGR32_CoreProject& project = window->Project();
    for (int i = 0; i < 3; ++i) {
      // Page 0 exists in a new project and pages 1 and 2 are added. Each is 100 x 60 mm at 50.8
      // dpi with its own solid colour.
      TGR32_CorePage* page = i == 0 ? project.Pages().ActivePage(0) : project.Pages().CreatePage<TGR32_CorePage>();
      page->PageFormat().SetUnits(pfuMm);
      page->PageFormat().SetWidth(100);
      page->PageFormat().SetHeight(60);
      page->PageFormat().SetQuality(50.8f);
      page->SetFillType(pftSolid);
      page->SetFillSolidColor(kPageColours[i]);
    }
    // Page 1 is made active, and the JPEG preview test expects the preview to show it.
    project.SetActivePage(project.Pages().ActivePage(1));
    project.SetSaved(true);
  }
  void TearDown() override {
    // The window goes before the folder scope, the reverse of SetUp.
    window.reset();
    folders.reset();
  }

  // A dialog answer naming a file in this test's folder.
  Prompts::ExportFileChoice file(const QString& name, ExportFileKind filter) { return {dir + name, filter}; }

  // The colour in the middle of a written picture, and whether it is the colour of page index.
  static bool showsPage(const QImage& image, int index, int tolerance = 0) {
    // Samples only the centre pixel, which is enough for a page filled with one solid colour.
    return near(image.pixel(image.width() / 2, image.height() / 2), kPageColours[index], tolerance);
  }
  static QString text(Text id) { return texts().get(id); }

  std::optional<ShippedFoldersScope> folders;
  std::unique_ptr<QTemporaryDir> scratch;
  QString dir;
  std::unique_ptr<TWLarimeMain> window;
  std::shared_ptr<ExportAnswers> answers;
  QStringList wallpapers;
  bool wallpaperWorks = true;
};

}  // namespace

TEST_F(ExportCommands, TypedPagesGoToNumberedFilesAtTheirFormatsSizeAndResolution) {
  answers->files = {file("a.png", ExportFileKind::Png)};
  // Pages are chosen out of order. Files are numbered by 1-based page index, not by position in
  // the list, so index 2 becomes a_3.png and index 0 becomes a_1.png.
  answers->pages = {QList<int>{2, 0}};
  ASSERT_TRUE(window->DoSaveProject(sdtAsImage));

  // An untitled project proposes "Новый коллаж" in the documents folder, with the image type's
  // extension (JPEG until another type is chosen).
  ASSERT_EQ(answers->proposed.size(), 1);
  EXPECT_TRUE(answers->proposed[0].endsWith("/" + text(Text::LANG_MAIN_CAPTION) + "/Новый коллаж.jpg"))
      << answers->proposed[0].toStdString();
  EXPECT_TRUE(answers->jpegQualitiesShown.isEmpty()) << "no JPEG options for a PNG";
  for (const auto& [name, page] : {std::pair{"a_3.png", 2}, std::pair{"a_1.png", 0}}) {
    const auto [format, image] = readBack(dir + name);
    ASSERT_FALSE(image.isNull()) << name;
    EXPECT_EQ(format, "png");
    EXPECT_EQ(image.size(), kPagePixels);
    EXPECT_EQ(dpiOf(image), kStoredDpi);
    EXPECT_TRUE(showsPage(image, page)) << name;
  }
  // With two pages chosen only numbered names are written, never the chosen name itself.
  EXPECT_FALSE(QFile::exists(dir + "a_2.png"));
  EXPECT_FALSE(QFile::exists(dir + "a.png"));
  EXPECT_EQ(answers->offered, QStringList({dir + "a_3.png"})) << "the first file written is offered";
  // The progress text after the first of the two pages.
  EXPECT_TRUE(answers->progress.contains(text(Text::LANG_IMAGE_BUILD) + "|Обработано 1 из 2"));
  EXPECT_TRUE(answers->messages.isEmpty()) << answers->messages.join('\n').toStdString();

  // The type chosen last is proposed next time.
  answers->files = {};
  // No file is queued, so the dialog is cancelled, but it still records the name it proposed.
  window->DoSaveProject(sdtAsImage);
  EXPECT_TRUE(answers->proposed.last().endsWith(".png"));
}

TEST_F(ExportCommands, APdfHoldsTheChosenPagesOnPaperOfThePagesSize) {
  // Portrait makes the 100 x 60 mm pages stand upright, so the paper is 60 mm wide and 100 mm
  // high.
  for (int i = 0; i < 3; ++i) window->Project().Pages().ActivePage(i)->PageFormat().SetOrientation(pfoPortrait);
  answers->files = {file("book.pdf", ExportFileKind::Pdf)};
  // Page 1 is chosen twice, so the PDF has four pages.
  answers->pages = {QList<int>{0, 1, 2, 1}};
  // The PDF command is reached through its menu action, looked up by object name.
  window->findChild<QAction*>("WMenuFileSavePDF")->trigger();

  ASSERT_TRUE(answers->proposed[0].endsWith("Новый коллаж.pdf"));
  const QByteArray pdf = readFile(dir + "book.pdf");
  ASSERT_TRUE(pdf.startsWith("%PDF"));
  // 100 x 60 mm turned upright: 170 x 283 points, on every one of the four pages.
  EXPECT_EQ(pdfMediaBoxes(pdf), QList<QSize>(4, QSize(170, 283)));
  EXPECT_FALSE(QFile::exists(dir + "book_1.pdf"));
  EXPECT_EQ(answers->offered, QStringList({dir + "book.pdf"}));
}

TEST_F(ExportCommands, TheChosenNameDecidesWhatIsWritten) {
  const struct {
    QString chosen;
    ExportFileKind filter;
    QString written;
    QByteArray format;
    bool jpegOptions;
  } cases[] = {
      {"a.JPEG", ExportFileKind::Png, "a.JPEG", "jpeg", true},    // any case of ".jpeg" asks for the options
      {"a.pdf", ExportFileKind::Jpeg, "a.pdf", "", false},        // ".pdf" in the image command writes a PDF
      {"a.txt", ExportFileKind::Gif, "a.txt.gif", "gif", false},  // unknown: the chosen type's extension
      {"a", ExportFileKind::Tiff, "a.tif", "tiff", false},       {"a.bmp", ExportFileKind::Pdf, "a.bmp", "bmp", false},
      {"a.tga", ExportFileKind::Jpeg, "a.tga", "tga", false},
  };
  // The cases share one folder; each writes a different name.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen.toStdString());
    answers->files = {file(c.chosen, c.filter)};
    // With one page chosen the file takes the chosen name itself, without a page number.
    answers->pages = {QList<int>{1}};
    // Queued for every case, but taken only when the JPEG options are shown.
    answers->jpegQualities = {55};
    answers->jpegQualitiesShown.clear();
    ASSERT_TRUE(window->DoSaveProject(sdtAsImage));
    if (c.format.isEmpty()) {
      EXPECT_TRUE(readFile(dir + c.written).startsWith("%PDF"));
    } else {
      const auto [format, image] = readBack(dir + c.written);
      EXPECT_EQ(format, c.format);
      EXPECT_EQ(image.size(), kPagePixels);
      // JPEG is lossy, so its centre colour may differ by up to 4 per channel.
      EXPECT_TRUE(showsPage(image, 1, c.format == "jpeg" ? 4 : 0));
    }
    // The JPEG options start at quality 100.
    EXPECT_EQ(answers->jpegQualitiesShown, c.jpegOptions ? QList<int>{100} : QList<int>{});
  }
}

TEST_F(ExportCommands, ThePdfOverwriteQuestionIsAboutTheOneFileAndNoChoosesKindAgain) {
  writeFile(dir + "a.pdf", "old");
  // The second file answer is what the dialog returns after No.
  answers->files = {file("a.pdf", ExportFileKind::Pdf), file("b.png", ExportFileKind::Png)};
  answers->pages = {QList<int>{0, 1, 2}};
  // The single No answers the question about a.pdf; the b_N.png names do not exist, so no second
  // question is asked.
  answers->buttons = {QMessageBox::No};
  ASSERT_TRUE(window->DoSaveProject(sdtAsPDF));

  EXPECT_EQ(answers->messages, QStringList({text(Text::LANG_OVERRIDE_ONE_FILE_QUERY)}));
  EXPECT_EQ(answers->proposed.last(), dir + "a.pdf") << "the dialog comes back with the name chosen";
  EXPECT_EQ(readFile(dir + "a.pdf"), "old");
  // The new name writes what it says: PNG files, no PDF bytes.
  for (const char* name : {"b_1.png", "b_2.png", "b_3.png"}) {
    const auto [format, image] = readBack(dir + name);
    EXPECT_FALSE(image.isNull()) << name;
    EXPECT_EQ(format, "png") << name;
  }
}

TEST_F(ExportCommands, TheOverwriteAnswersReplaceStopOrAskAgain) {
  const struct {
    std::deque<QMessageBox::StandardButton> buttons;
    std::deque<Prompts::ExportFileChoice> files;
    bool done;
    const char* a1;  // content of a_1.jpg afterwards
    int jpegOptionsShown;
  } cases[] = {
      {{QMessageBox::Yes}, {{"a.jpg", ExportFileKind::Jpeg}}, true, "new", 1},
      {{QMessageBox::Cancel}, {{"a.jpg", ExportFileKind::Jpeg}}, false, "old", 1},
      // "No", then the dialog is cancelled: nothing is written.
      {{QMessageBox::No}, {{"a.jpg", ExportFileKind::Jpeg}}, false, "old", 1},
      // "No", then another JPEG name: the options chosen first stay.
      {{QMessageBox::No}, {{"a.jpg", ExportFileKind::Jpeg}, {"c.jpg", ExportFileKind::Jpeg}}, true, "old", 1},
      // "No" after a PNG name, then a JPEG name: its options are asked for now.
      {{QMessageBox::No}, {{"a.png", ExportFileKind::Png}, {"c.jpg", ExportFileKind::Jpeg}}, true, "old", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.files.back().fileName.toStdString());
    // Clears what the previous case wrote, then restores the two old files that raise the
    // question.
    for (const char* name : {"a_1.jpg", "a_2.jpg", "a_1.png", "c_1.jpg", "c_2.jpg"}) QFile::remove(dir + name);
    writeFile(dir + "a_1.jpg", "old");
    writeFile(dir + "a_1.png", "old");
    answers->buttons = c.buttons;
    answers->files.clear();
    // file() puts this test's folder in front of each queued name.
    for (const auto& f : c.files) answers->files.push_back(file(f.fileName, f.filter));
    answers->pages = {QList<int>{0, 1}};
    // Two qualities are queued, though each case expects the options to be shown once.
    answers->jpegQualities = {90, 90};
    answers->jpegQualitiesShown.clear();
    answers->messages.clear();
    EXPECT_EQ(window->DoSaveProject(sdtAsImage), c.done);
    EXPECT_EQ(answers->messages, QStringList({text(Text::LANG_OVERRIDE_FILES_QUERY)}));
    const QByteArray a1 = readFile(dir + "a_1.jpg");
    // Any content other than old counts as new.
    EXPECT_EQ(a1 == "old" ? "old" : "new", std::string(c.a1));
    EXPECT_EQ(readFile(dir + "a_1.png"), "old");
    // c_1.jpg exists only in the cases whose last file answer is c.jpg.
    EXPECT_EQ(QFile::exists(dir + "c_1.jpg"), c.files.back().fileName == "c.jpg");
    EXPECT_EQ(answers->jpegQualitiesShown.size(), c.jpegOptionsShown);
  }
}

TEST_F(ExportCommands, ACancelKeepsThePagesWrittenAndLeavesNothingOfTheRest) {
  ASSERT_TRUE(writeFile(dir + "b.pdf", "an older PDF"));
  const struct {
    const char* what;
    Prompts::ExportFileChoice choice;
    TSaveDialogType command;
    QStringList files;  // in the folder afterwards
    int messages;
  } cases[] = {
      // The note that names where the written page stays.
      {"images", {"a.png", ExportFileKind::Png}, sdtAsImage, {"a_1.png", "b.pdf"}, 1},
      // Only the question before b.pdf is replaced: nothing was written, so no note.
      {"one PDF", {"b.pdf", ExportFileKind::Pdf}, sdtAsPDF, {"a_1.png", "b.pdf"}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    answers->files = {file(c.choice.fileName, c.choice.filter)};
    answers->pages = {QList<int>{0, 1, 2}};
    answers->buttons = {QMessageBox::Yes};  // replace the files of those names
    answers->messages.clear();
    // Cancel is pressed when the progress shows the text for one of three pages.
    answers->cancelAtProgress = "Обработано 1 из 3";
    EXPECT_FALSE(window->DoSaveProject(c.command));
    // Hidden files are included, so a left-over temporary file would also fail the comparison.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files | QDir::Hidden), c.files);
    EXPECT_EQ(answers->messages.size(), c.messages) << answers->messages.join('\n').toStdString();
    EXPECT_TRUE(answers->offered.isEmpty());
    // The stop was the export's: left set, the view would paint the page without its layers.
    EXPECT_FALSE(window->Project().StopGenerate.load());
  }
  // a_1.png comes from the first case and is still present after the second.
  EXPECT_TRUE(showsPage(readBack(dir + "a_1.png").image, 0)) << "the page written before the cancel is whole";
  // The cancelled PDF export kept the older file, though replacing it was confirmed.
  EXPECT_EQ(readFile(dir + "b.pdf"), "an older PDF");
}

TEST_F(ExportCommands, CancelsAndEmptyPageListsWriteNothing) {
  const QString noPages = text(Text::LANG_SAVE_NO_PAGES);
  const struct {
    const char* what;
    std::deque<Prompts::ExportFileChoice> files;
    std::deque<std::optional<int>> jpegQualities;
    std::deque<std::optional<QList<int>>> pages;
    QStringList messages;
  } cases[] = {
      {"file dialog", {}, {}, {QList<int>{0}}, {}},
      {"JPEG options", {{"a.jpg", ExportFileKind::Jpeg}}, {std::nullopt}, {QList<int>{0}}, {}},
      {"page chooser", {{"a.jpg", ExportFileKind::Jpeg}}, {80}, {std::nullopt}, {}},
      {"no pages", {{"a.jpg", ExportFileKind::Jpeg}}, {80}, {QList<int>{}}, {noPages}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    answers->files.clear();
    // Each case stops at a different dialog; answers for the dialogs after it are never taken.
    for (const auto& f : c.files) answers->files.push_back(file(f.fileName, f.filter));
    answers->jpegQualities = c.jpegQualities;
    answers->pages = c.pages;
    answers->messages.clear();
    EXPECT_FALSE(window->DoSaveProject(sdtAsImage));
    EXPECT_EQ(answers->messages, c.messages);
    // The folder is empty because each case fails before any page is written.
    EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(answers->offered.isEmpty());
  }
}

TEST_F(ExportCommands, AFailedWriteIsReportedAndNothingIsOffered) {
  // A folder that does not exist makes the write fail.
  answers->files = {{dir + "missing/a.png", ExportFileKind::Png}};
  answers->pages = {QList<int>{0}};
  EXPECT_FALSE(window->DoSaveProject(sdtAsImage));
  ASSERT_EQ(answers->messages.size(), 1);
  EXPECT_TRUE(answers->messages[0].startsWith(text(Text::LANG_FILE_BUSY)));
  EXPECT_TRUE(answers->messages[0].contains("a.png")) << answers->messages[0].toStdString();
  EXPECT_TRUE(answers->offered.isEmpty());
  // The window is not left busy after the failure.
  EXPECT_FALSE(window->Busy());
}

TEST_F(ExportCommands, TheQualityPreviewShowsTheActivePageAndItsOptionsWriteEveryChosenPage) {
  writeFile(dir + "c_1.jpg", "old");
  // The first name, c, meets the old c_1.jpg and is answered No; the preview then opens again and
  // returns d.png.
  answers->previewFiles = {dir + "c", dir + "d.png"};
  answers->pages = {QList<int>{0, 1}};
  answers->buttons = {QMessageBox::No};
  int shown = 0;
  // Runs on each showing of the preview: the first sets quality 35, the second checks it was kept.
  answers->previewTouch = [&](JpegOptions& options) {
    if (shown++ == 0) {
      EXPECT_FALSE(options.OptimalHuffman) << "the dialog starts with the check box cleared";
      options.Quality = 35;
    } else {
      EXPECT_EQ(options.Quality, 35) << "shown again, the dialog keeps what the user set";
    }
  };
  ASSERT_TRUE(window->DoSaveProject(sdtAsJPEGImage));

  ASSERT_EQ(answers->previewImages.size(), 2);
  EXPECT_EQ(answers->previewImages[0].size(), kPagePixels);
  EXPECT_TRUE(showsPage(answers->previewImages[0], 1)) << "the active page";
  EXPECT_EQ(answers->messages, QStringList({text(Text::LANG_OVERRIDE_FILES_QUERY)}));
  // No kept the old file untouched.
  EXPECT_EQ(readFile(dir + "c_1.jpg"), "old");
  // "d.png" from a JPEG-only dialog gets ".jpg": JPEG bytes never go into a ".png".
  for (const auto& [name, page] : {std::pair{"d.png_1.jpg", 0}, std::pair{"d.png_2.jpg", 1}}) {
    const auto [format, image] = readBack(dir + name);
    ASSERT_FALSE(image.isNull()) << name;
    EXPECT_EQ(format, "jpeg");
    EXPECT_EQ(image.size(), kPagePixels);
    EXPECT_EQ(dpiOf(image), kStoredDpi);
    // JPEG compression at quality 35 is allowed 6 per channel.
    EXPECT_TRUE(showsPage(image, page, 6)) << name;
  }
  EXPECT_EQ(answers->offered, QStringList({dir + "d.png_1.jpg"}));
}

TEST_F(ExportCommands, TheWallpaperIsKeptInTheUsersFolderAndAFailureIsReported) {
  answers->buttons = {QMessageBox::No};
  // No to the question sets no wallpaper.
  EXPECT_FALSE(window->DoSaveProject(sdtAsWallpaper));
  EXPECT_TRUE(wallpapers.isEmpty());

  const QString target = userDataFolder() + "Wallpaper/Wallpaper.bmp";
  for (int round = 0; round < 2; ++round) {  // the second time replaces the same file
    answers->buttons = {QMessageBox::Yes};
    // Each round makes a different page active, so the file's colour shows it was replaced.
    window->Project().SetActivePage(window->Project().Pages().ActivePage(round));
    EXPECT_TRUE(window->DoSaveProject(sdtAsWallpaper));
    ASSERT_EQ(wallpapers.size(), round + 1);
    EXPECT_EQ(QFileInfo(wallpapers.last()).absoluteFilePath(), QFileInfo(target).absoluteFilePath());
    const auto [format, image] = readBack(target);
    EXPECT_EQ(format, "bmp");
    EXPECT_EQ(image.size(), kPagePixels);
    EXPECT_TRUE(showsPage(image, round));
  }
  // After two rounds the folder holds only the one file.
  EXPECT_EQ(QDir(userDataFolder() + "Wallpaper").entryList(QDir::Files), QStringList({"Wallpaper.bmp"}));

  wallpaperWorks = false;
  answers->buttons = {QMessageBox::Yes};
  answers->messages.clear();
  EXPECT_FALSE(window->DoSaveProject(sdtAsWallpaper));
  // The question comes first, then the failure note, which names the error and the file's native
  // path.
  ASSERT_EQ(answers->messages.size(), 2);
  EXPECT_TRUE(answers->messages[1].contains("no desktop here"));
  EXPECT_TRUE(answers->messages[1].contains(QDir::toNativeSeparators(target)));
  EXPECT_TRUE(answers->offered.isEmpty()) << "a wallpaper has no file to open";
}
