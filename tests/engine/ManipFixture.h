/*
 * Builds a headless project with one active page, a manipulator stack and a fake control surface,
 * then gives tests helpers that turn page points into control pixels and feed presses, moves and
 * releases into the stack. SetUp has to run in order: the project is created and its history
 * enabled, the manipulators are bound to the project, the surface gets the manipulators and is
 * then handed to the project, and only then is the page created and sized. Both addLayer and SetUp
 * clear the history at the end, so each test's NoteCount counts only what the manipulators record.
 * TearDown undoes the links in reverse order.
 */
#pragma once
// A project on a fake view with its manipulator stack: the view's size is twice the page, so the
// page lies at scale 2 from the control's top-left. Tests drive the stack with control pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"
#include "engine/manip/ProjectManipulators.h"
#include "engine/manip/TransformGroupLayer.h"
#include "engine/manip/TransformLayer.h"
#include "engine/manip/TransformSelect.h"

namespace larime::test {

class ManipSurface : public TGR32_ManipulatorSurface {
 public:
  // Control size reported to the stack; SetUp sets it to twice the page so the view maps page
  // units at scale 2.
  TIntSize size{0, 0};
  // Counts every Invalidate call from the stack.
  int invalidations = 0;
  TIntSize ControlSize() const override { return size; }
  bool ControlVisible() const override { return true; }
  void Invalidate() override { ++invalidations; }
  void RenderNow() override {}
};

class ManipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDesignScreenSize({1000, 800});
    project = std::make_unique<TGR32_CoreProject>();
    project->History()->SetEnable(true);
    manip = std::make_unique<TGR32_ProjectManipulators>(*project);
    surface.SetManipulators(manip.get());
    project->SetSurface(&surface);
    page = project->Pages().CreatePage<TGR32_CorePage>();
    project->SetActivePage(page);
    const TIntSize s = page->GetSize();
    // Twice the page in each direction: a page point (60, 50) lands on control pixel (120, 100),
    // which at() relies on.
    surface.size = {s.Width * 2, s.Height * 2};
    project->AdjustPageSize(-1);
    // Layers have no rendered picture here: hits go by their quadrilateral.
    project->SetLayerAlphaHit(false);
    // Page creation and sizing leave history notes; clearing them here makes a fresh test start at
    // zero notes.
    project->History()->Clear();
  }
  void TearDown() override {
    // The project holds the surface and the surface holds the manipulators, both as plain
    // pointers, so the surface is detached before the manipulators and the project are destroyed.
    project->SetSurface(nullptr);
    manip.reset();
    project.reset();
  }

  TGR32_History& history() { return *project->History(); }
  TGR32_TransformLayer& frame() const { return manip->Layer(); }
  TGR32_TransformGroupLayer& group() { return manip->Group(); }
  TFloatPoint pageSize() const {
    const TIntSize s = page->GetSize();
    return {float(s.Width), float(s.Height)};
  }

  TGR32_CoreLayer* addLayer(TFloatRect location, float angle = 0) {
    TGR32_CoreLayer* layer = nullptr;
    {
      // The change closes with this scope, so the creation is recorded as one note, and the Clear
      // below drops it before the test runs.
      TGR32_HistoryChange change(&history());
      layer = page->Layers().Add<TGR32_CoreLayer>();
      layer->SetLocation(location);
      layer->SetAngle(angle);
    }
    history().Clear();
    return layer;
  }
  // Gives a layer a rendered picture over its turned box: opaque inside Opaque (page units),
  // transparent elsewhere.
  void paintLayer(TGR32_CoreLayer* layer, TFloatRect opaque) {
    const TViewMapping view = manip->View();
    const TFloatRect box = RotatedBounds(layer->Location(), layer->Angle());
    // Corners of the layer's turned bounds in control pixels; the image gets one extra pixel each
    // way so the ceil'd far edge still fits.
    const TFloatPoint a = view.ToControl({box.Left, box.Top}), b = view.ToControl({box.Right, box.Bottom});
    QImage image(int(std::ceil(b.X - a.X)) + 1, int(std::ceil(b.Y - a.Y)) + 1, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The opaque rectangle is drawn relative to where the layer's bitmap sits in control pixels,
    // not relative to the control's origin.
    const QPoint origin = LayerBitmapOrigin(*layer, view);
    const TFloatPoint o0 = view.ToControl({opaque.Left, opaque.Top}),
                      o1 = view.ToControl({opaque.Right, opaque.Bottom});
    QPainter p(&image);
    p.fillRect(QRectF(o0.X - origin.x(), o0.Y - origin.y(), o1.X - o0.X, o1.Y - o0.Y), Qt::red);
    p.end();
    layer->Bitmap().Image() = image;
  }

  // Rounds to the nearest control pixel, since the stack takes integer coordinates.
  QPoint at(TFloatPoint pagePoint) const {
    const TFloatPoint c = manip->View().ToControl(pagePoint);
    return {int(std::lround(c.X)), int(std::lround(c.Y))};
  }
  QPoint handle(TFrameHandle h) const {
    // Reads the handle from the frame's current layout, so it only means something after a layer
    // is selected and after each gesture that changed the frame.
    const TFloatPoint c = frame().Build()[h];
    return {int(std::lround(c.X)), int(std::lround(c.Y))};
  }
  void press(QPoint p, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton) {
    manip->MouseDown(button, mods, p.x(), p.y());
  }
  void move(QPoint p, Qt::KeyboardModifiers mods = {}) { manip->MouseMove(mods, p.x(), p.y()); }
  void release(QPoint p, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton) {
    manip->MouseUp(button, mods, p.x(), p.y());
  }
  void click(QPoint p, Qt::KeyboardModifiers mods = {}) {
    press(p, mods);
    release(p, mods);
  }
  // A drag in several steps, as a hand would make it.
  void drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {}, int steps = 4) {
    press(from, mods);
    // Divides a QPoint, so each intermediate point is rounded to a whole pixel; the last move is
    // exactly on the target, and the release repeats it.
    for (int i = 1; i <= steps; ++i) move(from + (to - from) * i / steps, mods);
    release(to, mods);
  }

  ManipSurface surface;
  std::unique_ptr<TGR32_CoreProject> project;
  std::unique_ptr<TGR32_ProjectManipulators> manip;
  TGR32_CorePage* page = nullptr;
};

}  // namespace larime::test
