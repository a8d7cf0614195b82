/*
 * Drives three preset dialogs on projects of three pages, using the Russian page formats loaded
 * from the data folder: the page size dialog, the format editor and the program settings dialog.
 * Each test builds its model, sets controls as a user would, and then checks both the controls and
 * the model. Keys go through QTest where the dialog reacts to typing. Page size changes reach
 * every page under one history note, so a single Undo restores them all. Settings travel from the
 * controls through Settings(), applyProgramSettings and readProgramSettings, so a value passes
 * only if each stage keeps it.
 */
#include "catalog/presets/ManagerPreset.h"
#include "catalog/presets/PresetFiles.h"
#include "engine/History.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"
#include "engine/manip/ProjectManipulators.h"
#include "panels/ProgramSettings.h"
#include "support/TestSupport.h"
#include "ui/presets/TWEditorPreset.h"
#include "ui/presets/TWPageSize.h"
#include "ui/presets/TWSettignsProject.h"
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace larime;
using namespace larime::ui::presets;
namespace model = larime::presets;

namespace {

// The shipped Russian formats, as the editor would load them.
model::TManagerPreset shippedFormats() {
  // The path is the data folder joined to the Pages preset file of the "Language/Rus" folder.
  model::TManagerPreset m;
  m.LoadSon(dataFolder() + model::presetRelativePath("Language/Rus", model::PresetFile::Pages));
  return m;
}

std::unique_ptr<TGR32_CoreProject> threePages() {
  auto project = std::make_unique<TGR32_CoreProject>();
  // History is enabled before the pages are created and cleared afterwards, so only notes added by
  // a dialog are counted. Page 0 is made active because the dialog is expected to open on the
  // first page's sizes.
  project->SetRenderedEnable(false);
  project->History()->SetEnable(true);
  for (int i = 0; i < 3; ++i) project->Pages().CreatePage<TGR32_CorePage>();
  project->SetActivePage(project->Pages().Page(0));
  project->History()->Clear();
  return project;
}

// findText returns -1 when no item matches. setCurrentIndex(-1) then clears the selection, and the
// later checks fail instead of this call.
int indexOf(QComboBox* combo, const QString& text) { return combo->findText(text, Qt::MatchExactly); }

}  // namespace

TEST(PresetDialogs, PageSizeChoosesAPresetAndResizesEveryPage) {
  model::TManagerPreset formats = shippedFormats();
  // Without entries the lookup of "A5" below has nothing to find.
  ASSERT_FALSE(formats.FPage.empty());
  auto project = threePages();
  TWPageSize dialog(*project, formats);
  // Opened on the first page's own sizes: 800 x 600 pixels, no preset of that size.
  EXPECT_EQ(dialog.WEditPreset->currentIndex(), 0);
  EXPECT_EQ(dialog.WEditWidth->text(), "800,000");
  EXPECT_FALSE(dialog.WEditQuality->isEnabled()) << "pixels need no resolution";

  dialog.WEditPreset->setCurrentIndex(indexOf(dialog.WEditPreset, "A5"));
  EXPECT_EQ(dialog.WEditWidth->text(), "210");
  EXPECT_EQ(dialog.WEditHeight->text(), "148");
  EXPECT_EQ(dialog.WEditUnits->currentText(), QString::fromUtf8("Миллиметры"));
  EXPECT_TRUE(dialog.WOrientation[1]->isChecked());
  // Typing the A4 size by hand names the preset again.
  dialog.WEditWidth->clear();
  // keyClicks sends real key events, so the field reacts as it would to typing; setText would not.
  // A typed 297 x 210 matches the A4 entry, and the preset combo switches back to that name.
  QTest::keyClicks(dialog.WEditWidth, "297");
  dialog.WEditHeight->clear();
  QTest::keyClicks(dialog.WEditHeight, "210");
  EXPECT_EQ(dialog.WEditPreset->currentText(), "A4");

  // Apply returns true once the sizes are applied. Every page then gets the same width, height,
  // units, quality and orientation.
  ASSERT_TRUE(dialog.Apply());
  for (int i = 0; i < 3; ++i) {
    const TGR32_PageFormat& f = project->Pages().Page(i)->PageFormat();
    EXPECT_FLOAT_EQ(f.Width(), 297);
    EXPECT_FLOAT_EQ(f.Height(), 210);
    EXPECT_EQ(f.Units(), pfuMm);
    EXPECT_FLOAT_EQ(f.Quality(), 300);
    EXPECT_EQ(f.Orientation(), pfoPortrait);
  }
  // Page 2 is checked for the pixels it started with, which shows that the one undo step covered
  // pages beyond the active one.
  project->History()->Undo();
  EXPECT_EQ(project->Pages().Page(2)->PageFormat().Units(), pfuPx) << "one undo step takes back every page";
}

TEST(PresetDialogs, PageSizeCorrectsSizesOutOfRangeOnlyWhenTheUserAgrees) {
  model::TManagerPreset formats = shippedFormats();
  auto project = threePages();
  TWPageSize dialog(*project, formats);
  dialog.WEditWidth->setText("50000");
  // A width of 50000 is out of range, so Validate shows the WHintWidth label next to the field.
  dialog.Validate();
  EXPECT_TRUE(dialog.findChild<QLabel*>("WHintWidth")->isVisibleTo(&dialog));
  int asked = 0;
  // The ask callback says no on its first call (asked becomes 1) and yes on its second (asked
  // becomes 2).
  dialog.SetAsk([&](const QString&) { return ++asked > 1; });
  EXPECT_FALSE(dialog.Apply()) << "refused: nothing applied";
  EXPECT_FLOAT_EQ(project->Pages().Page(0)->PageFormat().Width(), 800);
  // After the refusal the field already reads "10000,00", the clamped value, even though no page
  // changed.
  EXPECT_EQ(dialog.WEditWidth->text(), "10000,00");
  dialog.WEditWidth->setText("50000");
  EXPECT_TRUE(dialog.Apply());
  EXPECT_EQ(asked, 2);
  EXPECT_FLOAT_EQ(project->Pages().Page(1)->PageFormat().Width(), 10000);
}

// The editor edits the manager it is given, so each change shows directly in formats.FPage.
// Select(-1) leaves no entry chosen, which keeps OK off.
TEST(PresetDialogs, EditorNewRenameDelete) {
  model::TManagerPreset formats;
  formats.FUnits = {{"px", pfuPx}};  // fewer than three units and resolutions
  formats.FQuality = {{"72 dpi", 72}};
  formats.FOrientation = {{"L", pfoLandscape}, {"P", pfoPortrait}};
  TWEditorPreset editor(formats);
  editor.Select(-1);
  EXPECT_FALSE(editor.WButtonOk->isEnabled());
  editor.NewFormat();
  ASSERT_EQ(formats.FPage.size(), 1u);
  // The new entry takes the only unit offered as its unit.
  EXPECT_EQ(formats.FPage[0].FUnits, "px");
  // 10 x 15 pixels is too small: the entry cannot be left and OK stays off.
  editor.Validate();
  EXPECT_FALSE(editor.WButtonOk->isEnabled());
  EXPECT_FALSE(editor.WButtonNew->isEnabled());
  editor.WEditWidth->clear();
  QTest::keyClicks(editor.WEditWidth, "640");
  editor.WEditHeight->clear();
  QTest::keyClicks(editor.WEditHeight, "480");
  editor.WEditName->clear();
  QTest::keyClicks(editor.WEditName, "VGA");
  editor.Validate();
  EXPECT_TRUE(editor.WButtonOk->isEnabled());
  // The typed caption and width are already stored in the entry when OK turns on, and the list
  // item shows the new caption.
  EXPECT_EQ(formats.FPage[0].FCaption, "VGA");
  EXPECT_EQ(formats.FPage[0].FWidth, "640");
  EXPECT_EQ(editor.WPresetList->item(0)->text(), "VGA");
  // With false the entry stays; with true it is removed.
  editor.DeleteFormat(false);
  EXPECT_EQ(formats.FPage.size(), 1u);
  editor.DeleteFormat(true);
  EXPECT_TRUE(formats.FPage.empty());
}

TEST(PresetDialogs, SettingsRoundTripThroughTheDialog) {
  auto project = threePages();
  TGR32_ProjectManipulators manipulators(*project);
  panels::ProgramSettings wanted;
  wanted.refreshDrag = false;
  wanted.guideDraw = true;
  wanted.subMoveHandle = false;
  wanted.angleStep = 45;
  wanted.historyDepth = 42;
  wanted.resampler = panels::ReleaseResampler::Nearest;
  wanted.minWidth = 30;
  wanted.primaryDragMode = tldmMixed;
  wanted.designQuality = 80;
  wanted.magnetMode = 2;
  wanted.magnetDistance = 8;
  wanted.magnetBySize = true;
  TWSettignsProject dialog;
  // Show fills the controls from wanted and picks the language named by the "Language/Eng" folder.
  dialog.Show(wanted, "Language/Eng");
  EXPECT_EQ(dialog.WLanguage->currentText(), "English");
  EXPECT_EQ(dialog.WTransformLayerPrimaryDragModeValue->count(), 5);
  dialog.WHistoryDepthValue->setValue(500);  // beyond the range: the control keeps it in
  panels::applyProgramSettings(dialog.Settings(), *project, manipulators);
  const panels::ProgramSettings read = panels::readProgramSettings(*project, manipulators);
  EXPECT_FALSE(read.refreshDrag);
  EXPECT_TRUE(read.guideDraw);
  EXPECT_FALSE(read.subMoveHandle);
  EXPECT_EQ(read.angleStep, 45);
  // The 500 set above arrives as 100, so the clamp happened in the control before the settings
  // were applied.
  EXPECT_EQ(read.historyDepth, 100);
  EXPECT_EQ(read.resampler, panels::ReleaseResampler::Nearest);
  EXPECT_EQ(read.minWidth, 30);
  EXPECT_EQ(read.primaryDragMode, tldmMixed);
  // The Nearest resampler choice reaches the project as the "TNearestResampler" name.
  EXPECT_EQ(project->ReleaseResampling().Resampler, "TNearestResampler");
  // The controls kept hidden still carry their values, so OK does not reset them.
  EXPECT_TRUE(dialog.SpinEditDesignQuality->isHidden());
  EXPECT_TRUE(dialog.WMagnetGroup->isHidden());
  EXPECT_EQ(read.designQuality, 80);
  EXPECT_EQ(project->DesignQuality(), 80);
  EXPECT_EQ(read.magnetMode, 2);
  EXPECT_EQ(read.magnetDistance, 8);
  EXPECT_TRUE(read.magnetBySize);
}
