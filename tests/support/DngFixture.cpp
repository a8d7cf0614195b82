/*
 * Builds a little-endian TIFF-structured DNG in memory from a fixed list of directory entries,
 * then writes it out: an 8-byte header, one directory, the values too large for an entry, and the
 * 16-bit pixel strip last. Layout takes two passes: the first sums the out-of-line values to place
 * the strip and patches its offset into entry 273; the second emits each entry inline or as an
 * offset into the extra block. The pixels form a 2x2 RGGB mosaic taken from the shot's two half
 * colours or from a linearised scene, and writeDng saves the bytes to a file.
 */
#include "support/DngFixture.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <vector>

namespace larime::test {

namespace {

enum Type : quint16 { Byte = 1, Ascii = 2, Short = 3, Long = 4, Rational = 5, SRational = 10 };

// One directory entry; count is the number of values of the given type, and data holds them
// already encoded.
struct Entry {
  quint16 tag;
  quint16 type;
  quint32 count;
  QByteArray data;  // little-endian value bytes
};

QByteArray le16(quint16 v) {
  QByteArray b(2, 0);
  qToLittleEndian(v, b.data());
  return b;
}
QByteArray le32(quint32 v) {
  QByteArray b(4, 0);
  qToLittleEndian(v, b.data());
  return b;
}
// Each value takes 2 bytes, so {2, 2} gives 4 bytes with count 2 and fits inline in the entry.
Entry shortEntry(quint16 tag, std::initializer_list<quint16> values) {
  QByteArray d;
  for (quint16 v : values) d += le16(v);
  return {tag, Short, quint32(values.size()), d};
}
Entry longEntry(quint16 tag, quint32 value) { return {tag, Long, 1, le32(value)}; }
// The count includes the terminating NUL: "Larime" gives 7 bytes, which is more than 4, so the
// value goes out of line.
Entry asciiEntry(quint16 tag, const char* text) {
  QByteArray d(text);
  d.append('\0');
  return {tag, Ascii, quint32(d.size()), d};
}
// Each numerator is paired with denominator 1, 8 bytes per value; nine values take 72 bytes,
// stored out of line.
Entry rationals(quint16 tag, quint16 type, std::initializer_list<int> numerators) {
  QByteArray d;
  for (int n : numerators) d += le32(quint32(n)) + le32(1);
  return {tag, type, quint32(numerators.size()), d};
}

}  // namespace

QByteArray makeDng(const DngShot& s) {
  // Two bytes per sample: the default 64 x 48 gives 6144 bytes.
  const quint32 pixelBytes = quint32(s.width) * quint32(s.height) * 2;
  std::vector<Entry> entries = {
      longEntry(254, 0),
      longEntry(256, quint32(s.width)),
      longEntry(257, quint32(s.height)),
      shortEntry(258, {16}),
      shortEntry(259, {1}),
      shortEntry(262, {32803}),  // colour filter array
      asciiEntry(271, "Larime"),
      asciiEntry(272, "Fixture"),
      longEntry(273, 0),  // the pixels' offset, set below
      shortEntry(274, {quint16(s.orientation)}),
      shortEntry(277, {1}),
      longEntry(278, quint32(s.height)),
      longEntry(279, pixelBytes),
      shortEntry(284, {1}),
      shortEntry(33421, {2, 2}),
      {33422, Byte, 4, QByteArray("\x00\x01\x01\x02", 4)},  // R G / G B
      {50706, Byte, 4, QByteArray("\x01\x04\x00\x00", 4)},
      asciiEntry(50708, "Larime Fixture"),
      longEntry(50714, quint32(s.blackLevel)),
      longEntry(50717, quint32(s.whiteLevel)),
      rationals(50721, SRational, {1, 0, 0, 0, 1, 0, 0, 0, 1}),
      rationals(50728, Rational, {1, 1, 1}),
      shortEntry(50778, {21}),  // D65
  };

  // Header, directory, the values that do not fit in an entry, then the pixels last: a file cut
  // short loses picture data, not its directory, as a broken download or copy would.
  const quint32 ifdOffset = 8;
  // Header 8, entry count 2, 12 per entry, next-directory offset 4: with the 23 entries above, 8 +
  // 2 + 276 + 4 = 290.
  const quint32 dataStart = ifdOffset + 2 + quint32(entries.size()) * 12 + 4;
  quint32 extraSize = 0;
  for (const Entry& e : entries)
    if (e.data.size() > 4) extraSize += quint32(e.data.size() + e.data.size() % 2);
  const quint32 stripOffset = dataStart + extraSize;
  // The strip offset is patched once the layout is known; the entry stays 4 bytes, so the sizes
  // already summed do not change.
  for (Entry& e : entries)
    if (e.tag == 273) e.data = le32(stripOffset);

  QByteArray out("II", 2);
  out += le16(42);
  out += le32(ifdOffset);
  out += le16(quint16(entries.size()));
  QByteArray extra;
  for (const Entry& e : entries) {
    out += le16(e.tag) + le16(e.type) + le32(e.count);
    if (e.data.size() <= 4) {
      out += e.data + QByteArray(4 - e.data.size(), '\0');
    } else {
      // Out-of-line offsets are assigned in entry order as extra grows, the same order used when
      // summing extraSize.
      out += le32(dataStart + quint32(extra.size()));
      extra += e.data;
      if (extra.size() % 2) extra.append('\0');
    }
  }
  // A zero next-directory offset ends the file's single directory.
  out += le32(0);
  out += extra;

  // The pixels follow the extra block directly, so pixelsAt equals stripOffset.
  const qsizetype pixelsAt = out.size();
  out.resize(pixelsAt + qsizetype(pixelBytes));
  auto* px = reinterpret_cast<uchar*>(out.data() + pixelsAt);
  // A level from 0 to 1 maps onto blackLevel..whiteLevel: with the defaults, 0.80 gives 256 + 0.8
  // * 3839 = 3327.2, stored as 3327.
  const double range = s.whiteLevel - s.blackLevel;
  // The scene is used only when its size matches exactly; otherwise the two half colours fill the
  // picture.
  const bool fromScene = s.scene.size() == QSize(s.width, s.height);
  double linear[256];
  // A power-2.2 lookup from 8-bit values to linear levels; for example, 128 gives about 0.22.
  for (int i = 0; i < 256; ++i) linear[i] = std::pow(i / 255.0, 2.2);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      // Even rows alternate red and green, odd rows green and blue: the RGGB order declared by the
      // pattern entry.
      const int channel = (y % 2 == 0) ? (x % 2 == 0 ? 0 : 1) : (x % 2 == 0 ? 1 : 2);
      double level = (x < s.width / 2 ? s.left : s.right)[channel];
      if (fromScene) {
        const QRgb c = s.scene.pixel(x, y);
        level = linear[channel == 0 ? qRed(c) : channel == 1 ? qGreen(c) : qBlue(c)];
      }
      // Clamping before the cast keeps out-of-range levels from wrapping; samples are row-major, 2
      // bytes each.
      qToLittleEndian(quint16(std::clamp(s.blackLevel + level * range, 0.0, 65535.0)),
                      px + (qsizetype(y) * s.width + x) * 2);
    }
  return out;
}

// Returns false if the file cannot be opened or if fewer bytes are written than were built.
bool writeDng(const QString& path, const DngShot& shot) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QByteArray bytes = makeDng(shot);
  return file.write(bytes) == bytes.size();
}

}  // namespace larime::test
