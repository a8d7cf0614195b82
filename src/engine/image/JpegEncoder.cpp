/*
 * Encodes pictures to JPEG through libjpeg. writeJpeg and encodeJpeg feed a whole QImage's rows to
 * the shared encoder, and writeJpegRows lets the caller supply rows band by band. The encoder
 * streams compressed bytes into a QIODevice in 64 KiB pieces. Its error manager's error_exit
 * longjmps back into encode, so every libjpeg failure, including a short device write, ends as a
 * false return with a message. Sizes over JPEG_MAX_DIMENSION a side are refused before libjpeg is
 * touched.
 */
#include "engine/image/JpegEncoder.h"

#include "engine/image/AlphaDrop.h"

#include <QBuffer>
#include <QSysInfo>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jerror.h>
#include <jpeglib.h>

namespace larime {

namespace {

constexpr int kMaxJpegSide = JPEG_MAX_DIMENSION;
constexpr std::size_t kOutputBufferSize = 64 * 1024;
// libjpeg gets at most this many rows per jpeg_write_scanlines call, so a picture 40 rows high
// goes in bands of 16, 16 and 8.
constexpr int kRowsPerCall = 16;

bool reportFailure(QString* error, const QString& message) {
  if (error) *error = message;
  return false;
}

// libjpeg reports errors by calling error_exit, which must not return; we jump back to the
// encoder's frame. Nothing with a destructor lives in the frames that the jump skips.
struct ErrorManager {
  // This must stay first, because jumpOnError casts the jpeg_error_mgr pointer that libjpeg holds
  // back to the whole ErrorManager.
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void jumpOnError(j_common_ptr cinfo) {
  auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, manager->message);
  // The message is formatted before the jump because encode reads errors.message once setjmp
  // returns 1.
  std::longjmp(manager->jump, 1);
}

void ignoreMessage(j_common_ptr, int) {}

// Streams the compressed bytes into a QIODevice in 64 KiB pieces.
struct DeviceDestination {
  // This is first like ErrorManager::pub, so the callbacks can cast cinfo->dest back to
  // DeviceDestination.
  jpeg_destination_mgr pub;
  QIODevice* device = nullptr;
  bool writeFailed = false;
  JOCTET buffer[kOutputBufferSize];
};

void startDestination(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<DeviceDestination*>(cinfo->dest);
  dest->pub.next_output_byte = dest->buffer;
  dest->pub.free_in_buffer = kOutputBufferSize;
}

void writeOut(j_compress_ptr cinfo, std::size_t bytes) {
  auto* dest = reinterpret_cast<DeviceDestination*>(cinfo->dest);
  // A short write sets writeFailed before ERREXIT, so encode's error branch reports the device's
  // own error string rather than libjpeg's generic text.
  if (bytes > 0 && dest->device->write(reinterpret_cast<const char*>(dest->buffer), qint64(bytes)) != qint64(bytes)) {
    dest->writeFailed = true;
    ERREXIT(cinfo, JERR_FILE_WRITE);
  }
}

boolean flushFullBuffer(j_compress_ptr cinfo) {
  // libjpeg asks for the whole buffer to be written, whatever free_in_buffer says.
  writeOut(cinfo, kOutputBufferSize);
  startDestination(cinfo);
  return TRUE;
}

// At the end only the filled part is written: the buffer size less what libjpeg left free.
void finishDestination(j_compress_ptr cinfo) { writeOut(cinfo, kOutputBufferSize - cinfo->dest->free_in_buffer); }

// The encoder proper, over rows of 4 bytes a pixel (the unused byte skipped), or of one byte for a
// grey picture. Rows come from fetch in bands as libjpeg takes them, handed over as they lie in
// memory, so no row is converted or copied here.
bool encode(QSize size, bool grey, const JpegRowSource& fetch, int dpi, const JpegOptions& options, QIODevice& device,
            QString* error) {
  auto dest = std::make_unique<DeviceDestination>();
  dest->device = &device;
  dest->pub.init_destination = startDestination;
  dest->pub.empty_output_buffer = flushFullBuffer;
  dest->pub.term_destination = finishDestination;

  jpeg_compress_struct cinfo;
  ErrorManager errors;
  cinfo.err = jpeg_std_error(&errors.pub);
  errors.pub.error_exit = jumpOnError;
  errors.pub.emit_message = ignoreMessage;
  // setjmp returns nonzero when jumpOnError fires anywhere below. dest lives in this frame, so it
  // is still released normally on return.
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&cinfo);
    return reportFailure(error, dest->writeFailed ? device.errorString() : QString::fromLocal8Bit(errors.message));
  }
  jpeg_create_compress(&cinfo);
  cinfo.dest = &dest->pub;
  cinfo.image_width = JDIMENSION(size.width());
  cinfo.image_height = JDIMENSION(size.height());
  if (grey) {
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
  } else {
    cinfo.input_components = 4;
    // QImage's 32-bit pixels are 0xAARRGGBB words, so on a little-endian machine the bytes lie B,
    // G, R, A in memory. The extended colour spaces read them in place and skip the fourth byte.
    cinfo.in_color_space = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? JCS_EXT_BGRX : JCS_EXT_XRGB;
  }
  jpeg_set_defaults(&cinfo);
  // Quality outside 1 to 100 is clamped, and TRUE forces baseline-compatible quantisation tables.
  jpeg_set_quality(&cinfo, std::clamp(options.Quality, 1, 100), TRUE);
  cinfo.smoothing_factor = std::clamp(options.Smooth, 0, 100);
  cinfo.optimize_coding = options.OptimalHuffman ? TRUE : FALSE;
  if (dpi > 0) {
    cinfo.write_JFIF_header = TRUE;
    cinfo.density_unit = 1;  // dots per inch
    // The density fields are 16-bit, so a larger dpi is capped at 65535.
    cinfo.X_density = cinfo.Y_density = UINT16(std::min(dpi, 65535));
  }
  jpeg_start_compress(&cinfo, TRUE);
  const uchar* band[kRowsPerCall];
  JSAMPROW rows[kRowsPerCall];
  while (cinfo.next_scanline < cinfo.image_height) {
    const int first = int(cinfo.next_scanline);
    // next_scanline counts the rows already taken, so the last band shrinks to what is left.
    const int count = std::min(kRowsPerCall, size.height() - first);
    // When fetch refuses, the compressor is torn down and kJpegRowsAbandoned is reported, so
    // callers can tell a called-off encoding from an error by that text.
    if (!fetch(first, count, band)) {
      jpeg_destroy_compress(&cinfo);
      return reportFailure(error, QString::fromLatin1(kJpegRowsAbandoned));
    }
    for (int i = 0; i < count; ++i) rows[i] = const_cast<JSAMPROW>(band[i]);
    jpeg_write_scanlines(&cinfo, rows, JDIMENSION(count));
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return true;
}

// Rows of a whole picture.
JpegRowSource rowsOf(const QImage& image) {
  return [&image](int first, int count, const uchar** rows) {
    for (int i = 0; i < count; ++i) rows[i] = image.constScanLine(first + i);
    return true;
  };
}

bool sizeAllowed(QSize size, QString* error) {
  if (size.width() <= kMaxJpegSide && size.height() <= kMaxJpegSide) return true;
  return reportFailure(error, QStringLiteral("%1 x %2 pixels is larger than JPEG allows (%3 pixels a side)")
                                  .arg(size.width())
                                  .arg(size.height())
                                  .arg(kMaxJpegSide));
}

}  // namespace

const char* const kJpegRowsAbandoned = "the picture was not completed";

bool writeJpeg(QImage image, int dpi, const JpegOptions& options, QIODevice& device, QString* error) {
  if (image.isNull()) return reportFailure(error, QStringLiteral("no picture to write"));
  if (!sizeAllowed(image.size(), error)) return false;
  // Grey pictures go through unchanged. Anything else has its alpha dropped first, so encode gets
  // colour rows.
  if (image.format() != QImage::Format_Grayscale8) image = withAlphaDropped(std::move(image));
  return encode(image.size(), image.format() == QImage::Format_Grayscale8, rowsOf(image), dpi, options, device, error);
}

bool writeJpegRows(QSize size, const JpegRowSource& rows, int dpi, const JpegOptions& options, QIODevice& device,
                   QString* error) {
  if (size.isEmpty()) return reportFailure(error, QStringLiteral("no picture to write"));
  if (!sizeAllowed(size, error)) return false;
  return encode(size, false, rows, dpi, options, device, error);
}

QByteArray encodeJpeg(QImage image, int dpi, const JpegOptions& options, QString* error) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!writeJpeg(std::move(image), dpi, options, buffer, error)) return {};
  buffer.close();
  return bytes;
}

}  // namespace larime
