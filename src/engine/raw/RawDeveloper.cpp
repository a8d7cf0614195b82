#include "engine/raw/RawDeveloper.h"

#include "base/WindowTexts.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <bit>

namespace larime::raw {

namespace {

// The processor every developer starts from: quiet handlers, bounded memory.
std::unique_ptr<LibRaw> newProcessor() {
  auto processor = std::make_unique<LibRaw>(LIBRAW_OPTIONS_NONE);
  processor->imgdata.params.max_raw_memory_mb = kMaxRawMemoryMb;
  // Without a handler LibRaw writes memory errors to stderr; the return code says enough.
  processor->set_memerror_handler([](void*, const char*, const char*) {}, nullptr);
  return processor;
}

// The processed picture as opaque RGB32; null when it is not 8-bit RGB or grey.
QImage toImage(const libraw_processed_image_t& m) {
  if (m.type != LIBRAW_IMAGE_BITMAP || m.bits != 8 || (m.colors != 3 && m.colors != 1)) return {};
  QImage out(m.width, m.height, QImage::Format_RGB32);
  if (out.isNull()) return {};
  const int rowBytes = m.width * m.colors;
  for (int y = 0; y < m.height; ++y) {
    const uchar* s = m.data + qsizetype(y) * rowBytes;
    auto* d = reinterpret_cast<QRgb*>(out.scanLine(y));
    if (m.colors == 3)
      for (int x = 0; x < m.width; ++x, s += 3) d[x] = qRgb(s[0], s[1], s[2]);
    else
      for (int x = 0; x < m.width; ++x) d[x] = qRgb(s[x], s[x], s[x]);
  }
  return out;
}

// The developed picture written by LibRaw straight into the picture's own rows (8-bit RGB or grey),
// without the intermediate copy of dcraw_make_mem_image; null when it is another kind.
QImage outputImage(LibRaw& processor) {
  int width = 0, height = 0, colors = 0, bps = 0;
  processor.get_mem_image_format(&width, &height, &colors, &bps);
  if (bps != 8 || (colors != 3 && colors != 1) || width <= 0 || height <= 0) return {};
  QImage out(width, height, colors == 3 ? QImage::Format_RGB888 : QImage::Format_Grayscale8);
  if (out.isNull()) return {};
  if (processor.copy_mem_image(out.bits(), int(out.bytesPerLine()), 0) != LIBRAW_SUCCESS) return {};
  return out;
}

}  // namespace

QString RawErrorMessage(int Code) {
  switch (Code) {
    case LIBRAW_FILE_UNSUPPORTED:
      return windowText(UiText::RawErrorUnsupported);
    case LIBRAW_IO_ERROR:
      return windowText(UiText::RawErrorRead);
    case LIBRAW_DATA_ERROR:
      return windowText(UiText::RawErrorDamaged);
    case LIBRAW_UNSUFFICIENT_MEMORY:
    case LIBRAW_TOO_BIG:
    case LIBRAW_MEMPOOL_OVERFLOW:
      return windowText(UiText::RawErrorMemory);
    case LIBRAW_CANCELLED_BY_CALLBACK:
      return windowText(UiText::RawErrorCancelled);
    default:
      return QString::fromUtf8(libraw_strerror(Code));
  }
}

TRawDeveloper::TRawDeveloper() = default;
TRawDeveloper::~TRawDeveloper() { Close(); }

bool TRawDeveloper::fail(int code) {
  FLastCode = code;
  return false;
}

int TRawDeveloper::progressCallback(void* data, enum LibRaw_progress stage, int, int) {
  auto* self = static_cast<TRawDeveloper*>(data);
  // The stages are single bits in processing order; the bit's place is the pass's progress.
  const unsigned bits = unsigned(stage) & LIBRAW_PROGRESS_THUMB_MASK;
  if (bits) self->FProgress = std::min(100, std::countr_zero(bits) * 100 / 20);
  return self->FCancel ? 1 : 0;
}

void TRawDeveloper::dataErrorCallback(void* data, const char*, int) {
  // LibRaw only reports a short read or broken data here and goes on with what it has; the
  // picture would be silently wrong, so the pass is turned into an error.
  static_cast<TRawDeveloper*>(data)->FDataError = true;
}

bool TRawDeveloper::Open(const QString& FileName) {
  Close();
  FReopen = false;
  FFileName = FileName;
  FProcessor = newProcessor();
  FProcessor->set_progress_handler(&TRawDeveloper::progressCallback, this);
  FProcessor->set_dataerror_handler(&TRawDeveloper::dataErrorCallback, this);
  FDataError = false;
  // LibRaw opens by 8-bit name on this platform: the file-system encoding of the path.
  const QByteArray name = QFile::encodeName(FileName);
  int code = FProcessor->open_file(name.constData());
  if (code != LIBRAW_SUCCESS) return fail(code);
  code = FProcessor->unpack();
  if (code != LIBRAW_SUCCESS) return fail(code);
  if (FDataError) return fail(LIBRAW_DATA_ERROR);
  const libraw_image_sizes_t& s = FProcessor->imgdata.sizes;
  const bool turned = s.flip & 4;
  FWidth = turned ? s.height : s.width;
  FHeight = turned ? s.width : s.height;
  FOpen = true;
  FReopen = false;
  FLastCode = LIBRAW_SUCCESS;
  return true;
}

void TRawDeveloper::Close() {
  if (FProcessor) FProcessor->recycle();
  FProcessor.reset();
  FOpen = false;
}

TPresetRecord TRawDeveloper::DefaultSettings() const {
  if (!FProcessor) return {};
  return ReadDecoderSettings(FProcessor->imgdata);
}

int TRawDeveloper::Colors() const { return FProcessor ? FProcessor->imgdata.idata.colors : 3; }

TRawInfo TRawDeveloper::Info() const {
  TRawInfo info;
  info.FileName = FFileName;
  if (!FProcessor) return info;
  const libraw_imgother_t& o = FProcessor->imgdata.other;
  info.Aperture = o.aperture;
  info.Shutter = o.shutter;
  info.IsoSpeed = o.iso_speed;
  info.FocalLength = o.focal_len;
  if (o.timestamp > 0) info.TimeStamp = QDateTime::fromSecsSinceEpoch(qint64(o.timestamp));
  info.ShotOrder = o.shot_order;
  info.Description = QString::fromUtf8(o.desc, int(qstrnlen(o.desc, sizeof o.desc)));
  info.Artist = QString::fromUtf8(o.artist, int(qstrnlen(o.artist, sizeof o.artist)));
  for (int i = 0; i < 3; ++i) {
    info.Latitude[i] = o.parsed_gps.latitude[i];
    info.Longitude[i] = o.parsed_gps.longitude[i];
  }
  info.Altitude = o.parsed_gps.altitude;
  info.Width = FWidth;
  info.Height = FHeight;
  return info;
}

QImage TRawDeveloper::Develop(const TPresetRecord& Settings) {
  // LibRaw frees the unpacked data when a pass is cancelled or fails: the file is read again.
  if (!FOpen) {
    if (!FReopen) {
      fail(LIBRAW_OUT_OF_ORDER_CALL);
      return {};
    }
    const QString file = FFileName;
    if (!Open(file)) {
      FReopen = true;  // still lost; a later pass tries again
      return {};
    }
  }
  FProgress = 0;
  WriteDecoderSettings(Settings, FProcessor->imgdata.params, Colors());
  FDataError = false;
  const int code = FProcessor->dcraw_process();
  if (code != LIBRAW_SUCCESS) {
    FOpen = false;
    FReopen = true;
    fail(code);
    return {};
  }
  if (FCancel) {
    fail(LIBRAW_CANCELLED_BY_CALLBACK);
    return {};
  }
  QImage image = outputImage(*FProcessor);
  if (image.isNull()) {
    fail(LIBRAW_UNSUFFICIENT_MEMORY);
    return {};
  }
  FProgress = 100;
  FLastCode = LIBRAW_SUCCESS;
  return image;
}

QString TRawDeveloper::ErrorText() const {
  return windowText(UiText::RawOpenError).arg(RawErrorMessage(FLastCode));
}

bool TRawDeveloper::Unsupported() const { return FLastCode == LIBRAW_FILE_UNSUPPORTED; }

int TRawDeveloper::Probe(const QString& FileName) {
  auto processor = newProcessor();
  processor->set_dataerror_handler([](void*, const char*, int) {}, nullptr);
  const QByteArray name = QFile::encodeName(FileName);
  return processor->open_file(name.constData());
}

QImage TRawDeveloper::Thumbnail(const QString& FileName) {
  auto processor = newProcessor();
  processor->set_dataerror_handler([](void*, const char*, int) {}, nullptr);
  const QByteArray name = QFile::encodeName(FileName);
  if (processor->open_file(name.constData()) != LIBRAW_SUCCESS) return {};
  if (processor->unpack_thumb() != LIBRAW_SUCCESS) return {};
  int code = LIBRAW_SUCCESS;
  libraw_processed_image_t* mem = processor->dcraw_make_mem_thumb(&code);
  if (!mem) return {};
  QImage image;
  if (mem->type == LIBRAW_IMAGE_JPEG) {
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(mem->data), int(mem->data_size));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "jpeg");
    image = reader.read();
  } else {
    image = toImage(*mem);
  }
  LibRaw::dcraw_clear_mem(mem);
  return image;
}

}  // namespace larime::raw
