// The "Эффекты и рамки" galleries on a real project (offscreen): applying a frame or a mask is one
// undo step on the right layer and nothing on the wrong one; deleting takes only the user's own
// items, with every file of a frame; the frame editor writes a loadable frame on OK and nothing on
// Cancel.
#include "WindowTestSupport.h"

#include "base/FileOps.h"
#include "engine/FrameBitmap.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/layers/CropLayer.h"
#include "engine/layers/PictureLayer.h"
#include "engine/layers/TextLayer.h"
#include "engine/scene/SceneBuilder.h"
#include "support/TestSupport.h"
#include "ui/decor/FrameEditorSession.h"
#include "ui/decor/TWEditorFrame.h"
#include "ui/decor/TWFrameMaskView.h"
#include "ui/filters/PhotoFilterCommand.h"
#include "engine/FilterCollection.h"

#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QSlider>
#include "base/WindowTexts.h"
#include "ui/filters/TWFilterProperty.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

using namespace larime;
using namespace larime::ui;

namespace {

// Answers questions with Yes, hands out the queued files for open dialogs, records the messages.
class RecordingPrompts : public test::CancellingPrompts {
 public:
  RecordingPrompts() : CancellingPrompts(QMessageBox::Yes) {}
  QMessageBox::StandardButton Message(const QString& text, QMessageBox::StandardButtons buttons,
                                      QMessageBox::Icon icon, QMessageBox::StandardButton def) override {
    // The text is recorded before delegating, so a test can check the last message shown even when
    // it is only a notice.
    messages << text;
    return CancellingPrompts::Message(text, buttons, icon, def);
  }
  // Each call takes the oldest queued file, and an empty queue answers with an empty name.
  QString OpenImageFile(const QString&, const QString&) override { return files.isEmpty() ? QString() : files.takeFirst(); }
  QStringList messages;
  QStringList files;
};

class FrameMaskGallery : public ::testing::Test {
 protected:
  void SetUp() override {
    // History is on so that applying, editing and deleting record undo steps that steps() can
    // count.
    project.History()->SetEnable(true);
    page = project.Pages().CreatePage<TGR32_CorePage>();
    project.SetActivePage(page);
    photoFile = scene::elephantsPhoto();
    // When scene::elephantsPhoto gives no file, a 1200×800 dark-green JPEG is written into the
    // temporary folder and used instead.
    if (photoFile.isEmpty()) {
      photoFile = dir.path() + "/photo.jpg";
      QImage image(1200, 800, QImage::Format_RGB32);
      image.fill(Qt::darkGreen);
      ASSERT_TRUE(image.save(photoFile));
    }
    photo = page->Layers().Add<TGR32_PictureLayer>();
    photo->Picture().SetName(photoFile);
    photo->SetLocation({20, 20, 320, 220});
    text = page->Layers().Add<TGR32_TextLayer>();
    // Cleared after the photo and text layers are added, so each test starts with zero undo steps.
    project.History()->Clear();
    DecorGalleryHost host;
    // Each host callback reaches this fixture's members through this, so the gallery must not
    // outlive the fixture.
    host.project = [this]() -> TGR32_CoreProject& { return project; };
    host.prompts = [this]() -> Prompts& { return prompts; };
    host.busy = [] { return false; };
    host.applied = [this] { ++applied; };
    // Opens the filter editor with no parent widget; answerNextDialog is what closes it in these
    // tests.
    host.editFilter = [](TGR32_PictureLayer& target, const QString& className) { RunPhotoFilter(nullptr, target, className); };
    gallery = std::make_unique<TWFrameMaskView>(host);
    gallery->ExecuteInit();
  }
  int steps() const { return project.History()->NoteCount(); }
  int layers() const {
    int n = 0;
    // Deleted layers stay in the list with a flag, so only the unflagged ones are counted.
    for (int i = 0; i < page->Layers().Count(); ++i) n += page->Layers().Item(i)->Deleted() ? 0 : 1;
    return n;
  }

  // Members are built in this order and destroyed in reverse, so gallery is destroyed first,
  // before the project and prompts its host lambdas refer to.
  test::ShippedFoldersScope folders;
  // The folder is removed with its contents when the fixture ends, including the fallback photo
  // written into it.
  QTemporaryDir dir{test::sandboxDir() + "/decor-XXXXXX"};
  RecordingPrompts prompts;
  TGR32_CoreProject project;
  TGR32_CorePage* page = nullptr;
  TGR32_PictureLayer* photo = nullptr;
  TGR32_TextLayer* text = nullptr;
  QString photoFile;
  std::unique_ptr<TWFrameMaskView> gallery;
  int applied = 0;
};

TEST_F(FrameMaskGallery, ApplyingGoesToTheActivePhotoOrANewPlaceholderAsOneUndoStep) {
  ASSERT_FALSE(gallery->Items(TWFrameMaskView::kFrames).isEmpty());
  ASSERT_FALSE(gallery->Items(TWFrameMaskView::kMasks).isEmpty());
  const DecorItem frame = gallery->Items(TWFrameMaskView::kFrames).first();
  const DecorItem mask = gallery->Items(TWFrameMaskView::kMasks).first();
  enum Active { PhotoActive, TextActive, NoneActive };
  // steps is how many undo steps ApplyItem should leave, and newLayers is how many layers it adds.
  // A text layer takes neither, while with no active layer a new picture layer is made.
  const struct {
    const char* what;
    TWFrameMaskView::Page page;
    Active active;
    int steps, newLayers;
  } cases[] = {
      {"a frame on the active photo", TWFrameMaskView::kFrames, PhotoActive, 1, 0},
      {"a mask on the active photo", TWFrameMaskView::kMasks, PhotoActive, 1, 0},
      {"a frame with a text layer active does nothing", TWFrameMaskView::kFrames, TextActive, 0, 0},
      {"a mask with a text layer active does nothing", TWFrameMaskView::kMasks, TextActive, 0, 0},
      {"a frame without an active layer makes a placeholder photo", TWFrameMaskView::kFrames, NoneActive, 1, 1},
      {"a mask without an active layer makes a placeholder photo", TWFrameMaskView::kMasks, NoneActive, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    project.History()->Clear();
    page->SetActiveLayer(c.active == PhotoActive ? static_cast<TGR32_CoreLayer*>(photo)
                         : c.active == TextActive ? static_cast<TGR32_CoreLayer*>(text)
                                                  : nullptr);
    // Cleared again after the active layer is chosen, so only what ApplyItem records is counted.
    project.History()->Clear();
    const int before = layers();
    gallery->ApplyItem(c.page, 0);
    EXPECT_EQ(steps(), c.steps);
    EXPECT_EQ(layers(), before + c.newLayers);
    if (c.steps == 0) continue;
    // After an apply, the active layer is the picture that received it: either the existing photo
    // or the newly made layer.
    auto* target = dynamic_cast<TGR32_PictureLayer*>(page->ActiveLayer());
    ASSERT_NE(target, nullptr);
    if (c.active == PhotoActive) {
      EXPECT_EQ(target, photo);
    }
    if (c.newLayers) {
      // A layer made because nothing was active shows Blank.png.
      EXPECT_TRUE(QFileInfo(target->Picture().Name()).fileName() == "Blank.png");
    }
    if (c.page == TWFrameMaskView::kFrames) {
      EXPECT_TRUE(target->Frame().Enable());
      EXPECT_EQ(target->Frame().Name(), frame.frameFile);
      EXPECT_FALSE(target->Frame().Frame().Name().isEmpty());
    } else {
      EXPECT_TRUE(target->MaskEnable());
      EXPECT_EQ(target->Mask().Name(), mask.picture);
    }
    // One undo takes back the whole apply, the new layer included, which is what shows it was a
    // single step.
    project.Undo();
    EXPECT_EQ(layers(), before);
    if (c.active == PhotoActive && c.page == TWFrameMaskView::kFrames) {
      EXPECT_FALSE(photo->Frame().Enable());
    }
    if (c.active == PhotoActive && c.page == TWFrameMaskView::kMasks) {
      EXPECT_FALSE(photo->MaskEnable());
    }
  }
}

// Answers the next modal dialog (the filter editor) with OK or Cancel once it shows, after Work
// has looked at it.
void answerNextDialog(bool Ok, std::function<void(QDialog&)> Work = {}) {
  // Polls every 10 ms until a modal QDialog is up, re-arming itself through the recursive call.
  // The timer has no context object, so it fires whatever else has gone away.
  QTimer::singleShot(10, [Ok, Work] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!dialog) return answerNextDialog(Ok, Work);
    // Work runs before the answer, so it can read and change the controls that the dialog acts on
    // when it closes.
    if (Work) Work(*dialog);
    Ok ? dialog->accept() : dialog->reject();
  });
}

// The action of the photo's own filter at Index (in the "Фильтры" menu) whose text is Text.
QAction* ownFilterAction(QMenu& Filters, int Index, const QString& Text) {
  // Each of the photo's own filters has a submenu named after its index in the chain. A missing
  // submenu or a missing text gives null.
  auto* own = Filters.findChild<QMenu*>(QStringLiteral("WPopupPhotoFilter%1").arg(Index));
  if (!own) return nullptr;
  for (QAction* action : own->actions())
    if (action->text() == Text) return action;
  return nullptr;
}

// Returns the class names of the photo's filters that are not flagged deleted, in chain order, so
// removed filters kept for undo do not count.
QStringList liveFilters(TGR32_PictureLayer& Photo) {
  QStringList names;
  for (int i = 0; i < Photo.Filters().Count(); ++i)
    if (!Photo.Filters().Item(i)->Deleted()) names << Photo.Filters().Item(i)->ClassName();
  return names;
}

TEST_F(FrameMaskGallery, TheFilterGalleryOpensTheEditorOnTheActivePhotoKeepingOnOkOnly) {
  const QList<FilterItem> items = gallery->Filters();
  // The gallery lists exactly one item per registered filter class, in the same order as the class
  // names.
  ASSERT_EQ(items.size(), FilterClasses().ClassNames().size()) << "one shipped thumbnail per filter class";
  for (int i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].className, FilterClasses().ClassNames()[i]);
    EXPECT_FALSE(items[i].caption.isEmpty());
  }
  const auto indexOf = [&](const QString& className) {
    for (int i = 0; i < items.size(); ++i)
      if (items[i].className == className) return i;
    return -1;
  };
  // Found by class name rather than by position, so the cases do not depend on the order of the
  // list.
  const int gamma = indexOf("TGR32_GammaFilter"), contrast = indexOf("TGR32_ContrastFilter");
  ASSERT_GE(gamma, 0);
  ASSERT_GE(contrast, 0);
  page->SetActiveLayer(photo);
  const QStringList start = liveFilters(*photo);
  // steps and added are running totals over the cases, because the history is not cleared between
  // them.
  const struct {
    const char* what;
    int item;
    bool ok;
    int steps;   // undo steps after this one
    int added;   // filters on the photo after it, beyond the start
  } cases[] = {
      {"cancelling a new gamma filter leaves the chain as it was", gamma, false, 0, 0},
      {"a gamma filter kept on OK", gamma, true, 1, 1},
      {"a second gamma filter is another one", gamma, true, 2, 2},
      {"the contrast filter is added once", contrast, true, 3, 3},
      {"and reused the second time (unchanged: no step)", contrast, true, 3, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Armed before ApplyFilter, because the editor it opens is modal and would otherwise block the
    // test.
    answerNextDialog(c.ok);
    gallery->ApplyFilter(c.item);
    EXPECT_EQ(steps(), c.steps);
    EXPECT_EQ(liveFilters(*photo).size(), start.size() + c.added);
  }
  EXPECT_EQ(liveFilters(*photo).count("TGR32_GammaFilter"), 2);
  // Three undo steps were recorded in all, so three undos return the chain to where it started.
  for (int i = 0; i < 3; ++i) project.Undo();
  EXPECT_EQ(liveFilters(*photo), start);

  // Only a photo takes a filter: with a text layer or nothing active the gallery does nothing.
  for (TGR32_CoreLayer* active : {static_cast<TGR32_CoreLayer*>(text), static_cast<TGR32_CoreLayer*>(nullptr)}) {
    page->SetActiveLayer(active);
    project.History()->Clear();
    gallery->ApplyFilter(gamma);
    EXPECT_EQ(steps(), 0);
    // Still only the photo and the text layer: unlike a frame or a mask, a filter with nothing
    // active makes no new picture layer.
    EXPECT_EQ(layers(), 2);
  }
}

TEST_F(FrameMaskGallery, APhotosFilterIsReopenedWithItsValuesOrRemovedFromItsMenuOneStepEach) {
  // Added straight to the chain before the history is cleared, so creating the filter is not
  // itself an undo step.
  auto* gamma = photo->Filters().Create<TGR32_GammaFilter>();
  gamma->SetGamma(2.5f);
  const int index = photo->Filters().IndexOf(gamma);
  project.History()->Clear();
  PhotoFilterChoice choice;
  // Adding is not exercised here; only edit and remove are wired to the real actions.
  choice.add = [](const QString&) {};
  choice.edit = [this](TGR32_CoreFilter& filter) { EditPhotoFilter(nullptr, *photo, filter); };
  choice.remove = [this](TGR32_CoreFilter& filter) { RemovePhotoFilter(*photo, filter); };
  QMenu menu;
  QMenu* filters = addPhotoFilterMenu(menu, true, photo, choice);
  QAction* edit = ownFilterAction(*filters, index, windowText(UiText::FilterMenuEdit));
  QAction* remove = ownFilterAction(*filters, index, windowText(UiText::FilterMenuRemove));
  ASSERT_TRUE(edit && remove);

  // Reopened: the editor shows the filter's own value; a change kept on OK is one undo step, one
  // dropped on Cancel is none.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    int shown = -1;
    answerNextDialog(ok, [&](QDialog& dialog) {
      // ControlWidget(0) is taken as the gamma slider; if it is not a slider, shown stays -1 and
      // the check below fails.
      auto* slider = qobject_cast<QSlider*>(static_cast<TWFilterProperty&>(dialog).ControlWidget(0));
      if (!slider) return;
      shown = slider->value();
      slider->setValue(120);
      // Called after the slider change so the new value is in the filter before the dialog is
      // answered.
      static_cast<TWFilterProperty&>(dialog).FlushPending();
    });
    edit->trigger();
    // The slider shows gamma times 100: 2.5 appears as 250, and 120 set on it gives 1.2.
    EXPECT_EQ(shown, 250);
    EXPECT_FLOAT_EQ(gamma->Gamma(), ok ? 1.2f : 2.5f);
    EXPECT_EQ(steps(), ok ? 1 : 0);
    if (ok) project.Undo();
    EXPECT_FLOAT_EQ(gamma->Gamma(), 2.5f);
    // Cleared so that the OK round also starts from zero steps.
    project.History()->Clear();
  }

  remove->trigger();
  // Removal flags the filter as deleted instead of dropping it, which is how undo brings it back
  // with its value.
  EXPECT_TRUE(gamma->Deleted());
  EXPECT_EQ(steps(), 1);
  EXPECT_FALSE(RemovePhotoFilter(*photo, *gamma)) << "a removed filter is not removed twice";
  project.Undo();
  EXPECT_FALSE(gamma->Deleted());
  EXPECT_TRUE(gamma->Enable());
  EXPECT_FLOAT_EQ(gamma->Gamma(), 2.5f);
}

TEST_F(FrameMaskGallery, DeleteTakesOnlyTheUsersItemsWithEveryFileOfAFrame) {
  // A copy of a shipped frame in the user's folder: thumbnail, frame file and pieces.
  const DecorItem shipped = gallery->Items(TWFrameMaskView::kFrames).first();
  const QString userFolder = decorUserFolder(shipped.group);
  // Same files as the shipped frame but marked as the user's, so decorItemFiles lists every file
  // that has to be copied.
  const DecorItem copy{shipped.picture, shipped.frameFile, true, shipped.group};
  QStringList copied;
  for (const QString& file : decorItemFiles(copy)) {
    // The "Mine" prefix keeps the copies apart from the shipped names and lets the refreshed list
    // pick them out.
    const QString target = userFolder + "Mine" + QFileInfo(file).fileName();
    ASSERT_TRUE(copyFile(target, file));
    copied << target;
  }
  // The frame file names its pieces by name: point it at the renamed copies.
  QString son = QString::fromUtf8(test::readFile(userFolder + "Mine" + QFileInfo(shipped.frameFile).fileName()));
  for (const QString& file : decorItemFiles(copy))
    if (!file.endsWith(".son") && !file.endsWith(".jpg"))
      son.replace(QFileInfo(file).fileName(), "Mine" + QFileInfo(file).fileName());
  ASSERT_TRUE(test::writeFile(userFolder + "Mine" + QFileInfo(shipped.frameFile).fileName(), son.toUtf8()));
  // Rescans the folders so that the copied frame appears in the list.
  gallery->ExecuteRefresh();
  const QList<DecorItem> items = gallery->Items(TWFrameMaskView::kFrames);
  int mine = -1, program = -1;
  for (int i = 0; i < items.size(); ++i) {
    if (items[i].user && QFileInfo(items[i].picture).fileName().startsWith("Mine")) mine = i;
    if (!items[i].user && program < 0) program = i;
  }
  ASSERT_GE(mine, 0);
  ASSERT_GE(program, 0);
  // The user's frame lists as many files as were copied, so deleting it can reach every one of
  // them.
  EXPECT_EQ(decorItemFiles(items[mine]).size(), copied.size());

  // A program frame is never deleted.
  gallery->Select(TWFrameMaskView::kFrames, program);
  gallery->DeleteSelected(TWFrameMaskView::kFrames);
  EXPECT_TRUE(QFileInfo::exists(items[program].frameFile));
  // The delete is refused with a single message and no question, and the frame file stays.
  EXPECT_EQ(prompts.messages.size(), 1);

  // The user's frame while the project uses it: refused with the message, nothing deleted.
  page->SetActiveLayer(photo);
  // Applying the user's frame makes the project use it, which is what blocks the delete below.
  gallery->ApplyItem(TWFrameMaskView::kFrames, mine);
  ASSERT_EQ(photo->Frame().Name(), items[mine].frameFile);
  gallery->Select(TWFrameMaskView::kFrames, mine);
  gallery->DeleteSelected(TWFrameMaskView::kFrames);
  // The refusal says the files cannot be deleted because they are used in the project.
  EXPECT_EQ(prompts.messages.last(), "Невозможно удалить файлы, так как они используются в проекте");
  for (const QString& file : copied) EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();

  // Not used any more: asked, then every file goes.
  project.Undo();
  gallery->ExecuteRefresh();
  gallery->Select(TWFrameMaskView::kFrames, mine);
  gallery->DeleteSelected(TWFrameMaskView::kFrames);
  // RecordingPrompts answers this question, which asks whether to delete the files, with Yes.
  EXPECT_EQ(prompts.messages.last(), "Удалить файлы?");
  for (const QString& file : copied) EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
  EXPECT_TRUE(QFileInfo::exists(items[program].frameFile));
}

// A frame picture with a transparent window: it is also the inner mask, from its alpha.
QString windowedFramePicture(const QString& folder) {
  // A brown 400×300 picture with a 280×200 window at (60,50). CompositionMode_Clear makes those
  // pixels fully transparent, so the alpha channel outlines the window.
  QImage image(400, 300, QImage::Format_ARGB32);
  image.fill(QColor(120, 80, 40));
  QPainter p(&image);
  p.setCompositionMode(QPainter::CompositionMode_Clear);
  p.fillRect(QRect(60, 50, 280, 200), Qt::transparent);
  p.end();
  const QString file = folder + "/windowed.png";
  EXPECT_TRUE(image.save(file));
  return file;
}

TEST_F(FrameMaskGallery, TheFrameEditorWritesALoadableFrameOnOkAndNothingOnCancel) {
  const QString out = dir.path() + "/made/";
  ASSERT_TRUE(QDir().mkpath(out));
  {
    TWEditorFrame editor(prompts, nullptr, nullptr);
    auto* ok = editor.findChild<QPushButton*>("WOk");
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(ok->isEnabled());  // no frame picture yet
    EXPECT_FALSE(editor.Apply(out));  // counts as cancelled
    ASSERT_TRUE(editor.Session().SetFramePicture(windowedFramePicture(dir.path())));
    // SyncControls is what updates the OK button from the session, so it must follow
    // SetFramePicture.
    editor.SyncControls();
    EXPECT_TRUE(ok->isEnabled());
    // The windowed picture's alpha channel gives the inner mask.
    EXPECT_TRUE(editor.Session().Frame().MaskA().ExtractAlphaChannel());

    // The photo area typed into the edits moves the rectangle; moving the rectangle sets the edits.
    auto* left = editor.findChild<QDoubleSpinBox*>("WAreaLeft");
    auto* bottom = editor.findChild<QDoubleSpinBox*>("WAreaBottom");
    left->setValue(0.15);
    // The edit writes straight through to the session's window, as a fraction of the photo.
    EXPECT_FLOAT_EQ(editor.Session().Window().Left, 0.15f);
    const TFloatRect photo = editor.Session().Photo().Location();
    const float w = photo.Right - photo.Left, h = photo.Bottom - photo.Top;
    // The area is set to 20%–80% across and 10%–75% down the photo's rectangle. TakeWindowFromArea
    // turns it into fractions, so Left becomes 0.2 and Bottom becomes 0.75.
    editor.Session().Area().SetLocation({photo.Left + 0.2f * w, photo.Top + 0.1f * h, photo.Left + 0.8f * w,
                                         photo.Top + 0.75f * h});
    EXPECT_TRUE(editor.Session().TakeWindowFromArea());
    editor.SyncControls();
    EXPECT_NEAR(left->value(), 0.2, 1e-4);
    EXPECT_NEAR(bottom->value(), 0.75, 1e-4);

    ASSERT_TRUE(editor.Apply(out));
    TGR32_FrameBitmap written;
    // The written frame file is read back with the loader, so the checks cover what loads and not
    // just what was written.
    ASSERT_TRUE(written.LoadSon(editor.Written()));
    EXPECT_EQ(written.Types(), fbtFull);
    EXPECT_NEAR(written.Rect().Left, 0.2, 1e-4);
    EXPECT_NEAR(written.Rect().Bottom, 0.75, 1e-4);
    EXPECT_TRUE(QFileInfo(written.Frame().Name()).isFile());
    EXPECT_TRUE(QFileInfo(written.MaskA().Name()).isFile());
    // The thumbnail sits next to the written frame file, with the same base name and a .jpg
    // suffix.
    const QString thumbnail = QFileInfo(editor.Written()).path() + '/' + QFileInfo(editor.Written()).completeBaseName() + ".jpg";
    EXPECT_FALSE(QImage(thumbnail).isNull());
  }
  // Counts the files the first editor wrote. The second editor's picture goes into dir.path() and
  // not into out, so after a cancel the count must be unchanged.
  const int made = QDir(out).entryList(QDir::Files).size();
  {
    TWEditorFrame editor(prompts, nullptr, nullptr);
    editor.Session().SetFramePicture(windowedFramePicture(dir.path()));
    // Rejected once the modal loop runs, after a frame picture has been set.
    QTimer::singleShot(0, &editor, [&] { editor.reject(); });
    EXPECT_FALSE(editor.ExecuteShow(out));
  }
  EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), made);
}

}  // namespace
