#pragma once
// What a desktop can afford for one picture decoded whole (every format but JPEG, which is
// decoded at a reduced scale): 100 megapixels are 400 MB of pixels plus the decoder's own copy.
// Larger pictures are refused before any pixel is read and shown as missing with the reason.
#include <QSize>
#include <QString>

namespace larime::engine {

constexpr qint64 kMaxWholeDecodePixels = 100'000'000;

// The user's words for a picture of that size refused above limit pixels.
QString oversizeText(QSize size, qint64 limit);
// When path holds a picture refused for its size (read from its header), the user's words for
// it; empty otherwise.
QString oversizeReason(const QString& path);

}  // namespace larime::engine
