// Fuzz target for archive unpacking. An input whose first byte is even is taken as the bytes of
// an archive file; one whose first byte is odd is a recipe of entries (names, data, methods,
// attributes) assembled into a well-formed archive, so that hostile names and entry kinds reach
// the checks behind libzip's own consistency checks. The archive is unpacked into a
// folder that already holds one file. Besides crashes, hangs and sanitizer reports the target
// checks that a refused archive leaves the folder exactly as it was, that an accepted one adds
// exactly the names it reports as plain files, and that nothing appears anywhere else.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/Archive.h"
#include "base/FileOps.h"
#include <zlib.h>

namespace {

QStringList entriesOf(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void require(bool condition) {
  if (!condition) std::abort();
}

// A well-formed ZIP archive written directly: local headers with the data, the central
// directory, its end record. libzip would do the same, but it prepares a full-size deflate state
// (some 270 KiB, cleared) for every entry, which was most of an input's time; the small window
// here still gives ordinary deflate streams.
class ZipWriter {
 public:
  // False when the name is taken (libzip refuses that too).
  bool add(const QByteArray& name, const QByteArray& data, bool deflate, std::uint16_t madeBy, std::uint32_t attributes) {
    if (names_.contains(name)) return false;
    names_.insert(name);
    const QByteArray stored = deflate ? deflated(data) : data;
    const std::uint32_t crc = std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
    const std::uint32_t offset = std::uint32_t(archive_.size());
    const std::uint16_t method = deflate ? 8 : 0;
    // Names in UTF-8 beyond ASCII are marked as such, as libzip marks them.
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; });
    const std::uint16_t flags = !ascii && QString::fromUtf8(name).toUtf8() == name ? 0x800 : 0;
    put32(archive_, 0x04034b50);
    common(archive_, flags, method, crc, stored.size(), data.size(), name.size());
    archive_ += name;
    archive_ += stored;
    put32(directory_, 0x02014b50);
    put16(directory_, std::uint16_t(madeBy << 8 | 20));
    common(directory_, flags, method, crc, stored.size(), data.size(), name.size());
    put16(directory_, 0);  // comment length
    put16(directory_, 0);  // disk
    put16(directory_, 0);  // internal attributes
    put32(directory_, attributes);
    put32(directory_, offset);
    directory_ += name;
    ++count_;
    return true;
  }
  QByteArray finish() const {
    QByteArray whole = archive_ + directory_;
    put32(whole, 0x06054b50);
    put16(whole, 0);
    put16(whole, 0);
    put16(whole, count_);
    put16(whole, count_);
    put32(whole, std::uint32_t(directory_.size()));
    put32(whole, std::uint32_t(archive_.size()));
    put16(whole, 0);  // comment length
    return whole;
  }

 private:
  static void put16(QByteArray& out, std::uint16_t v) {
    out.append(char(v & 0xff)).append(char(v >> 8));
  }
  static void put32(QByteArray& out, std::uint32_t v) {
    put16(out, std::uint16_t(v & 0xffff));
    put16(out, std::uint16_t(v >> 16));
  }
  // What local header and directory entry share: version, flags, method, time, sizes, name length.
  static void common(QByteArray& out, std::uint16_t flags, std::uint16_t method, std::uint32_t crc, qsizetype stored,
                     qsizetype size, qsizetype nameLength) {
    put16(out, 20);
    put16(out, flags);
    put16(out, method);
    put16(out, 0);       // time
    put16(out, 0x5921);  // date: 1 September 2024
    put32(out, crc);
    put32(out, std::uint32_t(stored));
    put32(out, std::uint32_t(size));
    put16(out, std::uint16_t(nameLength));
    put16(out, 0);  // extra field length
  }
  static QByteArray deflated(const QByteArray& data) {
    z_stream stream{};
    // Raw deflate (negative window bits), a 512-byte window and the smallest state.
    if (deflateInit2(&stream, 1, Z_DEFLATED, -9, 1, Z_DEFAULT_STRATEGY) != Z_OK) std::abort();
    QByteArray out(qsizetype(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    if (deflate(&stream, Z_FINISH) != Z_STREAM_END) std::abort();
    out.truncate(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
  }

  QByteArray archive_, directory_;
  QSet<QByteArray> names_;
  std::uint16_t count_ = 0;
};

// Reads the recipe: records of a flag byte (bit 0: deflate, bit 1: external attributes follow,
// bit 2: made on Unix, bits 3 to 7: how often the data repeats), a name length byte and the name,
// a data length byte and the data, and with bit 1 four bytes of attributes. Gives the archive's
// bytes; an empty array when the recipe names no entry.
QByteArray buildFromRecipe(const std::uint8_t* data, std::size_t size) {
  struct Reader {
    const std::uint8_t* at;
    const std::uint8_t* end;
    bool has(std::size_t n) const { return std::size_t(end - at) >= n; }
  } in{data, data + size};
  ZipWriter archive;
  bool any = false;
  while (in.has(3)) {
    const std::uint8_t flags = *in.at++;
    const std::uint8_t nameLength = *in.at++;
    if (!in.has(nameLength + 1u)) break;
    // Names end at a zero byte, as C strings do.
    QByteArray name(reinterpret_cast<const char*>(in.at), nameLength);
    name.truncate(name.indexOf('\0') < 0 ? name.size() : name.indexOf('\0'));
    in.at += nameLength;
    const std::uint8_t dataLength = *in.at++;
    if (!in.has(dataLength)) break;
    // Short data repeated, so that sizes and ratios vary widely: up to a little past the entry
    // limit below, no further, since deflating it is a good part of an input's time.
    const QByteArray entry = QByteArray(reinterpret_cast<const char*>(in.at), dataLength).repeated((flags >> 3) * 9 + 1);
    in.at += dataLength;
    std::uint32_t attributes = 0;
    const bool hasAttributes = (flags & 2) && in.has(4);
    if (hasAttributes) {
      attributes = std::uint32_t(in.at[0]) | std::uint32_t(in.at[1]) << 8 | std::uint32_t(in.at[2]) << 16 |
                   std::uint32_t(in.at[3]) << 24;
      in.at += 4;
    }
    constexpr std::uint16_t kDos = 0, kUnix = 3;
    any |= archive.add(name, entry, flags & 1, (flags & 4) ? kUnix : kDos, attributes);
  }
  return any ? archive.finish() : QByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace larime;
  // A private folder with a random name for the whole run (mode 0700), removed at exit; on tmpfs
  // when there is one, so that the archive, the staging folder and the unpacked files cost no
  // disk writes (the unpacking path is the program's own, unchanged).
  static QTemporaryDir root((QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm")
                                                                                 : QDir::tempPath()) +
                            "/larime-fuzz-XXXXXX");
  require(root.isValid());
  const QString archive = root.path() + "/input.zip";
  const QString target = root.path() + "/out";

  // The folder is made once and emptied after every input.
  static const bool made = createFolder(target);
  require(made);
  QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
  if (size > 0 && (data[0] & 1)) {
    bytes = buildFromRecipe(data + 1, size - 1);
    if (bytes.isEmpty()) return 0;  // no entry: nothing to unpack
  }
  {
    QFile file(archive);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered));
    require(file.write(bytes) == bytes.size());
  }
  QFile keep(target + "/keep.txt");
  require(keep.open(QIODevice::WriteOnly) && keep.write("keep") == 4);
  keep.close();

  // Small limits so that the fuzzer also reaches them and each run stays quick.
  ArchiveLimits limits;
  limits.maxEntries = 64;
  limits.maxEntryBytes = 64 << 10;
  limits.maxTotalBytes = 256 << 10;

  QString error;
  QStringList names;
  const bool unpacked = decompressArchive(archive, target, &error, limits, &names);
  const QStringList present = entriesOf(target);
  if (!unpacked) {
    require(!error.isEmpty());
    require(present == QStringList{"keep.txt"});
    require(keep.open(QIODevice::ReadOnly) && keep.readAll() == "keep");
  } else {
    QSet<QString> expected(names.begin(), names.end());
    require(expected.size() == names.size());
    expected.insert("keep.txt");
    require(QSet<QString>(present.begin(), present.end()) == expected);
    for (const QString& name : names) {
      const QFileInfo info(target + "/" + name);
      require(info.isFile() && !info.isSymLink());
    }
  }
  for (const QString& name : entriesOf(target)) require(QFile::remove(target + "/" + name));
  require(entriesOf(root.path()) == (QStringList{"input.zip", "out"}));
  return 0;
}
