/*
 * Packs files into zip archives and unpacks them with libzip, checking every entry's name, kind,
 * sizes and compression ratio against ArchiveLimits before anything is written. compressArchive
 * checks the sources and writes to a random temporary name through writeZip. It reads that file
 * back through readEntries and ratioOffenders as unpacking would, rewrites once with the offending
 * files stored if needed, and renames the result over the target. decompressArchive checks the
 * directory and free space, unpacks into a staging folder inside the target, and moveIntoPlace
 * renames the files over older ones, restoring those on failure; UnpackCleanup removes staging and
 * any folders left empty. Stored entries a caller defers are left as empty files and filled later
 * through openArchiveEntry or unpackArchiveEntry, which check the entry again by index, name and
 * size.
 */
#include "base/Archive.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "base/FileOps.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace larime {

// Set as the error, without the archive path, when the stop flag is raised, so callers can compare
// the error text with it.
const char* const kArchiveStopped = "stopped";

namespace {

// Writes the message only when error is non-null and always returns false, so each check ends in a
// single return.
bool fail(QString* error, const QString& message) {
  if (error) *error = message;
  return false;
}

// zip_discard closes the archive without writing any changes.
struct ZipDiscarder {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipDiscarder>;

struct ZipFileCloser {
  void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipFile = std::unique_ptr<zip_file_t, ZipFileCloser>;

// Turns a libzip error code (for example from zip_open) into text; the init/fini pair frees the
// text libzip builds.
QString zipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  const QString text = QString::fromUtf8(zip_error_strerror(&error));
  zip_error_fini(&error);
  return text;
}

// libzip's C API takes file names as bytes in the local file-name encoding.
QByteArray encoded(const QString& path) { return QFile::encodeName(path); }

// Two names that one file system may take for the same file.
QString collisionKey(const QString& name) { return name.normalized(QString::NormalizationForm_C).toCaseFolded(); }

// size > packed * ratio, without overflow.
bool exceedsRatio(qint64 size, qint64 packed, qint64 ratio) {
  // A ratio below 1 is treated as 1, so the division never divides by zero.
  ratio = std::max<qint64>(ratio, 1);
  const qint64 whole = size / ratio;
  // Compares size/ratio with packed instead of multiplying, so nothing overflows: size 1001,
  // packed 100, ratio 10 gives whole 100 == packed with remainder 1, so true (1001 > 1000); size
  // 1000 gives false.
  return whole > packed || (whole == packed && size % ratio != 0);
}

// Files that do not shrink are stored as they are: deflating them only costs time.
bool isAlreadyCompressed(const QString& name) {
  // Only the last suffix counts, and letter case is ignored: "Photo.JPG" is stored, while
  // "a.tar.gz" (suffix "gz") is deflated.
  static const QStringList suffixes = {"jpg",  "jpeg", "png", "gif", "webp", "heic",
                                       "heif", "avif", "zip", "cpf", "ctf"};
  return suffixes.contains(QFileInfo(name).suffix(), Qt::CaseInsensitive);
}

constexpr char kEmptyArchive[] = "PK\x05\x06\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0";  // end record, no entries
// Unix mode bits sit in the upper 16 bits of the external attributes; this mask keeps the
// file-type field.
constexpr quint32 kUnixTypeMask = 0170000;
constexpr quint32 kUnixRegularFile = 0100000;
// The DOS attribute bits sit in the low byte; this one marks a directory.
constexpr quint32 kDosDirectory = 0x10;
constexpr quint32 kWindowsReparsePoint = 0x400;  // links and junctions made on Windows

// index is libzip's position, used again to open the entry; the sizes are the declared ones,
// checked against the limits in readEntries.
struct EntryInfo {
  zip_uint64_t index = 0;
  QString name;
  qint64 size = 0;
  qint64 packedSize = 0;
  bool stored = false;  // kept uncompressed
};

// Reads and checks the central directory: names, kinds, encryption, compression and sizes.
bool readEntries(zip_t* archive, qint64 archiveBytes, const ArchiveLimits& limits, std::vector<EntryInfo>& entries,
                 QString* error) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  if (count < 0) return fail(error, QString::fromUtf8(zip_strerror(archive)));
  if (count > limits.maxEntries)
    return fail(error, QStringLiteral("the archive holds %1 entries, more than %2").arg(count).arg(limits.maxEntries));
  // Holds collision keys, so "A.txt" and "a.txt", or two Unicode forms of one name, count as the
  // same entry.
  QSet<QString> keys;
  qint64 total = 0;
  // Each name is decoded on its own; invalid UTF-8 sets hasError and rejects the whole archive.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = zip_uint64_t(i);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0) return fail(error, QString::fromUtf8(zip_strerror(archive)));
    const zip_uint64_t needed =
        ZIP_STAT_NAME | ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
    // Every later check needs all five fields, so an entry lacking any of them rejects the
    // archive; entries are numbered from 1 in the message.
    if ((stat.valid & needed) != needed) return fail(error, QStringLiteral("entry %1 is incomplete").arg(i + 1));

    const QString name = utf8(QByteArrayView(stat.name));
    if (utf8.hasError()) return fail(error, QStringLiteral("entry %1: the name is not valid text").arg(i + 1));
    QString why;
    // These are the same name rules that packing applies, so anything compressArchive writes
    // passes here.
    if (!isValidStoredName(name, &why)) return fail(error, QStringLiteral("entry \"%1\": %2").arg(name, why));
    if (keys.contains(collisionKey(name)))
      return fail(error,
                  QStringLiteral("entry \"%1\": the name clashes with another entry (letter case ignored)").arg(name));
    keys.insert(collisionKey(name));

    if (stat.encryption_method != ZIP_EM_NONE)
      return fail(error, QStringLiteral("entry \"%1\" is encrypted").arg(name));
    // A flags value of 0 asks whether libzip can decompress the method, not compress it.
    if (!zip_compression_method_supported(zip_int32_t(stat.comp_method), 0))
      return fail(error, QStringLiteral("entry \"%1\" uses an unsupported compression").arg(name));

    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
      return fail(error, QString::fromUtf8(zip_strerror(archive)));
    const quint32 unixType = (attributes >> 16) & kUnixTypeMask;
    // Not a file when a Unix entry has a type other than regular (directory, link, device), when
    // the DOS directory bit is set for any system, or when a non-Unix entry is a reparse point; a
    // Unix type of 0, where no mode is recorded, passes.
    const bool notAFile = (system == ZIP_OPSYS_UNIX && unixType != 0 && unixType != kUnixRegularFile) ||
                          (attributes & kDosDirectory) != 0 ||
                          (system != ZIP_OPSYS_UNIX && (attributes & kWindowsReparsePoint) != 0);
    if (notAFile) return fail(error, QStringLiteral("entry \"%1\" is not a plain file").arg(name));

    // Sizes come from outside: compare before any arithmetic.
    if (stat.comp_size > zip_uint64_t(archiveBytes))
      return fail(error, QStringLiteral("entry \"%1\" claims more packed data than the archive holds").arg(name));
    // Each entry is bounded before it is added, so every addition to total stays within
    // maxEntryBytes.
    if (stat.size > zip_uint64_t(limits.maxEntryBytes))
      return fail(error, QStringLiteral("entry \"%1\" is larger than %2 bytes").arg(name).arg(limits.maxEntryBytes));
    total += qint64(stat.size);
    if (total > limits.maxTotalBytes)
      return fail(error, QStringLiteral("the archive unpacks to more than %1 bytes").arg(limits.maxTotalBytes));
    // stored marks ZIP_CM_STORE entries, the only ones decompressArchive may defer.
    entries.push_back({index, name, qint64(stat.size), qint64(stat.comp_size), stat.comp_method == ZIP_CM_STORE});
  }
  return true;
}

// Entries that unpack to more than the ratio allows. When the archive as a whole exceeds the
// ratio (many small, very compressible entries, or entries that share their packed data), every
// entry above the ratio is named, whatever its size.
std::vector<std::size_t> ratioOffenders(const std::vector<EntryInfo>& entries, qint64 archiveBytes,
                                        const ArchiveLimits& limits) {
  std::vector<std::size_t> offenders;
  qint64 total = 0;
  for (const auto& e : entries) total += e.size;
  // Small entries (up to ratioFreeBytes) are spared unless the archive as a whole, its unpacked
  // total against its file size, exceeds the ratio.
  const bool wholeTooHigh = total > limits.ratioFreeBytes && exceedsRatio(total, archiveBytes, limits.maxRatio);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const auto& e = entries[i];
    if ((wholeTooHigh || e.size > limits.ratioFreeBytes) && exceedsRatio(e.size, e.packedSize, limits.maxRatio))
      offenders.push_back(i);
  }
  // Entries sharing packed data can exceed the whole-archive ratio each staying below it alone.
  if (wholeTooHigh && offenders.empty()) offenders.push_back(entries.size());
  return offenders;
}

bool openForReading(const QString& path, ZipArchive& archive, QString* error) {
  int code = 0;
  // ZIP_CHECKCONS asks libzip for extra consistency checks of the archive's structure when opening
  // it.
  archive.reset(zip_open(encoded(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
  if (!archive) return fail(error, QStringLiteral("%1: %2").arg(path, zipErrorText(code)));
  return true;
}

// Unpacks one entry into a new file at target, trusting neither the declared size nor the data.
bool stopAsked(const std::atomic<bool>* stop) { return stop && stop->load(std::memory_order_relaxed); }

// The volume of folder (or of its nearest existing parent) keeps keepFree bytes after needed more.
bool roomFor(const QString& folder, qint64 needed, qint64 keepFree, QString* error) {
  QString existing = QDir::cleanPath(QDir(folder).absolutePath());
  // The target may not exist yet, so this climbs to the nearest existing ancestor; at the root the
  // parent equals itself and the loop stops.
  while (!QFileInfo::exists(existing)) {
    const QString parent = QFileInfo(existing).absolutePath();
    if (parent == existing) break;
    existing = parent;
  }
  const QStorageInfo volume(existing);
  // A volume that cannot tell its free space (some network shares) is not refused.
  if (!volume.isValid() || volume.bytesAvailable() < 0) return true;
  const qint64 available = volume.bytesAvailable();
  // Example: 500 MB free, 300 MB needed and 100 MB to keep gives 200 ≥ 100, so it passes.
  if (available - needed >= keepFree) return true;
  // In the message, needed and kept space are rounded up and free space down, each in whole MiB.
  constexpr double kMiB = 1024.0 * 1024.0;
  return fail(error, QStringLiteral("not enough free space in %1: unpacking needs %2 MB, %3 MB are free, and %4 MB "
                                    "must stay free")
                         .arg(QDir::toNativeSeparators(existing))
                         .arg(std::ceil(needed / kMiB), 0, 'f', 0)
                         .arg(std::floor(available / kMiB), 0, 'f', 0)
                         .arg(std::ceil(keepFree / kMiB), 0, 'f', 0));
}

// Reads one entry through sink in blocks, trusting neither the declared size nor the data; libzip
// checks the CRC when the entry's end is read.
bool readEntry(zip_t* archive, const EntryInfo& entry, const std::function<bool(const char*, qint64)>& sink,
               QString* error, const std::atomic<bool>* stop) {
  ZipFile in(zip_fopen_index(archive, entry.index, 0));
  if (!in)
    return fail(error, QStringLiteral("entry \"%1\": %2").arg(entry.name, QString::fromUtf8(zip_strerror(archive))));
  // The data is read in blocks of 64 KiB, whatever the entry's declared size.
  QByteArray buffer(64 * 1024, Qt::Uninitialized);
  qint64 got = 0;
  while (true) {
    if (stopAsked(stop)) return fail(error, QString::fromLatin1(kArchiveStopped));
    // Ask for one byte more than declared at most, to notice data that runs on.
    const qint64 wanted = std::min<qint64>(buffer.size(), entry.size - got + 1);
    const zip_int64_t read = zip_fread(in.get(), buffer.data(), zip_uint64_t(wanted));
    if (read < 0)
      return fail(error,
                  QStringLiteral("entry \"%1\": %2").arg(entry.name, QString::fromUtf8(zip_file_strerror(in.get()))));
    if (read == 0) break;
    got += read;
    if (got > entry.size)
      return fail(error, QStringLiteral("entry \"%1\" unpacks to more than its declared size").arg(entry.name));
    // A sink that returns false has set its own error, so this only stops.
    if (!sink(buffer.constData(), read)) return false;
  }
  if (got != entry.size)
    return fail(error, QStringLiteral("entry \"%1\" unpacks to less than its declared size").arg(entry.name));
  // release hands the handle to zip_fclose directly, so its return code, where a CRC mismatch
  // shows, is checked and the deleter does not close it a second time.
  const int closed = zip_fclose(in.release());
  if (closed != 0) return fail(error, QStringLiteral("entry \"%1\": %2").arg(entry.name, zipErrorText(closed)));
  return true;
}

// Unpacks one entry into the file at target: a new one (NewOnly), or, with inPlace, the existing
// empty file a deferred entry left, so that hard links made to it meanwhile see the bytes too.
bool extractEntry(zip_t* archive, const EntryInfo& entry, const QString& target, QString* error,
                  const std::atomic<bool>* stop, bool inPlace = false) {
  QFile out(target);
  const QIODevice::OpenMode mode =
      inPlace ? QIODevice::WriteOnly | QIODevice::ExistingOnly | QIODevice::Truncate : QIODevice::WriteOnly | QIODevice::NewOnly;
  if (!out.open(mode)) return fail(error, QStringLiteral("%1: %2").arg(target, out.errorString()));
  const auto write = [&](const char* data, qint64 size) {
    if (out.write(data, size) == size) return true;
    return fail(error, QStringLiteral("%1: %2").arg(target, out.errorString()));
  };
  if (!readEntry(archive, entry, write, error, stop)) return false;
  // Flushing reports buffered write errors before success is returned.
  if (!out.flush()) return fail(error, QStringLiteral("%1: %2").arg(target, out.errorString()));
  out.close();
  return true;
}

// Removes what this call created: the staging folder always, the target folder (and the missing
// parents made for it) when unpacking failed and they are still empty.
class UnpackCleanup {
 public:
  // Records each missing ancestor of folder before createFolder makes them, deepest first,
  // stopping at the first existing one or at a link that points nowhere: when /a exists, /a/b/c
  // records /a/b/c then /a/b. It must therefore be built before the folder is created.
  explicit UnpackCleanup(const QString& folder) {
    QString missing = QDir::cleanPath(QDir(folder).absolutePath());
    while (!QFileInfo::exists(missing) && !QFileInfo(missing).isSymLink()) {
      createdFolders_.push_back(missing);
      const QString parent = QFileInfo(missing).absolutePath();
      if (parent == missing) break;
      missing = parent;
    }
  }
  // rmdir leaves any folder that is not empty, and deepest-first order lets a parent go once its
  // child has gone.
  ~UnpackCleanup() {
    if (!staging_.isEmpty()) deleteFolder(staging_);
    if (!succeeded_)
      for (const QString& folder : createdFolders_) QDir().rmdir(folder);  // only empty ones go
  }
  void setStaging(const QString& staging) { staging_ = staging; }
  void succeed() { succeeded_ = true; }

 private:
  std::vector<QString> createdFolders_;  // deepest first
  QString staging_;
  bool succeeded_ = false;
};

// Moves the unpacked files into folder. Files they replace are kept aside until every move has
// worked, and put back otherwise.
bool moveIntoPlace(const std::vector<EntryInfo>& entries, const QString& folder, const QString& fresh,
                   const QString& replaced, QString* error) {
  // Checked before any move, so a clash with a folder fails with nothing touched.
  for (const auto& e : entries) {
    const QFileInfo target(folder + "/" + e.name);
    if (target.isDir() && !target.isSymLink())
      return fail(error, QStringLiteral("%1: a folder has the name of an archive entry").arg(target.filePath()));
  }
  struct Move {
    QString name;
    bool replacedOld;
  };
  std::vector<Move> done;
  // Walks the finished moves in reverse, putting old files back from replaced or deleting new
  // ones; it passes no error, so the first failure's message is the one kept.
  auto undo = [&]() {
    for (auto it = done.rbegin(); it != done.rend(); ++it) {
      const QString target = folder + "/" + it->name;
      if (it->replacedOld)
        renameReplacing(replaced + "/" + it->name, target);
      else
        QFile::remove(target);
    }
  };
  for (const auto& e : entries) {
    const QString target = folder + "/" + e.name;
    const QFileInfo info(target);
    // A link that points nowhere also counts as an old file, so it is moved aside rather than
    // written through.
    const bool hasOld = info.exists() || info.isSymLink();
    if (hasOld && !renameReplacing(target, replaced + "/" + e.name, error)) {
      undo();
      return false;
    }
    if (!renameReplacing(fresh + "/" + e.name, target, error)) {
      // The current entry is not in done yet, so its old file is put back here before the earlier
      // ones are undone.
      if (hasOld) renameReplacing(replaced + "/" + e.name, target);
      undo();
      return false;
    }
    done.push_back({e.name, hasOld});
  }
  // Old files left in replaced are deleted along with the staging folder by UnpackCleanup.
  return true;
}

bool writeZip(const QString& path, const QList<ArchiveEntry>& entries, const std::vector<bool>& storeUncompressed,
              QString* error) {
  int code = 0;
  // ZIP_EXCL makes the open fail when the path already exists.
  zip_t* archive = zip_open(encoded(path).constData(), ZIP_CREATE | ZIP_EXCL, &code);
  if (!archive) return fail(error, QStringLiteral("%1: %2").arg(path, zipErrorText(code)));
  ZipArchive guard(archive);
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const ArchiveEntry& e = entries[i];
    zip_error_t sourceError;
    zip_error_init(&sourceError);
    // With start 0 and length -1 the whole file is read, at zip_close time, not now.
    zip_source_t* source = zip_source_file_create(encoded(e.sourcePath).constData(), 0, -1, &sourceError);
    if (!source) {
      const QString reason = QString::fromUtf8(zip_error_strerror(&sourceError));
      zip_error_fini(&sourceError);
      return fail(error, QStringLiteral("%1: %2").arg(e.sourcePath, reason));
    }
    zip_error_fini(&sourceError);
    const zip_int64_t index = zip_file_add(archive, e.storedName.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
      // After a failed zip_file_add the caller still owns the source and must free it; after a
      // successful one the archive owns it.
      zip_source_free(source);
      return fail(error, QStringLiteral("%1: %2").arg(e.storedName, QString::fromUtf8(zip_strerror(archive))));
    }
    // storeUncompressed is matched to entries by position, so it must have one value per entry.
    const auto method = storeUncompressed[std::size_t(i)] ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
    // Marked as a plain file with ordinary permissions, so that other tools unpack it as one.
    if (zip_set_file_compression(archive, zip_uint64_t(index), method, 0) != 0 ||
        zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                         (kUnixRegularFile | 0644u) << 16) != 0)
      return fail(error, QString::fromUtf8(zip_strerror(archive)));
  }
  // zip_close reads the sources and writes the archive; it frees it only on success.
  if (zip_close(archive) != 0)
    return fail(error, QStringLiteral("%1: %2").arg(path, QString::fromUtf8(zip_strerror(archive))));
  // zip_close freed the archive, so the guard must not discard it again.
  guard.release();
  return true;
}

void syncToDisk(const QString& path) {
#ifdef Q_OS_UNIX
  QFile file(path);
  // fsync flushes the file's written data to disk before the rename makes it visible under the
  // final name; on other systems this does nothing.
  if (file.open(QIODevice::ReadOnly)) ::fsync(file.handle());
#else
  Q_UNUSED(path);
#endif
}

}  // namespace

// Accepts only a single name that both Windows and Unix can hold, never a path.
bool isValidStoredName(const QString& name, QString* why) {
  if (name.isEmpty()) return fail(why, QStringLiteral("empty name"));
  if (name == QLatin1String(".") || name == QLatin1String(".."))
    return fail(why, QStringLiteral("the name refers to a folder"));
  for (qsizetype i = 0; i < name.size(); ++i) {
    const QChar c = name[i];
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return fail(why, QStringLiteral("a control character in the name"));
    // Rules out folder separators on either system and colons, which Windows reads as drives or
    // streams.
    if (c == u'/' || c == u'\\' || c == u':') return fail(why, QStringLiteral("a path, drive or stream in the name"));
    // A valid surrogate pair is skipped as one character; a surrogate on its own fails below.
    if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
      ++i;
      continue;
    }
    if (c.isSurrogate()) return fail(why, QStringLiteral("the name is not valid text"));
  }
  // Windows drops trailing dots and blanks, which would change the name on disk.
  if (name.endsWith(u'.') || name.endsWith(u' ')) return fail(why, QStringLiteral("a trailing dot or blank"));
  static const QStringList devices = {"CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4",
                                      "COM5", "COM6", "COM7", "COM8", "COM9", "LPT1", "LPT2", "LPT3",
                                      "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9"};
  // The part before the first dot is compared, trimmed: "con.txt" and "Nul .log" are refused,
  // "console.txt" is accepted.
  const QString base = name.section(u'.', 0, 0).trimmed();
  if (devices.contains(base, Qt::CaseInsensitive)) return fail(why, QStringLiteral("a device name"));
  // The bound is in UTF-8 bytes: 128 Cyrillic letters take 256 bytes and are refused.
  if (name.toUtf8().size() > 255) return fail(why, QStringLiteral("the name is too long"));
  return true;
}

bool compressArchive(const QString& archivePath, const QList<ArchiveEntry>& entries, QString* error,
                     const ArchiveLimits& limits) {
  // Every source is checked before anything is written.
  if (entries.size() > limits.maxEntries)
    return fail(error, QStringLiteral("more than %1 files for one archive").arg(limits.maxEntries));
  QSet<QString> keys;
  qint64 total = 0;
  for (const ArchiveEntry& e : entries) {
    QString why;
    if (!isValidStoredName(e.storedName, &why)) return fail(error, QStringLiteral("\"%1\": %2").arg(e.storedName, why));
    if (keys.contains(collisionKey(e.storedName)))
      return fail(
          error, QStringLiteral("\"%1\": the name clashes with another entry (letter case ignored)").arg(e.storedName));
    keys.insert(collisionKey(e.storedName));
    const QFileInfo source(e.sourcePath);
    if (!source.isFile()) return fail(error, QStringLiteral("%1: not a file").arg(e.sourcePath));
    if (source.size() > limits.maxEntryBytes)
      return fail(error, QStringLiteral("%1: larger than %2 bytes").arg(e.sourcePath).arg(limits.maxEntryBytes));
    // Uses the sizes the files have now; a file that grows before writeZip reads it is caught by
    // readEntries below.
    total += source.size();
    if (total > limits.maxTotalBytes)
      return fail(error, QStringLiteral("the files add up to more than %1 bytes").arg(limits.maxTotalBytes));
  }
  // libzip writes no file for an archive without entries; write the bare end record instead.
  if (entries.isEmpty())
    return writeFileAtomically(archivePath, QByteArray(kEmptyArchive, sizeof kEmptyArchive - 1), error);

  // Placed beside the target, so the final rename stays in one folder; the suffix is 16 hex
  // digits.
  const QString temporary =
      archivePath + QStringLiteral(".tmp-%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
  std::vector<bool> store;
  // First choice by suffix only; offenders found below are stored as well.
  for (const ArchiveEntry& e : entries) store.push_back(isAlreadyCompressed(e.storedName));
  auto failAndClean = [&](const QString& message) {
    QFile::remove(temporary);
    return fail(error, message);
  };
  // Written once; when some files compress beyond what unpacking accepts, written again with
  // those files stored as they are.
  for (int attempt = 0;; ++attempt) {
    QString message;
    if (!writeZip(temporary, entries, store, &message)) return failAndClean(message);
    ZipArchive written;
    std::vector<EntryInfo> infos;
    const qint64 writtenBytes = QFileInfo(temporary).size();
    // The written file is read back with the same limits decompressArchive applies, so what is
    // written here can be opened again.
    if (!openForReading(temporary, written, &message) ||
        !readEntries(written.get(), writtenBytes, limits, infos, &message))
      return failAndClean(message);
    const std::vector<std::size_t> offenders = ratioOffenders(infos, writtenBytes, limits);
    if (offenders.empty()) break;
    // A second failure means storing the offenders did not help, as in the whole-archive case
    // whose only index is past the end.
    if (attempt > 0) return failAndClean(QStringLiteral("the files could not be packed within the unpacking limits"));
    for (std::size_t i : offenders)
      if (i < store.size()) store[i] = true;
    // The archive is closed before its file is deleted and written again.
    written.reset();
    QFile::remove(temporary);
  }
  // Synced before the rename, so the archive name does not point to data still unwritten.
  syncToDisk(temporary);
  QString message;
  if (!renameReplacing(temporary, archivePath, &message)) return failAndClean(message);
  return true;
}

bool decompressArchive(const QString& archivePath, const QString& folder, QString* error, const ArchiveLimits& limits,
                       QStringList* extractedNames, const std::atomic<bool>* stop) {
  // An empty DeferredUnpack defers nothing, so every entry is written.
  return decompressArchive(archivePath, folder, error, limits, extractedNames, stop, {});
}

bool decompressArchive(const QString& archivePath, const QString& folder, QString* error, const ArchiveLimits& limits,
                       QStringList* extractedNames, const std::atomic<bool>* stop, const DeferredUnpack& deferred) {
  // The archive's size bounds the packed sizes and the ratio checks below.
  const QFileInfo archiveInfo(archivePath);
  // Only regular files: a pipe or device would block or never end.
  if (!archiveInfo.isFile()) return fail(error, QStringLiteral("%1: not a file").arg(archivePath));
  ZipArchive archive;
  if (!openForReading(archivePath, archive, error)) return false;
  std::vector<EntryInfo> entries;
  QString message;
  if (!readEntries(archive.get(), archiveInfo.size(), limits, entries, &message))
    return fail(error, QStringLiteral("%1: %2").arg(archivePath, message));
  if (!ratioOffenders(entries, archiveInfo.size(), limits).empty())
    return fail(
        error,
        QStringLiteral("%1: the archive unpacks to more than %2 times its size").arg(archivePath).arg(limits.maxRatio));

  // Room for every entry, deferred ones too: they are written when first needed.
  qint64 unpackedBytes = 0;
  for (const EntryInfo& entry : entries) unpackedBytes += entry.size;
  // Deferred entries are counted too, since they are written when first needed.
  if (!roomFor(folder, unpackedBytes, limits.keepFreeBytes, error)) return false;
  if (stopAsked(stop)) return fail(error, QString::fromLatin1(kArchiveStopped));

  // Built before createFolder, so it records which folders this call makes.
  UnpackCleanup cleanup(folder);
  if (!createFolder(folder, error)) return false;
  // Unpacked first into a private folder inside the target, so that moving into place is a rename.
  QTemporaryDir staging(folder + "/.larime-unpack-XXXXXX");
  if (!staging.isValid()) return fail(error, QStringLiteral("%1: %2").arg(folder, staging.errorString()));
  // Deletion is left to UnpackCleanup, which runs after the moves.
  staging.setAutoRemove(false);
  cleanup.setStaging(staging.path());
  const QString fresh = staging.path() + "/new";
  const QString replaced = staging.path() + "/old";
  if (!QDir().mkdir(fresh) || !QDir().mkdir(replaced))
    return fail(error, QStringLiteral("%1: the staging folder could not be made").arg(folder));

  std::vector<ArchiveDeferredEntry> left;
  for (const EntryInfo& entry : entries) {
    const QString target = fresh + "/" + entry.name;
    // Only stored entries are deferred, and only when a callback and an output list are both
    // given; the empty file stands in for the entry, so it is moved and replaced like any other.
    if (entry.stored && deferred.defer && deferred.entries && deferred.defer(entry.name, entry.size)) {
      QFile empty(target);
      if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail(error, QStringLiteral("%1: %2").arg(target, empty.errorString()));
      left.push_back({entry.name, entry.index, entry.size});
      continue;
    }
    if (!extractEntry(archive.get(), entry, target, &message, stop))
      return fail(error, stopAsked(stop) ? message : QStringLiteral("%1: %2").arg(archivePath, message));
  }
  if (!moveIntoPlace(entries, folder, fresh, replaced, error)) return false;

  cleanup.succeed();
  // Written only on success; each record keeps the entry's index, name and size for a later
  // openArchiveEntry or unpackArchiveEntry.
  if (deferred.entries) *deferred.entries = std::move(left);
  if (extractedNames) {
    extractedNames->clear();
    // Names come in archive order, deferred ones included.
    for (const EntryInfo& entry : entries) extractedNames->append(entry.name);
  }
  return true;
}

namespace {

// The entry at a deferred entry's index, checked to be still that entry.
bool findDeferred(zip_t* archive, const ArchiveDeferredEntry& deferred, EntryInfo& entry, QString* error) {
  zip_stat_t stat;
  zip_stat_init(&stat);
  // The index alone is not trusted: the name and size must still match what was recorded when
  // unpacking.
  const bool same = zip_stat_index(archive, deferred.index, 0, &stat) == 0 && (stat.valid & ZIP_STAT_NAME) &&
                    (stat.valid & ZIP_STAT_SIZE) && QString::fromUtf8(stat.name) == deferred.name &&
                    qint64(stat.size) == deferred.size;
  if (!same) return fail(error, QStringLiteral("entry \"%1\": the archive changed since it was opened").arg(deferred.name));
  // stored is true because only stored entries are ever deferred.
  entry = {deferred.index, deferred.name, deferred.size, qint64(stat.comp_size), true};
  return true;
}

// A deferred entry as a sequential device. Every check of readEntry holds: the declared size
// both ways and the CRC at the end (libzip's), which is why a read that reaches the end can fail.
class ArchiveEntryDevice : public QIODevice {
 public:
  // archive_ is declared before file_, so file_ is destroyed first and the entry is closed before
  // the archive is discarded.
  ArchiveEntryDevice(ZipArchive archive, ZipFile file, EntryInfo entry)
      : archive_(std::move(archive)), file_(std::move(file)), entry_(std::move(entry)) {}

  bool isSequential() const override { return true; }
  // The bytes still declared to come plus any that Qt already buffered.
  qint64 bytesAvailable() const override { return entry_.size - got_ + QIODevice::bytesAvailable(); }

 protected:
  qint64 readData(char* data, qint64 maxSize) override {
    // After any failure each later read fails too, and errorString keeps the first message.
    if (failed_) return -1;
    if (maxSize <= 0 || got_ > entry_.size) return 0;
    // One byte more than declared at most, to notice data that runs on.
    const qint64 wanted = std::min<qint64>(maxSize, entry_.size - got_ + 1);
    const zip_int64_t read = zip_fread(file_.get(), data, zip_uint64_t(wanted));
    if (read < 0)
      return failWith(QStringLiteral("entry \"%1\": %2").arg(entry_.name, QString::fromUtf8(zip_file_strerror(file_.get()))));
    got_ += read;
    if (got_ > entry_.size)
      return failWith(QStringLiteral("entry \"%1\" unpacks to more than its declared size").arg(entry_.name));
    // A zero read before the declared size fails; a zero read at exactly the size is the normal
    // end and returns 0.
    if (read == 0 && got_ < entry_.size)
      return failWith(QStringLiteral("entry \"%1\" unpacks to less than its declared size").arg(entry_.name));
    return read;
  }
  // Read-only: every write fails.
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  qint64 failWith(const QString& message) {
    failed_ = true;
    setErrorString(message);
    return -1;
  }

  ZipArchive archive_;
  ZipFile file_;
  EntryInfo entry_;
  qint64 got_ = 0;
  bool failed_ = false;
};

}  // namespace

std::unique_ptr<QIODevice> openArchiveEntry(const QString& archivePath, const ArchiveDeferredEntry& deferred,
                                            QString* error) {
  int code = 0;
  // The directory was checked when the archive was opened; here only the entry itself is.
  ZipArchive archive(zip_open(encoded(archivePath).constData(), ZIP_RDONLY, &code));
  if (!archive) {
    fail(error, QStringLiteral("%1: %2").arg(archivePath, zipErrorText(code)));
    return nullptr;
  }
  EntryInfo entry;
  if (!findDeferred(archive.get(), deferred, entry, error)) return nullptr;
  ZipFile file(zip_fopen_index(archive.get(), entry.index, 0));
  if (!file) {
    fail(error, QStringLiteral("entry \"%1\": %2").arg(entry.name, QString::fromUtf8(zip_strerror(archive.get()))));
    return nullptr;
  }
  auto device = std::make_unique<ArchiveEntryDevice>(std::move(archive), std::move(file), std::move(entry));
  // The device owns both libzip handles; the caller reads until 0 at the end or -1 with the reason
  // in errorString().
  device->open(QIODevice::ReadOnly);
  return device;
}

bool unpackArchiveEntry(const QString& archivePath, const ArchiveDeferredEntry& deferred, const QString& target,
                        QString* error) {
  ZipArchive archive;
  if (!openForReading(archivePath, archive, error)) return false;
  EntryInfo entry;
  if (!findDeferred(archive.get(), deferred, entry, error)) return false;
  QString message;
  // Writes into the existing empty file left at target by decompressArchive, keeping that file
  // instead of making a new one, with the same size and CRC checks as full unpacking.
  if (!extractEntry(archive.get(), entry, target, &message, nullptr, true))
    return fail(error, QStringLiteral("%1: %2").arg(archivePath, message));
  return true;
}

}  // namespace larime
