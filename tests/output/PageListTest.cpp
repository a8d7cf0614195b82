#include "output/ExportNaming.h"

#include <gtest/gtest.h>

using namespace larime;

namespace {

struct PageListCase {
  const char* text;
  int pageCount;
  QList<int> pages;  // 0-based
};

std::string describe(const PageListCase& c) {
  return "\"" + std::string(c.text) + "\" of " + std::to_string(c.pageCount);
}

}  // namespace

TEST(PageList, TypedTextsNameThePagesInTypedOrder) {
  const PageListCase cases[] = {
      {"Все", 5, {0, 1, 2, 3, 4}},
      {"", 5, {0, 1, 2, 3, 4}},
      {"   ", 5, {0, 1, 2, 3, 4}},
      {"3", 5, {2}},
      {"2-4", 5, {1, 2, 3}},
      {"5-3", 5, {4, 3, 2}},
      {"4-4", 5, {3}},
      {"-2", 5, {1}},
      {"2-", 5, {1}},
      {"3,1", 3, {2, 0}},
      {"2,2", 5, {1, 1}},
      {" 1 , 3 - 4 ,, 2 ", 5, {0, 2, 3, 1}},
      {"1,2,", 5, {0, 1}},
      {"+2", 5, {1}},
      {"x-2", 5, {1}},         // a side that is not a number counts as missing
      {"1-x-3", 5, {0}},       // split at the first "-"; "x-3" is not a number
      {"3--5", 5, {2, 1, 0}},  // descending towards -5, clipped at page 1
      {"0-2", 5, {0, 1}},      // the part of a range outside the pages is dropped
      {"4-9", 5, {3, 4}},
      {"5-1,1-5", 5, {4, 3, 2, 1, 0, 0, 1, 2, 3, 4}},
  };
  for (const auto& c : cases) EXPECT_EQ(ParsePageList(QString::fromUtf8(c.text), c.pageCount), c.pages) << describe(c);
}

TEST(PageList, TextsNamingNoExistingPageGiveAnEmptyList) {
  const PageListCase cases[] = {
      {"0", 5, {}},   {"7", 5, {}},
      {"x", 5, {}},   {",", 5, {}},
      {"-", 5, {}},   {"1 2", 5, {}},
      {"6-9", 5, {}}, {"0-0", 5, {}},
      {"Все", 0, {}}, {"1", 0, {}},
      {"", -1, {}},   {"99999999999999999999999", 5, {}},  // far too large to be a page, not an overflow
  };
  for (const auto& c : cases) EXPECT_EQ(ParsePageList(QString::fromUtf8(c.text), c.pageCount), c.pages) << describe(c);
}

TEST(PageList, HugeRangesAreClippedBeforeTheyAreExpanded) {
  // Expanding first would append billions of entries; clipped, each range names the five pages.
  const QList<int> all = {0, 1, 2, 3, 4}, reversed = {4, 3, 2, 1, 0};
  EXPECT_EQ(ParsePageList("1-2000000000", 5), all);
  EXPECT_EQ(ParsePageList("2000000000-1", 5), reversed);
  EXPECT_EQ(ParsePageList("1-99999999999999999999999", 5), all);
  EXPECT_EQ(ParsePageList("1-2000000000,2000000000-1", 5), all + reversed);
}

TEST(PageList, TheAllWordFollowsTheLanguage) {
  EXPECT_EQ(ParsePageList("All", 3, "All"), QList<int>({0, 1, 2}));
  EXPECT_EQ(ParsePageList("Все", 3, "All"), QList<int>());  // another language's word is no number
}
