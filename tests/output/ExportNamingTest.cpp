/*
 * Checks the export naming rules, which are plain functions: page file names numbered from 1
 * before the extension, the list of names an export writes (one for a PDF), the kind chosen by an
 * extension or by the filter, the overwrite question, the proposed name and the default folder.
 * File existence is passed in as a FileExists function, built here from a set of names, so most
 * cases touch no disk; only existingFile and defaultExportFolder work in the sandbox.
 */
#include "output/ExportNaming.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSet>

using namespace larime;

namespace {

// A file system of the named files only.
FileExists filesAre(const QStringList& files) {
  // The lambda holds its own copy of the set, so the returned function stays usable after this
  // call returns.
  const QSet<QString> set(files.begin(), files.end());
  return [set](const QString& path) { return set.contains(path); };
}

}  // namespace

// Page indexes count from 0 and the written number from 1, so page 2 of a.png becomes a_3.png; the
// extension is taken only after the last dot of the file name, never of a folder.
TEST(ExportNaming, PagesOfSeveralEntriesGetTheirNumberBeforeTheExtension) {
  const struct {
    QString chosen;
    int page;
    bool several;
    QString out;
  } cases[] = {
      {"/out/a.png", 2, true, "/out/a_3.png"},
      {"/out/a.png", 2, false, "/out/a.png"},     // one entry: the chosen name itself
      {"/out/A.JPEG", 0, true, "/out/A_1.JPEG"},  // the extension as typed
      {"/out/a.b.png", 9, true, "/out/a.b_10.png"},
      {"/my.folder/a", 1, true, "/my.folder/a_2"},  // a dot in a folder is no extension
  };
  for (const auto& c : cases) EXPECT_EQ(pageOutputName(c.chosen, c.page, c.several), c.out) << c.chosen.toStdString();
}

TEST(ExportNaming, OutputNamesFollowTheChosenListAndAPdfIsOneFile) {
  // Names follow the list's order and keep repeats ({1, 1} gives a_2.png twice); one page gives
  // the chosen name unchanged, a PDF gives one name whatever the pages, and no pages give no
  // names.
  EXPECT_EQ(exportOutputNames("/o/a.png", ExportFileKind::Png, {2, 0}), QStringList({"/o/a_3.png", "/o/a_1.png"}));
  EXPECT_EQ(exportOutputNames("/o/a.png", ExportFileKind::Png, {1, 1}), QStringList({"/o/a_2.png", "/o/a_2.png"}));
  EXPECT_EQ(exportOutputNames("/o/a.png", ExportFileKind::Png, {1}), QStringList({"/o/a.png"}));
  EXPECT_EQ(exportOutputNames("/o/a.pdf", ExportFileKind::Pdf, {0, 1, 2}), QStringList({"/o/a.pdf"}));
  EXPECT_EQ(exportOutputNames("/o/a.png", ExportFileKind::Png, {}), QStringList());
}

// A known extension, in any letter case, wins over the filter and the name stays as typed; any
// other name gets the filter's extension appended, a bare trailing dot is not doubled, and dots in
// folders or before a later extension do not count.
TEST(ExportNaming, ExtensionsChooseTheKindAndOthersGetTheFiltersExtension) {
  const struct {
    QString chosen;
    ExportFileKind filter;
    ExportTarget target;
  } cases[] = {
      {"a.jpg", ExportFileKind::Png, {"a.jpg", ExportFileKind::Jpeg}},
      {"a.JPEG", ExportFileKind::Png, {"a.JPEG", ExportFileKind::Jpeg}},
      {"a.jpe", ExportFileKind::Png, {"a.jpe", ExportFileKind::Jpeg}},
      {"a.pdf", ExportFileKind::Jpeg, {"a.pdf", ExportFileKind::Pdf}},  // ".pdf" in the image command writes a PDF
      {"a.PNG", ExportFileKind::Jpeg, {"a.PNG", ExportFileKind::Png}},
      {"a.bmp", ExportFileKind::Jpeg, {"a.bmp", ExportFileKind::Bmp}},
      {"a.Tga", ExportFileKind::Jpeg, {"a.Tga", ExportFileKind::Tga}},
      {"a.tif", ExportFileKind::Jpeg, {"a.tif", ExportFileKind::Tiff}},
      {"a.tiff", ExportFileKind::Jpeg, {"a.tiff", ExportFileKind::Tiff}},
      {"a.gif", ExportFileKind::Jpeg, {"a.gif", ExportFileKind::Gif}},
      {"a.txt", ExportFileKind::Png, {"a.txt.png", ExportFileKind::Png}},
      {"a", ExportFileKind::Jpeg, {"a.jpg", ExportFileKind::Jpeg}},
      {"a.", ExportFileKind::Tiff, {"a.tif", ExportFileKind::Tiff}},
      {"my.tga/a", ExportFileKind::Gif, {"my.tga/a.gif", ExportFileKind::Gif}},
      {"a.png.old", ExportFileKind::Bmp, {"a.png.old.bmp", ExportFileKind::Bmp}},
  };
  for (const auto& c : cases) EXPECT_EQ(resolveExportTarget(c.chosen, c.filter), c.target) << c.chosen.toStdString();
}

// With the JPEG kind fixed, only JPEG names stay as typed; a.png or a.pdf gets .jpg appended
// instead of choosing another kind.
TEST(ExportNaming, AOneKindDialogKeepsOnlyItsOwnExtensions) {
  const struct {
    QString chosen;
    QString written;
  } cases[] = {
      {"a.jpg", "a.jpg"}, {"a.JPEG", "a.JPEG"}, {"a", "a.jpg"}, {"a.", "a.jpg"},
      // JPEG bytes never land in a file whose name promises another format.
      {"a.png", "a.png.jpg"}, {"a.pdf", "a.pdf.jpg"}, {"dir.jpg/a", "dir.jpg/a.jpg"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(resolveNameOfKind(c.chosen, ExportFileKind::Jpeg), c.written) << c.chosen.toStdString();
}

TEST(ExportNaming, TheFilterListsTheSevenKindsInDialogOrder) {
  QStringList extensions;
  for (const auto& f : exportFilters()) {
    extensions << f.extension;
    EXPECT_EQ(exportKindOfName("x" + f.extension), f.kind);
    EXPECT_TRUE(f.text.contains("*" + f.extension)) << f.text.toStdString();
  }
  EXPECT_EQ(extensions, QStringList({".jpg", ".png", ".bmp", ".tga", ".tif", ".gif", ".pdf"}));
  EXPECT_EQ(exportFilter(ExportFileKind::Tiff).text, "Изображения TIFF (*.tif)");
}

// With {2} only a.png is written and it exists, so OneFile; {0, 2} writes a_1.png and a_3.png, of
// which a_3.png exists, so SomeFiles; {0, 1} matches neither, so None.
TEST(ExportNaming, OverwriteQuestionLooksAtTheFilesThatWillBeWritten) {
  const auto exists = filesAre({"/o/a_3.png", "/o/a.png", "/o/b_1.pdf"});
  const auto names = [](const char* chosen, ExportFileKind kind, QList<int> pages) {
    return exportOutputNames(chosen, kind, pages);
  };
  EXPECT_EQ(overwriteQuestion(names("/o/a.png", ExportFileKind::Png, {2}), exists), OverwriteQuestion::OneFile);
  EXPECT_EQ(overwriteQuestion(names("/o/a.png", ExportFileKind::Png, {0, 2}), exists), OverwriteQuestion::SomeFiles);
  EXPECT_EQ(overwriteQuestion(names("/o/a.png", ExportFileKind::Png, {0, 1}), exists), OverwriteQuestion::None);
  // A PDF is one file: its own name is asked about, not names that are never written.
  EXPECT_EQ(overwriteQuestion(names("/o/a.pdf", ExportFileKind::Pdf, {0, 1}), filesAre({"/o/a.pdf"})),
            OverwriteQuestion::OneFile);
  // b_1.pdf exists, but this PDF only ever writes b.pdf, so nothing is asked.
  EXPECT_EQ(overwriteQuestion(names("/o/b.pdf", ExportFileKind::Pdf, {0, 1}), exists), OverwriteQuestion::None);
}

TEST(ExportNaming, OnlyFilesCountAsExisting) {
  const QString root = test::sandboxDir() + "/exists/";
  ASSERT_TRUE(test::writeFile(root + "a.png", "x"));
  ASSERT_TRUE(QDir().mkpath(root + "folder.png"));
  EXPECT_TRUE(existingFile(root + "a.png"));
  EXPECT_FALSE(existingFile(root + "folder.png"));
  EXPECT_FALSE(existingFile(root + "none.png"));
}

// With a project path, the project's .cpf is swapped for the target extension in its folder.
// Without one, the base is tried in the folder, with or without a trailing slash, then with 2, 3
// and on appended until a name is free. Each extension is counted apart, and the result carries no
// folder.
TEST(ExportNaming, ProposedNameComesFromTheProjectOrCountsUpFromTwo) {
  const QString base = "Новый коллаж";
  const auto none = filesAre({});
  EXPECT_EQ(proposedExportName("/p/My.album.cpf", "/docs/", base, ".jpg", none), "/p/My.album.jpg");
  EXPECT_EQ(proposedExportName("/p/My.album.cpf", "/docs/", base, ".pdf", filesAre({"/p/My.album.pdf"})),
            "/p/My.album.pdf");  // a project's own name is proposed even when taken
  EXPECT_EQ(proposedExportName("", "/docs/", base, ".jpg", none), "Новый коллаж.jpg");
  const auto taken = filesAre({"/docs/Новый коллаж.jpg", "/docs/Новый коллаж2.jpg", "/docs/Новый коллаж.png"});
  EXPECT_EQ(proposedExportName("", "/docs/", base, ".jpg", taken), "Новый коллаж3.jpg");
  EXPECT_EQ(proposedExportName("", "/docs", base, ".jpg", taken), "Новый коллаж3.jpg");
  EXPECT_EQ(proposedExportName("", "/docs/", base, ".png", taken), "Новый коллаж2.png");
  EXPECT_EQ(proposedExportName("", "/docs/", "New v.2", ".jpg", none), "New v.2.jpg");  // the base is no file name
}

// The folder is created under the documents folder and returned with a trailing slash; when a file
// already holds that name, the documents folder passed in, here docs + "/", is returned instead.
TEST(ExportNaming, DefaultFolderIsMadeInDocumentsOrFallsBackToThem) {
  const QString docs = test::sandboxDir() + "/Documents";
  QDir().mkpath(docs);
  const QString folder = defaultExportFolder(docs, "Ларимэ");
  EXPECT_EQ(folder, docs + "/Ларимэ/");
  EXPECT_TRUE(QFileInfo(folder).isDir());
  // A file where the folder should be: the documents folder itself.
  ASSERT_TRUE(test::writeFile(docs + "/Busy", "x"));
  EXPECT_EQ(defaultExportFolder(docs + "/", "Busy"), docs + "/");
}
