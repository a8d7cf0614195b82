#pragma once
// What the document needs from the widget that shows it. The engine's project works without one
// (tests, the command-line tool); the view widget implements this and owns the manipulators.
#include "engine/EngineTypes.h"

class QImage;

namespace larime {

class TGR32_CorePage;
class TGR32_CoreLayer;

class TGR32_ProjectSurface {
 public:
  virtual ~TGR32_ProjectSurface() = default;

  // Size of the control in pixels.
  virtual TIntSize ControlSize() const = 0;
  // The part of the control the user can see (control pixels): a zoomed view inside a scroll box
  // shows only a window of itself, and only that is rendered. By default the whole control.
  virtual TIntRect ExposedRect() const {
    const TIntSize size = ControlSize();
    return {0, 0, size.Width, size.Height};
  }
  virtual bool ControlVisible() const = 0;
  // Schedules a paint; the paint calls TGR32_CoreProject::PaintBuffer.
  virtual void Invalidate() = 0;
  // Renders the buffer and shows it now.
  virtual void RenderNow() = 0;

  // Manipulator seams.
  virtual bool ManipulatorDragging() const { return false; }
  virtual bool GroupBusy() const { return false; }
  // A mouse gesture is under way (a button is down on the view): background work waits for its end.
  virtual bool GestureRunning() const { return false; }
  // The active page's selected layer changed (attach the single-layer and shape manipulators).
  virtual void ActiveLayerChanged(TGR32_CorePage* Page, TGR32_CoreLayer* Layer) { (void)Page, (void)Layer; }
  // A layer reported a change (re-attach the manipulator that holds it).
  virtual void LayerChanged(TGR32_CoreLayer* Layer) { (void)Layer; }
  // The multi-selection changed.
  virtual void SelectionChanged() {}
  // Paints what the view owns above the page (the manipulators) into the finished buffer.
  virtual void PaintOverlay(QImage& Buffer) { (void)Buffer; }
};

}  // namespace larime
