/*
 * Turns a shape's settings into drawable geometry. TGR32_Shape gathers its fields, the active
 * builder's outline function and its gradient and texture data into a TShapeSnapshot value. That
 * value's build maps either the outline or a multi-shape's free polygons onto a target rectangle
 * and adds contour lines, and its draw fills the result into an image. Builders are owned by their
 * shape, share its history name and forward their rebuilds to it. Setters go through SetRecorded,
 * and the HistoryEvent overrides read the same property constants back on undo and redo, then
 * announce one rebuild.
 */
#include "engine/Shape.h"

#include "base/Numbers.h"
#include "engine/image/PictureLoader.h"

#include <QTransform>

#include <cmath>

namespace larime {

namespace {

int rnd(double v) { return int(roundHalfEven(v)); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Snapshot

content::BuiltShape TShapeSnapshot::build(const content::ShapeRect& Rect) const {
  content::BuiltShape shape;
  // Without free polygons the builder's outline is taken at builder size and fitted with the core
  // angle. With no outline the shape stays empty and gets no contour either.
  if (polygons.isEmpty()) {
    if (!outline) return shape;
    const QPolygonF polygon = outline(content::builderWidth(Rect), content::builderHeight(Rect));
    shape.drawed = content::fitOutline(polygon, Rect, coreAngle);
  } else {
    // Free polygons keep their places inside their space, scaled onto the rectangle.
    const double sw = polygonSpace.width() > 0 ? polygonSpace.width() : std::abs(Rect.width());
    const double sh = polygonSpace.height() > 0 ? polygonSpace.height() : std::abs(Rect.height());
    // Scaling applies before translating. For example, a space of 200×100 onto a rectangle 400×50
    // at (10,20) maps (100,100) to (210,70). max(…,1.0) keeps a tiny space from dividing by zero.
    const QTransform place = QTransform::fromScale(Rect.width() / std::max(sw, 1.0), Rect.height() / std::max(sh, 1.0)) *
                             QTransform::fromTranslate(Rect.left, Rect.top);
    for (const QPolygonF& polygon : polygons) {
      // The first polygon becomes the drawn outline, and every later one is added to figures.
      if (shape.drawed.isEmpty())
        shape.drawed = place.map(polygon);
      else
        shape.figures << place.map(polygon);
    }
  }
  if (contureEnable) {
    // A positive distance lies inside the outline, where a photo's border belongs; the cut-out
    // figure's corners stay sharp.
    const double d = double(contureLength) * content::shapeSizeUnit(Rect);
    for (const QPolygonF& line : shape.outlines())
      shape.contour += content::contourLines(line, contureType, d, figureCut);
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
    // Decoded at the reduction that still covers the shape, keeping the picture's proportions
    // (the tiles are sized from them); a texture that cannot be read falls back to the solid
    // colour, never to the missing-picture placeholder.
    engine::PictureRequest request;
    request.path = texturePath;
    // The rectangle's absolute size, at least 1×1, is requested, so a flipped or degenerate
    // rectangle still asks for a valid size.
    request.atLeast = QSize(std::max(1, rnd(std::abs(Rect.width()))), std::max(1, rnd(std::abs(Rect.height()))));
    const engine::PictureLoad texture = engine::loadPicture(request, Cache);
    // Only a picture actually read from the file is used. Otherwise paint.texture stays empty and
    // the solid colour applies.
    if (texture.fromFile) paint.texture = texture.image;
  }
  content::drawShape(Buffer, shape, Rect, paint, contureColor);
}

// ---------------------------------------------------------------------------------------------
// Builders

TGR32_ShapeBuilder::TGR32_ShapeBuilder(TGR32_Shape* Shape)
    : TGR32_Recordable(Shape ? Shape->History() : nullptr), FShape(Shape) {
  // Builder values such as ".Builder.Radius" are recorded under the shape's name, so its notes
  // carry them.
  if (Shape) ShareHistoryName(*Shape);
}

TShapeOutline TGR32_ShapeBuilder::Outline() const {
  const QPolygonF polygon = FShape ? FShape->Polygon() : QPolygonF();
  // Replays the polygon the shape last built, at any size: width and height are ignored.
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
  // A builder of another type, or the builder itself, leaves this one unchanged.
  if (!source || source == this) return;
  // One change groups both setters, so one undo restores rounding and radius together.
  TGR32_HistoryChange change(History(), this);
  SetRounded(source->FRounded);
  SetRadius(source->FRadius);
}

TShapeOutline TGR32_RectangleShape::Outline() const {
  const bool rounded = FRounded;
  const double radius = FRadius;
  // Values are captured by copy, so the outline stays usable after the builder changes.
  return [rounded, radius](double w, double h) { return content::rectangleOutline(w, h, rounded, radius); };
}

bool TGR32_RectangleShape::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  // Restore writes the fields directly, without recording, and one rebuild follows when either
  // value was in the note.
  if (Mode != hnmUndo && Mode != hnmRedo) return false;
  bool any = Restore(Note, kRounded);
  any |= Restore(Note, kRadius);
  if (any) DoOnRebuild();
  return false;
}

// ---------------------------------------------------------------------------------------------
// Shape

#define SHAPE_PROP(Type, Name) \
  const TGR32_Shape::Prop<Type> TGR32_Shape::k##Name { u"." #Name, &TGR32_Shape::F##Name, nullptr }
// Each line defines kName with suffix ".Name" and field FName, with no refresh key. For example,
// kContureLength records under ".ContureLength".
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
  // The parts use the shape's update bracket, and their changes rebuild the shape. The captured
  // this holds because the parts are owned members. The gradient itself records nothing.
  FFillGradient->SetUpdateOwner(this);
  FFillGradient->SetOnRebuild([this] { DoOnRebuild(); });
  FFillTexture->SetUpdateOwner(this);
  FFillTexture->SetOnRebuild([this] { DoOnRebuild(); });
}

TGR32_Shape::~TGR32_Shape() = default;

int TGR32_Shape::builderIndex(const TGR32_ShapeBuilder* Builder) const {
  for (size_t i = 0; i < FBuilders.size(); ++i)
    if (FBuilders[i].get() == Builder) return int(i);
  return -1;
}

void TGR32_Shape::SetBuilder(TGR32_ShapeBuilder* Value) {
  // Selecting the current builder again records nothing.
  if (Value == FBuilder) return;
  if (Value && builderIndex(Value) < 0) return;  // builders are made for their shape by CreateBuilder
  // Builders are never freed before the shape, so the history records them by position.
  Record<qint32>(u".Builder", builderIndex(Value), builderIndex(FBuilder));
  FBuilder = Value;
  DoOnRebuild();
}

TGR32_ShapeBuilder* TGR32_Shape::CreateBuilder(const QString& ClassName) {
  // An unknown class name yields nullptr, and nothing is added.
  std::unique_ptr<TGR32_ShapeBuilder> builder = CreateShapeBuilder(ClassName, this);
  if (!builder) return nullptr;
  TGR32_ShapeBuilder* raw = builder.get();
  raw->SetUpdateOwner(this);
  raw->SetOnRebuild([this] { DoOnRebuild(); });
  FBuilders.push_back(std::move(builder));
  // Creating also selects the builder, recording the switch. The builder object stays in FBuilders
  // even after undo.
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
  // Kept data travels only when the source's kept builder marks its current builder. It is then
  // tied to this shape's current builder.
  FKeptBuilder = keptCurrent ? Source.FKeptBuilder : std::nullopt;
  FKeptBuilderOver = keptCurrent ? FBuilder : nullptr;
  FKeptTags = Source.FKeptTags;
  // Tags and polygon are copied unrecorded, while the setters below record each value that
  // differs.
  FPolygon = Source.FPolygon;
  SetCoreAngle(Source.FCoreAngle);
  SetFillMode(Source.FFillMode);
  SetFillSolid(Source.FFillSolid);
  SetContureEnable(Source.FContureEnable);
  SetContureType(Source.FContureType);
  SetContureLength(Source.FContureLength);
  SetContureColor(Source.FContureColor);
  // Gradient and texture copy through their own Assign, and the texture scale is copied
  // unrecorded.
  FFillGradient->Assign(*Source.FFillGradient);
  FFillTexture->Assign(*Source.FFillTexture);
  FFillTextureScale = Source.FFillTextureScale;
}

TShapeSnapshot TGR32_Shape::Snapshot() const {
  TShapeSnapshot s;
  if (FBuilder) {
    s.outline = FBuilder->Outline();
    s.plainRectangle = FBuilder->IsPlainRectangle();
    // The cut-out figure is recognised by the builder's class name alone.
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
  // Caches the builder's polygon at builder size, the one the base builder's Outline replays, then
  // keeps the built geometry.
  if (FBuilder) FPolygon = FBuilder->Outline()(content::builderWidth(Rect), content::builderHeight(Rect));
  FBuilt = Snapshot().build(Rect);
}

void TGR32_Shape::Draw(QImage& Buffer, const content::ShapeRect& Rect) { Snapshot().draw(Buffer, Rect); }

bool TGR32_Shape::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  if (Mode != hnmUndo && Mode != hnmRedo) return false;
  bool any = false;
  qint32 index = -1;
  if (THistoryCodec<qint32>::Read(Note, ValueName(u".Builder"), index)) {
    // Builders are restored by index into FBuilders, and -1 or an out-of-range index clears the
    // builder.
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
  // Fields were written directly, without recording, and one rebuild announces all of them.
  if (any) DoOnRebuild();
  return false;
}

TGR32_MultiShape::TGR32_MultiShape(TGR32_History* History) : TGR32_Shape(History) {}

TShapeSnapshot TGR32_MultiShape::Snapshot() const {
  TShapeSnapshot s = TGR32_Shape::Snapshot();
  s.polygons = FPolygons;
  s.polygonSpace = QSize(FImageWidth, FImageHeight);
  if (!FPolygons.isEmpty()) s.plainRectangle = false;
  return s;
}

void TGR32_MultiShape::SetPolygons(const QVector<QPolygonF>& Polygons, int Width, int Height) {
  // Polygons are compared and recorded as the hex text of the saved stream, and an unchanged
  // stream records nothing.
  const QString before = QString::fromLatin1(SaveToStream().toHex());
  FPolygons = Polygons;
  // Negative sizes clamp to 0, which build treats as "use the rectangle's size".
  FImageWidth = std::max(0, Width);
  FImageHeight = std::max(0, Height);
  const QString after = QString::fromLatin1(SaveToStream().toHex());
  if (after == before) return;
  Record<QString>(u".Polygons", after, before);
  DoOnRebuild();
}

bool TGR32_MultiShape::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  // The base restores the builder and shared properties first, and the polygon stream may then
  // rebuild a second time.
  TGR32_Shape::HistoryEvent(Note, Mode);
  if (Mode != hnmUndo && Mode != hnmRedo) return false;
  QString stream;
  if (THistoryCodec<QString>::Read(Note, ValueName(u".Polygons"), stream)) {
    // LoadFromStream reads back what SaveToStream wrote in SetPolygons.
    LoadFromStream(QByteArray::fromHex(stream.toLatin1()));
    DoOnRebuild();
  }
  return false;
}

void TGR32_MultiShape::Assign(const TGR32_Shape& Source) {
  TGR32_Shape::Assign(Source);
  // Polygons and image size are copied only from another multi-shape, and they are not recorded.
  if (const auto* multi = dynamic_cast<const TGR32_MultiShape*>(&Source)) {
    FPolygons = multi->FPolygons;
    FImageWidth = multi->FImageWidth;
    FImageHeight = multi->FImageHeight;
  }
}

}  // namespace larime
