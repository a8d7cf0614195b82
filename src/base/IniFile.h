#pragma once
// A read-only INI file as the language files use it: UTF-8 text (a BOM is tolerated), lines
// ending in CR LF, LF or CR, "[Section]" headers, "key=value" lines and ";" or "#" comment lines.
// Sections and keys are matched ignoring case, as Windows INI files are. When a key occurs twice
// in a section (also across repeated headers of one section) the first occurrence wins. Values are
// kept exactly as written after the first "=", so that the caller decides about trimming.
//
// QSettings is not used: its INI reader turns values with commas into lists and treats "\" and
// quotes specially, which would change the texts.
#include <QByteArray>
#include <QHash>
#include <QString>

namespace larime {

class IniFile {
 public:
  // A language file is a few hundred lines; these bounds only keep a hostile file from eating
  // memory.
  static constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;
  static constexpr int kMaxLines = 200000;

  // Reads the whole file. False (with a reason in error) when it is missing, unreadable or larger
  // than kMaxFileSize; the object is then empty.
  bool load(const QString& path, QString* error = nullptr);
  // Parses text already in memory. False when it breaks the bounds (the object is then empty).
  bool parse(const QByteArray& utf8, QString* error = nullptr);

  bool isEmpty() const { return sections_.isEmpty(); }
  bool contains(const QString& section, const QString& key) const;
  // The value as written, or an empty string when the key is absent.
  QString value(const QString& section, const QString& key) const;
  int sectionCount() const { return int(sections_.size()); }
  // The same sections, keys and values (so the same texts for any reader).
  friend bool operator==(const IniFile&, const IniFile&) = default;

 private:
  static QString fold(const QString& name) { return name.toCaseFolded(); }

  QHash<QString, QHash<QString, QString>> sections_;
};

}  // namespace larime
