#include "persistence/Duplicates.h"

#include "base/Archive.h"
#include "base/FileOps.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace larime::persistence {

namespace {

bool fail(QString* error, const QString& message) {
  if (error) *error = message;
  return false;
}

// Compared chunk by chunk: files that differ usually do so in their first chunk, so the cost is
// reading both only for true copies, which have to be read once anyway.
bool sameBytes(const QString& a, const QString& b) {
  // Hard links of one file (the duplicates of an opened project) need no reading.
  std::error_code code;
  if (std::filesystem::equivalent(nativePath(a), nativePath(b), code)) return true;
  QFile fa(a), fb(b);
  if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size()) return false;
  // Two buffers for the whole comparison: a fresh megabyte per chunk would be mapped and faulted
  // in anew every time.
  constexpr qint64 kChunk = 1 << 20;
  std::vector<char> ba(kChunk), bb(kChunk);
  for (;;) {
    const qint64 na = fa.read(ba.data(), kChunk);
    const qint64 nb = fb.read(bb.data(), kChunk);
    if (na != nb || na < 0) return false;
    if (na == 0) return true;
    if (std::memcmp(ba.data(), bb.data(), size_t(na)) != 0) return false;
  }
}

struct Candidate {
  QString path;
  QString storedName;
};

}  // namespace

DuplicatePairs RemoveDuplicates(TGR32_UsesFileList& List) {
  DuplicatePairs pairs;
  TGR32_UsesFileList kept;
  QHash<QString, QString> byPath;          // canonical path -> stored name kept
  QHash<qint64, QList<Candidate>> bySize;  // earlier kept files of each size
  for (const TUsedFile& item : List) {
    if (item.Source.isEmpty() || item.Stored.isEmpty()) continue;
    const QFileInfo info(item.Source);
    const QString canonical = info.canonicalFilePath();
    const QString key = canonical.isEmpty() ? item.Source : canonical;
    if (const auto same = byPath.constFind(key); same != byPath.constEnd()) {
      if (*same != item.Stored) pairs.append({*same, item.Stored});
      continue;
    }
    bool duplicate = false;
    if (info.isFile()) {
      QList<Candidate>& sameSize = bySize[info.size()];
      for (const Candidate& other : sameSize) {
        if (sameBytes(item.Source, other.path)) {
          pairs.append({other.storedName, item.Stored});
          byPath.insert(key, other.storedName);
          duplicate = true;
          break;
        }
      }
      if (!duplicate) sameSize.append({item.Source, item.Stored});
    }
    if (duplicate) continue;
    byPath.insert(key, item.Stored);
    kept.append(item);
  }
  List = kept;
  return pairs;
}

QByteArray DuplicatesText(const DuplicatePairs& Pairs) {
  QByteArray text;
  for (const auto& [keptName, duplicate] : Pairs) {
    text += keptName.toLocal8Bit() + "\r\n";
    text += duplicate.toLocal8Bit() + "\r\n";
  }
  return text;
}

bool RestoreDuplicates(const QString& Folder, const QStringList& Extracted, QString* Error,
                       const RestoreLimits& Limits, DuplicatePairs* Restored) {
  const QString listPath = Folder + QLatin1String(kDuplicatesName);
  if (!Extracted.contains(QLatin1String(kDuplicatesName))) return true;
  const QFileInfo listInfo(listPath);
  if (!listInfo.isFile()) return fail(Error, QStringLiteral("the duplicates list is not a file"));
  if (listInfo.size() > Limits.maxFileBytes) return fail(Error, QStringLiteral("the duplicates list is too large"));
  QFile file(listPath);
  if (!file.open(QIODevice::ReadOnly)) return fail(Error, QStringLiteral("the duplicates list cannot be read"));
  const QList<QByteArray> rawLines = file.readAll().split('\n');
  QStringList lines;
  for (QByteArray line : rawLines) {
    if (line.endsWith('\r')) line.chop(1);
    lines.append(QString::fromLocal8Bit(line));
  }
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();  // a final line break
  if (lines.size() % 2 != 0) return fail(Error, QStringLiteral("the duplicates list has an unpaired name"));
  if (lines.size() / 2 > Limits.maxPairs) return fail(Error, QStringLiteral("the duplicates list has too many pairs"));

  // Names are compared ignoring case, as archives compare them: on some file systems they clash.
  auto key = [](const QString& name) { return name.toCaseFolded(); };
  const QSet<QString> extractedExact(Extracted.begin(), Extracted.end());
  QSet<QString> extracted;
  for (const QString& name : Extracted) extracted.insert(key(name));
  const QSet<QString> reserved = {key(QLatin1String(kDocumentName)), key(QLatin1String(kDuplicatesName))};
  QSet<QString> made;
  // Check everything before creating anything, so a refused list leaves the folder as it was.
  for (qsizetype i = 0; i < lines.size(); i += 2) {
    const QString& keptName = lines[i];
    const QString& duplicate = lines[i + 1];
    QString why;
    if (!extractedExact.contains(keptName) || reserved.contains(key(keptName)))
      return fail(Error,
                  QStringLiteral("the duplicates list names \"%1\", which is not a stored picture").arg(keptName));
    if (!isValidStoredName(duplicate, &why))
      return fail(Error, QStringLiteral("the duplicates list names \"%1\": %2").arg(duplicate, why));
    if (reserved.contains(key(duplicate)) || extracted.contains(key(duplicate)) || made.contains(key(duplicate)))
      return fail(Error, QStringLiteral("the duplicates list would replace \"%1\"").arg(duplicate));
    made.insert(key(duplicate));
  }
  qint64 copied = 0;
  for (qsizetype i = 0; i < lines.size(); i += 2) {
    const QString source = Folder + lines[i];
    const QString target = Folder + lines[i + 1];
    if (Restored) Restored->append({lines[i], lines[i + 1]});
    std::error_code code;
    std::filesystem::create_hard_link(nativePath(source), nativePath(target), code);
    if (!code) continue;
    copied += QFileInfo(source).size();
    if (copied > Limits.maxCopiedBytes)
      return fail(Error, QStringLiteral("the duplicates add up to more than %1 bytes").arg(Limits.maxCopiedBytes));
    QString message;
    if (!copyFile(target, source, &message)) return fail(Error, message);
  }
  return true;
}

}  // namespace larime::persistence
