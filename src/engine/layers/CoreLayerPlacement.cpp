// Default placement, centring, ordering and the resize rule of every layer.
#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/LayerCollection.h"
#include "engine/Page.h"
#include "engine/Project.h"

#include <cmath>

namespace larime {

namespace {

// Used for width and height alike when the layer has no page or the page gives a side of zero.
constexpr int kNoPageSide = 500;

void pageSide(const TGR32_CoreLayer& layer, int& W, int& H) {
  const TGR32_CorePage* page = layer.Page();
  W = page && page->Width() > 0 ? page->Width() : kNoPageSide;
  H = page && page->Height() > 0 ? page->Height() : kNoPageSide;
}

}  // namespace

void TGR32_CoreLayer::LocationFull() {
  int w = 0, h = 0;
  pageSide(*this, w, h);
  // The layer covers the whole page.
  SetLocation({0, 0, float(w), float(h)});
}

void TGR32_CoreLayer::LocationDefault() {
  int w = 0, h = 0;
  pageSide(*this, w, h);
  // The default placement is centred on the page.
  float x = float(w) / 2, y = float(h) / 2;
  LocationDefault(x, y);
}

void TGR32_CoreLayer::LocationDefault(float& X, float& Y) {
  int w = 0, h = 0;
  pageSide(*this, w, h);
  // Integer divisions: a 1000×750 page gives a box from X−250 to X+250 and from Y−187 to Y+187,
  // and the next default point moves by 50 and 37.
  SetLocation({X - float(w / 4), Y - float(h / 4), X + float(w / 4), Y + float(h / 4)});
  X += float(w / 20);
  Y += float(h / 20);
}

void TGR32_CoreLayer::Centered(TGR32_CoreLayerCenteredMode Mode) {
  int w = 0, h = 0;
  pageSide(*this, w, h);
  TFloatRect r = Location();
  const TFloatPoint c = r.center();
  // clcmAbsolute centres on both axes; the other modes move along one axis only.
  const float dx = (Mode == clcmHorizontal || Mode == clcmAbsolute) ? float(w) / 2 - c.X : 0;
  const float dy = (Mode == clcmVertical || Mode == clcmAbsolute) ? float(h) / 2 - c.Y : 0;
  SetLocation({r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy});
}

TFloatRect TGR32_CoreLayer::OnResize(const TFloatRect& NewLocation, bool Flipping, TFloatPoint MinSize) {
  // A flipping resize is passed through unchanged.
  if (Flipping) return NewLocation;
  const float w = std::abs(NewLocation.width()), h = std::abs(NewLocation.height());
  // Sizes are taken as absolute values, so a flipped rectangle is measured like an upright one.
  if (w >= MinSize.X && h >= MinSize.Y) return NewLocation;
  // Too small a rectangle is refitted to the minimum size by FitSizeF with the new size's
  // proportions; each side is floored at 1e-3 so a zero side still has a ratio.
  const TFloatPoint size = FitSizeF(MinSize, 1, {std::max(w, 1e-3f), std::max(h, 1e-3f)});
  const TFloatPoint c = NewLocation.center();
  // The signs keep the rectangle's flip direction around its centre.
  const float sx = NewLocation.width() < 0 ? -1.0f : 1.0f, sy = NewLocation.height() < 0 ? -1.0f : 1.0f;
  return {c.X - sx * size.X / 2, c.Y - sy * size.Y / 2, c.X + sx * size.X / 2, c.Y + sy * size.Y / 2};
}

void TGR32_CoreLayer::Up() {
  // Moves to the nearest non-deleted layer above; deleted ones in between are skipped, and nothing
  // moves when none is found.
  if (!Collection()) return;
  const int index = Index();
  for (int i = index + 1; i < Collection()->Count(); ++i)
    if (!Collection()->Item(i)->Deleted()) return SetIndex(i);
}

void TGR32_CoreLayer::Down() {
  if (!Collection()) return;
  for (int i = Index() - 1; i >= 0; --i)
    if (!Collection()->Item(i)->Deleted()) return SetIndex(i);
}

// The same scan as Up, only reporting whether it would move.
bool TGR32_CoreLayer::UpEnable() const {
  if (!Collection()) return false;
  for (int i = Index() + 1; i < Collection()->Count(); ++i)
    if (!Collection()->Item(i)->Deleted()) return true;
  return false;
}

bool TGR32_CoreLayer::DownEnable() const {
  if (!Collection()) return false;
  for (int i = Index() - 1; i >= 0; --i)
    if (!Collection()->Item(i)->Deleted()) return true;
  return false;
}

bool TGR32_CoreLayer::IsEnable() const {
  const TGR32_CoreProject* project = Project();
  // A layer without a project is never reported as selected.
  return project && project->IsSelectLayer(this);
}

void TGR32_CoreLayer::GetUsesFile(QList<TUsedFile>& List) {
  FBitmap->GetUsesFile(List);
  FShape->GetUsesFile(List);
}

}  // namespace larime
