/*
 * Writes one picture as a single-frame GIF through giflib. writeGif first rejects empty or
 * oversized pictures and reduces the picture to an indexed one of at most 256 colours. It then
 * copies that picture's colour table into a giflib colour map and opens an encoder whose output
 * callback writes into the caller's QIODevice. After the screen and image descriptors, it sends
 * every row. Errors from giflib become messages, and write failures use the device's own error
 * text. saveGifFile runs the same encoding inside writeFileAtomically, so a failed write leaves
 * any existing file unchanged.
 */
#include "output/writers/GifWriter.h"

#include "output/writers/AtomicFile.h"
#include "output/writers/Palette256.h"

#include <gif_lib.h>

#include <memory>

namespace larime {

namespace {

// GIF stores width and height as 16-bit fields, so 65535 is the largest side it can hold.
constexpr int kMaxGifSide = 0xFFFF;
constexpr int kColourResolution = 8;  // bits per primary of the source picture

struct MapFree {
  void operator()(ColorMapObject* m) const { GifFreeMapObject(m); }
};

// This is giflib's output callback: UserData is the device handed to EGifOpen. It returns the
// count QIODevice::write reports, which is -1 when the device fails.
int writeToDevice(GifFileType* gif, const GifByteType* data, int size) {
  return int(static_cast<QIODevice*>(gif->UserData)->write(reinterpret_cast<const char*>(data), size));
}

// Write and full-disk failures come from the device, so its message says more than giflib's. Other
// codes use giflib's text, or a numbered message when it has none.
QString gifMessage(int code, QIODevice& device) {
  if (code == E_GIF_ERR_WRITE_FAILED || code == E_GIF_ERR_DISK_IS_FULL) return device.errorString();
  const char* text = GifErrorString(code);
  return text ? QString::fromLatin1(text) : QStringLiteral("GIF error %1").arg(code);
}

}  // namespace

bool writeGif(QImage image, QIODevice& device, QString* error) {
  if (image.isNull()) return reportFailure(error, QStringLiteral("no picture to write"));
  if (image.width() > kMaxGifSide || image.height() > kMaxGifSide)
    return reportFailure(error, QStringLiteral("%1 x %2 pixels is larger than GIF allows (%3 pixels a side)")
                                    .arg(image.width())
                                    .arg(image.height())
                                    .arg(kMaxGifSide));
  QImage indexed = quantizeTo256Colours(std::move(image), error);
  if (indexed.isNull()) return false;

  const QList<QRgb> colours = indexed.colorTable();
  const int bits = GifBitSize(int(colours.size()));  // the table's size must be a power of two
  // The map is sized to the next power of two, for example 200 colours gives 8 bits and a
  // 256-entry map. Only the first colours.size() entries are then filled from the table.
  std::unique_ptr<ColorMapObject, MapFree> map(GifMakeMapObject(1 << bits, nullptr));
  if (!map) return reportFailure(error, gifMessage(E_GIF_ERR_NOT_ENOUGH_MEM, device));
  for (qsizetype i = 0; i < colours.size(); ++i)
    map->Colors[i] =
        GifColorType{GifByteType(qRed(colours[i])), GifByteType(qGreen(colours[i])), GifByteType(qBlue(colours[i]))};

  int code = E_GIF_SUCCEEDED;
  // giflib keeps &device as UserData, which writeToDevice casts back.
  GifFileType* gif = EGifOpen(&device, writeToDevice, &code);
  if (!gif) return reportFailure(error, gifMessage(code, device));
  const int width = indexed.width(), height = indexed.height();
  bool ok = EGifPutScreenDesc(gif, width, height, kColourResolution, 0, map.get()) == GIF_OK &&
            EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_OK;
  // giflib masks each line in place, hence the writable rows of our own image.
  for (int y = 0; ok && y < height; ++y) ok = EGifPutLine(gif, indexed.scanLine(y), width) == GIF_OK;
  // The error is read before EGifCloseFile, because closing frees gif.
  if (!ok) code = gif->Error;
  int closeCode = E_GIF_SUCCEEDED;
  const bool closed = EGifCloseFile(gif, &closeCode) == GIF_OK;  // frees gif in every case
  // The first failure is reported ahead of any failure in closing.
  if (!ok) return reportFailure(error, gifMessage(code, device));
  if (!closed) return reportFailure(error, gifMessage(closeCode, device));
  return true;
}

bool saveGifFile(QImage image, const QString& path, QString* error) {
  return writeFileAtomically(
      path, [&](QIODevice& device, QString* reason) { return writeGif(std::move(image), device, reason); }, error);
}

}  // namespace larime
