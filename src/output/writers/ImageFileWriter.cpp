/*
 * Sends one page's picture to the writer for the chosen file kind. JPEG takes prop's JPEG options
 * and the dpi; PNG, BMP and TIFF share the Qt-format writer with dpi; TGA and GIF take neither.
 * Each writer saves atomically.
 */
#include "output/writers/ImageFileWriter.h"

#include "output/writers/AtomicFile.h"
#include "output/writers/GifWriter.h"
#include "output/writers/JpegWriter.h"
#include "output/writers/QtFormatWriter.h"
#include "output/writers/TgaWriter.h"

namespace larime {

bool saveImageFile(ExportFileKind kind, QImage image, int dpi, const TGR32_ImageEnSaveProp& prop, const QString& path,
                   QString* error) {
  switch (kind) {
    case ExportFileKind::Jpeg:
      return saveJpegFile(std::move(image), dpi, prop.JPEG, path, error);
    case ExportFileKind::Png:
      return saveQtImageFile(std::move(image), dpi, QtImageFormat::Png, path, error);
    case ExportFileKind::Bmp:
      return saveQtImageFile(std::move(image), dpi, QtImageFormat::Bmp, path, error);
    case ExportFileKind::Tiff:
      return saveQtImageFile(std::move(image), dpi, QtImageFormat::Tiff, path, error);
    case ExportFileKind::Tga:
      return saveTgaFile(std::move(image), path, error);
    case ExportFileKind::Gif:
      return saveGifFile(std::move(image), path, error);
    // PDF leaves the switch to reach the failure below, and so does any kind value not listed.
    case ExportFileKind::Pdf:
      break;
  }
  return reportFailure(error, QStringLiteral("a PDF is not written one page at a time"));
}

}  // namespace larime
