// Sliding a cropped photo inside its frame with the single-layer manipulator's hand handle, on a
// real photo layer rendered into the view's buffer.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "ManipFixture.h"
#include "ManipTestUtil.h"
#include "PictureFixtures.h"
#include "engine/layers/PictureLayer.h"

using namespace larime;
using larime::test::expectRectNear;
using larime::test::ManipTest;

namespace {

class PhotoSubMove : public ManipTest {
 protected:
  // A photo red on its left half and blue on its right half, showing its middle half (x 0.25 to
  // 0.75) in a square frame, so the colour edge runs down the frame's middle.
  TGR32_PictureLayer* addCroppedPhoto() {
    const QString file = QDir(dir.path()).filePath(QStringLiteral("halves.jpg"));
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(test::encode(test::halves(400, 200), "jpeg"));
    out.close();
    TGR32_PictureLayer* photo = nullptr;
    {
      TGR32_HistoryChange change(&history());
      photo = page->Layers().Add<TGR32_PictureLayer>();
      photo->Picture().SetName(file);
      photo->SetAutoCrop(false);
      photo->SetCropRect({0.25f, 0, 0.75f, 1});
      photo->SetLocation({100, 60, 300, 260});
    }
    history().Clear();
    return photo;
  }
  // Where red turns blue along the frame's middle row, in control pixels (-1: no edge).
  int colourEdge(const TGR32_PictureLayer& photo) {
    project->PaintBuffer();
    const QImage& buffer = project->Buffer();
    const TFloatRect r = photo.Location();
    const QPoint left = at({r.Left + 2, (r.Top + r.Bottom) / 2}), right = at({r.Right - 2, (r.Top + r.Bottom) / 2});
    for (int x = left.x(); x < right.x(); ++x) {
      const QColor c = buffer.pixelColor(x, left.y());
      if (c.blue() > 128 && c.red() < 128) return x;
    }
    return -1;
  }

  QTemporaryDir dir;
};

}  // namespace

TEST_F(PhotoSubMove, TheHandHandleSlidesThePictureKeepsCropAndFrameAndIsOneUndoStep) {
  TGR32_PictureLayer* photo = addCroppedPhoto();
  click(at({150, 100}));
  ASSERT_EQ(frame().Layer(), photo);
  ASSERT_TRUE(frame().SubMoveAvailable());
  const QPoint centre = handle(TFrameHandle::Center);
  EXPECT_EQ(frame().GetDragState(centre.x(), centre.y()).State, tldsSubMove);
  EXPECT_EQ(frame().GetDragState(centre.x(), centre.y()).Cursor, TManipCursor::HandPoint);

  const int edgeBefore = colourEdge(*photo);
  ASSERT_NEAR(edgeBefore, at({200, 0}).x(), 3) << "the edge starts in the frame's middle";

  // 40 units right: the picture follows the pointer by 40 units; the shown part of the photo
  // moves by 10 % of the photo (40 of the 200 units that show its half).
  press(centre);
  move(centre + QPoint(20, 0));
  EXPECT_NEAR(colourEdge(*photo) - edgeBefore, 20, 3) << "the picture follows the first step";
  for (int i = 2; i <= 4; ++i) move(centre + QPoint(20 * i, 0));
  EXPECT_NEAR(colourEdge(*photo) - edgeBefore, 80, 3) << "and every step after it, before the release";
  release(centre + QPoint(80, 0));

  EXPECT_NEAR(photo->SubMoveOffset().X, 10, 1e-3);
  EXPECT_NEAR(photo->SubMoveOffset().Y, 0, 1e-3);
  EXPECT_EQ(photo->CropRect(), (TFloatRect{0.25f, 0, 0.75f, 1})) << "the crop is kept";
  expectRectNear(photo->Location(), {100, 60, 300, 260}, "the frame stays");
  EXPECT_FALSE(photo->SubMoveMode());
  EXPECT_EQ(history().NoteCount(), 1) << "one undo step for the whole slide";
  EXPECT_NEAR(colourEdge(*photo) - edgeBefore, 80, 3);

  // Beyond the photo's edge: the picture still covers the frame (offset limited to 25 %).
  drag(centre, centre + QPoint(400, 0));
  EXPECT_NEAR(photo->SubMoveOffset().X, 25, 1e-3);

  project->Undo();
  EXPECT_NEAR(photo->SubMoveOffset().X, 10, 1e-3);
  project->Undo();
  EXPECT_NEAR(photo->SubMoveOffset().X, 0, 1e-3);
  EXPECT_NEAR(colourEdge(*photo), edgeBefore, 3) << "undo puts the picture back";

  // An uncropped photo has no hand handle: a press there moves the frame.
  {
    TGR32_HistorySuspend quiet(&history());
    photo->SetCropRect({0, 0, 1, 1});
  }
  EXPECT_FALSE(frame().SubMoveAvailable());
  EXPECT_EQ(frame().GetDragState(centre.x(), centre.y()).State, tldsMove);
}

// The offset the crop dialog resets while the photo is selected is an undo step like any other:
// holding the layer in the manipulator does not make its setter unrecorded.
TEST_F(PhotoSubMove, ASelectedPhotosOffsetSetOutsideADragIsRecorded) {
  TGR32_PictureLayer* photo = addCroppedPhoto();
  click(at({150, 100}));
  ASSERT_EQ(frame().Layer(), photo);
  photo->SetSubMoveOffset({5, 0});
  EXPECT_EQ(history().NoteCount(), 1);
  project->Undo();
  EXPECT_NEAR(photo->SubMoveOffset().X, 0, 1e-3);
}
