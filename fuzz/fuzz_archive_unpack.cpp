// Fuzz target for archive unpacking. An input whose first byte is even is taken as the bytes of
// an archive file; one whose first byte is odd is a recipe of entries (names, data, methods,
// attributes) that libzip assembles into a well-formed archive, so that hostile names and entry
// kinds reach the checks behind libzip's own consistency checks. The archive is unpacked into a
// folder that already holds one file. Besides crashes, hangs and sanitizer reports the target
// checks that a refused archive leaves the folder exactly as it was, that an accepted one adds
// exactly the names it reports as plain files, and that nothing appears anywhere else.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "base/Archive.h"
#include "base/FileOps.h"
#include "zip.h"

namespace {

QStringList entriesOf(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void require(bool condition) {
  if (!condition) std::abort();
}

// Reads the recipe: records of a flag byte (bit 0: deflate, bit 1: external attributes follow,
// bit 2: made on Unix), a name length byte and the name, a data length byte and the data, and
// with bit 1 four bytes of attributes. Returns false when libzip refuses to write the archive.
bool buildFromRecipe(const std::uint8_t* data, std::size_t size, const QString& path) {
  struct Reader {
    const std::uint8_t* at;
    const std::uint8_t* end;
    bool has(std::size_t n) const { return std::size_t(end - at) >= n; }
  } in{data, data + size};
  int code = 0;
  zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) return false;
  std::vector<QByteArray> buffers;  // libzip reads them when the archive is closed
  buffers.reserve(size);
  while (in.has(3)) {
    const std::uint8_t flags = *in.at++;
    const std::uint8_t nameLength = *in.at++;
    if (!in.has(nameLength + 1u)) break;
    const QByteArray name(reinterpret_cast<const char*>(in.at), nameLength);
    in.at += nameLength;
    const std::uint8_t dataLength = *in.at++;
    if (!in.has(dataLength)) break;
    // Short data repeated, so that sizes and ratios vary widely: up to a little past the entry
    // limit below, no further, since deflating it is most of an input's time.
    buffers.push_back(QByteArray(reinterpret_cast<const char*>(in.at), dataLength).repeated((flags >> 3) * 9 + 1));
    in.at += dataLength;
    zip_source_t* source =
        zip_source_buffer(archive, buffers.back().constData(), zip_uint64_t(buffers.back().size()), 0);
    const zip_int64_t index = source ? zip_file_add(archive, name.constData(), source, 0) : -1;
    if (index < 0) {
      if (source) zip_source_free(source);
      continue;
    }
    // The fastest deflate level: what matters here is the archive's structure, not its size.
    zip_set_file_compression(archive, zip_uint64_t(index), (flags & 1) ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 1);
    if ((flags & 2) && in.has(4)) {
      const zip_uint32_t attributes = zip_uint32_t(in.at[0]) | zip_uint32_t(in.at[1]) << 8 |
                                      zip_uint32_t(in.at[2]) << 16 | zip_uint32_t(in.at[3]) << 24;
      in.at += 4;
      zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, (flags & 4) ? ZIP_OPSYS_UNIX : ZIP_OPSYS_DOS,
                                       attributes);
    }
  }
  if (zip_close(archive) != 0) {
    zip_discard(archive);
    return false;
  }
  return true;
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

  if (size > 0 && (data[0] & 1)) {
    QFile::remove(archive);
    // An archive without entries is not written by libzip; nothing to unpack then.
    if (!buildFromRecipe(data + 1, size - 1, archive) || !QFileInfo::exists(archive)) return 0;
  } else {
    QFile file(archive);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    require(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    file.close();
  }
  require(createFolder(target));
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
  require(deleteFolder(target));
  require(entriesOf(root.path()) == QStringList{"input.zip"});
  return 0;
}
