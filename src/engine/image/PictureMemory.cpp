/*
 * On Linux, large pictures get an anonymous private mapping, handed to QImage with a cleanup
 * function that unmaps it. Elsewhere, and for small, indexed or mono pictures, QImage allocates as
 * usual.
 */
#include "engine/image/PictureMemory.h"

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <limits>

namespace larime::engine {

namespace {

#if defined(__linux__)
struct Mapping {
  void* start;
  std::size_t bytes;
};

void unmap(void* info) {
  auto* mapping = static_cast<Mapping*>(info);
  munmap(mapping->start, mapping->bytes);
  delete mapping;
}

QImage mappedPicture(QSize size, QImage::Format format, qsizetype bytesPerLine) {
  const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(size.height());
  void* start = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  // A failed mapping yields a null picture, just as QImage gives when memory runs out.
  if (start == MAP_FAILED) return {};
  // Advice only: where huge pages are off or scarce, the mapping works with small ones.
  madvise(start, bytes, MADV_HUGEPAGE);
  auto* mapping = new Mapping{start, bytes};
  QImage image(static_cast<uchar*>(start), size.width(), size.height(), bytesPerLine, format, unmap, mapping);
  if (image.isNull()) unmap(mapping);
  return image;
}
#endif

}  // namespace

QImage newPicture(QSize size, QImage::Format format) {
#if defined(__linux__)
  const int depth = QImage::toPixelFormat(format).bitsPerPixel();
  // Rows padded to 32 bits, as QImage lays them out itself.
  const qint64 bytesPerLine = (qint64(size.width()) * depth + 31) / 32 * 4;
  const qint64 bytes = bytesPerLine * size.height();
  // The stride must fit in an int, and indexed and mono formats keep QImage's own allocation.
  if (size.width() > 0 && size.height() > 0 && depth > 0 && bytes >= kLargePictureBytes &&
      bytesPerLine <= std::numeric_limits<int>::max() && format != QImage::Format_Indexed8 &&
      format != QImage::Format_Mono && format != QImage::Format_MonoLSB)
    return mappedPicture(size, format, qsizetype(bytesPerLine));
#endif
  return QImage(size, format);
}

}  // namespace larime::engine
