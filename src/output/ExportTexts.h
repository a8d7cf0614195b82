#pragma once
// The lines the export shows while it works, built from the localized words the caller passes
// (the language table owns the words; these functions own the layout and the rounding).
#include <QSize>
#include <QString>

namespace larime {

// "Обработано 2 из 5": done counts the pages finished so far, from 0.
QString exportProgressLine(const QString& processedWord, int done, const QString& ofWord, int total);

// "Размер 25489 Кб": the uncompressed 24-bit size of a picture in KiB, halves to even.
QString sourceSizeLine(const QString& sizeWord, const QString& kbWord, QSize pictureSize);

// "Размер 612 Кб 80%": the encoded size in KiB (halves to even) and the JPEG quality.
QString encodedSizeLine(const QString& sizeWord, const QString& kbWord, qint64 encodedBytes, int quality);

}  // namespace larime
