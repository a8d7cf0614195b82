#pragma once
// Files of opened archives whose bytes are still in the archive (DeferredUnpack in Archive.h):
// each exists empty in its folder until written out. Readers of pictures ask here first: open()
// hands the bytes straight from the archive, on any thread, CRC checked; writeOut() writes the file
// in place for whoever needs the file itself (saving, anything that takes a path). Process-wide and
// thread-safe.
#include "base/Archive.h"

#include <QHash>
#include <QIODevice>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>

namespace larime {

class DeferredFiles {
 public:
  static DeferredFiles& instance();

  void add(const QString& path, const QString& archivePath, const ArchiveDeferredEntry& entry);
  bool contains(const QString& path) const;
  // The bytes of path when it is deferred; null otherwise (read the file), or with *error when its
  // archive cannot be opened.
  std::unique_ptr<QIODevice> open(const QString& path, QString* error = nullptr);
  // Writes the bytes of every deferred file in folder (and below) into its file; true when all
  // were written (or none was deferred). A file that fails stays deferred.
  bool writeOut(const QString& folder, QString* error = nullptr);
  // The files of folder were renamed into another folder; of a removed folder, forgotten.
  void moveFolder(const QString& from, const QString& to);
  void forgetFolder(const QString& folder);

  // A deferred file whose bytes could not be read (a CRC mismatch, a changed archive): noted by the
  // reader, so that a command can refuse its result with the entry's own message.
  void noteBroken(const QString& message);
  QStringList broken() const;
  void clearBroken();

 private:
  struct Item {
    QString archivePath;
    ArchiveDeferredEntry entry;
  };
  mutable QMutex mutex_;
  QMutex writing_;  // one writer at a time: hard-linked duplicates share their bytes
  QHash<QString, Item> items_;
  QStringList broken_;
};

}  // namespace larime
