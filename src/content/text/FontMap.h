#pragma once
// Face names stored in documents and styles name Windows fonts. Each one without a font of that
// name here resolves to a shipped font chosen to look and measure alike, so a text keeps its line
// breaks and proportions; the table is in FontMap.cpp.
#include <QString>
#include <QStringList>

namespace larime::content {

// The family to draw Name with: Name itself when it is installed, else its twin from the table,
// else Name (Qt's own fallback then decides).
QString fontFamilyFor(const QString& Name);

// The look of a face, for the font lists' captions: a Windows face has its twin's.
enum class FontKind { Unknown, Sans, Serif, Mono, Condensed };
FontKind fontKindOf(const QString& Name);

// The families the font lists offer: all of them, or only those that can write Russian.
QStringList offeredFontFamilies(bool CyrillicOnly);

}  // namespace larime::content
