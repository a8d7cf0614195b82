// The editing and layer commands of the main window, offscreen, with every dialog answered by a
// fake: the command-state rules as a table, the clipboard, deleting a selection, turning, the
// photo commands and the locked-layer notice.
#include <gtest/gtest.h>

#include <optional>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QTabWidget>
#include <QTimer>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <deque>
#include <functional>
#include <utility>

#include "base/AppPaths.h"
#include "base/LangTable.h"
#include "base/ManagerFolder.h"
#include "base/Settings.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/image/MissingFiles.h"
#include "engine/layers/PictureLayer.h"
#include "engine/layers/ShapeLayer.h"
#include "engine/layers/TextLayer.h"
#include "panels/TextProperties.h"
#include "engine/manip/ProjectManipulators.h"
#include "engine/manip/TransformGroupLayer.h"
#include "engine/manip/TransformLayer.h"
#include "WindowTestSupport.h"
#include "support/TestSupport.h"
#include "ui/dialogs/TWProgressBar.h"
#include "ui/main/CommandState.h"
#include "ui/main/EditOperations.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/panels/TWBackgroundView.h"

#include <QButtonGroup>
#include <QSpinBox>
#include "ui/main/ZoomController.h"
#include "ui/shell/Prompts.h"

using namespace larime;
using namespace larime::ui;
using namespace larime::test;

namespace {

// ---------------------------------------------------------------------------------------------
// The rules

struct Expect {
  // Rows that leave checked out also assert that the command is not checked.
  Cmd command;
  bool enabled;
  bool checked = false;
};

// One table row holds what names it in failure traces, a change applied on top of a state with a
// page, the enabled and checked values expected, and the visibility expected for some commands.
struct StateRow {
  const char* what;
  std::function<void(EditState&)> state;
  std::vector<Expect> expected;
  std::vector<std::pair<Cmd, bool>> visible = {};
};

// Base state for every row; the first row then turns the page back off.
EditState withPage() {
  EditState s;
  s.hasPage = true;
  return s;
}

// Each row is checked alone, starting from withPage(), so a row lists only what it changes. out is
// indexed by Cmd, and only the commands named in a row are tested.
TEST(CommandStates, FollowTheDocumentState) {
  const std::vector<StateRow> rows = {
      {"no project",
       [](EditState& s) { s.hasPage = false; },
       {{Cmd::SelectAll, false},
        {Cmd::AddPhoto, false},
        {Cmd::Paste, false},
        {Cmd::Delete, false},
        {Cmd::Undo, false},
        {Cmd::ChangeBackground, false}},
       {{Cmd::PagePanel, false}, {Cmd::MagnetButton, false}, {Cmd::SingleLayerBar, false}, {Cmd::GroupBar, false}}},
      {"empty page with a full clipboard and history",
       [](EditState& s) {
         // No layer is set, so paste and undo follow the clipboard and history while the layer
         // commands stay off.
         s.clipboardFull = true;
         s.canUndo = true;
       },
       {{Cmd::SelectAll, true},
        {Cmd::AddPhoto, true},
        {Cmd::Paste, true},
        {Cmd::Undo, true},
        {Cmd::Redo, false},
        {Cmd::Cut, false},
        {Cmd::Copy, false},
        {Cmd::Delete, false},
        {Cmd::CenterMenu, false},
        {Cmd::AlignMenu, false},
        {Cmd::ChangeBackground, true}},
       {{Cmd::PagePanel, true}, {Cmd::MagnetButton, true}, {Cmd::SingleLayerBar, false}, {Cmd::GroupBar, false}}},
      {"a photo with mask and frame pictures, turned, in the middle of the stack",
       [](EditState& s) {
         s.layer = LayerKind::Photo;
         // The layer is turned and has room above and below, so rotate-none and the stacking
         // commands open up.
         s.rotated = s.canUp = s.canDown = true;
         // A mask picture with the mask on gives a checked Mask. A frame picture without the frame
         // on leaves Frame enabled but unchecked.
         s.hasMaskPicture = s.maskOn = s.hasFramePicture = true;
         s.shadowOn = true;
       },
       {{Cmd::Cut, true},
        {Cmd::Copy, true},
        {Cmd::Delete, true},
        {Cmd::LayerUp, true},
        {Cmd::LayerToBack, true},
        {Cmd::RotateNone, true},
        {Cmd::FlipX, true},
        {Cmd::CenterPage, true},
        {Cmd::AlignMenu, false},
        {Cmd::SizeMenu, false},
        {Cmd::Mask, true, true},
        {Cmd::Frame, true, false},
        {Cmd::Contour, true, false},
        {Cmd::Shadow, true, true},
        {Cmd::Crop, true},
        {Cmd::Replace, true},
        {Cmd::MakeBackground, true},
        {Cmd::Lock, true, false},
        {Cmd::Properties, true},
        {Cmd::LayerShape, true}},
       {{Cmd::SingleLayerBar, true},
        {Cmd::GroupBar, false},
        {Cmd::PopupPhotoItems, true},
        {Cmd::PopupFlip, true},
        {Cmd::PopupTextStyle, false}}},
      {"the same photo locked: only delete, lock, properties and make-background stay",
       [](EditState& s) {
         s.layer = LayerKind::Photo;
         s.rotated = s.canUp = s.canDown = true;
         s.hasMaskPicture = s.hasFramePicture = true;
         // Locking disables the moving, turning and decoration commands, yet cut stays enabled.
         s.locked = true;
         s.blankPhoto = true;
       },
       {{Cmd::Delete, true},
        {Cmd::Lock, true, true},
        {Cmd::Properties, true},
        {Cmd::MakeBackground, true},
        {Cmd::Cut, true},
        {Cmd::LayerUp, false},
        {Cmd::LayerToFront, false},
        {Cmd::RotateClockwise, false},
        {Cmd::RotateNone, false},
        {Cmd::FlipY, false},
        {Cmd::CenterHorizontal, false},
        {Cmd::Mask, false},
        {Cmd::Frame, false},
        {Cmd::Contour, false},
        {Cmd::Shadow, false},
        {Cmd::Crop, false},
        {Cmd::Replace, false}}},
      {"a photo at the bottom of the stack, not turned, without decoration pictures (they open the gallery)",
       [](EditState& s) {
         s.layer = LayerKind::Photo;
         // With only canUp set, down and to-back stay off, and without rotation rotate-none is
         // off.
         s.canUp = true;
       },
       {{Cmd::LayerUp, true},
        {Cmd::LayerDown, false},
        {Cmd::LayerToBack, false},
        {Cmd::RotateNone, false},
        {Cmd::Mask, true, false},
        {Cmd::Frame, true, false},
        {Cmd::PopupMask, true, false},
        {Cmd::Properties, true}}},
      {"a clipart with a mask picture",
       [](EditState& s) {
         s.layer = LayerKind::Clipart;
         s.hasMaskPicture = s.maskOn = true;
       },
       {{Cmd::Mask, true, true},
        {Cmd::PopupMask, true, true},
        {Cmd::Frame, false},
        {Cmd::Contour, false},
        {Cmd::Shadow, true},
        {Cmd::Crop, false},
        {Cmd::Replace, false},
        {Cmd::MakeBackground, false},
        {Cmd::FlipX, true}},
       {{Cmd::PopupFlip, true}, {Cmd::PopupPhotoItems, false}}},
      {"a clipart with its mask switched on but no mask picture shows no check",
       [](EditState& s) {
         s.layer = LayerKind::Clipart;
         // maskOn alone gives no check: without a mask picture Mask stays unchecked and the popup
         // mask item is disabled.
         s.maskOn = true;
       },
       {{Cmd::Mask, true, false}, {Cmd::PopupMask, false, false}}},
      {"a text with its contour on",
       [](EditState& s) {
         s.layer = LayerKind::Text;
         // For text, Contour is checked from contourOn while mask and frame stay off.
         s.contourOn = true;
       },
       {{Cmd::Contour, true, true},
        {Cmd::Mask, false},
        {Cmd::Frame, false},
        {Cmd::Shadow, true, false},
        {Cmd::FlipX, true},
        {Cmd::AddText, true},
        {Cmd::TextStyle, true},
        {Cmd::ColorFill, true},
        {Cmd::Properties, true}},
       {{Cmd::PopupFlip, false}, {Cmd::PopupTextStyle, true}, {Cmd::PopupColorFill, true}}},
      {"a shape",
       [](EditState& s) { s.layer = LayerKind::Shape; },
       {{Cmd::Contour, true}, {Cmd::Mask, false}, {Cmd::Frame, false}, {Cmd::Shadow, true}, {Cmd::ColorFill, true}},
       {{Cmd::PopupFlip, true}, {Cmd::PopupColorFill, true}, {Cmd::PopupTextStyle, false}}},
      {"a group of three",
       [](EditState& s) { s.groupCount = 3; },
       {{Cmd::Delete, true},
        {Cmd::GroupDelete, true},
        {Cmd::CenterMenu, true},
        {Cmd::CenterVertical, true},
        {Cmd::AlignMenu, true},
        {Cmd::AlignBottom, true},
        {Cmd::SizeMenu, true},
        {Cmd::SizeMaxHeight, true},
        {Cmd::GroupAlign, true},
        {Cmd::Cut, false},
        {Cmd::RotateClockwise, false},
        {Cmd::Lock, false}},
       {{Cmd::SingleLayerBar, false}, {Cmd::GroupBar, true}}},
      {"snapping and drag modes",
       [](EditState& s) {
         s.layer = LayerKind::Shape;
         // magnetMode 2 checks MagnetUser alone; the snapping menu test drives the same mapping, 0
         // none, 1 all, 2 user.
         s.magnetMode = 2;
         s.magnetBySize = true;
         s.proportionalDrag = true;
       },
       {{Cmd::MagnetNone, true, false},
        {Cmd::MagnetAll, true, false},
        {Cmd::MagnetUser, true, true},
        {Cmd::MagnetBySize, true, true},
        {Cmd::KeepProportions, true, true}}},
      {"clipart and shape layers have their properties dialogs",
       [](EditState& s) { s.layer = LayerKind::Clipart; },
       {{Cmd::Properties, true}, {Cmd::AddClipart, true}, {Cmd::AddShape, true}, {Cmd::ColorFill, false}}},
      {"dialogs that do not exist yet stay disabled; text has its own",
       [](EditState& s) { s.layer = LayerKind::Text; },
       {{Cmd::Properties, true}, {Cmd::CutOut, false}, {Cmd::AddCollage, false}}},
      {"a locked text still opens its colour and fill page",
       [](EditState& s) {
         s.layer = LayerKind::Text;
         // Locking does not take the colour and fill command away from a text.
         s.locked = true;
       },
       {{Cmd::ColorFill, true}, {Cmd::CutOut, false}}},
      {"the program settings open with or without a layer",
       [](EditState& s) { s.layer = LayerKind::None; },
       {{Cmd::ProgramSettings, true}, {Cmd::PageSetup, true}}},
  };
  for (const StateRow& row : rows) {
    // The row label and, inside, the command number appear in any failure message; the enum class
    // needs the int cast to be printed.
    SCOPED_TRACE(row.what);
    EditState s = withPage();
    row.state(s);
    const CommandStates out = computeCommandStates(s);
    for (const Expect& e : row.expected) {
      SCOPED_TRACE(int(e.command));
      EXPECT_EQ(out[e.command].enabled, e.enabled);
      EXPECT_EQ(out[e.command].checked, e.checked);
    }
    // Visibility is checked only for the pairs a row lists, separately from enabled and checked.
    for (const auto& [command, shown] : row.visible) {
      SCOPED_TRACE(int(command));
      EXPECT_EQ(out[command].visible, shown);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The window's commands

struct Answers {
  // Answers handed out in order to each Message call.
  std::deque<QMessageBox::StandardButton> buttons;
  // File names returned by each open-image dialog in turn; an empty name acts as Cancel.
  std::deque<QString> images;
  // The preselected file every open-image dialog was given, in call order.
  QStringList imagePresets;
  QStringList messages;
  int notices = 0;
  // The crop dialog: what it was given ("-" without check box states) and what the user leaves.
  QStringList crops;
  // Check box states the fake writes back, as if the user left both boxes so.
  bool cropLeavesChecked = false;
  // Makes the locked-layer notice unlock the active layer, as if the user chose that there.
  bool unlockInNotice = false;
  // Runs once, from the first ShowProgress, to act while the progress window is up.
  std::function<void()> whileBusy;
};

// Prompts fake that shares its Answers with the test by shared_ptr, so the test can still read and
// feed it after the window has taken the fake.
class FakePrompts : public Prompts {
 public:
  explicit FakePrompts(std::shared_ptr<Answers> answers) : a_(std::move(answers)) {}
  QMessageBox::StandardButton Message(const QString& text, QMessageBox::StandardButtons, QMessageBox::Icon,
                                      QMessageBox::StandardButton) override {
    a_->messages << text;
    // With no queued answer the fake says No, for example to the save-changes question when a new
    // project replaces a changed one.
    if (a_->buttons.empty()) return QMessageBox::No;
    const auto b = a_->buttons.front();
    a_->buttons.pop_front();
    return b;
  }
  QString OpenProjectFile(const QString&) override { return {}; }
  QString SaveProjectFile(const QString&, const QString&) override { return {}; }
  QString TemplateFileName() override { return {}; }
  void ShowProgress(const QString&, const QString&) override {
    // std::exchange empties whileBusy before calling it, so a progress window shown again during
    // the call cannot run it a second time.
    if (a_->whileBusy) std::exchange(a_->whileBusy, {})();
  }
  void HideProgress() override {}
  QString OpenImageFile(const QString&, const QString& selected) override {
    a_->imagePresets << selected;
    // An empty queue also returns an empty name, which acts as Cancel.
    if (a_->images.empty()) return {};
    QString file = a_->images.front();
    a_->images.pop_front();
    return file;
  }
  bool CropPhoto(TGR32_PictureLayer&, std::shared_ptr<const TGR32_ManipulatorLook>, bool* proportional,
                 bool* saveSize) override {
    // A caller that passes no check box states is logged as a dash.
    if (!proportional || !saveSize) {
      a_->crops << "-";
      return false;
    }
    // Logs two digits, proportional then save-size, each 1 or 0; for example 11 when both were
    // checked.
    a_->crops << QString("%1%2").arg(*proportional).arg(*saveSize);
    *proportional = *saveSize = a_->cropLeavesChecked;
    // Always reports Cancel, so the photo itself is never cropped here.
    return false;
  }
  void LockedLayerNotice(TGR32_CoreProject& project) override {
    ++a_->notices;
    // Unlocks the active layer before returning, which is what lets DoProperty go on in the locked
    // blank photo test.
    if (a_->unlockInNotice) project.ActivePage()->ActiveLayer()->SetLock(false);
  }

 private:
  std::shared_ptr<Answers> a_;
};

// Each test gets a new window with the fake prompts and a fresh normal project.
class EditCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folders scope is set up first and released last, after the window.
    folders.emplace();
    scratch = std::make_unique<QTemporaryDir>(sandboxDir() + "/edit-XXXXXX");
    dir = scratch->path() + "/";
    window = std::make_unique<TWLarimeMain>();
    answers = std::make_shared<Answers>();
    window->SetPrompts(std::make_unique<FakePrompts>(answers));
    window->DoCreateProject(ptNormal);
    // A new normal project must leave an active page, which every helper here dereferences.
    ASSERT_NE(page(), nullptr);
  }
  void TearDown() override {
    window.reset();
    folders.reset();
  }

  TGR32_CoreProject& project() { return window->Project(); }
  TGR32_CorePage* page() { return project().ActivePage(); }
  TGR32_History& history() { return *project().History(); }
  TFloatPoint pageSize() { return {float(page()->Width()), float(page()->Height())}; }
  QAction* action(const char* name) { return window->findChild<QAction*>(name); }

  // A shape layer at a known place, made active; the history starts after it.
  TGR32_CoreLayer* addShape(TFloatRect where) {
    TGR32_CoreLayer* layer = nullptr;
    {
      // The add and the placement happen inside one change whose scope closes before Clear, so
      // each test starts with an empty history.
      TGR32_HistoryChange change(&history());
      layer = page()->Layers().Add<TGR32_ShapeLayer>();
      layer->SetLocation(where);
    }
    page()->SetActiveLayer(layer);
    history().Clear();
    // Refresh so the window's actions reflect the new active layer.
    window->DoRefresh();
    return layer;
  }
  QString picture(const QString& name, QSize size = {64, 48}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(image.save(dir + name));
    return dir + name;
  }
  // Deleted layers stay in the page's list, flagged, which is why undo can bring back the same
  // pointers; only unflagged ones are counted.
  std::vector<TGR32_CoreLayer*> live() {
    std::vector<TGR32_CoreLayer*> out;
    for (int i = 0; i < page()->Layers().Count(); ++i)
      if (!page()->Layers().Item(i)->Deleted()) out.push_back(page()->Layers().Item(i));
    return out;
  }

  std::optional<ShippedFoldersScope> folders;
  std::unique_ptr<QTemporaryDir> scratch;
  QString dir;
  std::unique_ptr<TWLarimeMain> window;
  std::shared_ptr<Answers> answers;
};

void expectRect(const TFloatRect& actual, const TFloatRect& expected) {
  EXPECT_NEAR(actual.Left, expected.Left, 1e-3);
  EXPECT_NEAR(actual.Top, expected.Top, 1e-3);
  EXPECT_NEAR(actual.Right, expected.Right, 1e-3);
  EXPECT_NEAR(actual.Bottom, expected.Bottom, 1e-3);
}

TEST_F(EditCommands, CopyThenPasteTwiceGivesTwoCopiesOffsetFromTheOriginalAndUndoRemovesTheLast) {
  const TFloatRect where{10, 20, 110, 80};
  TGR32_CoreLayer* original = addShape(where);
  const TFloatPoint size = pageSize();
  // The paste offset is a twentieth of the page each way. On an 800 by 600 page, a copy of 10,20
  // to 110,80 lands at 50,50 to 150,110.
  const TFloatRect offset{where.Left + size.X / 20, where.Top + size.Y / 20, where.Right + size.X / 20,
                          where.Bottom + size.Y / 20};

  EXPECT_FALSE(action("WMenuEditPaste")->isEnabled());
  window->DoCopy();
  EXPECT_TRUE(action("WMenuEditPaste")->isEnabled());
  EXPECT_FALSE(history().UndoEnable());  // a copy changes nothing

  window->DoPaste();
  TGR32_CoreLayer* first = page()->ActiveLayer();
  window->DoPaste();
  TGR32_CoreLayer* second = page()->ActiveLayer();
  // Three live layers: the original and two copies, each a separate object of the same class.
  ASSERT_EQ(live().size(), 3u);
  ASSERT_NE(first, second);
  EXPECT_EQ(first->ClassName(), original->ClassName());
  expectRect(original->Location(), where);
  expectRect(first->Location(), offset);
  // The second paste lands at the same offset as the first, not twice as far, and stacks above it.
  expectRect(second->Location(), offset);
  EXPECT_GT(second->Index(), first->Index());
  EXPECT_GT(first->Index(), original->Index());

  // Each paste is its own undo step, so the first undo deletes only the second copy.
  window->DoUndo();
  EXPECT_TRUE(second->Deleted());
  EXPECT_FALSE(first->Deleted());
  EXPECT_EQ(live().size(), 2u);
  window->DoUndo();
  EXPECT_EQ(live().size(), 1u);
}

TEST_F(EditCommands, ACutLockedLayerPastesLockedAtTheOffset) {
  const TFloatRect where{40, 40, 140, 90};
  TGR32_CoreLayer* original = addShape(where);
  original->SetLock(true);
  history().Clear();

  window->DoCut();
  EXPECT_TRUE(original->Deleted());
  // After the cut nothing is active, the clipboard keeps the lock flag, and the paste restores it.
  EXPECT_EQ(page()->ActiveLayer(), nullptr);
  EXPECT_TRUE(window->Clipboard().Layer()->Lock());

  window->DoPaste();
  TGR32_CoreLayer* pasted = page()->ActiveLayer();
  ASSERT_NE(pasted, nullptr);
  EXPECT_TRUE(pasted->Lock());
  const TFloatPoint size = pageSize();
  expectRect(pasted->Location(), {where.Left + size.X / 20, where.Top + size.Y / 20, where.Right + size.X / 20,
                                  where.Bottom + size.Y / 20});
  // The cut is one step and the paste another.
  window->DoUndo();
  // Undoing the paste leaves nothing live; undoing the cut restores the original object.
  EXPECT_EQ(live().size(), 0u);
  window->DoUndo();
  EXPECT_FALSE(original->Deleted());
}

TEST_F(EditCommands, PasteAfterAnotherProjectWasCreatedDoesNothing) {
  addShape({0, 0, 50, 50});
  window->DoCopy();
  ASSERT_TRUE(window->Clipboard().Full());
  window->DoCreateProject(ptNormal);  // "save changes?" is answered No
  // Creating a project empties the clipboard, so Paste turns off and then does nothing, leaving no
  // undo step.
  EXPECT_FALSE(window->Clipboard().Full());
  EXPECT_FALSE(action("WMenuEditPaste")->isEnabled());
  window->DoPaste();
  EXPECT_TRUE(live().empty());
  EXPECT_FALSE(history().UndoEnable());
}

TEST_F(EditCommands, DeletingTheWholeSelectionIsOneUndoStep) {
  TGR32_CoreLayer* a = addShape({0, 0, 10, 10});
  TGR32_CoreLayer* b = addShape({20, 0, 30, 10});
  TGR32_CoreLayer* c = addShape({40, 0, 50, 10});
  window->DoSelectAll();
  // Three selected layers make a group with no single active layer.
  ASSERT_EQ(page()->ActiveLayer(), nullptr);
  ASSERT_EQ(project().GroupLayers().size(), 3);
  // Delete is enabled for a group even with no active layer.
  EXPECT_TRUE(action("WMenuObjectDelete")->isEnabled());

  // Deleting all three is one step: one undo brings them all back and leaves nothing more.
  window->DoDelete();
  EXPECT_TRUE(a->Deleted());
  EXPECT_TRUE(b->Deleted());  // each deletion shrinks the selection: none may be passed over
  EXPECT_TRUE(c->Deleted());
  EXPECT_TRUE(project().GroupLayers().isEmpty());

  window->DoUndo();
  EXPECT_EQ(live().size(), 3u);
  EXPECT_FALSE(history().UndoEnable());
}

TEST_F(EditCommands, SelectAllPassesOverHiddenLayersAndOneLayerBecomesActive) {
  TGR32_CoreLayer* hidden = addShape({0, 0, 10, 10});
  hidden->SetVisible(false);
  TGR32_CoreLayer* shown = addShape({20, 0, 30, 10});
  page()->SetActiveLayer(nullptr);
  // The hidden layer is not selected. With one visible layer left, that layer becomes active and
  // no group forms.
  window->DoSelectAll();
  EXPECT_EQ(page()->ActiveLayer(), shown);
  EXPECT_TRUE(project().GroupLayers().isEmpty());
}

TEST_F(EditCommands, TurningKeepsTheAngleWithinAFullTurn) {
  TGR32_CoreLayer* layer = addShape({0, 0, 100, 50});
  struct Case {
    float start;
    const char* command;
    float expected;
  };
  // Inc90 subtracts 90, Dec90 adds 90 and Dec180 adds 180, each wrapped into 0 up to 360. So 0
  // goes to 270, 350 to 80 and 300 to 120; RotateNone sets 0.
  const Case cases[] = {
      {0, "WMenuObjectRotateInc90", 270}, {270, "WMenuObjectRotateDec90", 0},  {300, "WMenuObjectRotateDec180", 120},
      {90, "WMenuObjectRotateInc90", 0},  {350, "WMenuObjectRotateDec90", 80}, {10, "WMenuObjectRotateDec180", 190},
      {45, "WMenuObjectRotateNone", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " from " + std::to_string(c.start));
    layer->SetAngle(c.start);
    // Refresh so the rotate actions' enabled state follows the angle just set; rotate-none, for
    // one, is enabled only on a turned layer.
    window->DoRefresh();
    action(c.command)->trigger();
    EXPECT_FLOAT_EQ(layer->Angle(), c.expected);
  }
}

TEST_F(EditCommands, AddingAPhotoPlacesItActiveAndOneUndoRemovesIt) {
  // An empty name from the open-image dialog counts as Cancel, so no layer appears.
  answers->images = {""};
  window->DoAddPhoto();  // cancelled
  EXPECT_TRUE(live().empty());

  const QString file = picture("a.png");
  answers->images = {file};
  window->DoAddPhoto();
  auto* photo = ActivePhoto(project());
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->Picture().Name(), file);
  EXPECT_GT(photo->Location().width(), 0);
  EXPECT_TRUE(action("WMenuObjectReplace")->isEnabled());
  window->DoUndo();
  EXPECT_TRUE(live().empty());
}

TEST_F(EditCommands, ReplacingAPhotoOffersItsFileAndTakesTheChoice) {
  const QString first = picture("first.png"), second = picture("second.png");
  answers->images = {first};
  window->DoAddPhoto();
  auto* photo = ActivePhoto(project());
  ASSERT_NE(photo, nullptr);
  answers->imagePresets.clear();

  answers->images = {""};
  action("WMenuObjectReplace")->trigger();  // cancelled: nothing changes
  EXPECT_EQ(photo->Picture().Name(), first);
  answers->images = {second};
  window->DoReplacePhoto();
  EXPECT_EQ(photo->Picture().Name(), second);
  // Both the cancelled and the accepted replace dialog were opened with the photo's current file
  // preselected.
  EXPECT_EQ(answers->imagePresets, (QStringList{first, first}));
  window->DoUndo();
  EXPECT_EQ(photo->Picture().Name(), first);
}

TEST_F(EditCommands, PropertiesOfALockedBlankPhotoGoOnOnlyAfterTheNoticeUnlocksIt) {
  answers->images = {dataFolder() + "Image/Blank.png"};
  window->DoAddPhoto();
  auto* photo = ActivePhoto(project());
  ASSERT_NE(photo, nullptr);
  ASSERT_TRUE(IsBlankPhoto(*photo));
  photo->SetLock(true);
  window->DoRefresh();
  // Properties stays enabled on a locked photo, matching the command table's locked-photo row.
  EXPECT_TRUE(action("WMenuObjectSetup")->isEnabled());

  // Closed without unlocking: no dialog follows.
  answers->imagePresets.clear();
  window->DoProperty();
  EXPECT_EQ(answers->notices, 1);
  EXPECT_TRUE(answers->imagePresets.isEmpty());
  // Without unlocking, DoProperty stops after the notice: no open-image dialog appears and the
  // lock is kept.
  EXPECT_TRUE(photo->Lock());

  // Unlocked in the notice: the blank photo's dialog, the open-image dialog, follows.
  const QString file = picture("b.png");
  answers->unlockInNotice = true;
  answers->images = {file};
  window->DoProperty();
  EXPECT_EQ(answers->notices, 2);
  EXPECT_FALSE(photo->Lock());
  EXPECT_EQ(photo->Picture().Name(), file);
}

TEST_F(EditCommands, MakingAPhotoTheBackgroundIsOneStepAndKeepsTheLayer) {
  const QString file = picture("bg.png");
  answers->images = {file};
  window->DoAddPhoto();
  history().Clear();
  // The photo's file becomes the page fill while the layer stays.
  action("WPMenuObjectBackground")->trigger();
  EXPECT_EQ(page()->FillType(), pftPictureFromFile);
  EXPECT_EQ(page()->FillPictureFromFile().Name(), file);
  EXPECT_EQ(live().size(), 1u);
  window->DoUndo();
  // Undo restores the solid fill, and that step was the only one.
  EXPECT_EQ(page()->FillType(), pftSolid);
  EXPECT_FALSE(history().UndoEnable());
}

TEST_F(EditCommands, CommandsWaitWhileTheProgressWindowShows) {
  TGR32_CoreLayer* layer = addShape({0, 0, 10, 10});
  window->DoCopy();
  answers->images = {picture("c.png")};
  // A long command runs; meanwhile the user's shortcuts arrive.
  bool ran = false;
  // Runs while DoCreateProject shows its progress window. Every command issued then must do
  // nothing, leaving the one layer unturned and undeleted and the history empty.
  answers->whileBusy = [&] {
    window->DoPaste();
    window->DoDelete();
    window->DoAddPhoto();
    action("WMenuObjectRotateInc90")->trigger();
    EXPECT_EQ(live().size(), 1u);
    EXPECT_FALSE(layer->Deleted());
    EXPECT_EQ(layer->Angle(), 0);
    EXPECT_FALSE(history().UndoEnable());
    ran = true;
  };
  // Answers the save-changes question with No.
  answers->buttons = {QMessageBox::No};
  window->DoCreateProject(ptNormal);
  EXPECT_TRUE(ran);
  EXPECT_EQ(answers->images.size(), 1u);  // the open-image dialog was never shown
}

TEST_F(EditCommands, CommandsAlsoWaitForAProgressWindowOtherWorkShows) {
  TGR32_CoreLayer* layer = addShape({0, 0, 10, 10});
  answers->images = {picture("d.png")};
  // The shared progress window, shown here by other code, also holds the commands back until
  // ExecuteHide.
  TWProgressBar::Instance().ExecuteShow(nullptr, "Коллаж", {});
  window->DoAddPhoto();
  window->DoDelete();
  action("WMenuObjectRotateInc90")->trigger();
  TWProgressBar::Instance().ExecuteHide();
  // While it was up, the add-photo dialog never ran, the layer was not deleted and its angle
  // stayed 0; afterwards Delete works again.
  EXPECT_EQ(answers->images.size(), 1u);
  EXPECT_FALSE(layer->Deleted());
  EXPECT_EQ(layer->Angle(), 0);
  window->DoDelete();
  EXPECT_TRUE(layer->Deleted());
}

TEST_F(EditCommands, TheLockButtonShowsWhatAPressWillDo) {
  TGR32_CoreLayer* layer = addShape({0, 0, 10, 10});
  auto* lock = window->findChild<QToolButton*>("WActiveLayerLock");
  ASSERT_NE(lock, nullptr);
  // The tooltip names what a press will do: lock while unlocked, unlock while locked.
  EXPECT_EQ(lock->toolTip(), texts().get(Text::LANG_WACTIVE_LAYER_LOCK_DOLOCK));
  EXPECT_FALSE(lock->isChecked());
  lock->click();
  EXPECT_TRUE(layer->Lock());
  EXPECT_TRUE(lock->isChecked());
  EXPECT_EQ(lock->toolTip(), texts().get(Text::LANG_WACTIVE_LAYER_LOCK_DOUNLOCK));
  // While locked, the move-up action turns off but the lock button itself stays usable.
  EXPECT_FALSE(action("WMenuObjectUp")->isEnabled());
  EXPECT_TRUE(lock->isEnabled());
  lock->click();
  EXPECT_FALSE(layer->Lock());
}

TEST_F(EditCommands, FilesALoadMissedAreReportedOnceAfterTheLoad) {
  engine::MissingFiles::instance().clear();
  engine::MissingFiles::instance().add("/nowhere/a.jpg");
  window->DoRefresh();
  ASSERT_EQ(answers->messages.size(), 1);
  // The message is the not-found text, a newline, then the missing path.
  EXPECT_EQ(answers->messages.first(), texts().get(Text::LANG_FILE_NOT_FOUND) + "\n/nowhere/a.jpg");
  // A second refresh says nothing more, so the file is reported once.
  window->DoRefresh();
  EXPECT_EQ(answers->messages.size(), 1);
  // The file stays listed while it is missing, so the next rebuild that meets it says nothing.
  EXPECT_EQ(engine::MissingFiles::instance().list(), QStringList{"/nowhere/a.jpg"});
}

TEST_F(EditCommands, TheSkinMenuListsTheSkinsAndStoresTheChoice) {
  auto* menu = window->findChild<QMenu*>("WMenuSkin");
  ASSERT_NE(menu, nullptr);
  // The menu is filled when it is about to show; emitting the signal by hand fills it without
  // opening it.
  Q_EMIT menu->aboutToShow();
  const QList<QAction*> items = menu->actions();
  ASSERT_GE(items.size(), 2);
  int checked = 0;
  for (QAction* a : items) checked += a->isChecked();
  // Exactly one skin is checked before the choice.
  EXPECT_EQ(checked, 1);
  QAction* other = nullptr;
  for (QAction* a : items)
    if (!a->isChecked()) other = a;
  ASSERT_NE(other, nullptr);
  const QString name = other->text();
  other->trigger();
  // The test only checks that some skin name is now stored; refilling the menu then shows the
  // chosen item checked alone.
  EXPECT_NE(readSettingString("Skin", ""), "");
  Q_EMIT menu->aboutToShow();
  for (QAction* a : menu->actions()) EXPECT_EQ(a->isChecked(), a->text() == name) << a->text().toStdString();
}

TEST_F(EditCommands, TheGridCollageTakesAtMostAHundredPhotosFromTheBottomHundredTopFirst) {
  const QString file = picture("p.png");
  const QString blank = dataFolder() + "Image/Blank.png";
  {
    // Setup goes in without undo steps.
    TGR32_HistorySuspend quiet(&history());
    for (int i = 0; i < 150; ++i) {
      auto* photo = page()->Layers().Add<TGR32_PictureLayer>();
      // Layer 5 is hidden, layer 6 deleted, layer 7 a blank slot, layer 8 not a photo at all.
      photo->Picture().SetName(i == 7 ? blank : file + QString::number(i));
      if (i == 5) photo->SetVisible(false);
      if (i == 6) photo->Delete();
    }
    page()->Layers().Item(8)->Delete();
    // The layer at 8 is deleted and a shape is inserted at position 8, so from position 9 on,
    // position k holds photo k minus 1.
    page()->Layers().Add<TGR32_ShapeLayer>()->SetIndex(8);
  }
  // Positions 0 to 99 hold the shape and photos 0 to 98. Of those, hidden photo 5, deleted photos
  // 6 and 8 and blank photo 7 are skipped: 100 minus 1 minus 4 is 95.
  const QList<CollagePhoto> photos = GridCollagePhotos(*page());
  ASSERT_EQ(photos.size(), 95);                 // positions 0..99 less the shape and four photos passed over
  EXPECT_EQ(photos.first().file, file + "98");  // position 99 is photo 98 since the shape went in at 8
  // The caption is the file name without its folder.
  EXPECT_EQ(photos.first().caption, "p.png98");
  // The order runs top first, from photo 98 down to photo 0.
  EXPECT_EQ(photos.last().file, file + "0");
}

TEST_F(EditCommands, TheCropButtonRemembersItsCheckBoxesTheMenuStartsClear) {
  answers->images = {picture("crop.png")};
  window->DoAddPhoto();
  ASSERT_NE(ActivePhoto(project()), nullptr);
  auto* button = window->findChild<QToolButton*>("WActiveLayerCrop");
  ASSERT_NE(button, nullptr);
  answers->cropLeavesChecked = true;
  // The first press starts clear and the fake leaves both boxes checked. The menu passes no boxes
  // and logs a dash. The next press starts checked, so does the one after, which leaves them
  // clear, and the last starts clear: 00, -, 11, 11, 00.
  button->click();
  action("WMenuObjectCrop")->trigger();
  button->click();
  answers->cropLeavesChecked = false;
  button->click();
  button->click();
  EXPECT_EQ(answers->crops, (QStringList{"00", "-", "11", "11", "00"}));

  ActivePhoto(project())->SetLock(true);
  window->DoRefresh();
  EXPECT_FALSE(action("WMenuObjectCrop")->isEnabled());
  // With the photo locked, DoCrop(true) does not reach the crop prompt, so the log stays at five
  // entries.
  window->DoCrop(true);
  EXPECT_EQ(answers->crops.size(), 5);
}

TEST_F(EditCommands, TheSnappingMenusSetTheManipulatorAndCheckTheirItems) {
  ASSERT_NE(window->Manipulators(), nullptr);
  TGR32_TransformLayer& frame = window->Manipulators()->Layer();
  struct Case {
    const char* item;
    int mode;
  };
  // Each snapping item sets the manipulator's magnet mode and leaves itself the only checked item
  // of the three.
  for (const Case& c : {Case{"WMenuMagnetAll", 1}, Case{"WMenuMagnetUser", 2}, Case{"WMenuMagnetNone", 0}}) {
    SCOPED_TRACE(c.item);
    action(c.item)->trigger();
    EXPECT_EQ(frame.Settings().MagnetMode, c.mode);
    EXPECT_EQ(action("WMenuMagnetNone")->isChecked(), c.mode == 0);
    EXPECT_EQ(action("WMenuMagnetAll")->isChecked(), c.mode == 1);
    EXPECT_EQ(action("WMenuMagnetUser")->isChecked(), c.mode == 2);
  }
  const bool bySize = frame.Settings().MagnetBySizeEnabled;
  action("WMenuMagnetBySize")->trigger();
  // By-size snapping toggles on each trigger, starting from whatever the settings hold.
  EXPECT_EQ(frame.Settings().MagnetBySizeEnabled, !bySize);
  EXPECT_EQ(action("WMenuMagnetBySize")->isChecked(), !bySize);
}

TEST_F(EditCommands, KeepProportionsSwapsTheDragModes) {
  addShape({0, 0, 10, 10});
  TGR32_TransformLayer& frame = window->Manipulators()->Layer();
  // Keep-proportions swaps the primary and secondary drag modes each time, so two triggers restore
  // the start.
  const auto primary = frame.Settings().PrimaryDragMode, secondary = frame.Settings().SecondaryDragMode;
  ASSERT_NE(primary, secondary);
  const bool checked = action("WPopupLayerProp")->isChecked();
  action("WPopupLayerProp")->trigger();
  EXPECT_EQ(frame.Settings().PrimaryDragMode, secondary);
  EXPECT_EQ(frame.Settings().SecondaryDragMode, primary);
  EXPECT_NE(action("WPopupLayerProp")->isChecked(), checked);
  action("WPopupLayerProp")->trigger();
  EXPECT_EQ(frame.Settings().PrimaryDragMode, primary);
}

TEST_F(EditCommands, TheGroupButtonsAlignTheSelectionAsOneStep) {
  TGR32_CoreLayer* a = addShape({10, 10, 60, 40});
  TGR32_CoreLayer* b = addShape({100, 50, 130, 90});
  window->DoSelectAll();
  // A selection of two shows the group bar instead of the single-layer buttons.
  ASSERT_EQ(window->Manipulators()->Group().GetLayerCount(), 2);
  EXPECT_TRUE(action("WGroupLayerAligned")->isVisible());
  EXPECT_FALSE(action("WActiveLayerUp")->isVisible());
  QMenu* menu = action("WGroupLayerAligned")->menu();
  ASSERT_NE(menu, nullptr);
  menu->actions().first()->trigger();  // "По левому краю"
  // Both left edges move to 10, the leftmost of the two; one undo puts b back at 100.
  EXPECT_FLOAT_EQ(a->Location().Left, 10);
  EXPECT_FLOAT_EQ(b->Location().Left, 10);
  window->DoUndo();
  EXPECT_FLOAT_EQ(b->Location().Left, 100);
}

TEST_F(EditCommands, TheLayerContextMenuFollowsTheLayersKind) {
  answers->images = {picture("menu.png")};
  window->DoAddPhoto();
  auto* popup = window->findChild<QMenu*>("WProjectPopup");
  ASSERT_NE(popup, nullptr);
  // The popup is refilled on each aboutToShow; separators are left out of the captions.
  auto texts = [&] {
    Q_EMIT popup->aboutToShow();
    QStringList out;
    for (QAction* a : popup->actions())
      if (!a->isSeparator()) out << a->text();
    return out;
  };
  QStringList items = texts();
  EXPECT_TRUE(items.contains("Заменить фото"));
  EXPECT_TRUE(items.contains("Кадрировать изображение"));
  EXPECT_TRUE(items.contains("Свойства изображения"));
  EXPECT_FALSE(items.contains("Стиль текста"));
  // Filling it again does not pile the items up.
  EXPECT_EQ(texts().size(), items.size());

  // With a shape active, the items follow the shape instead of the photo.
  addShape({0, 0, 10, 10});
  items = texts();
  EXPECT_FALSE(items.contains("Заменить фото"));
  EXPECT_TRUE(items.contains("Отразить"));
  EXPECT_TRUE(items.contains("Цвет и заливка"));
  EXPECT_TRUE(items.contains("Свойства фигуры"));
}

// "Цвет и заливка" opens the text or shape properties on their colour and fill page; the page
// asked for holds for that one opening, "Свойства" afterwards starts on the first page again.
TEST_F(EditCommands, ColourAndFillOpensThePropertiesOnTheirFillPageOnce) {
  auto* popup = window->findChild<QMenu*>("WProjectPopup");
  ASSERT_NE(popup, nullptr);
  auto item = [&](const QString& caption) -> QAction* {
    Q_EMIT popup->aboutToShow();
    for (QAction* a : popup->actions())
      if (a->text() == caption) return a;
    return nullptr;
  };
  // Opens the dialog through Action, notes its page and what that page offers, and cancels it.
  auto openedPage = [&](QAction* Action, QString* PageTitle) {
    // -2 stays if the timer never ran; -1 marks a dialog without tabs.
    int shown = -2;
    // The zero-delay timer fires inside the modal loop that trigger starts, reads the current tab
    // and cancels.
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      auto* tabs = dialog->findChild<QTabWidget*>();
      shown = tabs ? tabs->currentIndex() : -1;
      if (tabs) *PageTitle = tabs->tabText(tabs->currentIndex());
      dialog->reject();
    });
    Action->trigger();
    return shown;
  };
  struct Row {
    const char* what;
    std::function<void()> make;
    QString fillPage;
  };
  const Row rows[] = {
      {"text",
       [&] {
         TGR32_HistoryChange change(&history());
         // The text is added inside a change scope, and the history is cleared after make.
         larime::panels::AddTextLayer(*page(), QStringLiteral("Подпись"));
       },
       QStringLiteral("Заливка")},
      {"shape", [&] { addShape({10, 10, 200, 120}); }, QStringLiteral("Заливка")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    row.make();
    history().Clear();
    // Refresh so the popup enables the colour item for the new active layer.
    window->DoRefresh();
    QAction* colour = item(QStringLiteral("Цвет и заливка"));
    ASSERT_NE(colour, nullptr);
    ASSERT_TRUE(colour->isEnabled());
    QString title;
    // Colour and fill opens on tab 2, and a plain properties opening right after starts on tab 0
    // again.
    EXPECT_EQ(openedPage(colour, &title), 2);
    EXPECT_EQ(title, row.fillPage);
    QAction* properties = window->findChild<QAction*>("WMenuObjectSetup");
    ASSERT_NE(properties, nullptr);
    EXPECT_EQ(openedPage(properties, &title), 0);
    EXPECT_EQ(history().NoteCount(), 0) << "Cancel leaves nothing to undo";
  }
}

TEST_F(EditCommands, UndoKeepsTheZoomUnlessThePageFormatChanged) {
  ZoomController& zoom = window->Zoom();
  // The index the fitted zoom chose; selecting entry 0 moves away from it.
  const int fitted = zoom.LastSacaleIdx();
  zoom.SelectEntry(0);
  ASSERT_NE(zoom.LastSacaleIdx(), fitted);

  addShape({0, 0, 10, 10});
  action("WMenuObjectRotateInc90")->trigger();
  window->DoUndo();
  EXPECT_EQ(zoom.LastSacaleIdx(), 0);  // a turn undone: the zoom stays

  {
    TGR32_HistoryChange change(&history());
    // Doubles the page width as one change, so its undo is a page format change.
    page()->PageFormat().SetWidth(page()->PageFormat().Width() * 2);
  }
  ASSERT_TRUE(history().UndoEnable());
  window->DoUndo();
  // Undoing a format change re-fits the zoom to the index it had at the start.
  EXPECT_EQ(zoom.LastSacaleIdx(), fitted);
}

TEST(LayerClipboardAlone, APasteFollowsThePageSizeTheLayersWereReformattedTo) {
  // The view's design size changes with the window; a copy taken before must land where the
  // original now is, plus the offset, not at its old pixel place.
  TGR32_CoreProject project;
  project.History()->SetEnable(true);
  TGR32_CorePage* page = project.Pages().CreatePage<TGR32_CorePage>();
  project.SetActivePage(page);
  TGR32_CoreLayer* original = page->Layers().Add<TGR32_ShapeLayer>();
  original->SetLocation({100, 50, 200, 150});
  page->SetActiveLayer(original);
  const int oldWidth = page->Width();
  LayerClipboard clipboard;
  ASSERT_TRUE(clipboard.Copy(project));

  // Switching design quality between 100 and 50 and then adjusting the page changes the page
  // width.
  project.SetDesignQuality(project.DesignQuality() == 100 ? 50 : 100);
  project.AdjustPageSize(-1);
  // If the width stayed the same, the paste could not show that it follows the reformat.
  ASSERT_NE(page->Width(), oldWidth);
  TGR32_CoreLayer* pasted = clipboard.Paste(project);
  ASSERT_NE(pasted, nullptr);
  const float dx = float(page->Width()) / 20, dy = float(page->Height()) / 20;
  const TFloatRect now = original->Location();
  // The expected place uses the original's location after the change and a twentieth of the new
  // page, not the values from the time of the copy.
  expectRect(pasted->Location(), {now.Left + dx, now.Top + dy, now.Right + dx, now.Bottom + dy});
}

}  // namespace

TEST_F(EditCommands, TheBackgroundSectionFollowsTheActivePageAndLetsAFreedPageGo) {
  // The view is found by type after the command has opened it.
  window->DoChangeBackground();
  auto* view = window->findChild<TWBackgroundView*>();
  ASSERT_NE(view, nullptr) << "\"Сменить фон\" opens the side gallery's background section";
  EXPECT_EQ(view->Page(), page());

  // Each action is one undo step on the active page.
  const int steps = history().NoteCount();
  // Each fill choice in the panel makes exactly one history note.
  view->SelectFill(pftGradient);
  EXPECT_EQ(page()->FillType(), pftGradient);
  EXPECT_EQ(history().NoteCount(), steps + 1);
  window->DoUndo();
  EXPECT_EQ(page()->FillType(), pftSolid);
  // After undo, the panel's fill kind group checks its first button again.
  EXPECT_TRUE(view->WFillKind->checkedButton() == view->WFillKind->buttons().first()) << "undo shows in the panel";

  // Another page becomes active: the panel moves with it.
  TGR32_CorePage* second = nullptr;
  {
    TGR32_HistorySuspend quiet(&history());
    // The second page is added without an undo step.
    second = project().Pages().CreatePage<TGR32_CorePage>();
  }
  project().SetActivePage(second);
  window->DoRefresh();
  EXPECT_EQ(view->Page(), second);

  // A change waits for its timer when the project is replaced: it is dropped with the page.
  view->SelectFill(pftPicture);
  // Two changes now wait on the panel's scheduler. Replacing the project drops them, and flushing
  // afterwards leaves the new page's solid fill alone.
  view->WLightnessEdit->setValue(40);
  ASSERT_TRUE(view->Scheduler().Pending());
  window->DoCreateProject(ptNormal);
  EXPECT_FALSE(view->Scheduler().Pending());
  // The panel has already moved to the new project's active page.
  EXPECT_EQ(view->Page(), page());
  view->FlushPending();
  EXPECT_EQ(page()->FillType(), pftSolid);
}
