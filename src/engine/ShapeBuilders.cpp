/*
 * Implements the parametric builders declared in ShapeBuilders.h and the registry that turns a
 * stored class name into a new builder for a shape. Each setter goes through SetRecorded with a
 * static descriptor that pairs a ".Builder.*" key with the member it holds. On undo or redo,
 * HistoryEvent restores those descriptors and calls DoOnRebuild when any value came back. Outline
 * copies the current parameters into a closure, so the outline a snapshot carries keeps them even
 * if the builder changes afterwards.
 */
#include "engine/ShapeBuilders.h"

#include "content/ShapeGeometry.h"

#include <algorithm>

namespace larime {

namespace {

// Copies a builder's parameters from a source of exactly its class, inside one history change.
template <class Builder, class Copy>
void assignSame(Builder& Target, const TGR32_ShapeBuilder& Source, Copy&& copy) {
  // dynamic_cast also accepts a class derived from Builder; any other source, or the target
  // itself, returns before a history change is opened.
  const auto* source = dynamic_cast<const Builder*>(&Source);
  if (!source || source == &Target) return;
  // The change object lives until the function returns, so every SetRecorded made by copy falls
  // within its lifetime.
  TGR32_HistoryChange change(Target.History(), &Target);
  copy(*source);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Star

const TRecordedProperty<TGR32_StarShape, qint32> TGR32_StarShape::kBeamCount{u".Builder.BeamCount",
                                                                             &TGR32_StarShape::FBeamCount, nullptr};
// The keys begin with a dot and are recorded under the shape's history name; the member pointer
// tells SetRecorded and Restore which field to write.
const TRecordedProperty<TGR32_StarShape, float> TGR32_StarShape::kCenterSize{u".Builder.CenterSize",
                                                                            &TGR32_StarShape::FCenterSize, nullptr};

// No range check here: the kMinBeams..kMaxBeams bound is applied only when loading from tags.
void TGR32_StarShape::SetBeamCount(int Value) { SetRecorded(kBeamCount, qint32(Value)); }
void TGR32_StarShape::SetCenterSize(float Value) { SetRecorded(kCenterSize, Value); }

void TGR32_StarShape::Assign(const TGR32_ShapeBuilder& Source) {
  // The lambda receives the source already cast to the star class, and going through the setters
  // records each value.
  assignSame(*this, Source, [this](const TGR32_StarShape& s) {
    SetBeamCount(s.FBeamCount);
    SetCenterSize(s.FCenterSize);
  });
}

TShapeOutline TGR32_StarShape::Outline() const {
  // Values are captured by copy: with the defaults (5 beams, centre 40) the closure calls
  // starOutline(w, h, 5, 40.0) whatever the builder holds later.
  const int beams = FBeamCount;
  const double centre = FCenterSize;
  return [beams, centre](double w, double h) { return content::starOutline(w, h, beams, centre); };
}

bool TGR32_StarShape::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  // Every other mode is ignored, and every mode returns false.
  if (Mode != hnmUndo && Mode != hnmRedo) return false;
  bool any = Restore(Note, kBeamCount);
  // |= rather than || makes sure the second Restore runs even when the first one already restored
  // a value.
  any |= Restore(Note, kCenterSize);
  // Rebuilding once, after both values are back, avoids building an outline from half-restored
  // parameters.
  if (any) DoOnRebuild();
  return false;
}

// ---------------------------------------------------------------------------------------------
// Triangle

const TRecordedProperty<TGR32_TriangleShape, TGR32_TriangleShapeType> TGR32_TriangleShape::kTypes{
    u".Builder.Types", &TGR32_TriangleShape::FTypes, nullptr};

void TGR32_TriangleShape::SetTypes(TGR32_TriangleShapeType Value) { SetRecorded(kTypes, Value); }

void TGR32_TriangleShape::Assign(const TGR32_ShapeBuilder& Source) {
  assignSame(*this, Source, [this](const TGR32_TriangleShape& s) { SetTypes(s.FTypes); });
}

TShapeOutline TGR32_TriangleShape::Outline() const {
  // Only tstRectangular gives a right triangle; tstIsosceles and any other value give the
  // isosceles outline.
  const bool rectangular = FTypes == tstRectangular;
  return [rectangular](double w, double h) { return content::triangleOutline(w, h, rectangular); };
}

bool TGR32_TriangleShape::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  if (Mode != hnmUndo && Mode != hnmRedo) return false;
  // There is a single value, so it is restored and rebuilt in one step.
  if (Restore(Note, kTypes)) DoOnRebuild();
  return false;
}

// ---------------------------------------------------------------------------------------------
// Oval

TShapeOutline TGR32_OvalShape::Outline() const { return [](double w, double h) { return content::ovalOutline(w, h); }; }

// ---------------------------------------------------------------------------------------------
// Arrow

const TRecordedProperty<TGR32_ArrowShape, float> TGR32_ArrowShape::kWidth{u".Builder.Width", &TGR32_ArrowShape::FWidth,
                                                                         nullptr};
const TRecordedProperty<TGR32_ArrowShape, float> TGR32_ArrowShape::kHeight{u".Builder.Height",
                                                                          &TGR32_ArrowShape::FHeight, nullptr};

void TGR32_ArrowShape::SetWidth(float Value) { SetRecorded(kWidth, Value); }
void TGR32_ArrowShape::SetHeight(float Value) { SetRecorded(kHeight, Value); }

void TGR32_ArrowShape::Assign(const TGR32_ShapeBuilder& Source) {
  assignSame(*this, Source, [this](const TGR32_ArrowShape& s) {
    SetWidth(s.FWidth);
    SetHeight(s.FHeight);
  });
}

TShapeOutline TGR32_ArrowShape::Outline() const {
  // Width goes to arrowOutline as its third argument and Height as its fourth.
  const double head = FWidth, inset = FHeight;
  return [head, inset](double w, double h) { return content::arrowOutline(w, h, head, inset); };
}

bool TGR32_ArrowShape::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  if (Mode != hnmUndo && Mode != hnmRedo) return false;
  bool any = Restore(Note, kWidth);
  any |= Restore(Note, kHeight);
  if (any) DoOnRebuild();
  return false;
}

// ---------------------------------------------------------------------------------------------
// Rectangle relatives

TShapeOutline TGR32_RectangleSkosShape::Outline() const {
  // The inherited Radius is used as the chamfer, and Rounded has no effect on this outline; a
  // loaded Radius is clamped to 0..100.
  const double chamfer = Radius();
  return [chamfer](double w, double h) { return content::chamferedOutline(w, h, chamfer); };
}

// The hexagon takes no parameters; the inherited Rounded and Radius are still stored but do not
// shape it.
TShapeOutline TGR32_HexagonShape::Outline() const {
  return [](double w, double h) { return content::hexagonOutline(w, h); };
}

// ---------------------------------------------------------------------------------------------
// Registry

namespace {

// Each instantiation gives one plain function of the same signature, so the table can hold
// function pointers.
template <class Builder>
std::unique_ptr<TGR32_ShapeBuilder> make(TGR32_Shape* Shape) {
  return std::make_unique<Builder>(Shape);
}

// One registry entry: the stored class name and the factory for it.
struct BuilderClass {
  QString name;
  std::unique_ptr<TGR32_ShapeBuilder> (*create)(TGR32_Shape*);
};

// A function-local static is built on the first call and keeps this order for the life of the
// program.
const std::vector<BuilderClass>& builderClasses() {
  static const std::vector<BuilderClass> classes{
      {QStringLiteral("TGR32_ShapeBuilder"), &make<TGR32_ShapeBuilder>},
      {QStringLiteral("TGR32_StarShape"), &make<TGR32_StarShape>},
      {QStringLiteral("TGR32_TriangleShape"), &make<TGR32_TriangleShape>},
      {QStringLiteral("TGR32_OvalShape"), &make<TGR32_OvalShape>},
      {QStringLiteral("TGR32_RectangleShape"), &make<TGR32_RectangleShape>},
      {QStringLiteral("TGR32_ArrowShape"), &make<TGR32_ArrowShape>},
      {QStringLiteral("TGR32_RoundRectangleShape"), &make<TGR32_RoundRectangleShape>},
      {QStringLiteral("TGR32_RectangleSkosShape"), &make<TGR32_RectangleSkosShape>},
      {QStringLiteral("TGR32_HexagonShape"), &make<TGR32_HexagonShape>},
      {QStringLiteral("TGR32_FigureCutShape"), &make<TGR32_FigureCutShape>},
  };
  return classes;
}

}  // namespace

// The name list is built once, from the registry and in its order.
const QStringList& ShapeBuilderClassNames() {
  static const QStringList names = [] {
    QStringList list;
    for (const BuilderClass& c : builderClasses()) list << c.name;
    return list;
  }();
  return names;
}

// Names are compared exactly and case-sensitively; an unknown name yields nullptr and creates
// nothing.
std::unique_ptr<TGR32_ShapeBuilder> CreateShapeBuilder(const QString& ClassName, TGR32_Shape* Shape) {
  for (const BuilderClass& c : builderClasses())
    if (c.name == ClassName) return c.create(Shape);
  return nullptr;
}

}  // namespace larime
