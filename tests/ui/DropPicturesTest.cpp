// Files dropped on the main window, through synthesized drag and drop events: pictures become
// photos where they were dropped (or replace the photo they were dropped on) in one undo step,
// files that are not pictures are refused with a message.
#include <gtest/gtest.h>

#include <optional>

#include <QApplication>
#include <QDropEvent>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include "WindowTestSupport.h"
#include "engine/History.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/layers/PictureLayer.h"
#include "support/TestSupport.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/shell/Prompts.h"
#include "ui/view/TGR32_ZebProjectView.h"

using namespace larime;
using namespace larime::ui;
using namespace larime::test;

namespace {

class RecordingPrompts : public CancellingPrompts {
 public:
  explicit RecordingPrompts(QStringList* messages) : messages_(messages) {}
  QMessageBox::StandardButton Message(const QString& text, QMessageBox::StandardButtons, QMessageBox::Icon,
                                      QMessageBox::StandardButton) override {
    *messages_ << text;
    return QMessageBox::Ok;
  }

 private:
  QStringList* messages_;
};

class DropPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    folders.emplace();
    scratch = std::make_unique<QTemporaryDir>(sandboxDir() + "/drop-XXXXXX");
    dir = scratch->path() + "/";
    window = std::make_unique<TWLarimeMain>();
    window->SetPrompts(std::make_unique<RecordingPrompts>(&messages));
    window->show();
    window->DoCreateProject(ptNormal);
    QApplication::processEvents();
    project().Wait();
    for (const auto& [name, colour] : {std::pair{"red.png", qRgb(220, 20, 20)}, std::pair{"blue.png", qRgb(20, 20, 220)}}) {
      QImage photo(120, 80, QImage::Format_RGB32);
      photo.fill(colour);
      ASSERT_TRUE(photo.save(dir + name));
    }
    ASSERT_TRUE(writeFile(dir + "notes.txt", "not a picture"));
    ASSERT_TRUE(writeFile(dir + "fake.jpg", "a text under a picture's name"));
  }
  void TearDown() override {
    window.reset();
    folders.reset();
  }

  TGR32_CoreProject& project() { return window->Project(); }
  TGR32_CorePage& page() { return *project().ActivePage(); }
  TGR32_ZebProjectView* view() const { return window->findChild<TGR32_ZebProjectView*>("WProject"); }

  // The view pixel of a point of the page.
  QPointF viewPoint(TFloatPoint p) {
    const TFloatPoint scale = page().Layers().ViewportScale(), shift = page().Layers().ViewportShift();
    return {p.X * scale.X + shift.X, p.Y * scale.Y + shift.Y};
  }

  // As a real drag does: the window accepts the entering drag, then takes the drop; the drop's
  // work runs once the drag has ended.
  void drop(const QStringList& names, TFloatPoint at) {
    QMimeData data;
    QList<QUrl> urls;
    for (const QString& name : names) urls << QUrl::fromLocalFile(dir + name);
    data.setUrls(urls);
    const QPointF point = view()->mapTo(window.get(), viewPoint(at));
    QDragEnterEvent enter(point.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    enter.ignore();
    QApplication::sendEvent(window.get(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent event(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    event.ignore();
    QApplication::sendEvent(window.get(), &event);
    ASSERT_TRUE(event.isAccepted());
    QApplication::processEvents();
    project().Wait();
  }

  QList<TGR32_PictureLayer*> photos() {
    QList<TGR32_PictureLayer*> result;
    for (int i = 0; i < page().Layers().Count(); ++i)
      if (auto* photo = dynamic_cast<TGR32_PictureLayer*>(page().Layers().Item(i)); photo && !photo->Deleted())
        result << photo;
    return result;
  }

  std::optional<ShippedFoldersScope> folders;
  std::unique_ptr<QTemporaryDir> scratch;
  QString dir;
  std::unique_ptr<TWLarimeMain> window;
  QStringList messages;
};

}  // namespace

TEST_F(DropPictures, SeveralFilesOnEmptyPageAreaBecomePhotosAtTheDropPointInOneUndoStep) {
  const TFloatPoint at{float(page().Width()) * 0.3f, float(page().Height()) * 0.6f};
  drop({"red.png", "blue.png"}, at);
  const auto added = photos();
  ASSERT_EQ(added.size(), 2);
  EXPECT_TRUE(added[0]->Picture().Name().endsWith("red.png"));
  EXPECT_TRUE(added[1]->Picture().Name().endsWith("blue.png"));
  // The first is centred on the drop point; the next one steps off it so that both show.
  EXPECT_NEAR(added[0]->Location().center().X, at.X, 1);
  EXPECT_NEAR(added[0]->Location().center().Y, at.Y, 1);
  EXPECT_GT(added[1]->Location().center().X, at.X);
  EXPECT_EQ(page().ActiveLayer(), added[1]);
  EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

  project().History()->Undo();
  EXPECT_TRUE(photos().isEmpty()) << "one undo takes the whole drop back";
}

TEST_F(DropPictures, AFileDroppedOnAPhotoReplacesItsPictureAndTheRestAreAdded) {
  const TFloatPoint centre{float(page().Width()) / 2, float(page().Height()) / 2};
  drop({"red.png"}, centre);
  ASSERT_EQ(photos().size(), 1);
  TGR32_PictureLayer* photo = photos()[0];
  const TFloatRect where = photo->Location();
  window->repaint();  // the photo is painted, so the drop finds it under the point

  drop({"blue.png", "red.png"}, centre);
  ASSERT_EQ(photos().size(), 2);
  EXPECT_EQ(photos()[0], photo);
  EXPECT_TRUE(photo->Picture().Name().endsWith("blue.png"));
  EXPECT_EQ(photo->Location(), where);
  EXPECT_TRUE(photos()[1]->Picture().Name().endsWith("red.png"));

  project().History()->Undo();
  ASSERT_EQ(photos().size(), 1);
  EXPECT_TRUE(photo->Picture().Name().endsWith("red.png"));

  // A locked photo keeps its picture: the file lands beside it as a new photo.
  photo->SetLock(true);
  drop({"blue.png"}, centre);
  EXPECT_TRUE(photo->Picture().Name().endsWith("red.png"));
  EXPECT_EQ(photos().size(), 2);
}

TEST_F(DropPictures, FilesThatAreNotPicturesAreNamedAndTheOthersStillPlaced) {
  drop({"notes.txt", "red.png", "fake.jpg", "absent.png"}, {10, 10});
  ASSERT_EQ(photos().size(), 1);
  EXPECT_TRUE(photos()[0]->Picture().Name().endsWith("red.png"));
  ASSERT_EQ(messages.size(), 1);
  for (const char* name : {"notes.txt", "fake.jpg", "absent.png"})
    EXPECT_TRUE(messages[0].contains(name)) << name << ": " << messages[0].toStdString();
  EXPECT_FALSE(messages[0].contains("red.png"));
}
