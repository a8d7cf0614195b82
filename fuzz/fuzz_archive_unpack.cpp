// Fuzz target for archive unpacking: the input bytes are written to a file and unpacked into a
// folder that already holds one file. Besides crashes, hangs and sanitizer reports it checks that
// a refused archive leaves the folder exactly as it was, that an accepted one adds exactly the
// names it reports as plain files, and that nothing appears anywhere else.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

#include "base/Archive.h"
#include "base/FileOps.h"

namespace {

QStringList entriesOf(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void require(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace larime;
  // A private folder with a random name for the whole run (mode 0700), removed at exit.
  static QTemporaryDir root(QDir::tempPath() + "/larime-fuzz-XXXXXX");
  require(root.isValid());
  const QString archive = root.path() + "/input.zip";
  const QString target = root.path() + "/out";

  QFile file(archive);
  require(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  require(file.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
  file.close();
  require(createFolder(target));
  QFile keep(target + "/keep.txt");
  require(keep.open(QIODevice::WriteOnly) && keep.write("keep") == 4);
  keep.close();

  // Small limits so that the fuzzer also reaches them and each run stays quick.
  ArchiveLimits limits;
  limits.maxEntries = 64;
  limits.maxEntryBytes = 1 << 20;
  limits.maxTotalBytes = 4 << 20;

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
