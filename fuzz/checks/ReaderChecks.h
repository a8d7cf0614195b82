#pragma once
// What each reader of outside input promises, asked of one input: the fuzz targets ask it of
// every input they make, the regression tests of every seed and every past finding. A reader
// either refuses with a message and changes nothing, or what it accepted survives being written
// and read again unchanged; a reader that takes file names never reaches outside its folder.
#include <QByteArray>
#include <QString>

#include <vector>

namespace larime::checks {

struct ReaderCheck {
  const char* name;  // the fuzz target is "fuzz_" + name, its seeds fuzz/corpus/<name>/
  // Empty when the reader kept its promise for Input, else what it broke.
  QString (*check)(const QByteArray& Input);

  // The check, with an exception that escapes the reader counted as a broken promise: every
  // reader here is called where nothing catches.
  QString run(const QByteArray& Input) const;
};

const std::vector<ReaderCheck>& readerChecks();
const ReaderCheck* findReaderCheck(const QString& Name);

// The checks, one per reader (each in its own file).
QString CheckFilterPresets(const QByteArray& Input);
QString CheckShapePolygons(const QByteArray& Input);
QString CheckTextStyles(const QByteArray& Input);
QString CheckPagePresets(const QByteArray& Input);
QString CheckLanguageFile(const QByteArray& Input);
QString CheckFrameEntry(const QByteArray& Input);
QString CheckSettingsStore(const QByteArray& Input);

}  // namespace larime::checks
