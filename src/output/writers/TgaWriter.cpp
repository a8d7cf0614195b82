/*
 * Writes an image as an uncompressed 24-bit TGA: an 18-byte header, then the pixel rows from the
 * bottom up, each turned into blue-green-red bytes in one reused row buffer, then the 26-byte
 * footer. Each write goes through put, which stops the file at the first failure, and saveTgaFile
 * wraps writeTga in writeFileAtomically.
 */
#include "output/writers/TgaWriter.h"

#include "output/writers/AlphaDrop.h"
#include "output/writers/AtomicFile.h"

#include <QByteArray>

#include <array>
#include <cstdint>

namespace larime {

namespace {

constexpr int kMaxTgaSide = 0xFFFF;
constexpr std::uint8_t kTrueColourUncompressed = 2;

void putLittleEndian16(char* at, int value) {
  at[0] = char(value & 0xFF);
  at[1] = char((value >> 8) & 0xFF);
}

// Zero-initialised, so the id length, colour map fields and origin stay 0; width and height go
// little-endian into bytes 12..15, which is why kMaxTgaSide is 0xFFFF.
std::array<char, 18> header(int width, int height) {
  std::array<char, 18> h{};  // no image id, no colour map, origin (0, 0)
  h[2] = char(kTrueColourUncompressed);
  putLittleEndian16(&h[12], width);
  putLittleEndian16(&h[14], height);
  h[16] = 24;  // bits per pixel
  h[17] = 0;   // no alpha bits; origin at the lower left
  return h;
}

// TGA 2.0 footer: no extension area, no developer directory, then the signature.
constexpr char kFooter[26] = {0,   0,   0,   0,   0,   0,   0,   0,   'T', 'R', 'U', 'E', 'V',
                              'I', 'S', 'I', 'O', 'N', '-', 'X', 'F', 'I', 'L', 'E', '.', 0};

// A write that returns fewer bytes than asked is a failure too, reported with the device's error
// text.
bool put(QIODevice& device, const char* data, qint64 size, QString* error) {
  if (device.write(data, size) == size) return true;
  return reportFailure(error, device.errorString());
}

}  // namespace

bool writeTga(QImage image, QIODevice& device, QString* error) {
  if (image.isNull()) return reportFailure(error, QStringLiteral("no picture to write"));
  // Checked before the alpha drop, so an oversized image is refused before any conversion.
  if (image.width() > kMaxTgaSide || image.height() > kMaxTgaSide)
    return reportFailure(error, QStringLiteral("%1 x %2 pixels is larger than TGA allows (%3 pixels a side)")
                                    .arg(image.width())
                                    .arg(image.height())
                                    .arg(kMaxTgaSide));
  image = withAlphaDropped(std::move(image));
  const int width = image.width();
  const auto head = header(width, image.height());
  if (!put(device, head.data(), qint64(head.size()), error)) return false;
  QByteArray row(qsizetype(width) * 3, Qt::Uninitialized);
  // Bottom-up, as header byte 17 declares: for a height of 3 the rows go out as 2, 1, 0.
  for (int y = image.height() - 1; y >= 0; --y) {
    const auto* pixels = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    char* out = row.data();
    for (int x = 0; x < width; ++x) {
      *out++ = char(qBlue(pixels[x]));
      *out++ = char(qGreen(pixels[x]));
      *out++ = char(qRed(pixels[x]));
    }
    if (!put(device, row.constData(), row.size(), error)) return false;
  }
  return put(device, kFooter, sizeof kFooter, error);
}

bool saveTgaFile(QImage image, const QString& path, QString* error) {
  return writeFileAtomically(
      path, [&](QIODevice& device, QString* reason) { return writeTga(std::move(image), device, reason); }, error);
}

}  // namespace larime
