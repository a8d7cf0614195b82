#pragma once
// The export loop's one call per page: writes the page's picture into a file of the chosen kind.
#include "output/ExportNaming.h"
#include "output/writers/ImageEnSaveProp.h"

#include <QImage>
#include <QString>

namespace larime {

// Writes image, 24-bit with alpha dropped, to path in the format of kind (JPEG with prop's JPEG
// options; the others ignore them), storing dpi where the format keeps a resolution (JPEG, PNG,
// BMP, TIFF). Atomic: on failure returns false with a message and leaves an existing file as it
// was. A PDF holds all pages of one export and is written by savePdfFile (PdfPages.h) instead.
bool saveImageFile(ExportFileKind kind, QImage image, int dpi, const TGR32_ImageEnSaveProp& prop, const QString& path,
                   QString* error);

}  // namespace larime
