/*
 * Keeps an ordered list of named entries loaded from a program file and then a user file, matched
 * by name regardless of case. Program entries are read-only: Put and Remove refuse their names,
 * and Load never lets a user entry replace one. Save writes only the non-program entries, under
 * the root tag, to the user file remembered by Load.
 */
#include "panels/PresetStore.h"

#include "base/FileOps.h"
#include "base/SonFile.h"

#include <QFileInfo>

namespace larime::panels {

PresetStore::PresetStore(QString RootTag, QString NameTag) : FRootTag(std::move(RootTag)), FNameTag(std::move(NameTag)) {}

bool PresetStore::Load(const QString& ProgramFile, const QString& UserFile, QString* Error) {
  // Every Load starts over; the user file is remembered even when reading it fails, so a later
  // Save still has a target.
  FEntries.clear();
  FUserFile = UserFile;
  bool ok = true;
  // The program file is read first so its names are taken before any user entry arrives.
  for (const bool program : {true, false}) {
    const QString& file = program ? ProgramFile : UserFile;
    if (file.isEmpty() || !fileExists(file)) continue;
    SonTag root;
    QString error;
    if (!loadSonFile(file, root, &error)) {
      // Only the first failure's message is kept; later failures just keep the result false.
      if (Error && ok) *Error = error;
      ok = false;
      continue;
    }
    for (int i = 0; i < root.childCount(); ++i) {
      const SonTag& tag = root.child(i);
      const QString name = tag.childValue(FNameTag);
      // Entries without a name child are skipped.
      if (name.isEmpty()) continue;
      const int existing = IndexOf(name);
      // A user entry under a program entry's name is not taken: the program's stays as shipped.
      if (existing >= 0) {
        if (FEntries[existing].Program) continue;
        // A repeated user name replaces the data but keeps the first spelling of the name; within
        // the program file the first entry wins.
        FEntries[existing].Data = tag;
        continue;
      }
      FEntries.append({name, tag, program});
    }
  }
  return ok;
}

// Linear scan; the first case-insensitive match is returned.
int PresetStore::IndexOf(const QString& Name) const {
  for (int i = 0; i < FEntries.size(); ++i)
    if (FEntries[i].Name.compare(Name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

const PresetEntry* PresetStore::Find(const QString& Name) const {
  const int i = IndexOf(Name);
  return i >= 0 ? &FEntries[i] : nullptr;
}

bool PresetStore::Put(const QString& Name, SonTag Data) {
  // Whitespace-only names are refused, but a name that passes is stored untrimmed.
  if (Name.trimmed().isEmpty()) return false;
  const int i = IndexOf(Name);
  if (i >= 0 && FEntries[i].Program) return false;
  if (SonTag* nameTag = Data.find(FNameTag))
    nameTag->setValue(Name);
  else
    Data.insertChild(0, FNameTag, Name);
  if (i >= 0)
    FEntries[i].Data = std::move(Data);
  else
    FEntries.append({Name, std::move(Data), false});
  return true;
}

bool PresetStore::Remove(const QString& Name) {
  const int i = IndexOf(Name);
  if (i < 0 || FEntries[i].Program) return false;
  FEntries.removeAt(i);
  return true;
}

bool PresetStore::Save(QString* Error) const {
  if (FUserFile.isEmpty()) {
    if (Error) *Error = QStringLiteral("no user file");
    return false;
  }
  SonTag root(FRootTag);
  for (const PresetEntry& e : FEntries)
    if (!e.Program) root.appendChild(SonTag(e.Data));
  // The user folder may not exist yet on a first save.
  createFolder(QFileInfo(FUserFile).path());
  return saveSonFile(FUserFile, root, Error);
}

}  // namespace larime::panels
