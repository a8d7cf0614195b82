// Documents written, read and written again give the same tree: the seed corpus of the document
// fuzz target and the cases below, where an object and an object it holds share a tag name or a
// newer program wrote what this one does not know.
#include <QDir>

#include "TagFixture.h"
#include "base/SonFile.h"
#include "engine/DocumentRoundTrip.h"

using namespace larime;
using namespace larime::test;

namespace {

// One table row: a label for failure messages and the layer tags of a single page.
struct Case {
  const char* what;
  const char* tree;  // the layers of one page, indented as below "Layers"
};

// Builds a document with one page under "Pages" and places each non-blank line of the layers text
// eight spaces in, so it sits below that page's "Layers" tag. A parse failure is reported with the
// error and the whole text, and the root is still returned.
SonTag documentWithLayers(const char* layers) {
  QByteArray text = "LarimeSon 1\n\"\"\n  \"Pages\"\n    \"TGR32_CorePage\"\n      \"Layers\"\n";
  for (const QByteArray& line : QByteArray(layers).split('\n'))
    if (!line.trimmed().isEmpty()) text += "        " + line + "\n";
  text += "end\n";
  SonTag root;
  QString error;
  EXPECT_TRUE(parseSon(text, root, &error)) << error.toStdString() << "\n" << text.toStdString();
  return root;
}

// Turns a round-trip outcome into words for failure messages; "?" covers any value outside the
// listed cases.
const char* outcomeName(TDocumentRoundTrip o) {
  switch (o) {
    case TDocumentRoundTrip::Refused:
      return "refused";
    case TDocumentRoundTrip::Stable:
      return "stable";
    case TDocumentRoundTrip::Unstable:
      return "unstable";
    case TDocumentRoundTrip::OwnRefused:
      return "refuses its own output";
    case TDocumentRoundTrip::UpdateLeftOpen:
      return "update left open";
  }
  return "?";
}

// A document passes if writing, reading and writing again gives the same tree, or if it is refused
// outright. On failure both written trees are printed so the difference can be seen.
void expectStable(const SonTag& root, const std::string& label) {
  const TDocumentRoundTripResult r = CheckDocumentRoundTrip(root);
  EXPECT_TRUE(r.Outcome == TDocumentRoundTrip::Stable || r.Outcome == TDocumentRoundTrip::Refused)
      << label << ": " << outcomeName(r.Outcome) << "\nfirst:\n"
      << serializeSon(r.First).toStdString() << "second:\n"
      << serializeSon(r.Second).toStdString();
}

}  // namespace

// Every seed that parses must pass; seeds that fail to load are skipped, not counted as failures.
TEST_F(TagTest, EveryDocumentOfTheFuzzSeedCorpusSurvivesItsRoundTrip) {
  const QDir corpus(QStringLiteral(LARIME_FUZZ_CORPUS_DIR "/document"));
  const QStringList files = corpus.entryList(QDir::Files);
  ASSERT_FALSE(files.isEmpty());
  for (const QString& file : files) {
    SonTag root;
    QString error;
    if (!loadSonFile(corpus.filePath(file), root, &error)) continue;  // seeds may be deliberately malformed
    expectStable(root, file.toStdString());
  }
}

// Each case nests a tag under a name the layer also uses directly, such as "Shadow" inside "Text"
// and on the layer itself. Reading must give each tag to its own object, or the second write
// differs from the first.
TEST_F(TagTest, ObjectsSharingATagNameWithWhatTheyHoldSurviveTheRoundTrip) {
  const Case cases[] = {
      {"a text shadow, then the layer's own enabled shadow",
       "\"TGR32_TextLayer\"\n  \"Text\"\n    \"Shadow\"\n  \"Shadow\"\n    \"Enable\"=\"1\""},
      {"the layer's shadow first, then an enabled text shadow",
       "\"TGR32_TextLayer\"\n  \"Shadow\"\n    \"Enable\"=\"0\"\n  \"Text\"\n    \"Shadow\"\n      \"Enable\"=\"1\"\n"
       "      \"Angle\"=\"30\""},
      {"a text without a shadow and a layer shadow",
       "\"TGR32_TextLayer\"\n  \"Text\"\n    \"Text\"=\"abc\"\n  \"Shadow\"\n    \"Enable\"=\"1\"\n    "
       "\"Length\"=\"7\""},
      {"two texts, the second wins",
       "\"TGR32_TextLayer\"\n  \"Text\"\n    \"Shadow\"\n      \"Enable\"=\"1\"\n  \"Text\"\n    \"Text\"=\"b\""},
      {"a photo's border and its shape's outline",
       "\"TGR32_PictureLayer\"\n  \"ContureEnable\"=\"1\"\n  \"FShape\"\n    \"ContureEnable\"=\"0\"\n"
       "    \"ContureColor\"=\"$FF00FF00\"\n  \"ContureColor\"=\"$FFFF0000\""},
      {"a shape layer's fill and its shape's fill",
       "\"TGR32_ShapeLayer\"\n  \"FShape\"\n    \"FillMode\"=\"1\"\n    \"FillGradient\"\n      \"Angle\"=\"45\"\n"
       "  \"Shadow\"\n    \"Enable\"=\"1\""},
      {"a clipart's mask and frame",
       "\"TGR32_ClipartLayer\"\n  \"Mask\"\n    \"Name\"=\"m.png\"\n  \"MaskEnable\"=\"1\"\n  \"Frame\"\n"
       "    \"Enable\"=\"1\""},
  };
  for (const Case& c : cases) expectStable(documentWithLayers(c.tree), c.what);
}

// A document with unknown layers, filters, a shape builder, fields and page and document tags is
// loaded and saved once. Each unknown part must come back at its place with its values, and the
// document must then stay stable.
TEST_F(TagTest, WhatANewerProgramWroteIsWrittenBackAsRead) {
  // Each case: a document with something this program does not know, and the path of tags under
  // which it must come back, unchanged.
  const char* layers =
      "\"TGR32_PictureLayer\"\n"
      "  \"Caption\"=\"one\"\n"
      "  \"Filters\"\n"
      "    \"TGR32_BCSCorrectFilter\"\n"
      "      \"Brightness\"=\"10\"\n"
      "    \"TGR32_SepiaFilter\"\n"
      "      \"Tone\"=\"40\"\n"
      "      \"Curve\"\n"
      "        \"Point\"=\"1\"\n"
      "    \"TGR32_HSLCorrectFilter\"\n"
      "      \"Hue\"=\"12\"\n"
      "  \"FShape\"\n"
      "    \"Builder\"\n"
      "      \"TGR32_HeartShape\"\n"
      "        \"Lobes\"=\"2\"\n"
      "    \"Sparkle\"=\"3\"\n"
      "  \"HoloEffect\"=\"on\"\n"
      "\"TGR32_VideoLayer\"\n"
      "  \"Clip\"=\"a.mp4\"\n"
      "\"TGR32_TextLayer\"\n"
      "  \"Text\"\n"
      "    \"Text\"=\"hi\"\n"
      "    \"Kerning\"=\"2\"\n";
  SonTag root = documentWithLayers(layers);
  // child(0).child(0) is "Pages" and then its "TGR32_CorePage", following the text
  // documentWithLayers builds.
  root.child(0).child(0).addChild("PageTexture", "paper");  // an unknown page tag
  root.addChild("Chapters").addChild("Chapter", "1");       // an unknown document tag

  TGR32_CoreProject first;
  first.SetRenderedEnable(false);
  first.LoadSonTags(root);
  SonTag written(first.ClassName());
  first.SaveSonTags(written, pstNormal, -1);

  const SonTag& page = *written.find("Pages")->find("TGR32_CorePage");
  const SonTag& stored = *page.find("Layers");
  // All three layers are kept, the unknown video layer included, in their original order.
  ASSERT_EQ(stored.childCount(), 3) << dump(written);
  EXPECT_EQ(stored.child(1).name(), "TGR32_VideoLayer") << "an unknown layer keeps its place";
  EXPECT_EQ(stored.child(1).childValue("Clip"), "a.mp4");
  const SonTag& photo = stored.child(0);
  const SonTag& filters = *photo.find("Filters");
  // The known brightness filter, the unknown sepia filter with its nested curve, and the HSL
  // filter are all kept, in order.
  ASSERT_EQ(filters.childCount(), 3) << dump(photo);
  EXPECT_EQ(filters.child(1).name(), "TGR32_SepiaFilter");
  EXPECT_EQ(filters.child(1).childValue("Tone"), "40");
  EXPECT_EQ(filters.child(1).find("Curve")->childValue("Point"), "1");
  EXPECT_EQ(filters.child(2).name(), "TGR32_HSLCorrectFilter") << "a class not built yet is kept too";
  EXPECT_EQ(filters.child(2).childValue("Hue"), "12");
  const SonTag& shape = *photo.find("FShape");
  // The unknown heart builder is written back under "Builder" with its "Lobes" value.
  ASSERT_TRUE(shape.find("Builder")->find("TGR32_HeartShape")) << dump(shape);
  EXPECT_EQ(shape.find("Builder")->find("TGR32_HeartShape")->childValue("Lobes"), "2");
  EXPECT_EQ(shape.childValue("Sparkle"), "3");
  EXPECT_EQ(photo.childValue("HoloEffect"), "on");
  EXPECT_EQ(stored.child(2).find("Text")->childValue("Kerning"), "2");
  EXPECT_EQ(page.childValue("PageTexture"), "paper");
  ASSERT_TRUE(written.find("Chapters"));
  EXPECT_EQ(written.find("Chapters")->childValue("Chapter"), "1");

  expectStable(root, "a document of a newer program");

  // Choosing a builder this program knows replaces the kept one.
  TGR32_CoreLayer* layer = first.Pages().Page(0)->Layers().Item(0);
  // Creating a builder this program knows discards the kept unknown one, so "Builder" ends with
  // exactly one child: the rectangle.
  layer->Shape().CreateBuilder("TGR32_RectangleShape");
  SonTag rewritten(first.ClassName());
  first.SaveSonTags(rewritten, pstNormal, -1);
  // The path runs Pages, then the first page, then Layers, then the first layer, then its FShape,
  // then Builder.
  const SonTag* builder = rewritten.find("Pages")->child(0).find("Layers")->child(0).find("FShape")->find("Builder");
  ASSERT_TRUE(builder && builder->childCount() == 1);
  EXPECT_EQ(builder->child(0).name(), "TGR32_RectangleShape");
}
