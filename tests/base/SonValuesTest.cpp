// The value encodings of stored tag trees: how each kind is written, what reading accepts, and
// which texts are refused and how.
#include "base/Errors.h"
#include "base/SonValues.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <functional>

using namespace larime;

namespace {

SonTag tag(const char* value) { return SonTag(QStringLiteral("T"), QString::fromUtf8(value)); }

}  // namespace

// Each Add call appends one child to parent in call order, so child i lines up with expected[i],
// and the trailing << i names the position that differs.
TEST(SonValues, WritingUsesTheStoredForms) {
  SonTag parent(QStringLiteral("P"));
  son::AddI(parent, "I", -42);
  son::AddB(parent, "B", true);
  son::AddW(parent, "W", true);
  son::AddW(parent, "W0", false);
  son::AddF(parent, "F", 0.5);
  son::AddF(parent, "Tiny", 0.000001);
  son::AddC(parent, "Black", 0xFF000000u);
  son::AddC(parent, "Clear", 0x00000000u);
  son::AddC(parent, "Blue", 0x000000FFu);
  son::AddC8(parent, "C8", 0x7FFFFFFFu);
  son::AddC8(parent, "C8zero", 0);
  // Writing uses a comma as the decimal separator and exponent form for very small numbers
  // (0.000001 becomes "1E-6"). AddB writes true as "1", but AddW writes it as "-1". AddC gives
  // four hex digits for Clear and Blue but eight for Black, while AddC8 always gives eight, even
  // for zero.
  const QStringList expected = {"-42",       "1",     "-1",    "0",         "0,5",      "1E-6",
                                "$FF000000", "$0000", "$00FF", "$7FFFFFFF", "$00000000"};
  ASSERT_EQ(parent.childCount(), expected.size());
  for (int i = 0; i < parent.childCount(); ++i) EXPECT_EQ(parent.child(i).value(), expected[i]) << i;
}

TEST(SonValues, ReadingAcceptsWhatTheFormatsAllow) {
  // A leading $ reads the rest as hex ($1F is 31), and spaces around the number are ignored.
  EXPECT_EQ(son::ReadI(tag("$1F")), 31);
  EXPECT_EQ(son::ReadI(tag(" 12 ")), 12);
  // ReadB takes any nonzero number as true. ReadW also takes -1 and the words True and False.
  EXPECT_TRUE(son::ReadB(tag("7")));
  EXPECT_FALSE(son::ReadB(tag("0")));
  EXPECT_TRUE(son::ReadW(tag("-1")));
  EXPECT_TRUE(son::ReadW(tag("True")));
  EXPECT_FALSE(son::ReadW(tag("False")));
  // Reading accepts either decimal separator, though writing only ever produces the comma.
  EXPECT_DOUBLE_EQ(son::ReadF(tag("0,5")), 0.5);
  EXPECT_DOUBLE_EQ(son::ReadF(tag("0.5")), 0.5);
  EXPECT_EQ(son::ReadC(tag("$FF")), 0x000000FFu);
  EXPECT_EQ(son::ReadC(tag("$1FF000000")), 0xFF000000u);  // 64-bit read, low 32 bits kept
  EXPECT_EQ(son::ReadC(tag("255")), 255u);
  // The second argument bounds the accepted range. ReadOrdinal with 5 accepts 4, but the error
  // cases refuse 5 and -1. ReadSet with 12 accepts 4095 (all twelve bits) but refuses 4096.
  EXPECT_EQ(son::ReadOrdinal(tag("4"), 5), 4);
  EXPECT_EQ(son::ReadSet(tag("4095"), 12), 4095u);
  // Clamping replaces an out-of-range value with the nearer bound instead of raising. 999 becomes
  // 255, -99999999999 (beyond 32 bits) still reads and becomes 0, and 1E300 read as a float
  // becomes 100.
  EXPECT_EQ(son::ReadIClamped(tag("999"), 0, 255), 255);
  EXPECT_EQ(son::ReadIClamped(tag("-99999999999"), 0, 255), 0);
  EXPECT_FLOAT_EQ(son::ReadFloatClamped(tag("1E300"), 0, 100), 100.0f);
}

TEST(SonValues, RectanglesCountMissingSidesAsZeroAndTheLastOfTwoWins) {
  SonTag r(QStringLiteral("Location"));
  r.addChild("Left", "0,1");
  r.addChild("Right", "0,5");
  r.addChild("Right", "0,75");
  r.addChild("Other", "x");
  // ReadR takes the sides from the children named Left, Top, Right and Bottom. The second Right
  // replaces the first, the unknown Other child is skipped, and the absent Top and Bottom read as
  // 0.
  const son::Rect read = son::ReadR(r);
  EXPECT_DOUBLE_EQ(read.Left, 0.1);  // kept in double precision
  EXPECT_EQ(read.Top, 0);
  EXPECT_DOUBLE_EQ(read.Right, 0.75);
  EXPECT_EQ(read.Bottom, 0);
}

// Each malformed or impossible text, with the error it must raise. The message names the tag.
TEST(SonValues, RefusedTextsRaiseTheirErrors) {
  // One text to refuse, the reader to run on it, and which of the two exception types it must
  // raise.
  struct Case {
    const char* text;
    std::function<void(const SonTag&)> read;
    bool conversion;  // EConvertError; otherwise EBadInput
  };
  // Text that does not parse raises EConvertError. Text that parses but cannot hold the result
  // raises EBadInput: 1E39 as a float, an ordinal past its count, a set past its bits, or 2^32 as
  // a 32-bit integer.
  const Case cases[] = {
      {"1.234,5", [](const SonTag& t) { son::ReadF(t); }, true},
      {"nan", [](const SonTag& t) { son::ReadF(t); }, true},
      {"inf", [](const SonTag& t) { son::ReadFloat(t); }, true},
      {"1E39", [](const SonTag& t) { son::ReadFloat(t); }, false},  // finite text, no single float
      {"", [](const SonTag& t) { son::ReadI(t); }, true},
      {"12abc", [](const SonTag& t) { son::ReadI(t); }, true},
      {"$", [](const SonTag& t) { son::ReadC(t); }, true},
      {"yes", [](const SonTag& t) { son::ReadW(t); }, true},
      {"x", [](const SonTag& t) { son::ReadB(t); }, true},
      {"5", [](const SonTag& t) { son::ReadOrdinal(t, 5); }, false},
      {"-1", [](const SonTag& t) { son::ReadOrdinal(t, 5); }, false},
      {"4096", [](const SonTag& t) { son::ReadSet(t, 12); }, false},
      {"4294967296", [](const SonTag& t) { son::ReadI32(t); }, false},
  };
  for (const Case& c : cases) {
    // Every case uses the tag name "Named", so the message checks below can look for it.
    const SonTag t(QStringLiteral("Named"), QString::fromUtf8(c.text));
    try {
      c.read(t);
      // Reached only when the read returns normally, which counts as a failure for every case in
      // the table.
      ADD_FAILURE() << "accepted \"" << c.text << "\"";
    } catch (const EConvertError& e) {
      // A case marked as EBadInput that raises EConvertError fails here; the EBadInput branch
      // below checks the reverse.
      EXPECT_TRUE(c.conversion) << c.text;
      EXPECT_TRUE(e.message().contains("Named")) << e.message().toStdString();
    } catch (const EBadInput& e) {
      EXPECT_FALSE(c.conversion) << c.text;
      EXPECT_TRUE(e.message().contains("Named")) << e.message().toStdString();
    }
  }
}
