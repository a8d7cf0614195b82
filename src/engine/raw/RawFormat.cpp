/*
 * Recognises camera RAW files by extension, using one fixed list that is built on first use.
 */
#include "engine/raw/RawFormat.h"

#include <QFileInfo>

namespace larime::raw {

const QStringList& RawExtensions() {
  static const QStringList list = {"dng", "3fr", "arw", "srf", "sr2", "bay", "crw", "cr2", "dcr",
                                   "kdc", "erf", "mef", "mrw", "nef", "nrw", "orf", "raf", "raw",
                                   "rwl", "rw2", "r3d", "ptx", "pef", "srw", "x3f"};
  return list;
}

bool IsRawFormat(const QString& Extension) {
  QString ext = Extension.trimmed();
  // ".NEF", " nef " and "nef" are all accepted; only one leading dot is removed, and the rest must
  // match a whole list entry.
  if (ext.startsWith(QLatin1Char('.'))) ext.remove(0, 1);
  if (ext.isEmpty()) return false;
  return RawExtensions().contains(ext, Qt::CaseInsensitive);
}

// suffix is the text after the last dot, so "a.tar.nef" is RAW, and a name with no dot gives an
// empty suffix and false.
bool IsRawFile(const QString& FileName) { return IsRawFormat(QFileInfo(FileName).suffix()); }

}  // namespace larime::raw
