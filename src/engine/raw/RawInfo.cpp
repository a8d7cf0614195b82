/*
 * Formats a TRawInfo for the development dialog. Numbers are shown with five significant digits,
 * the shutter time as whole seconds or a 1/N fraction, and the result is three lines: exposure,
 * size with date, and file name.
 */
#include "engine/raw/RawInfo.h"

#include "base/WindowTexts.h"

#include <QFileInfo>
#include <cmath>

namespace larime::raw {

namespace {
// General format with up to 5 significant digits, as the info line shows numbers.
QString general(double v) { return QString::number(v, 'g', 5); }
}  // namespace

QString ShutterText(double Seconds) {
  // A zero or negative time, as left when the file records none, gives an empty text.
  if (Seconds <= 0) return QString();
  if (Seconds >= 1) return windowText(UiText::MessageRawSeconds).arg(general(Seconds));
  // Below one second the reciprocal is rounded: 0.004 s gives 1/250, and 0.3 s gives 1/3 because
  // 3.33 rounds to 3.
  return windowText(UiText::MessageRawSeconds).arg(QStringLiteral("1/%1").arg(std::lround(1.0 / Seconds)));
}

QString DegreesText(const double Dms[3]) {
  return QStringLiteral("%1° %2' %3\"").arg(general(Dms[0]), general(Dms[1]), general(Dms[2]));
}

QStringList InfoLines(const TRawInfo& i) {
  // An invalid time stamp, which Info leaves when the file's is zero, leaves the date part empty.
  const QString stamp = i.TimeStamp.isValid() ? i.TimeStamp.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) : QString();
  // For f 2.8, 1/250 s, ISO 100 and 50 mm, this builds "f/2.8", the shutter text, "ISO-100" and
  // the millimetre text, separated by two spaces.
  QString exposure = QStringLiteral("f/") + general(i.Aperture).replace(QLatin1Char(','), QLatin1Char('.')) +
                     QStringLiteral("  ") + ShutterText(i.Shutter) + QStringLiteral("  ISO-") + general(i.IsoSpeed) +
                     QStringLiteral("  ") + windowText(UiText::MessageRawMillimetres).arg(general(i.FocalLength));
  const QString size = windowText(UiText::MessageRawSizeAndDate).arg(i.Width).arg(i.Height).arg(stamp);
  return {exposure, size, QFileInfo(i.FileName).fileName()};
}

}  // namespace larime::raw
