// The project view widget, offscreen, driven with QTest mouse and key events: selection by click,
// Shift-click and rubber band, drags as single undo steps, the lock hint, the rotate handle, the
// cursors, the wheel and the context menu choice. The view sits in a scroll box, as in the main
// window; its page is rendered, so layers are hit by their pixels.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <cmath>

#include "base/AppPaths.h"
#include "base/ManagerFolder.h"
#include "base/Settings.h"
#include "engine/ClassNames.h"
#include "engine/EngineTexts.h"
#include "engine/Geometry.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/manip/FrameHitTest.h"
#include "engine/manip/ManipulatorLook.h"
#include "engine/manip/TransformLayer.h"
#include "engine/manip/TransformSelect.h"
#include "engine/scene/SceneBuilder.h"
#include "support/TestSupport.h"
#include "ui/shell/MarkerSet.h"
#include "ui/view/TGR32_ZebProjectView.h"

using namespace larime;
using namespace larime::ui;
using namespace larime::test;

namespace {

class ProjectView : public ::testing::Test {
 protected:
  void SetUp() override {
    savedFolders = managerFolder();
    managerFolder().clearRoots();
    managerFolder().addBase(dataFolder());
    SetDesignScreenSize({1000, 800});
    project = std::make_unique<TGR32_CoreProject>();
    project->SetDocumentClassName(classname::ZebProjectView);
    project->History()->SetEnable(true);
    scrollBox = std::make_unique<QScrollArea>();
    scrollBox->resize(820, 620);
    view = new TGR32_ZebProjectView(*project);
    view->resize(800, 600);
    scrollBox->setWidget(view);
    // The shipped environment, read through the groups the view registered: the rubber band is on.
    ASSERT_TRUE(project->LoadEnvSon(dataFolder() + "Config/Env.son"));
    ASSERT_TRUE(view->ProjectManipulators().Select().Settings().Enable);
    builder = std::make_unique<scene::TSceneBuilder>(*project);
    page = builder->AddPage(600, 400, pfuPx, 96);
    builder->SolidBackground(0xFFFFFFFFu);
    scrollBox->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(scrollBox.get()));
  }
  void TearDown() override {
    scrollBox.reset();  // the view goes before the project it shows
    builder.reset();
    project.reset();
    managerFolder() = savedFolders;
  }

  // A filled rectangle, in fractions of the page.
  TGR32_CoreLayer* rectangle(TFloatRect where, float angle = 0) {
    return builder->Rectangle(where, 0xFF3060C0u, false, angle);
  }
  // Renders the page so every layer has its picture, and starts the history afresh.
  void settle() {
    project->Wait();
    view->repaint();
    QApplication::processEvents();
    project->History()->Clear();
  }

  TViewMapping mapping() const { return view->ProjectManipulators().View(); }
  QPoint at(TFloatPoint pagePoint) const {
    const TFloatPoint c = mapping().ToControl(pagePoint);
    return {int(std::lround(c.X)), int(std::lround(c.Y))};
  }
  QPoint centreOf(const TGR32_CoreLayer* layer) const { return at(layer->Location().center()); }
  QPoint handle(TFrameHandle h) const {
    const TFloatPoint c = view->ProjectManipulators().Layer().Build()[h];
    return {int(std::lround(c.X)), int(std::lround(c.Y))};
  }

  // Mouse input goes through the window, as the window system delivers it: the press grabs the
  // mouse for the view and moves reach it wherever they are. (QTest's widget overloads send
  // presses straight to the widget and move the system cursor for moves.)
  QWindow* window() const { return view->window()->windowHandle(); }
  QPoint inWindow(QPoint p) const { return view->mapTo(view->window(), p); }
  void press(QPoint p, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(window(), button, mods, inWindow(p));
  }
  void release(QPoint p, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseRelease(window(), button, mods, inWindow(p));
  }
  void hover(QPoint p) { QTest::mouseMove(window(), inWindow(p)); }
  void click(QPoint p, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton) {
    press(p, mods, button);
    release(p, mods, button);
  }
  // A drag in several steps, as a hand makes it.
  void drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {}, int steps = 5) {
    press(from, mods);
    for (int i = 1; i <= steps; ++i) hover(from + (to - from) * i / steps);
    release(to, mods);
  }

  float pageWidth() const { return float(page->Width()); }
  float pageHeight() const { return float(page->Height()); }
  TGR32_CoreLayer* selected() const { return page->ActiveLayer(); }
  const QList<TGR32_CoreLayer*>& group() const { return project->GroupLayers(); }
  int undoSteps() const { return project->History()->Index(); }

  TManagerFolder savedFolders;
  std::unique_ptr<TGR32_CoreProject> project;
  std::unique_ptr<QScrollArea> scrollBox;
  TGR32_ZebProjectView* view = nullptr;
  std::unique_ptr<scene::TSceneBuilder> builder;
  TGR32_CorePage* page = nullptr;
};

}  // namespace

TEST_F(ProjectView, ClickSelectsShiftClickAddsAndEmptyAreaClears) {
  TGR32_CoreLayer* a = rectangle({0.05f, 0.1f, 0.3f, 0.4f});
  TGR32_CoreLayer* b = rectangle({0.5f, 0.1f, 0.75f, 0.4f});
  TGR32_CoreLayer* c = rectangle({0.5f, 0.6f, 0.75f, 0.9f});
  settle();

  click(centreOf(a));
  EXPECT_EQ(selected(), a);
  EXPECT_TRUE(group().isEmpty());
  EXPECT_TRUE(view->ProjectManipulators().Layer().Visible()) << "the frame shows on the selected layer";

  click(centreOf(b), Qt::ShiftModifier);
  click(centreOf(c), Qt::ShiftModifier);
  EXPECT_EQ(group(), (QList<TGR32_CoreLayer*>{a, b, c}));
  // Shift-click toggles: b leaves the group.
  click(centreOf(b), Qt::ShiftModifier);
  EXPECT_EQ(group(), (QList<TGR32_CoreLayer*>{a, c}));

  // Shift on empty area keeps the selection; without Shift it clears it.
  const QPoint empty = at({pageWidth() * 0.4f, pageHeight() * 0.95f});
  click(empty, Qt::ShiftModifier);
  EXPECT_EQ(group(), (QList<TGR32_CoreLayer*>{a, c}));
  click(empty);
  EXPECT_TRUE(group().isEmpty());
  EXPECT_EQ(selected(), nullptr);
  EXPECT_FALSE(view->ProjectManipulators().Layer().Visible());
}

TEST_F(ProjectView, BandSelectsOnlyVisibleLayersWithOpaquePixelsInside) {
  // A square turned by 45°: the corners of its bounding box are transparent.
  TGR32_CoreLayer* turned = rectangle({0.1f, 0.1f, 0.35f, 0.475f}, 45);
  TGR32_CoreLayer* plain = rectangle({0.6f, 0.1f, 0.8f, 0.4f});
  TGR32_CoreLayer* hidden = rectangle({0.6f, 0.5f, 0.8f, 0.7f});
  TGR32_CoreLayer* deleted = rectangle({0.6f, 0.75f, 0.8f, 0.9f});
  hidden->SetVisible(false);
  deleted->Delete();
  settle();
  const TFloatRect box = RotatedBounds(turned->Location(), turned->Angle());

  // Only the transparent top-left corner of the turned square's box.
  drag(at({box.Left + 2, box.Top + 2}), at({box.Left + box.width() * 0.2f, box.Top + box.height() * 0.2f}));
  EXPECT_EQ(selected(), nullptr) << "a band over transparent pixels selects nothing";
  EXPECT_TRUE(group().isEmpty());

  // Over the plain, hidden and deleted layers: a group of one is the selected layer.
  const QPoint end = at({pageWidth() * 0.95f, pageHeight() * 0.95f});
  drag(at({pageWidth() * 0.55f, pageHeight() * 0.05f}), end);
  EXPECT_EQ(selected(), plain) << "hidden and deleted layers are skipped";
  EXPECT_TRUE(group().isEmpty());

  // From the empty area left of the turned square over both visible layers: both; the same band
  // with Shift toggles both out again.
  const QPoint start = at({box.Left + 2, box.Top + box.height() * 0.45f});
  drag(start, end);
  EXPECT_EQ(group(), (QList<TGR32_CoreLayer*>{turned, plain}));
  drag(start, end, Qt::ShiftModifier);
  EXPECT_TRUE(group().isEmpty());
  EXPECT_EQ(selected(), nullptr);
  EXPECT_FALSE(view->ProjectManipulators().Select().IsWork());
}

TEST_F(ProjectView, ADragIsOneUndoStepAndUndoPutsTheLayerBack) {
  TGR32_CoreLayer* layer = rectangle({0.2f, 0.2f, 0.5f, 0.5f});
  settle();
  click(centreOf(layer));
  ASSERT_EQ(selected(), layer);
  project->History()->Clear();
  const TFloatRect before = layer->Location();
  const int steps = undoSteps();

  const QPoint from = centreOf(layer);
  drag(from, from + QPoint(60, 30));
  const TFloatPoint moved{60 / mapping().Scale.X, 30 / mapping().Scale.Y};
  EXPECT_NEAR(layer->Location().Left, before.Left + moved.X, 0.01);
  EXPECT_NEAR(layer->Location().Top, before.Top + moved.Y, 0.01);
  EXPECT_EQ(undoSteps(), steps + 1);

  project->Undo();
  EXPECT_EQ(layer->Location(), before);
  project->Redo();
  EXPECT_NEAR(layer->Location().Left, before.Left + moved.X, 0.01);
}

TEST_F(ProjectView, ALockedLayerDoesNotMoveAndShowsTheHint) {
  TGR32_CoreLayer* layer = rectangle({0.2f, 0.2f, 0.5f, 0.5f});
  layer->SetLock(true);
  settle();
  click(centreOf(layer));
  ASSERT_EQ(selected(), layer) << "a locked layer can be selected";
  project->History()->Clear();
  const TFloatRect before = layer->Location();
  QSignalSpy hints(view, &TGR32_ZebProjectView::HintChanged);

  const QPoint from = centreOf(layer);
  press(from);
  hover(from + QPoint(20, 0));
  hover(from + QPoint(40, 10));
  EXPECT_EQ(view->Hint(), EngineTexts().LayerLockHint);
  EXPECT_EQ(view->toolTip(), EngineTexts().LayerLockHint);
  release(from + QPoint(40, 10));
  EXPECT_EQ(layer->Location(), before);
  EXPECT_EQ(undoSteps(), 0) << "nothing to undo";

  // Handles of a locked layer can still be hovered; a plain move clears the hint.
  hover(from + QPoint(5, 5));
  EXPECT_TRUE(view->Hint().isEmpty());
  ASSERT_EQ(hints.count(), 2);
  EXPECT_EQ(hints.at(0).at(0).toString(), EngineTexts().LayerLockHint);
  EXPECT_EQ(hints.at(1).at(0).toString(), QString());
}

TEST_F(ProjectView, TheRotateHandleFollowsThePointer) {
  TGR32_CoreLayer* layer = rectangle({0.3f, 0.3f, 0.6f, 0.6f});
  settle();
  click(centreOf(layer));
  project->History()->Clear();
  const QPoint centre = handle(TFrameHandle::Center);

  // To the upper right of the centre, 60° clockwise from straight up (clear of the 90° steps), and
  // then to straight left, which the step snaps to exactly.
  struct Case {
    QPoint towards;
    float angle;
  };
  for (const Case& c : {Case{{130, -75}, 300}, Case{{-150, 1}, 90}}) {
    drag(handle(TFrameHandle::Rotate), centre + c.towards, {}, 8);
    const QPoint h = handle(TFrameHandle::Rotate) - centre;
    const double cosine = QPointF::dotProduct(QPointF(h), QPointF(c.towards)) /
                          (std::hypot(h.x(), h.y()) * std::hypot(c.towards.x(), c.towards.y()));
    EXPECT_GT(cosine, 0.999) << "the handle points where the pointer went";
    // Angles are counter-clockwise on screen.
    EXPECT_NEAR(layer->Angle(), c.angle, 1.0);
    EXPECT_NEAR(view->ProjectManipulators().Layer().Angle(), layer->Angle(), 1e-3);
  }
  EXPECT_EQ(undoSteps(), 2) << "one step per turn";
}

TEST_F(ProjectView, CursorsTurnWithTheFrameAndCtrlSwitchesTheDragMode) {
  TGR32_CoreLayer* layer = rectangle({0.3f, 0.3f, 0.6f, 0.6f});
  settle();
  click(centreOf(layer));

  // No cursor set attached: the system cursors of the same meaning stand in.
  struct Case {
    float angle;
    TFrameHandle at;
    Qt::CursorShape shape;
  };
  for (const Case& c :
       {Case{0, TFrameHandle::TR, Qt::SizeBDiagCursor}, Case{0, TFrameHandle::R, Qt::SizeHorCursor},
        Case{45, TFrameHandle::TR, Qt::SizeVerCursor}, Case{90, TFrameHandle::TR, Qt::SizeFDiagCursor},
        Case{315, TFrameHandle::TR, Qt::SizeHorCursor}, Case{0, TFrameHandle::Center, Qt::SizeAllCursor}}) {
    layer->SetAngle(c.angle);
    hover(handle(c.at));
    EXPECT_EQ(view->cursor().shape(), c.shape) << c.angle << " " << int(c.at);
  }
  hover({2, 2});
  EXPECT_EQ(view->cursor().shape(), Qt::ArrowCursor);

  // Arrow keys do not move the selected layer (they go on to the scroll box).
  const TFloatRect placed = layer->Location();
  for (Qt::Key key : {Qt::Key_Right, Qt::Key_Down}) QTest::keyClick(view, key);
  EXPECT_EQ(layer->Location(), placed);

  TGR32_TransformLayer& frame = view->ProjectManipulators().Layer();
  EXPECT_EQ(frame.DragMode(), tldmFree);
  QTest::keyPress(view, Qt::Key_Control, Qt::ControlModifier);
  EXPECT_EQ(frame.DragMode(), tldmFreeProportion);
  QTest::keyRelease(view, Qt::Key_Control, {});
  EXPECT_EQ(frame.DragMode(), tldmFree);

  // Resizing by the bottom-right corner: with Ctrl the frame keeps its proportions, without it
  // only the width follows a horizontal drag.
  layer->SetAngle(0);
  const auto ratio = [&] { return layer->Location().width() / layer->Location().height(); };
  const float start = ratio();
  QTest::keyPress(view, Qt::Key_Control, Qt::ControlModifier);
  drag(handle(TFrameHandle::BR), handle(TFrameHandle::BR) + QPoint(40, 0), Qt::ControlModifier);
  QTest::keyRelease(view, Qt::Key_Control, {});
  EXPECT_NEAR(ratio(), start, 0.01);
  const float height = layer->Location().height();
  drag(handle(TFrameHandle::BR), handle(TFrameHandle::BR) + QPoint(40, 0));
  EXPECT_GT(ratio(), start + 0.1);
  EXPECT_EQ(layer->Location().height(), height);
}

TEST_F(ProjectView, TheWheelIsLeftToTheScrollBoxAndNeverZooms) {
  rectangle({0.3f, 0.3f, 0.6f, 0.6f});
  settle();
  const TViewMapping before = mapping();
  for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers{}, Qt::KeyboardModifiers{Qt::ControlModifier}}) {
    const QPoint p(100, 100);
    QWheelEvent wheel(p, view->mapToGlobal(p), {}, {0, -120}, Qt::NoButton, mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &wheel);
    // An event the view leaves unaccepted goes on to the scroll box around it, which scrolls.
    EXPECT_FALSE(wheel.isAccepted()) << "with modifiers " << int(mods);
  }
  EXPECT_EQ(view->size(), QSize(800, 600));
  EXPECT_EQ(mapping().Scale.X, before.Scale.X);
  EXPECT_EQ(mapping().Shift.X, before.Shift.X);
}

TEST_F(ProjectView, RightPressShowsTheMenuForTheSelectionAndKeepsIt) {
  TGR32_CoreLayer* a = rectangle({0.05f, 0.1f, 0.3f, 0.4f});
  TGR32_CoreLayer* b = rectangle({0.5f, 0.1f, 0.75f, 0.4f});
  settle();
  // The owner chooses the menu on every press and release, as the main window does.
  QMenu single, several, none;
  for (QMenu* m : {&single, &several, &none}) m->addAction(QStringLiteral("item"));
  QList<QMenu*> chosen;
  auto choose = [&] {
    QMenu* m = &none;
    if (ChooseProjectPopup(*project) == TProjectPopup::SingleLayer) m = &single;
    if (ChooseProjectPopup(*project) == TProjectPopup::Group) m = &several;
    view->SetPopupMenu(m);
    chosen << m;
  };
  QObject::connect(view, &TGR32_ZebProjectView::OnMouseDown, choose);
  QObject::connect(view, &TGR32_ZebProjectView::OnMouseUp, choose);

  click(centreOf(a));
  EXPECT_EQ(chosen, (QList<QMenu*>{&none, &single}));
  press(centreOf(b), {}, Qt::RightButton);
  EXPECT_EQ(selected(), a) << "a right press on another layer leaves the selection";
  EXPECT_TRUE(single.isVisible());
  single.close();

  click(centreOf(b), Qt::ShiftModifier);
  press(centreOf(b), {}, Qt::RightButton);
  EXPECT_TRUE(several.isVisible());
  several.close();
  EXPECT_EQ(group(), (QList<TGR32_CoreLayer*>{a, b}));
}

TEST_F(ProjectView, ADoubleClickAsksForThePropertiesOfTheLayerItSelected) {
  TGR32_CoreLayer* a = rectangle({0.05f, 0.1f, 0.3f, 0.4f});
  settle();
  QSignalSpy properties(view, &TGR32_ZebProjectView::OnDblClick);
  QSignalSpy presses(view, &TGR32_ZebProjectView::OnMouseDown);
  const TFloatRect before = a->Location();
  QTest::mouseDClick(window(), Qt::LeftButton, {}, inWindow(centreOf(a)));
  EXPECT_EQ(properties.count(), 1);
  EXPECT_EQ(presses.count(), 2) << "the menu is chosen on the second press too";
  EXPECT_EQ(selected(), a);
  EXPECT_EQ(a->Location(), before);
  EXPECT_EQ(undoSteps(), 0);
}

// The page keeps room around it for the handles: a layer flush with any page edge, turned so that
// its rotate handle points off the page, has that handle's whole hit square inside the view, at
// the fitted size and zoomed, where the hit test finds it.
TEST_F(ProjectView, TheRotateHandleOfALayerFlushWithAPageEdgeStaysInsideTheView) {
  view->SetMarkerSet(MarkerSet::load(settings::markerSet()));
  const QImage& picture =
      view->ProjectManipulators().Look().Picture(look::MarkerPicture::TransformLayerRotate, true);
  ASSERT_FALSE(picture.isNull()) << "the shipped marker set has a rotate handle";
  const float half = HandleHitHalfSize(picture.width(), picture.height(), 0.5f);
  // Squares in page units (the page is 600 x 400); angles are counter-clockwise on screen.
  struct Case {
    const char* edge;
    TFloatRect where;
    float angle;
  } cases[] = {
      {"top", {250, 0, 350, 100}, 0},
      {"right", {500, 150, 600, 250}, 270},
      {"bottom", {250, 300, 350, 400}, 180},
      {"left", {0, 150, 100, 250}, 90},
  };
  for (const QSize size : {QSize(800, 600), QSize(2400, 1800)}) {
    view->resize(size);
    project->Wait();
    for (const Case& c : cases) {
      TGR32_CoreLayer* layer = rectangle({c.where.Left / pageWidth(), c.where.Top / pageHeight(),
                                          c.where.Right / pageWidth(), c.where.Bottom / pageHeight()},
                                         c.angle);
      project->SelectLayer(layer, false);
      const TFloatPoint h = view->ProjectManipulators().Layer().Build()[TFrameHandle::Rotate];
      const QRectF square(h.X - half, h.Y - half, 2 * half, 2 * half);
      EXPECT_TRUE(QRectF(view->rect()).contains(square))
          << c.edge << " edge, view " << size.width() << ": handle square at " << square.x() << ", " << square.y();
      EXPECT_EQ(view->ProjectManipulators().Layer().GetDragState(int(std::lround(h.X)), int(std::lround(h.Y))).State,
                tldsRotate)
          << c.edge;
      layer->Delete();
    }
  }
}
