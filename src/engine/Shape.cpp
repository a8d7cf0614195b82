#include "engine/Shape.h"

#include "base/Numbers.h"
#include "engine/image/PictureLoader.h"

#include <cmath>

namespace larime {

namespace {

int rnd(double v) { return int(roundHalfEven(v)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Snapshot

content::BuiltShape TShapeSnapshot::build(const content::ShapeRect& Rect) const {
  content::BuiltShape shape;
  if (!outline) return shape;
  const QPolygonF polygon = outline(content::builderWidth(Rect), content::builderHeight(Rect));
  shape.drawed = content::fitOutline(polygon, Rect, coreAngle);
  if (contureEnable) {
    const double d = double(contureLength) * content::shapeSizeUnit(Rect);
    shape.contour = content::contourLines(shape.drawed, contureType, d, false);
  }
  return shape;
}

void TShapeSnapshot::draw(QImage& Buffer, const content::ShapeRect& Rect, engine::TDecodeCache* Cache) const {
  const content::BuiltShape shape = build(Rect);
  content::ShapeFill paint;
  paint.kind = fill;
  paint.solid = fillSolid;
  paint.gradient = gradient;
  paint.textureScale = textureScale;
  if (fill == content::fkTexture && !texturePath.isEmpty()) {
    // A texture that cannot be read falls back to the solid colour, not to the placeholder.
    engine::PictureRequest request;
    request.path = texturePath;
    request.exactSize = QSize(std::max(1, rnd(std::abs(Rect.width()))), std::max(1, rnd(std::abs(Rect.height()))));
    paint.texture = engine::loadPicture(request, Cache).image;
  }
  content::drawShape(Buffer, shape, Rect, paint, contureColor);
}

// ---------------------------------------------------------------------------------------------
// Builders

TGR32_ShapeBuilder::TGR32_ShapeBuilder(TGR32_Shape* Shape)
    : TGR32_Recordable(Shape ? Shape->History() : nullptr), FShape(Shape) {
  if (Shape) ShareHistoryName(*Shape);
}

TShapeOutline TGR32_ShapeBuilder::Outline() const {
  const QPolygonF polygon = FShape ? FShape->Polygon() : QPolygonF();
  return [polygon](double, double) { return polygon; };
}

void TGR32_ShapeBuilder::PropertyChanged(const char*) { DoOnRebuild(); }

const TRecordedProperty<TGR32_RectangleShape, bool> TGR32_RectangleShape::kRounded{
    u".Builder.Rounded", &TGR32_RectangleShape::FRounded, nullptr};
const TRecordedProperty<TGR32_RectangleShape, float> TGR32_RectangleShape::kRadius{
    u".Builder.Radius", &TGR32_RectangleShape::FRadius, nullptr};

void TGR32_RectangleShape::SetRounded(bool Value) { SetRecorded(kRounded, Value); }
void TGR32_RectangleShape::SetRadius(float Value) { SetRecorded(kRadius, Value); }

void TGR32_RectangleShape::Assign(const TGR32_ShapeBuilder& Source) {
  const auto* source = dynamic_cast<const TGR32_RectangleShape*>(&Source);
  if (!source || source == this) return;
  TGR32_HistoryChange change(History(), this);
  SetRounded(source->FRounded);
  SetRadius(source->FRadius);
}

TShapeOutline TGR32_RectangleShape::Outline() const {
  const bool rounded = FRounded;
  const double radius = FRadius;
  return [rounded, radius](double w, double h) { return content::rectangleOutline(w, h, rounded, radius); };
}

bool TGR32_RectangleShape::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  if (Mode != hnmUndo && Mode != hnmRedo) return false;
  bool any = Restore(Note, kRounded);
  any |= Restore(Note, kRadius);
  if (any) DoOnRebuild();
  return false;
}

const QStringList& ShapeBuilderClassNames() {
  static const QStringList names{QStringLiteral("TGR32_ShapeBuilder"), QStringLiteral("TGR32_RectangleShape")};
  return names;
}

std::unique_ptr<TGR32_ShapeBuilder> CreateShapeBuilder(const QString& ClassName, TGR32_Shape* Shape) {
  if (ClassName == QLatin1String("TGR32_ShapeBuilder")) return std::make_unique<TGR32_ShapeBuilder>(Shape);
  if (ClassName == QLatin1String("TGR32_RectangleShape")) return std::make_unique<TGR32_RectangleShape>(Shape);
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Shape

#define SHAPE_PROP(Type, Name) \
  const TGR32_Shape::Prop<Type> TGR32_Shape::k##Name { u"." #Name, &TGR32_Shape::F##Name, nullptr }
SHAPE_PROP(float, CoreAngle);
SHAPE_PROP(float, ContureLength);
SHAPE_PROP(TGR32_ShapeFillMode, FillMode);
SHAPE_PROP(TColor32, FillSolid);
SHAPE_PROP(TColor32, ContureColor);
SHAPE_PROP(bool, ContureEnable);
SHAPE_PROP(TGR32_ShapeContureType, ContureType);
#undef SHAPE_PROP

TGR32_Shape::TGR32_Shape(TGR32_History* History)
    : TGR32_Recordable(History),
      FFillGradient(std::make_unique<TGR32_Gradient>(nullptr)),
      FFillTexture(std::make_unique<TGR32_Bitmap>(History)) {
  FFillGradient->SetOnRebuild([this] { DoOnRebuild(); });
  FFillTexture->SetOnRebuild([this] { DoOnRebuild(); });
}

TGR32_Shape::~TGR32_Shape() = default;

int TGR32_Shape::builderIndex(const TGR32_ShapeBuilder* Builder) const {
  for (size_t i = 0; i < FBuilders.size(); ++i)
    if (FBuilders[i].get() == Builder) return int(i);
  return -1;
}

void TGR32_Shape::SetBuilder(TGR32_ShapeBuilder* Value) {
  if (Value == FBuilder) return;
  if (Value && builderIndex(Value) < 0) return;  // builders are made for their shape by CreateBuilder
  // Builders are never freed before the shape, so the history records them by position.
  Record<qint32>(u".Builder", builderIndex(Value), builderIndex(FBuilder));
  FBuilder = Value;
  DoOnRebuild();
}

TGR32_ShapeBuilder* TGR32_Shape::CreateBuilder(const QString& ClassName) {
  std::unique_ptr<TGR32_ShapeBuilder> builder = CreateShapeBuilder(ClassName, this);
  if (!builder) return nullptr;
  TGR32_ShapeBuilder* raw = builder.get();
  raw->SetOnRebuild([this] { DoOnRebuild(); });
  FBuilders.push_back(std::move(builder));
  SetBuilder(raw);
  return raw;
}

void TGR32_Shape::SetCoreAngle(float Value) { SetRecorded(kCoreAngle, Value); }
void TGR32_Shape::SetFillMode(TGR32_ShapeFillMode Value) { SetRecorded(kFillMode, Value); }
void TGR32_Shape::SetFillSolid(TColor32 Value) { SetRecorded(kFillSolid, Value); }
void TGR32_Shape::SetContureEnable(bool Value) { SetRecorded(kContureEnable, Value); }
void TGR32_Shape::SetContureType(TGR32_ShapeContureType Value) { SetRecorded(kContureType, Value); }
void TGR32_Shape::SetContureLength(float Value) { SetRecorded(kContureLength, Value); }
void TGR32_Shape::SetContureColor(TColor32 Value) { SetRecorded(kContureColor, Value); }

void TGR32_Shape::Assign(const TGR32_Shape& Source) {
  if (&Source == this) return;
  TGR32_HistoryChange change(History(), this);
  if (Source.FBuilder)
    if (TGR32_ShapeBuilder* builder = CreateBuilder(Source.FBuilder->ClassName())) builder->Assign(*Source.FBuilder);
  // What a newer program stored travels with the copy.
  const bool keptCurrent = Source.FKeptBuilder && Source.FBuilder == Source.FKeptBuilderOver;
  FKeptBuilder = keptCurrent ? Source.FKeptBuilder : std::nullopt;
  FKeptBuilderOver = keptCurrent ? FBuilder : nullptr;
  FKeptTags = Source.FKeptTags;
  FPolygon = Source.FPolygon;
  SetCoreAngle(Source.FCoreAngle);
  SetFillMode(Source.FFillMode);
  SetFillSolid(Source.FFillSolid);
  SetContureEnable(Source.FContureEnable);
  SetContureType(Source.FContureType);
  SetContureLength(Source.FContureLength);
  SetContureColor(Source.FContureColor);
  FFillGradient->Assign(*Source.FFillGradient);
  FFillTexture->Assign(*Source.FFillTexture);
  FFillTextureScale = Source.FFillTextureScale;
}

TShapeSnapshot TGR32_Shape::Snapshot() const {
  TShapeSnapshot s;
  if (FBuilder) {
    s.outline = FBuilder->Outline();
    s.plainRectangle = FBuilder->IsPlainRectangle();
    s.figureCut = FBuilder->ClassName() == QLatin1String("TGR32_FigureCutShape");
  } else {
    s.plainRectangle = false;
  }
  s.coreAngle = FCoreAngle;
  s.contureEnable = FContureEnable;
  s.contureType = content::ContourKind(FContureType);
  s.contureLength = FContureLength;
  s.contureColor = FContureColor;
  s.fill = content::FillKind(FFillMode);
  s.fillSolid = FFillSolid;
  s.gradient = FFillGradient->Data();
  s.texturePath = FFillTexture->Name();
  s.textureScale = FFillTextureScale;
  return s;
}

void TGR32_Shape::Build(const content::ShapeRect& Rect) {
  if (FBuilder) FPolygon = FBuilder->Outline()(content::builderWidth(Rect), content::builderHeight(Rect));
  FBuilt = Snapshot().build(Rect);
}

void TGR32_Shape::Draw(QImage& Buffer, const content::ShapeRect& Rect) { Snapshot().draw(Buffer, Rect); }

bool TGR32_Shape::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  if (Mode != hnmUndo && Mode != hnmRedo) return false;
  bool any = false;
  qint32 index = -1;
  if (THistoryCodec<qint32>::Read(Note, ValueName(u".Builder"), index)) {
    FBuilder = (index >= 0 && index < int(FBuilders.size())) ? FBuilders[size_t(index)].get() : nullptr;
    any = true;
  }
  any |= Restore(Note, kCoreAngle);
  any |= Restore(Note, kFillMode);
  any |= Restore(Note, kFillSolid);
  any |= Restore(Note, kContureEnable);
  any |= Restore(Note, kContureType);
  any |= Restore(Note, kContureLength);
  any |= Restore(Note, kContureColor);
  if (any) DoOnRebuild();
  return false;
}

TGR32_MultiShape::TGR32_MultiShape(TGR32_History* History) : TGR32_Shape(History) {}

void TGR32_MultiShape::Assign(const TGR32_Shape& Source) {
  TGR32_Shape::Assign(Source);
  if (const auto* multi = dynamic_cast<const TGR32_MultiShape*>(&Source)) {
    FPolygons = multi->FPolygons;
    FImageWidth = multi->FImageWidth;
    FImageHeight = multi->FImageHeight;
  }
}

}  // namespace larime
