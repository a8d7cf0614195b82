/*
 * Formats the export's progress and size lines from words the caller passes, rounding KiB values
 * half to even through roundHalfEven.
 */
#include "output/ExportTexts.h"

#include "base/Numbers.h"

namespace larime {

QString exportProgressLine(const QString& processedWord, int done, const QString& ofWord, int total) {
  return QStringLiteral("%1 %2 %3 %4").arg(processedWord).arg(done).arg(ofWord).arg(total);
}

QString sourceSizeLine(const QString& sizeWord, const QString& kbWord, QSize pictureSize) {
  // Computing in double avoids int overflow; 3000 x 2000 gives 18000000 bytes, 17578.125 KiB,
  // shown as 17578.
  const double bytes = double(pictureSize.width()) * pictureSize.height() * 3;
  return QStringLiteral("%1 %2 %3").arg(sizeWord).arg(roundHalfEven(bytes / 1024)).arg(kbWord);
}

QString encodedSizeLine(const QString& sizeWord, const QString& kbWord, qint64 encodedBytes, int quality) {
  return QStringLiteral("%1 %2 %3 %4%")
      .arg(sizeWord)
      .arg(roundHalfEven(double(encodedBytes) / 1024))
      .arg(kbWord)
      .arg(quality);
}

}  // namespace larime
