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
    messages << text;
    return CancellingPrompts::Message(text, buttons, icon, def);
  }
  QString OpenImageFile(const QString&, const QString&) override { return files.isEmpty() ? QString() : files.takeFirst(); }
  QStringList messages;
  QStringList files;
};

class FrameMaskGallery : public ::testing::Test {
 protected:
  void SetUp() override {
    project.History()->SetEnable(true);
    page = project.Pages().CreatePage<TGR32_CorePage>();
    project.SetActivePage(page);
    photoFile = scene::elephantsPhoto();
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
    project.History()->Clear();
    DecorGalleryHost host;
    host.project = [this]() -> TGR32_CoreProject& { return project; };
    host.prompts = [this]() -> Prompts& { return prompts; };
    host.busy = [] { return false; };
    host.applied = [this] { ++applied; };
    gallery = std::make_unique<TWFrameMaskView>(host);
    gallery->ExecuteInit();
  }
  int steps() const { return project.History()->NoteCount(); }
  int layers() const {
    int n = 0;
    for (int i = 0; i < page->Layers().Count(); ++i) n += page->Layers().Item(i)->Deleted() ? 0 : 1;
    return n;
  }

  test::ShippedFoldersScope folders;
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
    project.History()->Clear();
    const int before = layers();
    gallery->ApplyItem(c.page, 0);
    EXPECT_EQ(steps(), c.steps);
    EXPECT_EQ(layers(), before + c.newLayers);
    if (c.steps == 0) continue;
    auto* target = dynamic_cast<TGR32_PictureLayer*>(page->ActiveLayer());
    ASSERT_NE(target, nullptr);
    if (c.active == PhotoActive) {
      EXPECT_EQ(target, photo);
    }
    if (c.newLayers) {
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

TEST_F(FrameMaskGallery, DeleteTakesOnlyTheUsersItemsWithEveryFileOfAFrame) {
  // A copy of a shipped frame in the user's folder: thumbnail, frame file and pieces.
  const DecorItem shipped = gallery->Items(TWFrameMaskView::kFrames).first();
  const QString userFolder = decorUserFolder(shipped.group);
  const DecorItem copy{shipped.picture, shipped.frameFile, true, shipped.group};
  QStringList copied;
  for (const QString& file : decorItemFiles(copy)) {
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
  gallery->ExecuteRefresh();
  const QList<DecorItem> items = gallery->Items(TWFrameMaskView::kFrames);
  int mine = -1, program = -1;
  for (int i = 0; i < items.size(); ++i) {
    if (items[i].user && QFileInfo(items[i].picture).fileName().startsWith("Mine")) mine = i;
    if (!items[i].user && program < 0) program = i;
  }
  ASSERT_GE(mine, 0);
  ASSERT_GE(program, 0);
  EXPECT_EQ(decorItemFiles(items[mine]).size(), copied.size());

  // A program frame is never deleted.
  gallery->Select(TWFrameMaskView::kFrames, program);
  gallery->DeleteSelected(TWFrameMaskView::kFrames);
  EXPECT_TRUE(QFileInfo::exists(items[program].frameFile));
  EXPECT_EQ(prompts.messages.size(), 1);

  // The user's frame while the project uses it: refused with the message, nothing deleted.
  page->SetActiveLayer(photo);
  gallery->ApplyItem(TWFrameMaskView::kFrames, mine);
  ASSERT_EQ(photo->Frame().Name(), items[mine].frameFile);
  gallery->Select(TWFrameMaskView::kFrames, mine);
  gallery->DeleteSelected(TWFrameMaskView::kFrames);
  EXPECT_EQ(prompts.messages.last(), "Невозможно удалить файлы, так как они используются в проекте");
  for (const QString& file : copied) EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();

  // Not used any more: asked, then every file goes.
  project.Undo();
  gallery->ExecuteRefresh();
  gallery->Select(TWFrameMaskView::kFrames, mine);
  gallery->DeleteSelected(TWFrameMaskView::kFrames);
  EXPECT_EQ(prompts.messages.last(), "Удалить файлы?");
  for (const QString& file : copied) EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
  EXPECT_TRUE(QFileInfo::exists(items[program].frameFile));
}

// A frame picture with a transparent window: it is also the inner mask, from its alpha.
QString windowedFramePicture(const QString& folder) {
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
    editor.SyncControls();
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(editor.Session().Frame().MaskA().ExtractAlphaChannel());

    // The photo area typed into the edits moves the rectangle; moving the rectangle sets the edits.
    auto* left = editor.findChild<QDoubleSpinBox*>("WAreaLeft");
    auto* bottom = editor.findChild<QDoubleSpinBox*>("WAreaBottom");
    left->setValue(0.15);
    EXPECT_FLOAT_EQ(editor.Session().Window().Left, 0.15f);
    const TFloatRect photo = editor.Session().Photo().Location();
    const float w = photo.Right - photo.Left, h = photo.Bottom - photo.Top;
    editor.Session().Area().SetLocation({photo.Left + 0.2f * w, photo.Top + 0.1f * h, photo.Left + 0.8f * w,
                                         photo.Top + 0.75f * h});
    EXPECT_TRUE(editor.Session().TakeWindowFromArea());
    editor.SyncControls();
    EXPECT_NEAR(left->value(), 0.2, 1e-4);
    EXPECT_NEAR(bottom->value(), 0.75, 1e-4);

    ASSERT_TRUE(editor.Apply(out));
    TGR32_FrameBitmap written;
    ASSERT_TRUE(written.LoadSon(editor.Written()));
    EXPECT_EQ(written.Types(), fbtFull);
    EXPECT_NEAR(written.Rect().Left, 0.2, 1e-4);
    EXPECT_NEAR(written.Rect().Bottom, 0.75, 1e-4);
    EXPECT_TRUE(QFileInfo(written.Frame().Name()).isFile());
    EXPECT_TRUE(QFileInfo(written.MaskA().Name()).isFile());
    const QString thumbnail = QFileInfo(editor.Written()).path() + '/' + QFileInfo(editor.Written()).completeBaseName() + ".jpg";
    EXPECT_FALSE(QImage(thumbnail).isNull());
  }
  const int made = QDir(out).entryList(QDir::Files).size();
  {
    TWEditorFrame editor(prompts, nullptr, nullptr);
    editor.Session().SetFramePicture(windowedFramePicture(dir.path()));
    QTimer::singleShot(0, &editor, [&] { editor.reject(); });
    EXPECT_FALSE(editor.ExecuteShow(out));
  }
  EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), made);
}

}  // namespace
