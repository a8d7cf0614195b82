// The manipulators' groups of the environment file: tags, encodings and clamping on load.
#include <gtest/gtest.h>

#include <QStringList>

#include "base/Errors.h"
#include "base/SonTree.h"
#include "engine/manip/TransformSettings.h"

using namespace larime;

namespace {

// Reads the text of one named child of a tag; the name is given as Latin-1.
QString value(const SonTag& parent, const char* name) { return parent.childValue(QString::fromLatin1(name)); }

// Builds a layer group tag whose children keep the given order, so a repeated name can test that
// the later value wins.
SonTag layerTag(std::initializer_list<std::pair<const char*, const char*>> values) {
  SonTag tag(envtag::TransformLayer);
  for (const auto& [n, v] : values) tag.addChild(QString::fromLatin1(n), QString::fromLatin1(v));
  return tag;
}

}  // namespace

TEST(ManipSettings, WritesEveryGroupInOrderWithItsEncodings) {
  TManipulatorEnvironment env;
  env.Layer.AngleNoise = 2.5f;
  env.Layer.MinSize = {5, 7.5f};
  env.Layer.SecondaryDragMode = tldmCenterProportion;
  env.Layer.Handles = kAllTransformLayerHandles & ~tlhSubMove;
  env.Layer.MagnetMode = 2;
  // The root name only holds the four groups; saving appends them as its children.
  SonTag root(QStringLiteral("TGR32_ZebProjectView"));
  SaveManipulatorEnvironment(env, root);
  ASSERT_EQ(root.childCount(), 4);
  EXPECT_EQ(root.child(0).name(), envtag::TransformSelect);
  EXPECT_EQ(root.child(1).name(), envtag::TransformLayer);
  EXPECT_EQ(root.child(2).name(), envtag::TransformGroupLayer);
  EXPECT_EQ(root.child(3).name(), envtag::TransformShape);

  const SonTag& select = root.child(0);
  // The select group is never set here, so these are its default values; colours are written as
  // "$" and hex digits.
  EXPECT_EQ(value(select, "Enable"), "0");
  EXPECT_EQ(value(select, "FillColor"), "$7FFFFFFF");
  EXPECT_EQ(value(select, "EdgeColor"), "$C0000000");

  const SonTag& layer = root.child(1);
  QStringList names;
  for (int i = 0; i < layer.childCount(); ++i) names << layer.child(i).name();
  EXPECT_EQ(names.join(' '),
            "AngleStep AngleNoise Cropped Fliped MinSize PrimaryDragMode SecondaryDragMode OutOfPage GuideDraw "
            "GuideLength RotateOffset Handles RefreshDrag RefreshRotate MagnetMode MagnetBySizeEnabled");
  // Floats are written with a comma as the decimal separator, and a nested point such as MinSize
  // becomes a tag with X and Y children.
  EXPECT_EQ(value(layer, "AngleNoise"), "2,5");
  EXPECT_EQ(layer.find(QStringLiteral("MinSize"))->childValue(QStringLiteral("Y")), "7,5");
  EXPECT_EQ(value(layer, "SecondaryDragMode"), "3");
  EXPECT_EQ(value(layer, "Handles"), QString::number(0xFFF & ~0x200));
  EXPECT_EQ(value(layer, "GuideLength"), "5000");

  TManipulatorEnvironment back;
  // Every saved group must load back into a fresh environment and compare equal, while a tag of
  // any other name reports false and is left alone.
  for (int i = 0; i < root.childCount(); ++i) EXPECT_TRUE(LoadManipulatorEnvironmentTag(root.child(i), back));
  EXPECT_EQ(back, env);
  EXPECT_FALSE(LoadManipulatorEnvironmentTag(SonTag(QStringLiteral("TGR32_History")), back));
}

// Values a settings dialog cannot produce are pulled into its ranges on load: a tiny angle step
// would otherwise make every rotate step loop over hundreds of thousands of multiples.
TEST(ManipSettings, LoadingClampsToTheDialogsRanges) {
  // The expected values show the clamping: a tiny step becomes 15 while zero and negatives give 0,
  // noise stays within 1 to 5, guide length stops at 100000 and the rotate offset cannot go below
  // 0.
  const struct {
    const char* tag;
    const char* value;
    float expected;
  } floats[] = {{"AngleStep", "0,001", 15}, {"AngleStep", "1000", 90},   {"AngleStep", "45", 45},
                {"AngleStep", "0", 0},      {"AngleStep", "-3", 0},      {"AngleNoise", "100", 5},
                {"AngleNoise", "0.5", 1},   {"AngleNoise", "2,5", 2.5f}, {"GuideLength", "1e30", 100000},
                {"RotateOffset", "-4", 0}};
  for (const auto& c : floats) {
    TTransformLayerSettings s;
    // Each case loads a single tag into default settings, so only the field named by that tag can
    // change.
    LoadTransformLayerTags(layerTag({{c.tag, c.value}}), s);
    const float got = QString::fromLatin1(c.tag) == "AngleStep"     ? s.AngleStep
                      : QString::fromLatin1(c.tag) == "AngleNoise"  ? s.AngleNoise
                      : QString::fromLatin1(c.tag) == "GuideLength" ? s.GuideLength
                                                                    : s.RotateOffset;
    EXPECT_FLOAT_EQ(got, c.expected) << c.tag << "=" << c.value;
  }
  TTransformLayerSettings s;
  LoadTransformLayerTags(
      layerTag({{"PrimaryDragMode", "9"}, {"SecondaryDragMode", "4"}, {"Handles", "65535"}, {"MagnetMode", "7"}}), s);
  // A drag mode outside the enum falls back to free, 4 is accepted as mixed, and Handles is masked
  // down to the known handles.
  EXPECT_EQ(s.PrimaryDragMode, tldmFree);
  EXPECT_EQ(s.SecondaryDragMode, tldmMixed);
  EXPECT_EQ(s.Handles, kAllTransformLayerHandles);
  EXPECT_EQ(s.MagnetMode, 0);

  // "MinSize" with a child missing: that child counts as 0, clamped to the smallest size.
  SonTag tag(envtag::TransformLayer);
  tag.addChild(QStringLiteral("MinSize")).addChild(QStringLiteral("X"), QStringLiteral("250"));
  LoadTransformLayerTags(tag, s);
  // X 250 is cut to 100, and the missing Y counts as 0 and is raised to 1.
  EXPECT_FLOAT_EQ(s.MinSize.X, 100);
  EXPECT_FLOAT_EQ(s.MinSize.Y, 1);
}

TEST(ManipSettings, UnknownTagsIgnoredLastWinsMalformedThrows) {
  TTransformLayerSettings s;
  // The unknown tag is skipped, and the second AngleStep overwrites the first.
  LoadTransformLayerTags(layerTag({{"Whatever", "x"}, {"AngleStep", "30"}, {"AngleStep", "60"}, {"Fliped", "1"}}), s);
  EXPECT_FLOAT_EQ(s.AngleStep, 60);
  EXPECT_TRUE(s.Fliped);
  // Loading stops at the malformed value; what was read before it stays.
  TTransformLayerSettings t;
  // "abc" throws EConvertError, so Cropped after it is never read.
  EXPECT_THROW(LoadTransformLayerTags(layerTag({{"AngleNoise", "4"}, {"AngleStep", "abc"}, {"Cropped", "1"}}), t),
               EConvertError);
  EXPECT_FLOAT_EQ(t.AngleNoise, 4);
  EXPECT_FALSE(t.Cropped);

  TTransformGroupLayerSettings g;
  SonTag group(envtag::TransformGroupLayer);
  // The "$" hex value is masked to the group layer's handles, leaving 0xF0.
  group.addChild(QStringLiteral("Handles"), QStringLiteral("$1F0"));
  group.addChild(QStringLiteral("RefreshDrag"), QStringLiteral("0"));
  LoadTransformGroupLayerTags(group, g);
  EXPECT_EQ(g.Handles, 0xF0);
  EXPECT_FALSE(g.RefreshDrag);
}
