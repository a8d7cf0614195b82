/*
 * Converts numbers to and from the program's text form. Floats are written by rearranging a
 * "%.14e" rendering into plain or exponent form with ",", and read by a hand-written scanner that
 * rebuilds an ASCII "." form for the locale-independent std::from_chars. textToBool and
 * textToColor build on tryTextToInteger. The throwing variants quote at most 64 characters of the
 * bad text.
 */
#include "base/Numbers.h"

#include "base/Errors.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace larime {

std::int64_t roundHalfEven(double value) {
  // NaN and infinities give 0.
  if (!std::isfinite(value)) return 0;
  const double lower = std::floor(value);
  const double diff = value - lower;
  double result = lower;
  // An exact half rounds up only when floor is odd: 3.5 has floor 3 and gives 4, 2.5 stays 2, and
  // -2.5 has floor -3 (odd) and gives -2.
  if (diff > 0.5 || (diff == 0.5 && std::fmod(lower, 2.0) != 0.0)) result = lower + 1.0;
  // Values beyond ±9.2e18 saturate, which keeps the cast within int64's range.
  constexpr double kMax = 9.2e18;
  if (result > kMax) return std::numeric_limits<std::int64_t>::max();
  if (result < -kMax) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(result);
}

QString floatToText(double value) {
  if (std::isnan(value)) return QStringLiteral("NAN");
  if (std::isinf(value)) return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  if (value == 0.0) return QStringLiteral("0");

  // 15 significant digits, split into sign, digit string and decimal exponent.
  char buffer[64];
  // One digit before the point and 14 after gives 15 significant digits: 1234.5 prints
  // "1.23450000000000e+03".
  std::snprintf(buffer, sizeof buffer, "%.14e", value);
  const QString text = QString::fromLatin1(buffer);
  const bool negative = text.startsWith('-');
  const int ePos = text.indexOf('e');
  // The mantissa without sign or point is "123450000000000", trimmed below to "12345", with
  // exponent 3.
  QString digits = text.mid(negative ? 1 : 0, ePos - (negative ? 1 : 0)).remove('.');
  const int exponent = text.mid(ePos + 1).toInt();
  while (digits.size() > 1 && digits.endsWith('0')) digits.chop(1);

  QString out = negative ? QStringLiteral("-") : QString();
  // The exponent form is used outside -5..14; 0.00001 has exponent -5 and stays plain.
  if (exponent < -5 || exponent >= 15) {
    out += digits.left(1);
    if (digits.size() > 1) out += ',' + digits.mid(1);
    out += 'E' + QString::number(exponent);
  } else if (exponent < 0) {
    // For 0.0012, digits "12" and exponent -3 give "0," + "00" + "12" = "0,0012".
    out += QStringLiteral("0,") + QString(-exponent - 1, '0') + digits;
  } else if (digits.size() <= exponent + 1) {
    // Whole numbers are padded with zeros: 1.2e5 has digits "12" and exponent 5, giving "120000".
    out += digits + QString(exponent + 1 - digits.size(), '0');
  } else {
    // Otherwise the comma goes after exponent+1 digits: "12345" with exponent 3 gives "1234,5".
    out += digits.left(exponent + 1) + ',' + digits.mid(exponent + 1);
  }
  return out;
}

namespace {

// Accepts [sign] digits [sep digits] [E [sign] digits] with sep "." or ",", at least one digit.
bool parseFloatLatin(const QString& raw, double* value) {
  const QString text = raw.trimmed();
  // Texts over 400 characters are refused before scanning.
  if (text.isEmpty() || text.size() > 400) return false;
  std::string ascii;
  ascii.reserve(text.size());
  int i = 0;
  const int n = text.size();
  auto digitRun = [&]() {
    int count = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9') {
      ascii.push_back(char(text[i].unicode()));
      ++i;
      ++count;
    }
    return count;
  };
  if (i < n && (text[i] == '+' || text[i] == '-')) ascii.push_back(char(text[i++].unicode()));
  int mantissaDigits = digitRun();
  // Either separator is written as "." for from_chars. The digits may stand on one side only, as
  // long as at least one digit appears in total.
  if (i < n && (text[i] == '.' || text[i] == ',')) {
    ascii.push_back('.');
    ++i;
    mantissaDigits += digitRun();
  }
  if (mantissaDigits == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ascii.push_back('e');
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ascii.push_back(char(text[i++].unicode()));
    if (digitRun() == 0) return false;
  }
  if (i != n) return false;
  // std::from_chars rejects a leading "+", so it is removed; a "-" is kept.
  if (ascii.front() == '+') ascii.erase(ascii.begin());
  double result = 0;
  auto [ptr, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), result);
  // Results that overflow the double range are rejected here.
  if (ec != std::errc() || ptr != ascii.data() + ascii.size() || !std::isfinite(result)) return false;
  *value = result;
  return true;
}

}  // namespace

bool tryTextToFloat(const QString& text, double* value) { return parseFloatLatin(text, value); }

double textToFloat(const QString& text) {
  double v = 0;
  if (!parseFloatLatin(text, &v)) throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text.left(64)));
  return v;
}

bool tryTextToInteger(const QString& raw, std::int64_t* value) {
  const QString text = raw.trimmed();
  // Texts over 40 characters are refused.
  if (text.isEmpty() || text.size() > 40) return false;
  bool ok = false;
  qlonglong v = 0;
  // After "$" the digits are read as unsigned 64-bit hex and reinterpreted, so "$FFFFFFFFFFFFFFFF"
  // gives -1. A sign after "$" is refused.
  if (text.startsWith('$')) {
    const QString hex = text.mid(1);
    if (hex.isEmpty() || hex.startsWith('-') || hex.startsWith('+')) return false;
    const qulonglong u = hex.toULongLong(&ok, 16);
    v = static_cast<qlonglong>(u);
  } else {
    v = text.toLongLong(&ok, 10);
  }
  if (!ok) return false;
  *value = v;
  return true;
}

std::int64_t textToInteger(const QString& text) {
  std::int64_t v = 0;
  if (!tryTextToInteger(text, &v)) throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text.left(64)));
  return v;
}

bool textToBool(const QString& text) {
  const QString t = text.trimmed();
  if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
  if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return false;
  std::int64_t v = 0;
  // Words are tried first, then integers, then floats: "2" and "0,5" are true, while "0" and "0,0"
  // are false.
  if (tryTextToInteger(t, &v)) return v != 0;
  double f = 0;
  if (parseFloatLatin(t, &f)) return f != 0.0;
  throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(text.left(64)));
}

QString colorToText(std::uint32_t argb) {
  // At least four hex digits: 0xFF gives "$00FF", and larger values keep all their digits.
  return '$' + QString::number(argb, 16).toUpper().rightJustified(4, '0');
}

QString color8ToText(std::uint32_t argb) {
  return '$' + QString::number(argb, 16).toUpper().rightJustified(8, '0');
}

std::uint32_t textToColor(const QString& text) {
  // Negative decimals keep their two's-complement low 32 bits: "-1" gives 0xFFFFFFFF.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(textToInteger(text)) & 0xFFFFFFFFu);
}

QString clampIntegerText(const QString& text, int minimum, int maximum) {
  if (text.isEmpty()) return text;
  bool ok = false;
  const qlonglong v = text.trimmed().toLongLong(&ok, 10);
  // Unparsable text, including a number too large for 64 bits, gives the maximum.
  if (!ok) return QString::number(maximum);
  if (v < minimum) return QString::number(minimum);
  if (v > maximum) return QString::number(maximum);
  return QString::number(v);
}

int indexOfTextIgnoreCase(const QStringList& list, const QString& text) {
  for (int i = 0; i < list.size(); ++i)
    if (list[i].compare(text, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

}  // namespace larime
