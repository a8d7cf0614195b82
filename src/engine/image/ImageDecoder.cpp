#include "engine/image/ImageDecoder.h"

#include "base/DeferredFiles.h"
#include "base/WindowTexts.h"
#include "engine/image/DecodeLimits.h"
#include "engine/image/DecodeStop.h"
#include "engine/image/UnallocatedPictures.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include <jpeglib.h>
#include <jerror.h>

namespace larime::engine {

namespace {

bool swapsSides(QImageIOHandler::Transformations t) { return t & QImageIOHandler::TransformationRotate90; }

bool withinLimits(QSize size, const ImageLimits& limits) {
  return size.width() > 0 && size.height() > 0 && size.width() <= limits.maxSide && size.height() <= limits.maxSide &&
         qint64(size.width()) * size.height() <= limits.maxPixels;
}

// libjpeg reports fatal errors through longjmp; warnings about premature end of data mark the
// file as truncated.
constexpr int kRowsBetweenStopChecks = 16;

struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  bool truncated = false;
  char message[JMSG_LENGTH_MAX] = {};
};

void jpegFatal(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

void jpegMessage(j_common_ptr cinfo, int level) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  if (level < 0 && cinfo->err->msg_code == JWRN_JPEG_EOF) err->truncated = true;
}

QString stoppedText() { return QStringLiteral("stopped"); }

// Decodes JPEG bytes straight into ARGB32 rows at 1/reduction scale. Returns a null image and a
// message on failure. Local objects live outside the setjmp scope so a longjmp skips no destructor.
QImage decodeJpeg(const QByteArray& data, int reduction, const ImageLimits& limits, QString* error) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = jpegFatal;
  err.mgr.emit_message = jpegMessage;
  QImage image;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    *error = QString::fromLatin1(err.message);
    return QImage();
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()), static_cast<unsigned long>(data.size()));
  jpeg_read_header(&cinfo, TRUE);
  if (!withinLimits(QSize(int(std::min<JDIMENSION>(cinfo.image_width, 1u << 30)), int(std::min<JDIMENSION>(cinfo.image_height, 1u << 30))), limits)) {
    jpeg_destroy_decompress(&cinfo);
    *error = QStringLiteral("picture too large");
    return QImage();
  }
  cinfo.scale_num = 1;
  cinfo.scale_denom = reduction;
  cinfo.out_color_space = (cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK) ? JCS_CMYK : JCS_EXT_BGRA;
  cinfo.dct_method = JDCT_ISLOW;
  jpeg_start_decompress(&cinfo);
  image = allocatePicture(QSize(int(cinfo.output_width), int(cinfo.output_height)), QImage::Format_ARGB32,
                          UiText::MessagePictureOfPhoto);
  if (image.isNull()) {
    jpeg_destroy_decompress(&cinfo);
    *error = QStringLiteral("out of memory");
    return QImage();
  }
  const bool cmyk = cinfo.out_color_space == JCS_CMYK;
  std::unique_ptr<unsigned char[]> cmykRow(cmyk ? new unsigned char[cinfo.output_width * 4] : nullptr);
  while (cinfo.output_scanline < cinfo.output_height) {
    const int y = int(cinfo.output_scanline);
    if (y % kRowsBetweenStopChecks == 0 && decodeStopRequested()) {
      jpeg_destroy_decompress(&cinfo);  // also ends a decompression under way
      *error = stoppedText();
      return QImage();
    }
    JSAMPROW row = cmyk ? cmykRow.get() : image.scanLine(y);
    jpeg_read_scanlines(&cinfo, &row, 1);
    if (cmyk) {
      // Adobe CMYK JPEGs store inverted values.
      auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (JDIMENSION x = 0; x < cinfo.output_width; ++x) {
        const unsigned char* p = cmykRow.get() + 4 * x;
        const int k = p[3];
        out[x] = qRgb(p[0] * k / 255, p[1] * k / 255, p[2] * k / 255);
      }
    }
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  if (err.truncated) {
    *error = QStringLiteral("truncated JPEG data");
    return QImage();
  }
  return image;
}

QImage applyTransformation(QImage image, QImageIOHandler::Transformations t) {
  if (t == QImageIOHandler::TransformationNone) return image;
  // The same composition Qt uses for EXIF orientation: mirror first, then rotate.
  if (t & QImageIOHandler::TransformationMirror) image.mirror(true, false);
  if (t & QImageIOHandler::TransformationFlip) image.mirror(false, true);
  if (t & QImageIOHandler::TransformationRotate90) image = image.transformed(QTransform().rotate(90));
  return image;
}

// Files up to this size are read into a buffer each decoding thread keeps: an export decodes
// dozens of camera JPEGs (3 to 8 MB each) on the same two workers, and a fresh buffer per file
// costs its page faults and zeroing every time. Larger files get a buffer of their own, so what a
// thread keeps stays small.
constexpr qint64 kKeptReadBufferBytes = qint64(8) << 20;

// The whole content of device (size bytes); null when it cannot be read. The result may share the
// calling thread's kept buffer: it is valid until this thread reads the next file. A device that
// says more after size bytes, or fails at its end (an archive entry's CRC), is not read.
QByteArray readWhole(QIODevice& device, qint64 size) {
  const auto readAll = [&](char* into) {
    qint64 got = 0;
    while (got < size) {
      const qint64 n = device.read(into + got, size - got);
      if (n <= 0) return false;
      got += n;
    }
    char more;
    return device.read(&more, 1) == 0;
  };
  if (size > kKeptReadBufferBytes) {
    QByteArray own(size, Qt::Uninitialized);
    return readAll(own.data()) ? own : QByteArray();
  }
  thread_local QByteArray kept;
  kept.resize(size);  // never shrinks the capacity
  if (size > 0 && !readAll(kept.data())) return QByteArray();
  // A view on the kept bytes: nothing is copied, and the buffer is not held past this decode.
  return QByteArray::fromRawData(kept.constData(), size);
}

// The bytes of path: straight from its project archive while it is deferred there, else from the
// file. Null with *error when they cannot be read; a broken archive entry is noted for the command.
QByteArray readPicture(const QString& path, qint64 maxBytes, QString* error) {
  QString deferredError;
  if (std::unique_ptr<QIODevice> entry = DeferredFiles::instance().open(path, &deferredError)) {
    const qint64 size = entry->bytesAvailable();
    if (size > maxBytes) {
      *error = QStringLiteral("cannot read the file");
      return QByteArray();
    }
    const QByteArray data = readWhole(*entry, size);
    if (data.isNull()) {
      *error = entry->errorString().isEmpty() ? QStringLiteral("cannot read the file") : entry->errorString();
      if (!decodeStopRequested()) DeferredFiles::instance().noteBroken(*error);
    }
    return data;
  }
  if (!deferredError.isEmpty()) {
    *error = deferredError;
    DeferredFiles::instance().noteBroken(deferredError);
    return QByteArray();
  }
  QFile file(path);
  const QFileInfo info(path);
  if (!info.isFile()) {
    *error = QStringLiteral("not a regular file");
    return QByteArray();
  }
  if (info.size() > maxBytes || !file.open(QIODevice::ReadOnly)) {
    *error = QStringLiteral("cannot read the file");
    return QByteArray();
  }
  const QByteArray data = readWhole(file, file.size());
  if (data.isNull()) *error = QStringLiteral("cannot read the file");
  return data;
}

bool isJpegData(const QByteArray& head) { return head.size() >= 3 && uchar(head[0]) == 0xFF && uchar(head[1]) == 0xD8 && uchar(head[2]) == 0xFF; }

}  // namespace

ForcedFormat forcedFormatFor(const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  if (ext == QLatin1String("mask") || ext == QLatin1String("frame") || ext == QLatin1String("texture"))
    return ForcedFormat::Jpeg;
  if (ext == QLatin1String("wmf") || ext == QLatin1String("emf")) return ForcedFormat::Metafile;
  return ForcedFormat::None;
}

int jpegReductionFor(QSize stored, QSize atLeast) {
  if (!atLeast.isValid() || atLeast.isEmpty()) return 1;
  int reduction = 1;
  for (int d : {2, 4, 8}) {
    const int w = (stored.width() + d - 1) / d;
    const int h = (stored.height() + d - 1) / d;
    if (w >= atLeast.width() && h >= atLeast.height()) reduction = d;
  }
  return reduction;
}

namespace {

// Points reader at path, or at its bytes in a project archive while they are deferred there
// (entry then holds them for as long as the reader reads).
void readFrom(QImageReader& reader, const QString& path, std::unique_ptr<QIODevice>& entry) {
  entry = DeferredFiles::instance().open(path);
  if (entry)
    reader.setDevice(entry.get());
  else
    reader.setFileName(path);
}

}  // namespace

QSize readImageSize(const QString& path, const ImageLimits& limits) {
  if (forcedFormatFor(path) == ForcedFormat::Metafile) return {};
  QImageReader reader;
  std::unique_ptr<QIODevice> entry;
  readFrom(reader, path, entry);
  if (forcedFormatFor(path) == ForcedFormat::Jpeg) {
    reader.setFormat("jpeg");
    reader.setAutoDetectImageFormat(false);
  }
  QSize size = reader.size();
  if (!withinLimits(size, limits)) return {};
  if (swapsSides(reader.transformation())) size.transpose();
  return size;
}

namespace {

DecodedImage decodeWhole(const QString& path, QSize atLeast, const ImageLimits& limits) {
  DecodedImage result;
  if (decodeStopRequested()) {
    result.error = stoppedText();
    return result;
  }
  if (forcedFormatFor(path) == ForcedFormat::Metafile) {
    result.error = QStringLiteral("metafiles (WMF, EMF) cannot be rendered");
    return result;
  }
  const QByteArray data = readPicture(path, limits.maxFileBytes, &result.error);
  if (data.isNull()) return result;

  QBuffer buffer;
  buffer.setData(data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer);
  const bool forcedJpeg = forcedFormatFor(path) == ForcedFormat::Jpeg;
  if (forcedJpeg) {
    reader.setFormat("jpeg");
    reader.setAutoDetectImageFormat(false);
  }
  const QSize stored = reader.size();
  if (!withinLimits(stored, limits)) {
    result.error = stored.isValid() ? QStringLiteral("picture too large") : reader.errorString();
    return result;
  }
  const QImageIOHandler::Transformations transformation = reader.transformation();

  if (isJpegData(data.left(3)) || forcedJpeg) {
    if (!isJpegData(data.left(3))) {
      result.error = QStringLiteral("not JPEG data");
      return result;
    }
    QSize need = atLeast;
    if (need.isValid() && swapsSides(transformation)) need.transpose();
    result.image = applyTransformation(decodeJpeg(data, jpegReductionFor(stored, need), limits, &result.error), transformation);
    return result;
  }

  // Other formats are decoded whole: refused above what a desktop can afford before any pixel
  // is read, and Qt's allocation limit set to match.
  const qint64 wholeLimit = std::min(limits.maxPixels, kMaxWholeDecodePixels);
  if (qint64(stored.width()) * stored.height() > wholeLimit) {
    result.error = QStringLiteral("picture too large to decode whole");
    return result;
  }
  reader.setAllocationLimit(int(std::min<qint64>(wholeLimit * 4 / (1024 * 1024) + 1, 4096)));
  reader.setAutoTransform(true);
  QImage image;
  if (!reader.read(&image) || image.isNull()) {
    result.error = reader.errorString();
    return result;
  }
  result.hasAlpha = image.hasAlphaChannel();
  result.image = image.format() == QImage::Format_ARGB32 ? image : image.convertToFormat(QImage::Format_ARGB32);
  return result;
}

}  // namespace

DecodedImage decodeImage(const QString& path, QSize atLeast, const ImageLimits& limits) {
  DecodedImage result = decodeWhole(path, atLeast, limits);
  result.stopped = result.image.isNull() && decodeStopRequested();
  return result;
}

QString oversizeText(QSize size, qint64 limit) {
  return windowText(UiText::MessagePictureTooLarge)
      .arg(size.width())
      .arg(size.height())
      .arg(limit / 1'000'000);
}

QString oversizeReason(const QString& path) {
  if (forcedFormatFor(path) == ForcedFormat::Metafile) return {};
  QImageReader reader;
  std::unique_ptr<QIODevice> entry;
  readFrom(reader, path, entry);
  const bool jpeg = forcedFormatFor(path) == ForcedFormat::Jpeg || reader.format() == "jpeg";
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) return {};
  const ImageLimits limits;
  const qint64 limit = jpeg ? limits.maxPixels : std::min(limits.maxPixels, kMaxWholeDecodePixels);
  if (size.width() > limits.maxSide || size.height() > limits.maxSide || qint64(size.width()) * size.height() > limit)
    return oversizeText(size, limit);
  return {};
}

}  // namespace larime::engine
