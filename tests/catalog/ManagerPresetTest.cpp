/*
 * Tests the page-preset manager. TManagerPreset saves and loads .son files, drops malformed
 * entries while counting and reporting them, and records the file it should save to.
 * loadPresetFile merges a damaged user copy with the shipped one. Helpers compare, read,
 * range-check and convert page sides. applyPageFormat reformats a project's pages as one undoable
 * step. Files are written in the test sandbox. One test repoints the global managerFolder roots
 * and puts them back before checking anything.
 */
#include "catalog/presets/ManagerPreset.h"
#include "catalog/presets/PageSizes.h"
#include "catalog/presets/PresetFiles.h"

#include "base/AppPaths.h"
#include "base/Errors.h"
#include "base/ManagerFolder.h"
#include "base/SonFile.h"
#include "base/SonTree.h"
#include "engine/History.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace larime;
using namespace larime::presets;

namespace {

// The sample has four units, four qualities (one of them fractional, with a comma caption) and two
// orientations. It also has two pages whose unit, quality and orientation captions all name
// entries in those lists. The first page is in group 3.
TManagerPreset sample() {
  TManagerPreset m;
  m.FUnits = {{"px", pfuPx}, {"мм", pfuMm}, {"см", pfuCm}, {"дюйм", pfuInch}};
  m.FQuality = {{"72 dpi", 72}, {"150 dpi", 150}, {"300 dpi", 300}, {"96,5 dpi", 96.5f}};
  m.FOrientation = {{"Альбомная", pfoLandscape}, {"Книжная", pfoPortrait}};
  m.FPage = {{3, "A4", "297", "210", "мм", "300 dpi", "Книжная"}, {0, "Экран", "1920", "1080", "px", "72 dpi", "Альбомная"}};
  return m;
}

QString sandboxFile(const QString& name) { return QDir(test::sandboxDir()).filePath(name); }

// A preset file with bad entries among good ones in each group that can hold one.
SonTag damagedTree() {
  SonTag root("ManagerPreset");
  // Adds a child tag to the group and fills it with text leaves. The values are UTF-8, so Cyrillic
  // captions survive.
  const auto item = [](SonTag& group, const char* name, std::initializer_list<std::pair<const char*, const char*>> leaves) {
    SonTag& tag = group.addChild(name);
    for (const auto& [key, value] : leaves) tag.addChild(key, QString::fromUtf8(value));
  };
  SonTag& pages = root.addChild("PagePreset");
  item(pages, "Page", {{"Group", "1"}, {"Caption", "Good"}, {"Width", "10"}, {"Height", "15"}});
  // Six entries here are meant to be skipped: this page, whose group is not a number, the unit
  // "mm", the unit 7, the qualities 0 and −300, and the orientation 2. "300,0" is kept, because a
  // decimal comma is accepted.
  item(pages, "Page", {{"Group", "x1"}, {"Caption", "BadGroup"}});
  SonTag& units = root.addChild("UnitsPreset");
  item(units, "Units", {{"Caption", "мм"}, {"Value", "1"}});
  item(units, "Units", {{"Caption", "bad"}, {"Value", "mm"}});
  item(units, "Units", {{"Caption", "beyond"}, {"Value", "7"}});
  SonTag& qualities = root.addChild("QualityPreset");
  item(qualities, "Quality", {{"Caption", "zero"}, {"Value", "0"}});
  item(qualities, "Quality", {{"Caption", "negative"}, {"Value", "-300"}});
  item(qualities, "Quality", {{"Caption", "300 dpi"}, {"Value", "300,0"}});
  item(root.addChild("OrientationPreset"), "Orientation", {{"Caption", "sideways"}, {"Value", "2"}});
  return root;
}

}  // namespace

TEST(ManagerPreset, RoundTripKeepsEveryFieldAndOrder) {
  const TManagerPreset m = sample();
  const QString path = sandboxFile("roundtrip.son");
  // Comparing the two ToTag trees checks every field and the order of every list in one assertion.
  ASSERT_TRUE(m.SaveSon(path));
  TManagerPreset back;
  const PresetReadResult read = back.LoadSon(path);
  EXPECT_TRUE(read.fileRead);
  EXPECT_TRUE(read.problem.isEmpty());
  EXPECT_EQ(back.ToTag(), m.ToTag());
  EXPECT_EQ(back.FPage[0].FGroup, 3);
  EXPECT_FLOAT_EQ(back.FQuality[3].FValue, 96.5f);
  // Loading records the path it read as the save target.
  EXPECT_EQ(back.FName, path);
}

TEST(ManagerPreset, MissingOrForeignFileStillNamesTheSaveTarget) {
  TManagerPreset m = sample();
  const QString book = sandboxFile("BookPreset.son"), pages = sandboxFile("Preset.son");
  ASSERT_TRUE(m.SaveSon(pages));
  // After this load FName names the page file. The missing book file must still replace both the
  // target and the lists.
  m.LoadSon(pages);
  // The book file is missing: saving afterwards must go to it, never back into the page file.
  const PresetReadResult read = m.LoadSon(book);
  EXPECT_FALSE(read.fileRead);
  EXPECT_TRUE(m.FPage.empty() && m.FUnits.empty());
  EXPECT_EQ(m.FName, book);
  m.FPage.push_back({0, "Book", "20", "20", "", "", ""});
  // SaveSon without a path writes to FName, which is the book file now.
  ASSERT_TRUE(m.SaveSon());
  TManagerPreset reread;
  reread.LoadSon(pages);
  EXPECT_EQ(reread.PageCaptions(), QStringList({"A4", "Экран"})) << "the page formats were overwritten";
  reread.LoadSon(book);
  EXPECT_EQ(reread.PageCaptions(), QStringList({"Book"}));

  // The file has a valid header but a root that is not a ManagerPreset. Its lists come back empty,
  // but the path is still taken as the save target.
  ASSERT_TRUE(test::writeFile(sandboxFile("foreign.son"), "LarimeSon 1\n\"Other\"\n"));
  m.LoadSon(sandboxFile("foreign.son"));
  EXPECT_EQ(m.FName, sandboxFile("foreign.son"));
  EXPECT_TRUE(m.FPage.empty());
}

TEST(ManagerPreset, MalformedEntriesAreLeftOutAndReported) {
  ASSERT_TRUE(saveSonFile(sandboxFile("damaged.son"), damagedTree()));
  TManagerPreset m;
  PresetReadResult read;
  // Bad values must be counted and skipped rather than thrown. ReadPageFormat, tested below, does
  // throw on a non-number.
  ASSERT_NO_THROW(read = m.LoadSon(sandboxFile("damaged.son")));
  EXPECT_EQ(read.skipped, 6);
  EXPECT_FALSE(read.problem.isEmpty());
  EXPECT_EQ(m.PageCaptions(), QStringList({"Good"}));
  EXPECT_EQ(m.UnitCaptions(), QStringList({"мм"}));
  // A resolution of 0 or less would divide by zero wherever pixels are worked out.
  EXPECT_EQ(m.QualityCaptions(), QStringList({"300 dpi"}));
  EXPECT_TRUE(m.FOrientation.empty());
}

TEST(ManagerPreset, DamagedUserCopyGetsTheShippedEntriesBack) {
  const QString base = sandboxFile("base/"), user = sandboxFile("user/");
  // The base folder holds the shipped copy and the user folder a damaged one, both at
  // Language/Rus/Preset.son.
  QDir().mkpath(base + "Language/Rus");
  QDir().mkpath(user + "Language/Rus");
  ASSERT_TRUE(sample().SaveSon(base + "Language/Rus/Preset.son"));
  ASSERT_TRUE(saveSonFile(user + "Language/Rus/Preset.son", damagedTree()));
  const QByteArray userBytes = test::readFile(user + "Language/Rus/Preset.son");
  TManagerFolder& folders = managerFolder();
  // managerFolder is global. Its state is copied here and restored straight after the load, so
  // later tests see the original roots.
  const TManagerFolder saved = folders;
  folders.clearRoots();
  folders.addBase(base);
  folders.addAdvance(user);
  TManagerPreset m;
  const PresetLoad load = loadPresetFile(m, "Language/Rus", PresetFile::Pages);
  folders = saved;
  EXPECT_TRUE(load.usedShippedCopy);
  EXPECT_FALSE(load.problem.isEmpty());
  // The merged list keeps the user's surviving entries first, then adds the shipped ones.
  EXPECT_EQ(m.PageCaptions(), QStringList({"Good", "A4", "Экран"})) << "the user's good entries first";
  EXPECT_EQ(m.OrientationCaptions(), QStringList({"Альбомная", "Книжная"}));
  EXPECT_EQ(m.FName, user + "Language/Rus/Preset.son") << "saving still goes to the user's copy";
  EXPECT_EQ(test::readFile(user + "Language/Rus/Preset.son"), userBytes) << "loading never rewrites the file";
}

TEST(ManagerPreset, NewFormatNeverReadsPastShortLists) {
  TManagerPreset m = sample();
  // With the full sample the new format takes the third unit and the third quality, plus the first
  // orientation. Once the lists are shortened, the expected captions are the last entry that
  // remains: "px" of one and "150 dpi" of two.
  TManagerPagePreset page = newPagePreset(m, "Новый формат 0");
  EXPECT_EQ(page.FUnits, "см");
  EXPECT_EQ(page.FQuality, "300 dpi");
  EXPECT_EQ(page.FOrientation, "Альбомная");
  m.FUnits.resize(1);
  m.FQuality.resize(2);
  page = newPagePreset(m, "x");
  EXPECT_EQ(page.FUnits, "px");
  EXPECT_EQ(page.FQuality, "150 dpi");
  m.Clear();
  page = newPagePreset(m, "x");
  // Empty lists give empty captions, but the width still defaults to "10".
  EXPECT_TRUE(page.FUnits.isEmpty() && page.FQuality.isEmpty() && page.FOrientation.isEmpty());
  EXPECT_EQ(page.FWidth, "10");

  // With no pages the suffix starts at 0. With 4 and 2 taken the next one is 5, one above the
  // highest, not the first free number.
  EXPECT_EQ(newPresetCaption(m, "Новый формат"), "Новый формат 0");
  m.FPage.push_back({0, "Новый формат 4", "1", "1", "", "", ""});
  m.FPage.push_back({0, "Новый формат 2", "1", "1", "", "", ""});
  EXPECT_EQ(newPresetCaption(m, "Новый формат"), "Новый формат 5");
}

TEST(ManagerPreset, SamePageSize) {
  const TManagerPreset m = sample();
  // Each row gives a preset side (pw, ph, pu, pq) and a candidate side (w, h, u, q). Millimetre
  // sizes match whatever the resolution. 720 px at the 72 dpi fallback is 10 in, which equals 10
  // дюйм.
  const struct {
    const char *pw, *ph, *pu, *pq, *w, *h, *u, *q;
    bool same;
  } cases[] = {
      {"210", "297", "мм", "300 dpi", "210", "297", "мм", "150 dpi", true},    // at the preset's resolution
      {"210", "297", "мм", "300 dpi", "297", "210", "мм", "300 dpi", false},   // sides not exchanged
      {"210", "297", "ММ", "300 dpi", "21", "29,7", "см", "300 dpi", true},    // unit caption ignores case
      {"720", "720", "px", "nothing", "10", "10", "дюйм", "72 dpi", true},     // unknown resolution: 72
      {"100", "100", "unknown", "72 dpi", "100", "100", "px", "150 dpi", true},  // unknown unit: pixels
      {"1920", "1080", "px", "72 dpi", "abc", "1080", "px", "72 dpi", false},  // not a number
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsSamePageSize(m, c.pw, c.ph, c.pu, c.pq, c.w, c.h, c.u, c.q), c.same) << c.pw << "x" << c.ph << " " << c.pu;
}

TEST(ManagerPreset, ReadPageFormatMatchesCaptionsExactly) {
  TManagerPreset m = sample();
  TGR32_PageFormat format;
  // Lookup is by caption. The first sample page gives 297 mm at 300 dpi, portrait.
  ReadPageFormat(m, m.FPage[0], format);
  EXPECT_FLOAT_EQ(format.Width(), 297);
  EXPECT_EQ(format.Units(), pfuMm);
  EXPECT_FLOAT_EQ(format.Quality(), 300);
  EXPECT_EQ(format.Orientation(), pfoPortrait);
  TManagerPagePreset other{0, "Other", "5", "4", "ДЮЙМ", "300 dpi", "none"};
  // "ДЮЙМ" and "none" match no caption exactly, so the unit and orientation from the previous call
  // stay put. The width is still read.
  ReadPageFormat(m, other, format);
  EXPECT_EQ(format.Units(), pfuMm) << "a caption in another case leaves the unit as it was";
  EXPECT_EQ(format.Orientation(), pfoPortrait);
  EXPECT_FLOAT_EQ(format.Width(), 5);
  other.FWidth = "wide";
  // A width that is not a number raises EConvertError rather than being skipped.
  EXPECT_THROW(ReadPageFormat(m, other, format), EConvertError);
}

TEST(ManagerPreset, SizeLimitsAndCorrection) {
  // At 300 dpi, 210 mm is inside the range, while 1000 mm and 5 mm are outside it and an empty
  // text is rejected.
  EXPECT_TRUE(sideInRange("210", pfuMm, 300));
  EXPECT_FALSE(sideInRange("1000", pfuMm, 300));
  EXPECT_FALSE(sideInRange("5", pfuMm, 300));
  EXPECT_FALSE(sideInRange("", pfuMm, 300));
  bool corrected = false;
  EXPECT_EQ(correctedSide("210", pfuMm, 300, &corrected), "210");
  EXPECT_FALSE(corrected);
  // The clamped value 846.67 mm is 846.67 / 25.4 × 300 ≈ 10000 px. Results are written with two
  // decimals and a comma.
  EXPECT_EQ(correctedSide("1000", pfuMm, 300, &corrected), "846,67");
  EXPECT_TRUE(corrected);
  // 50 px is raised to 100 px.
  EXPECT_EQ(correctedSide("50", pfuPx, 72, &corrected), "100,00");
  // 10 cm converts to 100 mm, in the same comma format.
  EXPECT_EQ(convertSizeText("10", pfuCm, pfuMm, 300), "100,00");
}

TEST(ManagerPreset, ShippedFilesOfEveryLanguageAreComplete) {
  // Every shipped language and preset file must load without problems and have complete unit and
  // orientation lists. Each page must name existing captions, keep its caption to 25 characters
  // and have both sides in range.
  for (const char* language : {"Language/Rus", "Language/Eng"})
    for (PresetFile file : {PresetFile::Pages, PresetFile::Book, PresetFile::Print}) {
      const QString path = dataFolder() + presetRelativePath(language, file);
      TManagerPreset m;
      const PresetReadResult read = m.LoadSon(path);
      ASSERT_TRUE(read.fileRead) << path.toStdString();
      EXPECT_TRUE(read.problem.isEmpty()) << read.problem.toStdString();
      EXPECT_EQ(m.FUnits.size(), 4u);
      EXPECT_GE(m.FQuality.size(), 3u);
      EXPECT_EQ(m.FOrientation.size(), 2u);
      for (const TManagerPagePreset& page : m.FPage) {
        ASSERT_TRUE(m.UnitByCaption(page.FUnits) && m.QualityByCaption(page.FQuality) &&
                    m.OrientationByCaption(page.FOrientation))
            << page.FCaption.toStdString();
        EXPECT_LE(page.FCaption.size(), 25);
        const float ppi = m.QualityByCaption(page.FQuality)->FValue;
        EXPECT_TRUE(sideInRange(page.FWidth, m.UnitByCaption(page.FUnits)->FValue, ppi)) << page.FCaption.toStdString();
        EXPECT_TRUE(sideInRange(page.FHeight, m.UnitByCaption(page.FUnits)->FValue, ppi)) << page.FCaption.toStdString();
      }
      // Only the page-size file must contain these standard sizes, which are looked up in any
      // case.
      if (file == PresetFile::Pages)
        for (const char* name : {"A0", "A6", "B5", "US Letter", "US Legal"})
          EXPECT_TRUE(m.PageByCaptionIgnoreCase(name)) << name;
    }
}

TEST(PageSizes, ApplyReformatsEveryPageOnceAndUndoesAsOne) {
  // Rendering is off, three pages are created, and history is switched on and emptied before the
  // step count is taken.
  TGR32_CoreProject project;
  project.SetRenderedEnable(false);
  for (int i = 0; i < 3; ++i) project.Pages().CreatePage<TGR32_CorePage>();
  project.History()->SetEnable(true);
  project.History()->Clear();
  const int stepsBefore = project.History()->NoteCount();
  ASSERT_TRUE(applyPageFormat(project, {210, 148, pfuMm, 150, pfoPortrait}));
  for (int i = 0; i < 3; ++i) {
    const TGR32_PageFormat& f = project.Pages().Page(i)->PageFormat();
    EXPECT_FLOAT_EQ(f.Width(), 210);
    EXPECT_FLOAT_EQ(f.Quality(), 150);
    EXPECT_EQ(f.Orientation(), pfoPortrait);
  }
  // All three pages change under a single history note, so one Undo reverts all of them.
  EXPECT_EQ(project.History()->NoteCount(), stepsBefore + 1);
  project.History()->Undo();
  // After the undo, the last page is back in pixels.
  EXPECT_EQ(project.Pages().Page(2)->PageFormat().Units(), pfuPx);
  TGR32_CoreProject empty;
  // A project with no pages reports failure.
  EXPECT_FALSE(applyPageFormat(empty, {210, 148, pfuMm, 150, pfoPortrait}));
}
