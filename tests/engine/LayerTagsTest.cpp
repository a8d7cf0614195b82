// Stored trees of the layer classes and their content objects (filter chains, shapes, text): undo
// leaves no trace in them, they read back, and malformed or out-of-range values are handled.
#include "TagFixture.h"
#include "base/Errors.h"
#include "engine/FilterCollection.h"
#include "engine/Shape.h"
#include "engine/layers/ClipartLayer.h"
#include "engine/layers/PictureLayer.h"
#include "engine/layers/ShapeLayer.h"
#include "engine/layers/TextLayer.h"

#include <functional>

using namespace larime;
using namespace larime::test;

namespace {

// Tests the stored trees (SonTag) of the layer classes and their content objects. Undo and redo
// must bring back the exact tree, a saved project must read back into the same tree, and the
// photo's filter chain must not grow over repeated save-and-load rounds. Missing tags, chunked
// polygon text and malformed polygon streams are covered too. SetUp makes one active page with a
// photo, a text, a shape, a clipart and a curve layer while history is suspended. add() creates
// each layer inside a history change, and tree() saves one layer into a tag named after its class.
class LayerTags : public TagTest {
 protected:
  void SetUp() override {
    TagTest::SetUp();
    // History stays suspended for the rest of SetUp, while the starting layers are made and
    // filled.
    TGR32_HistorySuspend quiet(&history());
    page = addPage();
    project->SetActivePage(page);
    photo = add<TGR32_PictureLayer>({10, 10, 210, 160});
    photo->Picture().SetName("/photos/one.jpg");
    text = add<TGR32_TextLayer>({20, 200, 300, 260});
    text->Text().SetText("Привет");
    shape = add<TGR32_ShapeLayer>({300, 10, 400, 110});
    shape->ContentShape().CreateBuilder("TGR32_RectangleShape");
    clipart = add<TGR32_ClipartLayer>({5, 5, 50, 50});
    clipart->Picture().SetName("/cliparts/star.png");
    curve = add<TGR32_CurveLayer>({0, 0, 10, 10});
  }

  template <class T>
  T* add(TFloatRect location) {
    TGR32_HistoryChange change(&history());
    T* layer = page->Layers().Add<T>();
    layer->SetLocation(location);
    return layer;
  }

  // The stored tree of a layer.
  static SonTag tree(TGR32_CoreLayer& layer) {
    // The root tag carries the class name, in the same form a project save gives each layer.
    SonTag t(layer.ClassName());
    layer.SaveSonTags(t);
    return t;
  }

  TGR32_CorePage* page = nullptr;
  TGR32_PictureLayer* photo = nullptr;
  TGR32_TextLayer* text = nullptr;
  TGR32_ShapeLayer* shape = nullptr;
  TGR32_ClipartLayer* clipart = nullptr;
  TGR32_CurveLayer* curve = nullptr;
};

}  // namespace

TEST_F(LayerTags, UndoAndRedoLeaveNoTraceInTheStoredTree) {
  struct Change {
    const char* name;
    std::function<void()> apply;
  };
  // Each row is one change to one layer. Rows that call several setters wrap them in one history
  // change, so that a single Undo must revert them all.
  const Change changes[] = {
      {"photo flipped", [this] { photo->SetFlipX(true); }},
      {"photo crop by hand",
       [this] {
         TGR32_HistoryChange c(&history());
         photo->SetAutoCrop(false);
         photo->SetCropRect({0.1f, 0.2f, 0.8f, 0.9f});
       }},
      {"photo picture", [this] { photo->Picture().SetName("/photos/two.jpg"); }},
      {"photo mask", [this] { photo->Mask().SetName("/masks/heart.png"); }},
      {"photo mask on", [this] { photo->SetMaskEnable(true); }},
      {"photo order", [this] { photo->SetOrder(ploPictureFrameMask); }},
      {"photo border", [this] { photo->SetContureSize({1, 2, 3, 4}); }},
      {"photo border colour", [this] { photo->SetContureColor(0xFF102030u); }},
      {"photo frame", [this] { photo->Frame().SetEnable(true); }},
      {"photo cut-out instrument", [this] { photo->SetLastFigureCutInstrument(3); }},
      {"photo brightness", [this] { photo->GetBCSFilter()->SetBrightness(99); }},
      {"photo filter added", [this] { photo->Filters().Create<TGR32_GrayScaleFilter>(); }},
      {"photo filter deleted", [this] { photo->GetBCSFilter()->Delete(); }},
      {"layer shape rounded",
       [this] {
         TGR32_HistoryChange c(&history());
         auto* builder = static_cast<TGR32_RectangleShape*>(photo->Shape().Builder());
         builder->SetRounded(true);
         builder->SetRadius(25);
       }},
      {"text", [this] { text->Text().SetText("Пока"); }},
      {"text font", [this] { text->Text().SetFontName("Liberation Serif"); }},
      {"text skew", [this] { text->Text().SetFontSkew({0.2f, 0.1f}); }},
      {"text alignment", [this] { text->Text().SetCoreHAlign(tahRight); }},
      {"text gradient", [this] { text->Text().FillGradient().SetStyle(gsDiamond); }},
      {"text stretch", [this] { text->SetStretch(true); }},
      {"text tag", [this] { text->SetTag("header"); }},
      {"text fitted to its text",
       [this] {
         TGR32_HistoryChange c(&history());
         text->SetStretch(true);
         text->UpdateLocation(2);
       }},
      {"shape fill", [this] { shape->ContentShape().SetFillMode(sfmGradient); }},
      {"shape contour", [this] { shape->ContentShape().SetContureType(sctDashed); }},
      {"clipart picture", [this] { clipart->Picture().SetName("/cliparts/moon.png"); }},
      {"clipart flipped", [this] { clipart->SetFlipY(true); }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    // TearDown followed by SetUp gives each change a fresh project, so the earlier rows leave
    // nothing in its before tree.
    TearDown();
    SetUp();
    const SonTag before = documentTree(*project);
    change.apply();
    const SonTag changed = documentTree(*project);
    // A change that does not show in the tree would leave the undo and redo checks with nothing to
    // prove.
    EXPECT_NE(changed, before) << "the change does not show in the tree";
    project->Undo();
    EXPECT_EQ(documentTree(*project), before);
    project->Redo();
    EXPECT_EQ(documentTree(*project), changed);
  }
}

TEST_F(LayerTags, EveryLayerClassReadsBackIntoTheSameTree) {
  photo->SetAutoCrop(false);
  photo->SetCropRect({0.125f, 0, 0.875f, 1});
  photo->GetBCSFilter()->SetContrast(40);
  photo->Filters().Create<TGR32_GausianBlurFilter>()->SetRadius(0.5f);
  photo->Shadow().SetEnable(true);
  text->Text().EnsureShadow().SetLength(3);
  text->Shadow().SetLength(3);  // a text layer's shadow follows its text's
  text->Text().SetFontSkew({0.2f, 0.1f});
  text->SetManualStretchValue(1.5f);
  shape->ContentShape().SetFillSolid(0x80FF0000u);
  static_cast<TGR32_RectangleShape*>(shape->ContentShape().Builder())->SetRounded(true);
  clipart->SetMaskEnable(false);
  photo->SetFigureCutMaskSelectionFeather(4);
  photo->SetFigureCutRect({0.25f, 0.5f, 0.75f, 1});
  photo->SetLastFigureCutInstrument(2);

  SonTag written(project->ClassName());
  project->SaveSonTags(written, pstNormal, -1);
  TGR32_CoreProject other;
  // other is a fresh project built only from the written tree.
  other.LoadSonTags(written);
  TGR32_CorePage* read = other.Pages().Page(0);
  ASSERT_EQ(read->Layers().Count(), 5);
  auto* photoRead = dynamic_cast<TGR32_PictureLayer*>(read->Layers().Item(0));
  ASSERT_TRUE(photoRead);
  // The default filter of the photo took the stored one's place: the chain did not grow.
  EXPECT_EQ(photoRead->Filters().Count(), 2);
  EXPECT_EQ(photoRead->GetBCSFilter()->Contrast(), 40);
  EXPECT_EQ(photoRead->FigureCutMaskSelectionFeather(), 4);
  EXPECT_EQ(photoRead->FigureCutRect(), (TFloatRect{0.25f, 0.5f, 0.75f, 1}));
  EXPECT_EQ(photoRead->LastFigureCutInstrument(), 2);
  auto* textRead = dynamic_cast<TGR32_TextLayer*>(read->Layers().Item(1));
  ASSERT_TRUE(textRead);
  EXPECT_EQ(textRead->Text().FontSkew(), (TFloatPoint{0.2f, 0.1f}));
  ASSERT_TRUE(textRead->Text().Shadow());
  EXPECT_EQ(textRead->Shadow().Length(), 3);  // the layer's shadow is its text's
  EXPECT_TRUE(dynamic_cast<TGR32_CurveLayer*>(read->Layers().Item(4)));

  SonTag again(other.ClassName());
  other.SaveSonTags(again, pstNormal, -1);
  // Every Name tag gets the same placeholder in both trees, so the comparison covers only the
  // other values.
  std::function<void(SonTag&)> dropNames = [&](SonTag& t) {
    if (t.name() == "Name") t.setValue("<name>");
    for (int i = 0; i < t.childCount(); ++i) dropNames(t.child(i));
  };
  dropNames(written);
  dropNames(again);
  // If the trees differ, both are dumped to show where.
  EXPECT_EQ(again, written) << dump(written) << "---\n" << dump(again);
}

TEST_F(LayerTags, ThePhotosChainDoesNotGrowOverSavesAndReloads) {
  photo->GetBCSFilter()->SetBrightness(7);
  // The fixture's project is moved out for the rounds and put back at the end, so that TearDown
  // still finds one.
  std::unique_ptr<TGR32_CoreProject> current = std::move(project);
  for (int round = 0; round < 3; ++round) {
    SonTag written(current->ClassName());
    current->SaveSonTags(written, pstNormal, -1);
    auto next = std::make_unique<TGR32_CoreProject>();
    next->LoadSonTags(written);
    current = std::move(next);
  }
  auto* read = dynamic_cast<TGR32_PictureLayer*>(current->Pages().Page(0)->Layers().Item(0));
  ASSERT_TRUE(read);
  // After three rounds the chain still holds only the brightness/contrast filter, and it keeps the
  // stored brightness.
  EXPECT_EQ(read->Filters().Count(), 1);
  EXPECT_EQ(read->GetBCSFilter()->Brightness(), 7);
  project = std::move(current);
}

TEST_F(LayerTags, EdgeCasesOfTheLayerTables) {
  // A photo with automatic crop stores no crop rectangle.
  EXPECT_FALSE(tree(*photo).find("CropRect"));
  photo->SetAutoCrop(false);
  EXPECT_TRUE(tree(*photo).find("CropRect"));

  // A text layer without "FSaveProportions" reads false; a text without "Shadow" has none after.
  text->SetSaveProportions(true);
  text->Text().EnsureShadow();
  SonTag stored = tree(*text);
  // The stored tree loses its proportions tag here, and its text loses the shadow tag.
  stored.removeChild(stored.find("FSaveProportions"));
  SonTag* textTag = stored.find("Text");
  textTag->removeChild(textTag->find("Shadow"));
  TGR32_TextLayer* read = add<TGR32_TextLayer>({0, 0, 1, 1});  // a new layer: not proportional
  // The new layer's text is given a shadow first, so only the missing tag can explain it having
  // none after loading.
  read->Text().EnsureShadow();
  read->LoadSonTags(stored);
  EXPECT_FALSE(read->SaveProportions());
  EXPECT_EQ(read->Text().Shadow(), nullptr);

  // A curve layer reads back with an empty curve.
  curve->Curve().Line() << QPointF(1, 1) << QPointF(5, 5);
  TGR32_CurveLayer* curveRead = add<TGR32_CurveLayer>({0, 0, 1, 1});
  curveRead->LoadSonTags(tree(*curve));
  EXPECT_TRUE(curveRead->Curve().Line().isEmpty());
}

// The polygon text of a multi-shape is cut into values of 10000 characters.
TEST_F(LayerTags, PolygonTextIsStoredInChunksAndReadsBackWhole) {
  struct Case {
    int points;
    QStringList chunks;  // names of the chunk tags after "Polygons"
  };
  // Stream: 12 bytes of header and, per polygon, 8 + 8 bytes a point; two hex digits a byte.
  // 12 + 8 + 8p bytes = 10000 characters for p = 622.5: take sizes around the limits.
  const Case cases[] = {{0, {"Polygons_End"}}, {622, {"Polygons_End"}}, {1560, {"Polygons_1", "Polygons_2", "Polygons_End"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    TGR32_MultiShape source;
    {
      // Fill through the stream form, as the cut-out tool would.
      QByteArray stream;
      // Each value is appended as the 4 raw bytes of a qint32 in host byte order.
      auto put = [&](qint32 v) { stream.append(reinterpret_cast<const char*>(&v), 4); };
      put(640);
      put(480);
      // The polygon count is 1 when there are points, and 0 otherwise.
      put(c.points ? 1 : 0);
      if (c.points) {
        put(1);
        put(c.points);
        for (int i = 0; i < c.points; ++i) {
          put(i * 65536);
          put(-i * 32768);
        }
      }
      source.LoadFromStream(stream);
    }
    SonTag stored("FShape");
    source.SaveSonTags(stored);
    QStringList chunks;
    QString text;
    // The chunk texts are joined in tag order, which rebuilds the whole hex text.
    for (int i = 0; i < stored.childCount(); ++i)
      if (stored.child(i).name().startsWith("Polygons_")) {
        chunks << stored.child(i).name();
        text += stored.child(i).value();
      }
    EXPECT_EQ(chunks, c.chunks);
    // "Polygons_End" is empty exactly when the text is a whole number of 10000-character chunks.
    EXPECT_EQ(text.size() % 10000 == 0, stored.find("Polygons_End")->value().isEmpty());
    TGR32_MultiShape read;
    read.LoadSonTags(stored);
    EXPECT_EQ(read.ImageWidth(), 640);
    EXPECT_EQ(read.Polygons(), source.Polygons());
  }
  // A stream is 12 + 8k bytes, so its text is never a whole number of chunks: "Polygons_End"
  // always carries the rest.
}

TEST_F(LayerTags, HostilePolygonStreamsAreRefused) {
  // hexOf writes the values as raw 4-byte integers and returns them as hex text, in the same form
  // the chunks store.
  auto hexOf = [](std::initializer_list<qint32> values) {
    QByteArray b;
    for (qint32 v : values) b.append(reinterpret_cast<const char*>(&v), 4);
    return QString::fromLatin1(b.toHex());
  };
  struct Case {
    const char* name;
    QString text;
  };
  // Each row is one bad hex text: a count larger than the bytes that follow, a negative point
  // count, a stream that ends early, an odd number of digits, or digits that are not hex.
  const Case cases[] = {
      {"a polygon count beyond the bytes", hexOf({0, 0, 2'000'000'000})},
      {"a negative point count", hexOf({0, 0, 1, 1, -5})},
      {"a cut stream", hexOf({0, 0, 1, 1, 3, 0, 0})},
      {"odd text", "ABC"},
      {"not hexadecimal", "ZZZZ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SonTag t("FShape");
    t.addChild("Polygons");
    t.addChild("Polygons_End", c.text);
    TGR32_MultiShape shape;
    // Every one of them must raise EBadInput.
    EXPECT_THROW(shape.LoadSonTags(t), EBadInput);
  }
  // A chunk without the tag that starts the text is passed over.
  SonTag orphan("FShape");
  // Without the leading "Polygons" tag this chunk is not read, so even a count of two billion does
  // not throw.
  orphan.addChild("Polygons_End", hexOf({0, 0, 2'000'000'000}));
  TGR32_MultiShape shape;
  EXPECT_NO_THROW(shape.LoadSonTags(orphan));
}
