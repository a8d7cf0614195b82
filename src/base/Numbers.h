#pragma once
// Numbers as text, the way the program writes and reads them everywhere: the decimal separator is
// a comma when written, "." or "," is accepted when read; rounding is to the nearest integer with
// halves to even. Conversions never depend on the C locale.
#include <QString>
#include <QStringList>

#include <cstdint>

namespace larime {

// Halves to even: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2, -0.5 -> 0, -1.5 -> -2.
std::int64_t roundHalfEven(double value);

// General form: up to 15 significant digits, no trailing zeros, "," as separator; exponent form
// ("1E-6", "1,5E20") below 0.00001 in magnitude or with more than 15 integer digits.
QString floatToText(double value);

// Reads a float written with "." or ",", optional sign and exponent, blanks around it allowed.
// Throws EConvertError on anything else, including "nan" and "inf".
double textToFloat(const QString& text);
bool tryTextToFloat(const QString& text, double* value);

// Decimal integer, or hexadecimal after "$". Throws EConvertError on anything else or on overflow.
std::int64_t textToInteger(const QString& text);
bool tryTextToInteger(const QString& text, std::int64_t* value);

// "0" is false, any other integer true, the words "True"/"False" (any case) as such; else throws.
bool textToBool(const QString& text);

// Colours: "$" and upper-case ARGB hex with at least 4 digits ("$FF000000", "$0000").
QString colorToText(std::uint32_t argb);
// "$" and exactly 8 hex digits.
QString color8ToText(std::uint32_t argb);
// Decimal or "$" hexadecimal, 64-bit, low 32 bits kept. Throws EConvertError.
std::uint32_t textToColor(const QString& text);

// Parses a decimal text and clamps it to [minimum, maximum]; a text that does not parse gives the
// maximum; an empty text is returned unchanged.
QString clampIntegerText(const QString& text, int minimum, int maximum);

// Position of text in list compared ignoring case, -1 when absent.
int indexOfTextIgnoreCase(const QStringList& list, const QString& text);

}  // namespace larime
