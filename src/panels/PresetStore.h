#pragma once
// Named stored settings (filter presets, text styles, ...) from two tag files: the program's,
// read-only, and the user's, which alone is ever written and holds only the user's entries. A
// user entry may not take a program entry's name: a preset the program ships stays as shipped.
#include <QList>
#include <QString>

#include <functional>

#include "base/SonTree.h"

namespace larime::panels {

struct PresetEntry {
  QString Name;
  SonTag Data;
  bool Program = false;
};

class PresetStore {
 public:
  // NameTag: the child of an entry that holds its name.
  explicit PresetStore(QString RootTag, QString NameTag = QStringLiteral("Name"));

  // Reads both files; a missing file is an empty list. False (with Error) when a file exists but
  // cannot be read; what was read of the other stays.
  bool Load(const QString& ProgramFile, const QString& UserFile, QString* Error = nullptr);

  const QList<PresetEntry>& Entries() const { return FEntries; }
  const PresetEntry* Find(const QString& Name) const;

  // Adds the user entry or replaces the user entry of that name; false for a program entry's name
  // or an empty name. Data gets its name child set to Name.
  bool Put(const QString& Name, SonTag Data);
  // Removes a user entry; false for a program entry or an unknown name.
  bool Remove(const QString& Name);

  // Writes the user's entries, atomically, to the user file given to Load.
  bool Save(QString* Error = nullptr) const;

 private:
  int IndexOf(const QString& Name) const;

  QString FRootTag;
  QString FNameTag;
  QString FUserFile;
  QList<PresetEntry> FEntries;
};

}  // namespace larime::panels
