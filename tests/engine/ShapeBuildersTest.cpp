// The builder registry, each builder's stored form and undo, and the multi-shape's free polygons.
#include "EngineFixture.h"
#include "base/SonTree.h"
#include "engine/ShapeBuilders.h"

#include <QImage>

namespace larime::test {

namespace {

// Gives tests a shape that belongs to a layer of the project, so changes made inside a history
// change can be undone.
class ShapeTest : public EngineTest {
 protected:
  // A shape of the layer's history, so its changes record and undo like a panel's.
  TGR32_MultiShape& shapeOf(TGR32_CorePage* page) {
    // The layer is added to the given page through the engine fixture, which ties it to the
    // project's history.
    TGR32_CoreLayer* layer = addLayer(page);
    return layer->Shape();
  }
};

// The shape's stored tree under a root named "Shape", used both to read it back and to tamper with
// it before reading.
SonTag stored(TGR32_Shape& shape) {
  SonTag root(QStringLiteral("Shape"));
  shape.SaveSonTags(root);
  return root;
}

}  // namespace

TEST_F(ShapeTest, RegistryHoldsTheTenBuildersInOrder) {
  const QStringList expected{"TGR32_ShapeBuilder",        "TGR32_StarShape",          "TGR32_TriangleShape",
                             "TGR32_OvalShape",           "TGR32_RectangleShape",     "TGR32_ArrowShape",
                             "TGR32_RoundRectangleShape", "TGR32_RectangleSkosShape", "TGR32_HexagonShape",
                             "TGR32_FigureCutShape"};
  // The registry order is part of the contract: the names must match this list position by
  // position.
  EXPECT_EQ(ShapeBuilderClassNames(), expected);
  TGR32_Shape shape;
  for (const QString& name : expected) {
    // Creating a builder by class name must succeed for each registered name and report that same
    // name back.
    TGR32_ShapeBuilder* builder = shape.CreateBuilder(name);
    ASSERT_NE(builder, nullptr) << name.toStdString();
    EXPECT_EQ(builder->ClassName(), name);
  }
}

TEST_F(ShapeTest, BuilderParametersRoundTripAndHostileCountsAreClamped) {
  TGR32_Shape source;
  // The static cast relies on CreateBuilder returning the class it was asked for, which the
  // registry test checks.
  auto* star = static_cast<TGR32_StarShape*>(source.CreateBuilder("TGR32_StarShape"));
  star->SetBeamCount(12);
  star->SetCenterSize(65);
  TGR32_Shape copy;
  copy.LoadSonTags(stored(source));
  // A dynamic cast, so a load that produced another builder class fails here instead of misreading
  // memory.
  auto* read = dynamic_cast<TGR32_StarShape*>(copy.Builder());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->BeamCount(), 12);
  EXPECT_EQ(read->CenterSize(), 65);

  // A file asking for two billion beams gets the panel's largest count, not billions of points.
  SonTag hostile = stored(source);
  // Reaches the first child of the Builder tag and overwrites its stored BeamCount before loading.
  hostile.find("Builder")->child(0).find("BeamCount")->setValue("2000000000");
  TGR32_Shape clamped;
  clamped.LoadSonTags(hostile);
  // The loaded count is held at the builder's maximum instead of allocating points for the stored
  // value.
  EXPECT_EQ(static_cast<TGR32_StarShape*>(clamped.Builder())->BeamCount(), TGR32_StarShape::kMaxBeams);

  TGR32_Shape arrowSource;
  auto* arrow = static_cast<TGR32_ArrowShape*>(arrowSource.CreateBuilder("TGR32_ArrowShape"));
  arrow->SetWidth(44);
  arrow->SetHeight(12);
  auto* triangleShape = new TGR32_Shape;  // owned below
  // The unique_ptr takes over the raw pointer, so the shape is freed when the test ends.
  std::unique_ptr<TGR32_Shape> owner(triangleShape);
  static_cast<TGR32_TriangleShape*>(triangleShape->CreateBuilder("TGR32_TriangleShape"))->SetTypes(tstRectangular);
  TGR32_Shape arrowCopy, triangleCopy;
  arrowCopy.LoadSonTags(stored(arrowSource));
  triangleCopy.LoadSonTags(stored(*triangleShape));
  EXPECT_EQ(static_cast<TGR32_ArrowShape*>(arrowCopy.Builder())->Width(), 44);
  EXPECT_EQ(static_cast<TGR32_ArrowShape*>(arrowCopy.Builder())->Height(), 12);
  // Width, height and triangle type all read back from the stored trees unchanged.
  EXPECT_EQ(static_cast<TGR32_TriangleShape*>(triangleCopy.Builder())->Types(), tstRectangular);
}

TEST_F(ShapeTest, BuilderChangesAndBuilderSwitchesUndoAsOneStepEach) {
  // The shape comes from a layer on a page, so its changes go to the project's history.
  TGR32_Shape& shape = shapeOf(addPage());
  // Kept so the test can check that undoing the switch restores this very builder object.
  TGR32_ShapeBuilder* rectangle = shape.Builder();
  TGR32_StarShape* star = nullptr;
  {
    // Each history change scope closes as one undo step: first the builder switch, then both
    // parameter setters together.
    TGR32_HistoryChange change(&history());
    star = static_cast<TGR32_StarShape*>(shape.CreateBuilder("TGR32_StarShape"));
  }
  {
    TGR32_HistoryChange change(&history());
    star->SetBeamCount(9);
    star->SetCenterSize(20);
  }
  // One undo reverts both setters at once, back to the star's starting values of 5 beams and a
  // centre size of 40.
  history().Undo();
  EXPECT_EQ(star->BeamCount(), 5);
  EXPECT_EQ(star->CenterSize(), 40);
  EXPECT_EQ(shape.Builder(), star);
  // The second undo reverts the switch itself, restoring the earlier builder.
  history().Undo();
  EXPECT_EQ(shape.Builder(), rectangle);
  history().Redo();
  // Two redos replay both steps, so the star and its 9 beams return.
  history().Redo();
  EXPECT_EQ(shape.Builder(), star);
  EXPECT_EQ(star->BeamCount(), 9);
}

TEST_F(ShapeTest, FreePolygonsReplaceTheOutlineAndUndo) {
  TGR32_MultiShape& shape = shapeOf(addPage());
  // A triangle drawn in a 100 x 100 polygon space.
  const QVector<QPolygonF> triangle{QPolygonF{{0, 0}, {100, 0}, {50, 100}}};
  {
    TGR32_HistoryChange change(&history());
    // The last two arguments give the size of the space the polygons are drawn in; the snapshot
    // scales from that space onto whatever target it is built for.
    shape.SetPolygons(triangle, 100, 100);
  }
  const TShapeSnapshot snapshot = shape.Snapshot();
  EXPECT_FALSE(snapshot.plainRectangle);
  // Built onto a 50 x 50 target, the triangle's 0..100 extent scales by 0.5, so its bounds become
  // exactly 0..50.
  const content::BuiltShape built = snapshot.build({0, 0, 50, 50});
  EXPECT_EQ(built.drawed.boundingRect(), QRectF(0, 0, 50, 50)) << "scaled from its space onto the target";
  history().Undo();
  // Undo empties the polygon list, and redo brings back both the polygon and its 100-wide space.
  EXPECT_TRUE(shape.Polygons().isEmpty());
  history().Redo();
  EXPECT_EQ(shape.Polygons().size(), 1);
  EXPECT_EQ(shape.ImageWidth(), 100);
}

TEST_F(ShapeTest, EveryBuilderPaintsInsideItsRectangle) {
  for (const QString& name : ShapeBuilderClassNames()) {
    if (name == QLatin1String("TGR32_ShapeBuilder")) continue;  // a free polygon has no outline of its own
    TGR32_Shape shape;
    shape.CreateBuilder(name);
    // A dashed outline is set so the contour path is drawn as well as the fill.
    shape.SetContureType(sctDashed);
    QImage image(120, 80, QImage::Format_ARGB32);
    // Zero is fully transparent, so any non-zero alpha below was painted by the shape.
    image.fill(0);
    // The target rectangle's middle is (60, 40); (2, 2) lies outside it, so paint there means the
    // shape spilled past its rectangle.
    shape.Draw(image, {10, 10, 110, 70});
    EXPECT_NE(qAlpha(image.pixel(60, 40)), 0) << name.toStdString() << " fills its middle";
    EXPECT_EQ(qAlpha(image.pixel(2, 2)), 0) << name.toStdString() << " stays inside";
  }
}

}  // namespace larime::test
