/*
 * Reads and writes cursor files held in memory. parseCursorDirectory checks the 6-byte header and
 * each 16-byte directory entry against the byte array, including the header of each entry's bitmap
 * or PNG data, before any pixel is decoded. decodeCursor then lets QImageReader decode the pixels
 * and pairs each picture with the hot spot from the directory. readCursorFile adds a bounded file
 * read in front of decodeCursor, encodeCursor builds the reverse layout from 32-bit bitmaps with
 * an AND mask, and bestCursorImage picks which decoded picture to show.
 */
#include "base/CursorFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace larime {

namespace {

// The directory header holds three little-endian 16-bit words: reserved, type and picture count.
constexpr int kDirectoryBytes = 6;
// Each directory entry has width and height bytes at 0 and 1, the hot spot at 4 and 6, the data
// length at 8 and the data offset at 12.
constexpr int kEntryBytes = 16;
// The classic bitmap info header size; it is the smallest header accepted and the only one
// encodeCursor writes.
constexpr int kBitmapHeaderBytes = 40;
constexpr int kBitmapHeaderMaxBytes = 124;  // the largest header version there is
// The literal carries a trailing NUL, but only its first 8 bytes are ever compared.
constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr quint16 kCursorType = 2;

// The error out-parameter is optional everywhere in this file.
void fail(QString* error, const QString& message) {
  if (error) *error = message;
}

quint16 u16(const char* p) { return qFromLittleEndian<quint16>(p); }
quint32 u32(const char* p) { return qFromLittleEndian<quint32>(p); }
qint32 i32(const char* p) { return qFromLittleEndian<qint32>(p); }

// The entry's data must be a bitmap (header, palette, colour rows, mask rows) or a PNG picture of
// exactly the entry's size, and fit into its byte count.
bool checkBitmap(const char* data, qint64 length, const QSize& size, QString* why) {
  if (length < kBitmapHeaderBytes) {
    *why = QStringLiteral("bitmap header cut short");
    return false;
  }
  const quint32 headerBytes = u32(data);
  const qint32 width = i32(data + 4);
  const qint32 height = i32(data + 8);
  const quint16 planes = u16(data + 12);
  const quint16 bits = u16(data + 14);
  const quint32 compression = u32(data + 16);
  const quint32 colorsUsed = u32(data + 32);
  if (headerBytes < kBitmapHeaderBytes || headerBytes > kBitmapHeaderMaxBytes) {
    *why = QStringLiteral("unknown bitmap header size %1").arg(headerBytes);
    return false;
  }
  // The header height counts colour rows plus mask rows, so a 32 x 32 entry needs a header of 32 x
  // 64; a negative (top-down) height never matches.
  if (width != size.width() || height != 2 * size.height()) {
    *why = QStringLiteral("bitmap size %1 x %2 does not match the entry").arg(width).arg(height);
    return false;
  }
  if (planes != 1 || (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) || compression != 0) {
    *why = QStringLiteral("unsupported bitmap layout (%1 bits, compression %2)").arg(bits).arg(compression);
    return false;
  }
  qint64 paletteEntries = 0;
  if (bits <= 8) {
    const qint64 maximum = qint64(1) << bits;
    if (colorsUsed > maximum) {
      *why = QStringLiteral("palette larger than the bit depth allows");
      return false;
    }
    // A colour count of 0 means the full palette, so an 8-bit bitmap with colorsUsed 0 needs 256
    // entries, which is 1024 bytes.
    paletteEntries = colorsUsed ? colorsUsed : maximum;
  }
  // Rows are padded to 4 bytes: at width 32 and 24 bits, (768 + 31) / 32 * 4 gives 96 bytes, and
  // the 1-bit mask row gives (32 + 31) / 32 * 4 = 4.
  const qint64 colorStride = ((qint64(width) * bits + 31) / 32) * 4;
  const qint64 maskStride = ((qint64(width) + 31) / 32) * 4;
  // Worked example: a 32 x 32, 32-bit bitmap with a 40-byte header needs 40 + 0 + (128 + 4) * 32 =
  // 4264 bytes.
  const qint64 needed = headerBytes + paletteEntries * 4 + (colorStride + maskStride) * size.height();
  if (needed > length) {
    *why = QStringLiteral("bitmap data cut short (%1 of %2 bytes)").arg(length).arg(needed);
    return false;
  }
  return true;
}

// The caller has already matched the signature. Only the IHDR tag at byte 12 and the big-endian
// width and height at 16 and 20 are checked here. A 256-pixel side, stored as 0 in the directory,
// was already turned into 256, so it matches.
bool checkPng(const char* data, qint64 length, const QSize& size, QString* why) {
  // signature, chunk length, "IHDR", width, height
  if (length < 8 + 8 + 13 || std::memcmp(data + 12, "IHDR", 4) != 0) {
    *why = QStringLiteral("PNG header cut short");
    return false;
  }
  const quint32 width = qFromBigEndian<quint32>(data + 16);
  const quint32 height = qFromBigEndian<quint32>(data + 20);
  if (width != quint32(size.width()) || height != quint32(size.height())) {
    *why = QStringLiteral("PNG size %1 x %2 does not match the entry").arg(width).arg(height);
    return false;
  }
  return true;
}

}  // namespace

// entries is written only on success; on any refusal it keeps its old contents.
bool parseCursorDirectory(const QByteArray& bytes, QList<CursorEntry>* entries, QString* error,
                          const CursorLimits& limits) {
  const qint64 fileBytes = bytes.size();
  if (fileBytes > limits.maxFileBytes) {
    fail(error, QStringLiteral("cursor file larger than %1 bytes").arg(limits.maxFileBytes));
    return false;
  }
  if (fileBytes < kDirectoryBytes) {
    fail(error, QStringLiteral("cursor file cut short"));
    return false;
  }
  const char* data = bytes.constData();
  // Type 2 tells a cursor apart from an icon container, which uses type 1 and is refused here.
  if (u16(data) != 0 || u16(data + 2) != kCursorType) {
    fail(error, QStringLiteral("not a cursor file"));
    return false;
  }
  const int count = u16(data + 4);
  // The count field can reach 65535; the default limit keeps it to 32.
  if (count < 1 || count > limits.maxEntries) {
    fail(error, QStringLiteral("cursor file with %1 pictures").arg(count));
    return false;
  }
  // With 3 entries the directory ends at 6 + 48 = 54, and every picture's data must start at or
  // after that offset.
  const qint64 directoryEnd = kDirectoryBytes + qint64(count) * kEntryBytes;
  if (directoryEnd > fileBytes) {
    fail(error, QStringLiteral("cursor directory cut short"));
    return false;
  }

  QList<CursorEntry> result;
  for (int i = 0; i < count; ++i) {
    const char* entry = data + kDirectoryBytes + i * kEntryBytes;
    CursorEntry e;
    // A size byte of 0 stands for 256.
    e.size = QSize(quint8(entry[0]) ? quint8(entry[0]) : 256, quint8(entry[1]) ? quint8(entry[1]) : 256);
    const int hotX = u16(entry + 4);
    const int hotY = u16(entry + 6);
    e.length = u32(entry + 8);
    e.offset = u32(entry + 12);
    // Sizes are at least 1, so the clamp range is never empty; a hot spot x of 40 on a 32-pixel
    // picture becomes 31.
    e.hotspot = QPoint(std::clamp(hotX, 0, e.size.width() - 1), std::clamp(hotY, 0, e.size.height() - 1));
    // offset and length come from 32-bit fields but are added as qint64, so the sum cannot wrap
    // past the file size.
    if (e.offset < directoryEnd || e.length < 1 || e.offset + e.length > fileBytes) {
      fail(error, QStringLiteral("picture %1 lies outside the file").arg(i));
      return false;
    }
    const char* picture = data + e.offset;
    QString why;
    // The length guard keeps memcmp from reading past a picture shorter than the signature.
    e.png = e.length >= 8 && std::memcmp(picture, kPngSignature, 8) == 0;
    if (!(e.png ? checkPng(picture, e.length, e.size, &why) : checkBitmap(picture, e.length, e.size, &why))) {
      fail(error, QStringLiteral("picture %1: %2").arg(i).arg(why));
      return false;
    }
    result << e;
  }
  *entries = result;
  return true;
}

// Parsing comes first, so QImageReader only ever sees bytes whose directory and picture headers
// have passed the checks.
bool decodeCursor(const QByteArray& bytes, QList<CursorImage>* images, QString* error, const CursorLimits& limits) {
  QList<CursorEntry> entries;
  if (!parseCursorDirectory(bytes, &entries, error, limits)) return false;

  QBuffer buffer;
  buffer.setData(bytes);
  buffer.open(QIODevice::ReadOnly);
  // The reader is bound to the cursor format by name, so it does not guess the format from the
  // content.
  QImageReader reader(&buffer, "cur");
  // The counts must agree, so that image index i in the reader matches directory entry i and its
  // hot spot.
  if (reader.imageCount() != entries.size()) {
    fail(error, QStringLiteral("the image reader sees %1 of %2 pictures").arg(reader.imageCount()).arg(entries.size()));
    return false;
  }
  QList<CursorImage> result;
  for (int i = 0; i < entries.size(); ++i) {
    if (!reader.jumpToImage(i)) {
      fail(error, QStringLiteral("picture %1 cannot be reached").arg(i));
      return false;
    }
    QImage image = reader.read();
    // The decoded size is checked again against the directory, so an image and its hot spot always
    // describe the same pixels.
    if (image.isNull() || image.size() != entries[i].size) {
      fail(error, QStringLiteral("picture %1 cannot be decoded: %2").arg(i).arg(reader.errorString()));
      return false;
    }
    // The picture is converted to ARGB32, so callers always get one pixel format.
    result << CursorImage{image.convertToFormat(QImage::Format_ARGB32), entries[i].hotspot};
  }
  *images = result;
  return true;
}

bool readCursorFile(const QString& path, QList<CursorImage>* images, QString* error, const CursorLimits& limits) {
  const QFileInfo info(path);
  // Existence and size are checked before the file is opened, so an oversized file is refused
  // without reading it.
  if (!info.isFile()) {
    fail(error, QStringLiteral("no cursor file %1").arg(path));
    return false;
  }
  if (info.size() > limits.maxFileBytes) {
    fail(error, QStringLiteral("cursor file larger than %1 bytes").arg(limits.maxFileBytes));
    return false;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    fail(error, file.errorString());
    return false;
  }
  // Read one byte past the limit, so a file that grew after the check is still refused.
  const QByteArray bytes = file.read(limits.maxFileBytes + 1);
  return decodeCursor(bytes, images, error, limits);
}

// The default CursorLimits bound the picture count, so anything encoded here passes the default
// parser; an empty array signals refusal.
QByteArray encodeCursor(const QList<CursorImage>& images, QString* error) {
  if (images.isEmpty() || images.size() > CursorLimits{}.maxEntries) {
    fail(error, QStringLiteral("a cursor needs 1 to %1 pictures").arg(CursorLimits{}.maxEntries));
    return {};
  }
  QList<QByteArray> pictures;
  for (const CursorImage& c : images) {
    const QImage image = c.image.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    // QRect::contains requires 0 <= x < w and 0 <= y < h, matching the range the parser clamps to.
    if (w < 1 || h < 1 || w > 256 || h > 256 || !QRect(0, 0, w, h).contains(c.hotspot)) {
      fail(error, QStringLiteral("cursor picture %1 x %2 with hot spot outside or too large").arg(w).arg(h));
      return {};
    }
    // Mask rows are 1 bit per pixel, padded to 4 bytes: width 48 gives (48 + 31) / 32 * 4 = 8
    // bytes.
    const int maskStride = ((w + 31) / 32) * 4;
    QByteArray bitmap(kBitmapHeaderBytes, '\0');
    char* header = bitmap.data();
    qToLittleEndian<quint32>(kBitmapHeaderBytes, header);
    qToLittleEndian<qint32>(w, header + 4);
    qToLittleEndian<qint32>(2 * h, header + 8);  // colour rows and mask rows
    qToLittleEndian<quint16>(1, header + 12);
    qToLittleEndian<quint16>(32, header + 14);
    // Offset 20 is the image-size field; compression and colour count stay 0 from the zero fill.
    // For 32 x 32 it is (128 + 4) * 32 = 4224.
    qToLittleEndian<quint32>(quint32((w * 4 + maskStride) * h), header + 20);
    QByteArray colors;
    QByteArray mask(maskStride * h, '\0');
    colors.reserve(w * 4 * h);
    // A positive height in the header means rows are stored bottom-up, so row 0 written here is
    // the picture's last scan line.
    for (int row = 0; row < h; ++row) {  // bottom-up
      const QRgb* line = reinterpret_cast<const QRgb*>(image.constScanLine(h - 1 - row));
      for (int x = 0; x < w; ++x) {
        const QRgb p = line[x];
        // Pixels go out as blue, green, red, alpha bytes.
        colors.append(char(qBlue(p))).append(char(qGreen(p))).append(char(qRed(p))).append(char(qAlpha(p)));
        // A mask bit is set only where alpha is 0, most significant bit first: x = 10 sets bit
        // 0x80 >> 2 = 0x20 of byte 1.
        if (qAlpha(p) == 0) mask[row * maskStride + x / 8] = char(mask[row * maskStride + x / 8] | (0x80 >> (x % 8)));
      }
    }
    pictures << bitmap + colors + mask;
  }

  QByteArray out(kDirectoryBytes + kEntryBytes * images.size(), '\0');
  qToLittleEndian<quint16>(0, out.data());
  qToLittleEndian<quint16>(kCursorType, out.data() + 2);
  qToLittleEndian<quint16>(quint16(images.size()), out.data() + 4);
  // Pictures follow the directory in order: with two entries the first starts at 6 + 32 = 38.
  qint64 offset = out.size();
  for (int i = 0; i < images.size(); ++i) {
    char* entry = out.data() + kDirectoryBytes + i * kEntryBytes;
    const QSize size = images[i].image.size();
    // A side of 256 is written as 0, the reverse of the parser's mapping.
    entry[0] = char(size.width() == 256 ? 0 : size.width());
    entry[1] = char(size.height() == 256 ? 0 : size.height());
    qToLittleEndian<quint16>(quint16(images[i].hotspot.x()), entry + 4);
    qToLittleEndian<quint16>(quint16(images[i].hotspot.y()), entry + 6);
    qToLittleEndian<quint32>(quint32(pictures[i].size()), entry + 8);
    qToLittleEndian<quint32>(quint32(offset), entry + 12);
    offset += pictures[i].size();
  }
  for (const QByteArray& picture : pictures) out += picture;
  return out;
}

// The first picture is the starting choice, and comparisons are strict, so ties keep the earlier
// one. With widths 16, 32, 48: size 24 gives the 32-wide picture, size 64 gives the 48-wide one.
int bestCursorImage(const QList<CursorImage>& images, int size) {
  int best = -1;
  for (int i = 0; i < images.size(); ++i) {
    if (best < 0) {
      best = i;
      continue;
    }
    const int width = images[i].image.width();
    const int bestWidth = images[best].image.width();
    const bool fits = width >= size;
    const bool bestFits = bestWidth >= size;
    if ((fits && (!bestFits || width < bestWidth)) || (!fits && !bestFits && width > bestWidth)) best = i;
  }
  return best;
}

}  // namespace larime
