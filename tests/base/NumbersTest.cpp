/*
 * Checks the number and text conversions: half-to-even rounding, float text with a comma as
 * decimal separator and an E exponent, reading with either a dot or a comma, integer, boolean and
 * colour text, clamping integer text to a range, and case-insensitive list lookup. Each test is a
 * table of inputs and expected outputs, and it streams the input on failure so that the failing
 * row is named.
 */
#include "base/Errors.h"
#include "base/Numbers.h"

#include <gtest/gtest.h>

using namespace larime;

TEST(Numbers, RoundsHalvesToEven) {
  // Exact halves go to the even neighbour, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Values
  // off the half, such as 2.5001 or -2.6, round to the nearest integer as usual.
  const struct { double in; std::int64_t out; } cases[] = {
      {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3}, {-2.6, -3}};
  for (const auto& c : cases) EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
}

TEST(Numbers, WritesGeneralFormWithComma) {
  // Exponent form starts below 0.00001, so 0.000001 gives 1E-6, and also at 1e15, while
  // 123456789012345 stays plain. About fifteen significant digits are kept, so the float 0.1
  // widened to double shows its binary error, and 1/3 stops after fifteen threes.
  const struct { double in; const char* out; } cases[] = {
      {0, "0"}, {1, "1"}, {-1.5, "-1,5"}, {0.1, "0,1"}, {100, "100"}, {123.456, "123,456"},
      {0.00001, "0,00001"}, {0.000001, "1E-6"}, {0.0000015, "1,5E-6"}, {1e15, "1E15"}, {123456789012345.0, "123456789012345"},
      {double(0.1f), "0,100000001490116"}, {1.0 / 3.0, "0,333333333333333"}};
  for (const auto& c : cases) EXPECT_EQ(floatToText(c.in), QString::fromLatin1(c.out)) << c.in;
}

TEST(Numbers, ReadsDotOrCommaAndRoundTripsSingles) {
  EXPECT_DOUBLE_EQ(textToFloat("1,5"), 1.5);
  EXPECT_DOUBLE_EQ(textToFloat(" 1.5 "), 1.5);
  EXPECT_DOUBLE_EQ(textToFloat("-2E-3"), -0.002);
  EXPECT_DOUBLE_EQ(textToFloat("1,5E-6"), 0.0000015);
  // A float widened to double, written and read back, must give the same single across the whole
  // range, from 1e-7 up to 3.4e38.
  for (float f : {0.1f, 3.14159f, -1234.567f, 1e-7f, 3.4e38f})
    EXPECT_EQ(float(textToFloat(floatToText(f))), f) << f;
  // Each of these throws EConvertError rather than giving a partial value: empty text, repeated
  // separators or signs, a dangling exponent, nan and inf, inner blanks, and a bare comma. Blanks
  // around a number are still accepted, as in " 1.5 " above.
  for (const char* bad : {"", "abc", "1,2,3", "1.2.3", "--1", "1e", "nan", "inf", "1 2", ",", "E5"})
    EXPECT_THROW(textToFloat(QString::fromLatin1(bad)), EConvertError) << bad;
}

TEST(Numbers, IntegersBooleansAndColours) {
  EXPECT_EQ(textToInteger("42"), 42);
  EXPECT_EQ(textToInteger("-7"), -7);
  // A leading $ reads hexadecimal. A bare $, a fraction, or a value past the integer range throws.
  EXPECT_EQ(textToInteger("$FF"), 255);
  EXPECT_THROW(textToInteger("1.5"), EConvertError);
  EXPECT_THROW(textToInteger("$"), EConvertError);
  EXPECT_THROW(textToInteger("99999999999999999999999"), EConvertError);
  // -1, 0 and the words true and false in any letter case are accepted. Any other word, such as
  // yes, throws.
  EXPECT_TRUE(textToBool("-1"));
  EXPECT_FALSE(textToBool("0"));
  EXPECT_TRUE(textToBool("True"));
  EXPECT_FALSE(textToBool("false"));
  EXPECT_THROW(textToBool("yes"), EConvertError);
  // colorToText writes $ plus at least four hex digits, and color8ToText always writes eight.
  // Reading $1FF000000 keeps only the low 32 bits, and plain decimal text is read too.
  EXPECT_EQ(colorToText(0xFF000000u), "$FF000000");
  EXPECT_EQ(colorToText(0u), "$0000");
  EXPECT_EQ(colorToText(0x12u), "$0012");
  EXPECT_EQ(color8ToText(0x12u), "$00000012");
  EXPECT_EQ(textToColor("$1FF000000"), 0xFF000000u);
  EXPECT_EQ(textToColor("255"), 255u);
  EXPECT_THROW(textToColor("$GG"), EConvertError);
}

TEST(Numbers, ClampIntegerText) {
  // Empty text stays empty. Values below the range become the lower bound, and values above it
  // become the upper bound. Non-numeric text gives the upper bound, so abc gives 100. Blanks
  // around a number are dropped.
  const struct { const char* in; const char* out; } cases[] = {
      {"", ""}, {"5", "5"}, {"-3", "0"}, {"500", "100"}, {"abc", "100"}, {"0", "0"}, {"100", "100"}, {" 7 ", "7"}};
  for (const auto& c : cases) EXPECT_EQ(clampIntegerText(QString::fromLatin1(c.in), 0, 100), QString::fromLatin1(c.out)) << c.in;
}

TEST(Numbers, IndexOfTextIgnoreCase) {
  // Case is ignored for Cyrillic as well as Latin, and the first match wins, so ALPHA finds index
  // 0 rather than 3. No match, or an empty list, gives -1.
  const QStringList list{"Alpha", "бета", "Gamma", "alpha"};
  EXPECT_EQ(indexOfTextIgnoreCase(list, "ALPHA"), 0);
  EXPECT_EQ(indexOfTextIgnoreCase(list, "БЕТА"), 1);
  EXPECT_EQ(indexOfTextIgnoreCase(list, "delta"), -1);
  EXPECT_EQ(indexOfTextIgnoreCase({}, "x"), -1);
}
