#pragma once
// Archives of the support library: project and template files are ZIP archives without folders,
// each entry a file under a bare stored name. Archives come from outside, so unpacking validates
// every entry and is bounded by ArchiveLimits: it never writes outside the target folder, and a
// refused or broken archive leaves the folder as it was.
#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace larime {

struct ArchiveEntry {
  QString sourcePath;  // the file to store
  QString storedName;  // its bare name inside the archive
};

struct ArchiveLimits {
  qint64 maxEntries = 100'000;
  qint64 maxEntryBytes = qint64(4) * 1024 * 1024 * 1024;   // one entry, unpacked
  qint64 maxTotalBytes = qint64(16) * 1024 * 1024 * 1024;  // all entries, unpacked
  // Zip bombs: an entry may unpack to at most maxRatio times its packed size, and the whole
  // archive to at most maxRatio times the archive file. Up to ratioFreeBytes unpacked are allowed
  // whatever the ratio, so small well-compressing files (the tag tree) always pass.
  qint64 maxRatio = 200;
  qint64 ratioFreeBytes = 1024 * 1024;
  // Unpacking starts only when the target's volume keeps at least this much free after all
  // entries are written: a full disk breaks every other program and the next save.
  qint64 keepFreeBytes = qint64(512) * 1024 * 1024;
};

// Whether name may be stored: a bare file name that is the same on every file system. Refused:
// empty, "." and "..", "/", "\" and ":" (drive and stream forms), control characters, a trailing
// dot or blank (dropped by Windows), device names such as "CON" or "nul.txt", invalid UTF-16,
// and names longer than 255 bytes in UTF-8. why (when given) says what is wrong.
bool isValidStoredName(const QString& name, QString* why = nullptr);

// Writes all entries' source files into one archive at archivePath, through a temporary sibling
// renamed over it: a failure keeps the old file. Refuses what decompressArchive would refuse
// under the same limits (bad or duplicate names, too many or too large files), and stores
// uncompressed any file that would otherwise exceed the ratio limit, so that every archive
// written here unpacks again.
bool compressArchive(const QString& archivePath, const QList<ArchiveEntry>& entries, QString* error = nullptr,
                     const ArchiveLimits& limits = {});

// Extracts every stored file into folder (created when missing), byte for byte under its stored
// name; files of the same names already there are replaced, and only when the whole archive
// succeeded. Refuses the archive as a whole (nothing in folder changes) on: invalid or duplicate
// names (also when they differ only in letter case or Unicode normal form), links, folders and
// other non-file entries, encryption, unsupported compression, limits exceeded (counted from the
// declared sizes before and from the real bytes while unpacking), and any read or consistency
// error, too little free space on the target's volume (see keepFreeBytes), and a stop asked for
// through stop (checked between blocks, from any thread; the error is then kArchiveStopped).
// extractedNames receives the stored names in archive order.
bool decompressArchive(const QString& archivePath, const QString& folder, QString* error = nullptr,
                       const ArchiveLimits& limits = {}, QStringList* extractedNames = nullptr,
                       const std::atomic<bool>* stop = nullptr);

// An entry stored uncompressed that unpacking left in the archive (see DeferredUnpack).
struct ArchiveDeferredEntry {
  QString name;
  quint64 index = 0;  // in the archive's directory
  qint64 size = 0;
};

// Which stored (uncompressed) entries to leave in the archive, and where to list them. Each is
// checked with the directory like every entry (name, kind, sizes, limits, free space for all) but
// its file is made empty; its bytes, and their CRC, are read only when first needed
// (openArchiveEntry, unpackArchiveEntry). Opening a project for an export thus reads only the
// document, and each photo is read once, on the thread that decodes it.
struct DeferredUnpack {
  std::function<bool(const QString& name, qint64 size)> defer;
  std::vector<ArchiveDeferredEntry>* entries = nullptr;
};

bool decompressArchive(const QString& archivePath, const QString& folder, QString* error, const ArchiveLimits& limits,
                       QStringList* extractedNames, const std::atomic<bool>* stop, const DeferredUnpack& deferred);

// The bytes of a deferred entry, read in order (a sequential device): a read fails (-1, with the
// device's errorString naming the entry) on a CRC mismatch, on data that runs short or long, or
// when the archive no longer holds that entry at that index. Null with *error when the archive
// cannot be opened.
std::unique_ptr<QIODevice> openArchiveEntry(const QString& archivePath, const ArchiveDeferredEntry& entry,
                                            QString* error = nullptr);

// Writes a deferred entry's bytes into its existing empty file at target (in place, so hard links
// made to that file see them too); false with *error as openArchiveEntry's reads fail.
bool unpackArchiveEntry(const QString& archivePath, const ArchiveDeferredEntry& entry, const QString& target,
                        QString* error = nullptr);

// The error of an unpacking ended by its stop flag.
extern const char* const kArchiveStopped;

}  // namespace larime
