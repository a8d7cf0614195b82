/*
 * Renders two image layers from vector content instead of stored pixels: a shape layer paints its
 * own TGR32_Shape, and a curve layer paints the polyline of its TGR32_Curve. Each layer owns its
 * content object, which is built on the layer's history. The content's rebuild callback calls the
 * layer's Rebuild and then raises a named rebuild event. The job builders capture what they need
 * at call time, together with the shadow spec, and return a job that paints later at the requested
 * view size, either whole or as one window.
 */
#include "engine/layers/ShapeLayer.h"

#include "engine/Page.h"
#include "engine/ShapeBuilders.h"
#include "engine/render/ShadowedContent.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace larime {

namespace {

// Side length used for a page dimension when the layer has no page or that dimension is not
// positive.
constexpr int kNoPageSide = 500;

QSize pageSize(const TGR32_CoreLayer& Layer) {
  const TGR32_CorePage* page = Layer.Page();
  return {page && page->Width() > 0 ? page->Width() : kNoPageSide,
          page && page->Height() > 0 ? page->Height() : kNoPageSide};
}

float shorterSide(const TGR32_CoreLayer& Layer) {
  const QSize page = pageSize(Layer);
  return float(std::min(page.width(), page.height()));
}

// A W x H location centred on (X, Y); X and Y then advance by a twentieth of the page, so that
// successive new layers cascade as every other kind does.
void placeCascading(TGR32_CoreLayer& Layer, float& X, float& Y, float W, float H) {
  const QSize page = pageSize(Layer);
  Layer.SetLocation({X - W / 2, Y - H / 2, X + W / 2, Y + H / 2});
  // The integer division happens before the float conversion: a 1000-pixel-wide page advances X by
  // 50, and a 19-pixel one by 0.
  X += float(page.width() / 20);
  Y += float(page.height() / 20);
}

}  // namespace

TGR32_ShapeLayer::TGR32_ShapeLayer(TGR32_LayerCollection* Collection)
    : TGR32_ImageLayer(Collection), FContentShape(std::make_unique<TGR32_Shape>(History())) {
  FContentShape->SetUpdateOwner(this);
  FContentShape->SetOnRebuild([this] {
    Rebuild();
    RebuildEvent(QStringLiteral("LayerShape.ShapeRebuild"));
  });
}

void TGR32_ShapeLayer::Assign(const TGR32_CoreLayer& Source) {
  // Opened before the base copy, so the base properties and the figure form a single history
  // change.
  TGR32_HistoryChange change(History(), this);
  TGR32_ImageLayer::Assign(Source);
  // Only a shape-layer source copies its figure; with any other source the current figure stays.
  if (const auto* shape = dynamic_cast<const TGR32_ShapeLayer*>(&Source)) FContentShape->Assign(*shape->FContentShape);
}

void TGR32_ShapeLayer::GetUsesFile(QList<TUsedFile>& List) {
  TGR32_ImageLayer::GetUsesFile(List);
  FContentShape->GetUsesFile(List);
}

void TGR32_ShapeLayer::LocationDefault(float& X, float& Y) {
  // Large enough to see and grab, small enough to leave the page's photos in view.
  const float side = shorterSide(*this) / 3;
  // Only an arrow at exactly angle 0 gets half height. On a 1200 x 900 page the side is 300, so an
  // arrow gets 300 x 150 and other figures 300 x 300.
  const bool wide = dynamic_cast<const TGR32_ArrowShape*>(FContentShape->Builder()) && FContentShape->CoreAngle() == 0;
  placeCascading(*this, X, Y, side, wide ? side / 2 : side);
}

TContentJob TGR32_ShapeLayer::ContentJob(const TRenderContext&, QSize ViewSize) { return ShapeJob(ViewSize, QRect()); }

bool TGR32_ShapeLayer::BuildsContentParts() { return true; }

TContentJob TGR32_ShapeLayer::ContentPartJob(const TRenderContext&, QSize Whole, const QRect& Window) {
  return shadowedWindowJob(ShadowSpec(false), Whole, Window, [&](const QRect& Made) { return ShapeJob(Whole, Made); });
}

TContentJob TGR32_ShapeLayer::ShapeJob(QSize ViewSize, const QRect& Window) {
  // The snapshot is captured by value in the job, so edits made after this call do not reach a
  // pending job.
  const TShapeSnapshot shape = FContentShape->Snapshot();
  const TShadowSpec shadow = ShadowSpec(false);
  return [shape, shadow, ViewSize, Window](const TRenderContext& context) {
    if (ViewSize.isEmpty()) return QImage();
    const QRect area = Window.isNull() ? QRect(QPoint(0, 0), ViewSize) : Window;
    QImage image(area.size(), QImage::Format_ARGB32);
    if (image.isNull()) return image;
    // Without a builder the outline is empty: nothing is drawn (not the empty-content square).
    image.fill(0);
    // Shifting the view rectangle by the window's corner puts that corner at the image origin:
    // window (100, 50) of an 800 x 600 view draws into (-100, -50, 700, 550).
    if (shape.outline)
      shape.draw(image,
                 {double(-area.left()), double(-area.top()), double(ViewSize.width() - area.left()),
                  double(ViewSize.height() - area.top())},
                 context.Cache());
    // Windows skip the shadow here; ContentPartJob hands the shadow spec to shadowedWindowJob
    // instead.
    if (Window.isNull()) applyShadow(image, shadow);
    return image;
  };
}

TGR32_CurveLayer::TGR32_CurveLayer(TGR32_LayerCollection* Collection)
    : TGR32_ImageLayer(Collection), FCurve(std::make_unique<TGR32_Curve>(History())) {
  FCurve->SetUpdateOwner(this);
  FCurve->SetOnRebuild([this] {
    Rebuild();
    RebuildEvent(QStringLiteral("LayerCurve.Curve"));
  });
}

void TGR32_CurveLayer::LocationDefault(float& X, float& Y) {
  const float side = shorterSide(*this) / 2;
  placeCascading(*this, X, Y, side, side / 2);
}

TContentJob TGR32_CurveLayer::ContentJob(const TRenderContext&, QSize ViewSize) { return CurveJob(ViewSize, QRect()); }

bool TGR32_CurveLayer::BuildsContentParts() { return true; }

TContentJob TGR32_CurveLayer::ContentPartJob(const TRenderContext&, QSize Whole, const QRect& Window) {
  return shadowedWindowJob(ShadowSpec(false), Whole, Window, [&](const QRect& Made) { return CurveJob(Whole, Made); });
}

TContentJob TGR32_CurveLayer::CurveJob(QSize ViewSize, const QRect& Window) {
  const TFloatRect location = Location();
  const QRect area = Window.isNull() ? QRect(QPoint(0, 0), ViewSize) : Window;
  // The polyline is kept in the location's own pixels; it is drawn at the view's size.
  const double kx = std::abs(location.width()) > 0 ? ViewSize.width() / std::abs(double(location.width())) : 1;
  const double ky = std::abs(location.height()) > 0 ? ViewSize.height() / std::abs(double(location.height())) : 1;
  const QPolygonF line =
      (QTransform::fromScale(kx, ky) * QTransform::fromTranslate(-area.left(), -area.top())).map(FCurve->Line());
  const TShadowSpec shadow = ShadowSpec(false);
  const bool whole = Window.isNull();
  return [line, shadow, ViewSize, area, whole](const TRenderContext&) {
    if (ViewSize.isEmpty()) return QImage();
    QImage image(area.size(), QImage::Format_ARGB32);
    if (image.isNull()) return image;
    image.fill(0);
    TGR32_Curve::DrawLine(image, line);
    if (whole) applyShadow(image, shadow);
    return image;
  };
}

}  // namespace larime
