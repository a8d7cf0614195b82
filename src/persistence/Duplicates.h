#pragma once
// Identical files are stored once in a project archive. "dublicates.txt" lists pairs of stored
// names, one name per line: a kept name, then a duplicate name. Unpacking restores every
// duplicate from its kept file, so that every name of the document exists again.
#include "engine/Bitmap.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace larime::persistence {

inline constexpr char kDuplicatesName[] = "dublicates.txt";
inline constexpr char kDocumentName[] = "Project.son";

using DuplicatePairs = QList<QPair<QString, QString>>;  // (kept, duplicate)

// Removes from List every later pair whose source file has the same content as an earlier pair's
// (the same file, or the same size and equal bytes) and returns (earlier stored name, removed
// stored name) in list order.
DuplicatePairs RemoveDuplicates(TGR32_UsesFileList& List);

// The list's text: one name per line in the system's 8-bit encoding.
QByteArray DuplicatesText(const DuplicatePairs& Pairs);

struct RestoreLimits {
  qint64 maxFileBytes = 8 * 1024 * 1024;                    // the list itself
  qint64 maxPairs = 100'000;                                // as many as an archive may hold entries
  qint64 maxCopiedBytes = qint64(16) * 1024 * 1024 * 1024;  // when a file system has no hard links
};

// Restores the duplicates listed in Folder's "dublicates.txt" (nothing to do without one).
// Extracted holds the names the archive unpacked. The list comes from outside: a pair whose kept
// name was not unpacked, whose duplicate name is not a valid bare name, names the document or the
// list itself, was unpacked already or repeats, refuses the whole archive. Duplicates are made as
// hard links where the file system allows it (no bytes written), else as copies, bounded.
// Restored (when given) receives the pairs made.
bool RestoreDuplicates(const QString& Folder, const QStringList& Extracted, QString* Error = nullptr,
                       const RestoreLimits& Limits = {}, DuplicatePairs* Restored = nullptr);

}  // namespace larime::persistence
