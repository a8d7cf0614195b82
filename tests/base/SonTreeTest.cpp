#include "base/SonTree.h"

#include <gtest/gtest.h>

using namespace larime;

namespace {

// A chain of tags, each the only child of the one before: deep enough that any recursive walk
// would run out of stack.
SonTag makeChain(int depth, const QString& leafValue = {}) {
  SonTag root(QStringLiteral("root"));
  SonTag* tag = &root;
  for (int i = 0; i < depth; ++i) tag = &tag->addChild(QStringLiteral("n"));
  tag->setValue(leafValue);
  return root;
}

}  // namespace

TEST(SonTree, KeepsOrderAndDuplicateNames) {
  SonTag root(QStringLiteral("Root"));
  root.addChild("Item", "1");
  root.addChild("Other", "x");
  root.addChild("Item", "2");
  root.addChild("item", "lower");
  ASSERT_EQ(root.childCount(), 4);
  EXPECT_EQ(root.child(2).value(), "2");
  // find is exact and case-sensitive and gives the first match.
  EXPECT_EQ(root.find("Item")->value(), "1");
  EXPECT_EQ(root.find("item")->value(), "lower");
  EXPECT_EQ(root.find("ITEM"), nullptr);
  EXPECT_EQ(root.childValue("Other"), "x");
  EXPECT_EQ(root.childValue("Missing", "fallback"), "fallback");
  EXPECT_EQ(root.childValue("Missing"), QString());
}

TEST(SonTree, ChildReferencesSurviveSiblingChanges) {
  SonTag root;
  SonTag& first = root.addChild("a");
  SonTag& keep = root.addChild("b");
  for (int i = 0; i < 1000; ++i) root.addChild("filler");
  first.setValue("still here");
  EXPECT_EQ(root.child(0).value(), "still here");
  root.removeChild(0);
  EXPECT_EQ(&root.child(0), &keep);
  EXPECT_TRUE(root.removeChild(&keep));
  EXPECT_FALSE(root.removeChild(&keep));
  EXPECT_EQ(root.childCount(), 1000);
  root.clearChildren();
  EXPECT_EQ(root.childCount(), 0);
}

TEST(SonTree, ComparisonIsDeepAndOrdered) {
  SonTag a("R");
  a.addChild("x", "1").addChild("y", "2");
  a.addChild("z");
  SonTag b = a;
  EXPECT_EQ(a, b);
  b.child(0).child(0).setValue("3");
  EXPECT_NE(a, b);
  SonTag swapped("R");
  swapped.addChild("z");
  swapped.addChild("x", "1").addChild("y", "2");
  EXPECT_NE(a, swapped);
  // An empty value and a missing child are different trees.
  SonTag withEmpty("R");
  withEmpty.addChild("");
  EXPECT_NE(SonTag("R"), withEmpty);
}

TEST(SonTree, AssigningFromOwnSubtree) {
  SonTag root("R");
  root.addChild("a").addChild("b", "deep").addChild("c");
  root = SonTag(root.child(0));  // copy of a descendant
  EXPECT_EQ(root.name(), "a");
  EXPECT_EQ(root.child(0).value(), "deep");
  root = std::move(root.child(0));  // move from a descendant
  EXPECT_EQ(root.name(), "b");
  EXPECT_EQ(root.child(0).name(), "c");
  SonTag taken = root.takeChild(0);
  EXPECT_EQ(taken.name(), "c");
  EXPECT_EQ(root.childCount(), 0);
}

TEST(SonTree, DeepTreesDoNotRecurse) {
  constexpr int depth = 1'000'000;
  SonTag a = makeChain(depth, "leaf");
  SonTag b = a;  // copy
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.subtreeDepth(), depth);
  EXPECT_EQ(a.subtreeSize(), depth + 1);
  SonTag c = makeChain(depth, "other leaf");
  EXPECT_FALSE(a == c);
  a.clearChildren();
  b.removeChild(0);
  // c is destroyed with its whole chain at the end of the scope.
}
