#include "output/writers/JpegWriter.h"

#include "output/writers/AtomicFile.h"

namespace larime {

bool saveJpegFile(QImage image, int dpi, const JpegOptions& options, const QString& path, QString* error) {
  return writeFileAtomically(
      path,
      [&](QIODevice& device, QString* reason) { return writeJpeg(std::move(image), dpi, options, device, reason); },
      error);
}

}  // namespace larime
