#pragma once
// A picture reduced to at most 256 colours, as GIF needs it: libimagequant chooses the palette
// from the picture's own colours and maps the pixels with Floyd-Steinberg dithering, so gradients
// and photos keep their tones instead of banding. A picture of 256 colours or fewer keeps them.
#include <QImage>
#include <QString>

namespace larime {

// Returns Format_Indexed8 with its colour table (alpha dropped first, see AlphaDrop.h); a null
// image with a message in *error when the picture cannot be quantized (too large, no memory).
QImage quantizeTo256Colours(QImage image, QString* error);

}  // namespace larime
