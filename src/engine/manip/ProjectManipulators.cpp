/*
 * Owns the six manipulators and keeps FStack, a bottom-first list of pointers to them that
 * painting walks forward and hit testing walks backward. A press goes to the topmost manipulator
 * that is hit, and that manipulator stays captured until the release. Moves and releases go first
 * to a working creator or rubber band, then to the captured manipulator, then to a fresh hit test.
 * Presses also reach the page's layers, which change the selection. Settings groups pass between
 * the manipulators and the environment file through copies.
 */
#include "engine/manip/ProjectManipulators.h"

#include <QPainter>

#include <algorithm>

#include "base/Numbers.h"
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/manip/AlphaHit.h"
#include "engine/manip/FrameLayout.h"
#include "engine/manip/ManipulatorLook.h"
#include "engine/manip/TransformGrid.h"
#include "engine/manip/TransformGroupLayer.h"
#include "engine/manip/TransformLayer.h"
#include "engine/manip/TransformSelect.h"
#include "engine/manip/TransformShape.h"

namespace larime {

TGR32_ProjectManipulators::TGR32_ProjectManipulators(TGR32_CoreProject& Project)
    : FProject(Project),
      FLook(std::make_shared<TGR32_ManipulatorLook>()),
      FCreator(std::make_unique<TGR32_TransformCreator>(*this)),
      FSelect(std::make_unique<TGR32_TransformSelect>(*this)),
      FLayer(std::make_unique<TGR32_TransformLayer>(*this)),
      FGroup(std::make_unique<TGR32_TransformGroupLayer>(*this)),
      FShape(std::make_unique<TGR32_TransformShape>(*this)),
      FGrid(std::make_unique<TGR32_TransformGrid>(*this)) {
  // FStack holds non-owning pointers into the unique_ptr members, so it stays valid for this
  // object's lifetime. This order is the starting bottom-to-top order.
  FStack = {FCreator.get(), FSelect.get(), FLayer.get(), FGroup.get(), FShape.get(), FGrid.get()};
}

TGR32_ProjectManipulators::~TGR32_ProjectManipulators() = default;

void TGR32_ProjectManipulators::MoveInStack(TGR32_Manipulator* Manipulator, int Step) {
  const auto it = std::find(FStack.begin(), FStack.end(), Manipulator);
  if (it == FStack.end()) return;
  const int from = int(it - FStack.begin());
  // With 6 manipulators, from 2 and Step +10 gives to 5; a move that clamps back to its own place
  // returns without a repaint.
  const int to = std::clamp(from + Step, 0, int(FStack.size()) - 1);
  if (from == to) return;
  // Erasing first and then inserting at to leaves the manipulator at index to of the final vector,
  // in either direction.
  FStack.erase(it);
  FStack.insert(FStack.begin() + to, Manipulator);
  Repaint();
}

void TGR32_ProjectManipulators::BringToFront(TGR32_Manipulator* Manipulator) {
  // A step as large as the stack always clamps to the last index, the top.
  MoveInStack(Manipulator, int(FStack.size()));
}

void TGR32_ProjectManipulators::SetLook(std::shared_ptr<const TGR32_ManipulatorLook> Look) {
  // A null look is replaced by an empty one, so Look() can always dereference FLook.
  FLook = Look ? std::move(Look) : std::make_shared<TGR32_ManipulatorLook>();
  Repaint();
}

TManipulatorEnvironment TGR32_ProjectManipulators::Environment() const {
  return {FSelect->Settings(), FLayer->Settings(), FGroup->Settings(), FShape->Settings()};
}

void TGR32_ProjectManipulators::ApplyEnvironment(const TManipulatorEnvironment& Environment) {
  FSelect->ApplySettings(Environment.Select);
  FLayer->ApplySettings(Environment.Layer);
  FGroup->ApplySettings(Environment.GroupLayer);
  FShape->ApplySettings(Environment.Shape);
}

namespace {

// Reads a group into a copy of the settings and applies what was read, also when a malformed value
// stops the reading half-way.
template <class Settings, class Target>
void loadInto(const SonTag& tag, Target& target, void (*load)(const SonTag&, Settings&)) {
  // Starting from the current settings means values the reading does not set keep their present
  // ones.
  Settings settings = target.Settings();
  try {
    load(tag, settings);
  } catch (...) {
    // On any exception, whatever was read so far is applied and the exception is rethrown.
    target.ApplySettings(settings);
    throw;
  }
  target.ApplySettings(settings);
}

}  // namespace

std::vector<TGR32_ProjectManipulators::TEnvironmentSection> TGR32_ProjectManipulators::EnvironmentSections() {
  // Every function captures this, so none may be called after this object is destroyed.
  return {
      {envtag::TransformSelect, [this](SonTag& t) { SaveTransformSelectTags(FSelect->Settings(), t); },
       [this](const SonTag& t) { loadInto<TTransformSelectSettings>(t, *FSelect, &LoadTransformSelectTags); }},
      {envtag::TransformLayer, [this](SonTag& t) { SaveTransformLayerTags(FLayer->Settings(), t); },
       [this](const SonTag& t) { loadInto<TTransformLayerSettings>(t, *FLayer, &LoadTransformLayerTags); }},
      {envtag::TransformGroupLayer, [this](SonTag& t) { SaveTransformGroupLayerTags(FGroup->Settings(), t); },
       [this](const SonTag& t) { loadInto<TTransformGroupLayerSettings>(t, *FGroup, &LoadTransformGroupLayerTags); }},
      {envtag::TransformShape, [this](SonTag& t) { SaveTransformShapeTags(FShape->Settings(), t); },
       [this](const SonTag& t) { loadInto<TTransformShapeSettings>(t, *FShape, &LoadTransformShapeTags); }},
  };
}

TProjectPopup ChooseProjectPopup(const TGR32_CoreProject& Project) {
  const TGR32_CorePage* page = Project.ActivePage();
  const bool single = page && page->ActiveLayer();
  // Group layers take priority: the group menu is chosen even when the page also has an active
  // layer.
  if (!Project.GroupLayers().isEmpty()) return TProjectPopup::Group;
  return single ? TProjectPopup::SingleLayer : TProjectPopup::NoLayers;
}

TViewMapping TGR32_ProjectManipulators::View() const {
  const TGR32_CorePage* page = FProject.ActivePage();
  // Without an active page the default mapping is returned: scale 1, shift 0.
  if (!page) return {};
  return {page->Layers().ViewportScale(), page->Layers().ViewportShift()};
}

void TGR32_ProjectManipulators::Repaint() const {
  if (TGR32_ProjectSurface* surface = FProject.Surface()) surface->Invalidate();
}

TGR32_Manipulator* TGR32_ProjectManipulators::manipulatorAt(int X, int Y) const {
  // Walks top first. Manipulators with MouseEvents off are skipped, and the first hit wins.
  for (auto it = FStack.rbegin(); it != FStack.rend(); ++it)
    if ((*it)->MouseEvents() && (*it)->HitTest(X, Y)) return *it;
  return nullptr;
}

void TGR32_ProjectManipulators::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
  TProjectUpdateScope update(&FProject);
  // Only the left button sets the view's grab flag, and only a left release clears it.
  if (Button == Qt::LeftButton) FMouseCaptured = true;
  TGR32_Manipulator* hit = manipulatorAt(X, Y);
  if (hit) {
    hit->MouseDown(Button, Shift, X, Y);
    // Captured after its own MouseDown, so later moves and the release reach it even outside its
    // hit area.
    FCaptured = hit;
  }
  // The project's active layer is only ever an engine layer, never a manipulator.
  FProject.SetActiveLayer(nullptr);
  // While the creator is working, the page's selection is left alone.
  if (FCreator->IsWork()) return;
  TGR32_CoreLayer* layer = PageLayerAt(X, Y);
  // The page gets the press when no manipulator was hit, or when a page layer lies under the point
  // even though a manipulator was hit.
  if (!hit || layer) pageMouseDown(Button, Shift, layer, X, Y);
}

void TGR32_ProjectManipulators::pageMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift,
                                              TGR32_CoreLayer* Layer, int X, int Y) {
  // Nothing happens without a selected layer in the project, and only left and right presses
  // count.
  if (!FProject.SelectedLayer() || (Button != Qt::LeftButton && Button != Qt::RightButton)) return;
  const bool shift = Shift.testFlag(Qt::ShiftModifier);
  if (Layer && FProject.CanSelectPictureOnly(Layer)) {
    // Shift calls SelectLayer with true; otherwise it is called with false, except that a right
    // press on a layer already selected changes nothing.
    if (shift)
      FProject.SelectLayer(Layer, true);
    else if (!(Button == Qt::RightButton && FProject.IsSelectLayer(Layer)))
      FProject.SelectLayer(Layer, false);
  } else if (Layer) {
    // A layer that cannot be selected clears the selection unless Shift is held.
    if (!shift) FProject.ClearSelect();
  } else {
    if (!shift) FProject.ClearSelect();
    // On empty page area the rubber band gets the press.
    FSelect->MouseDown(Button, Shift, X, Y);
  }
}

void TGR32_ProjectManipulators::MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) {
  // The hint is cleared on every move, and a manipulator's MouseMove may set it again.
  FHint.clear();
  if (FCreator->IsWork()) {
    FCreator->MouseMove(Shift, X, Y);
    return;
  }
  if (FSelect->IsWork()) {
    FSelect->MouseMove(Shift, X, Y);
    return;
  }
  TGR32_Manipulator* target = FCaptured ? FCaptured : manipulatorAt(X, Y);
  if (target) {
    target->MouseMove(Shift, X, Y);
    return;
  }
  // Engine layers have no pointer of their own.
  FCursor = TManipCursor::Default;
}

void TGR32_ProjectManipulators::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) {
  TProjectUpdateScope update(&FProject);
  TGR32_Manipulator* captured = FCaptured;
  // Cleared before any of the early returns below, so every release ends the capture.
  FCaptured = nullptr;
  if (Button == Qt::LeftButton) FMouseCaptured = false;
  if (FCreator->IsWork()) {
    FCreator->MouseUp(Button, Shift, X, Y);
    return;
  }
  if (FSelect->IsWork()) {
    FSelect->MouseUp(Button, Shift, X, Y);
    return;
  }
  if (TGR32_Manipulator* target = captured ? captured : manipulatorAt(X, Y)) {
    target->MouseUp(Button, Shift, X, Y);
    return;
  }
  // With nothing hit, the rubber band still gets the release.
  FSelect->MouseUp(Button, Shift, X, Y);
}

void TGR32_ProjectManipulators::KeyDown(Qt::KeyboardModifiers Modifiers) {
  if (Modifiers.testFlag(Qt::ControlModifier)) FLayer->SwapDragMode(true);
}

void TGR32_ProjectManipulators::KeyUp(Qt::KeyboardModifiers Modifiers) {
  // Any key released while Ctrl is no longer held, for example Ctrl itself, switches the drag mode
  // back.
  if (!Modifiers.testFlag(Qt::ControlModifier)) FLayer->SwapDragMode(false);
}

TGR32_CoreLayer* TGR32_ProjectManipulators::PageLayerAt(int X, int Y) const {
  TGR32_CorePage* page = FProject.ActivePage();
  if (!page) return nullptr;
  const TViewMapping view = View();
  TGR32_LayerCollection& layers = page->Layers();
  // Walks from the last layer down, so the last layer counts as the topmost.
  for (int i = layers.Count() - 1; i >= 0; --i)
    if (HitTestPageLayer(*layers.Item(i), view, X, Y)) return layers.Item(i);
  return nullptr;
}

// The group and the rubber band are not counted here; the group is reported on its own by
// GroupBusy.
bool TGR32_ProjectManipulators::Dragging() const { return FLayer->IsWork() || FShape->IsWork() || FCreator->IsWork(); }

bool TGR32_ProjectManipulators::GroupBusy() const { return FGroup->IsWork(); }

void TGR32_ProjectManipulators::ActiveLayerChanged(TGR32_CorePage* Page, TGR32_CoreLayer* Layer) {
  // Changes on pages other than the active one are ignored.
  if (Page != FProject.ActivePage()) return;
  FLayer->SetLayer(Layer);
  FShape->SetLayer(Layer);
}

void TGR32_ProjectManipulators::LayerChanged(TGR32_CoreLayer* Layer) {
  // The single-layer manipulator's own live steps are not news to it.
  if (Layer && Layer == FLayer->Layer() && !FLayer->Applying()) FLayer->SetLayer(Layer);
  Repaint();
}

void TGR32_ProjectManipulators::SelectionChanged() {
  FGroup->SyncWithSelection();
  Repaint();
}

void TGR32_ProjectManipulators::Paint(QPainter& Painter) const {
  // Visible is not checked here, so each manipulator's own Paint decides whether it draws.
  for (TGR32_Manipulator* m : FStack) m->Paint(Painter);
}

void TGR32_ProjectManipulators::Paint(QImage& Buffer) const {
  // A null buffer cannot take a painter, so nothing is drawn. The painter ends its work when it
  // goes out of scope.
  if (Buffer.isNull()) return;
  QPainter painter(&Buffer);
  Paint(painter);
}

QPoint LayerBitmapOrigin(const TGR32_CoreLayer& Layer, const TViewMapping& View) {
  const TFloatRect box = RotatedBounds(Layer.Location(), Layer.Angle());
  const TFloatPoint p = View.ToControl({box.Left, box.Top});
  // Rounded to whole pixels with roundHalfEven, so the picture sits on the control's pixel grid.
  return {int(roundHalfEven(p.X)), int(roundHalfEven(p.Y))};
}

bool HitTestPageLayer(TGR32_CoreLayer& Layer, const TViewMapping& View, int X, int Y) {
  // The cheap flag checks run before any geometry.
  if (Layer.Deleted() || !Layer.Visible() || !(Layer.LayerOptions() & kLayerOptionMouseEvents)) return false;
  TQuad q = FrameCorners(Layer.Location(), Layer.Angle());
  // The corners are mapped to control pixels, so the test uses X and Y unchanged.
  for (TFloatPoint& p : q) p = View.ToControl(p);
  if (!PointInQuad(q, {float(X), float(Y)})) return false;
  if (!Layer.AlphaHit()) return true;
  const QPoint origin = LayerBitmapOrigin(Layer, View);
  // The control point is made relative to the picture's origin: X 105 with origin.x 100 tests
  // column 5.
  return AlphaWindowHit(Layer.Bitmap().Image(), X - origin.x(), Y - origin.y(), Layer.AlphaHitSize());
}

}  // namespace larime
