#include "base/IniFile.h"

#include <QFile>
#include <QStringView>

namespace larime {

bool IniFile::load(const QString& path, QString* error) {
  sections_.clear();
  QFile file(path);
  if (!file.exists()) {
    if (error) *error = QStringLiteral("file not found: %1").arg(path);
    return false;
  }
  if (file.size() > kMaxFileSize) {
    if (error) *error = QStringLiteral("file larger than %1 bytes: %2").arg(kMaxFileSize).arg(path);
    return false;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
    return false;
  }
  // Read one byte more than allowed, so a file that grew after the size check is still refused.
  const QByteArray bytes = file.read(kMaxFileSize + 1);
  if (bytes.size() > kMaxFileSize) {
    if (error) *error = QStringLiteral("file larger than %1 bytes: %2").arg(kMaxFileSize).arg(path);
    return false;
  }
  return parse(bytes, error);
}

bool IniFile::parse(const QByteArray& utf8, QString* error) {
  sections_.clear();
  if (utf8.size() > kMaxFileSize) {
    if (error) *error = QStringLiteral("text larger than %1 bytes").arg(kMaxFileSize);
    return false;
  }
  const QString decoded = QString::fromUtf8(utf8);
  // A view: indexing a QString that is not const checks for sharing at every character.
  QStringView text(decoded);
  if (text.startsWith(QChar(0xFEFF))) text = text.mid(1);

  QHash<QString, QHash<QString, QString>> parsed;
  QHash<QString, QString>* current = nullptr;  // lines before the first header belong nowhere
  int lines = 0;
  qsizetype pos = 0;
  const qsizetype end = text.size();
  while (pos < end) {
    qsizetype stop = pos;
    while (stop < end && text[stop] != u'\n' && text[stop] != u'\r') ++stop;
    const QStringView raw = text.mid(pos, stop - pos);
    const QStringView line = raw.trimmed();
    // CR LF counts as one line end.
    pos = stop + ((stop + 1 < end && text[stop] == u'\r' && text[stop + 1] == u'\n') ? 2 : 1);
    if (++lines > kMaxLines) {
      if (error) *error = QStringLiteral("more than %1 lines").arg(kMaxLines);
      return false;
    }

    if (line.isEmpty() || line.front() == u';' || line.front() == u'#') continue;
    if (line.front() == u'[') {
      const qsizetype close = line.indexOf(u']');
      if (close < 0) {
        current = nullptr;  // a broken header: skip its lines rather than file them elsewhere
        continue;
      }
      current = &parsed[fold(line.mid(1, close - 1).trimmed().toString())];
      continue;
    }
    if (!current) continue;
    const qsizetype equals = raw.indexOf(u'=');
    if (equals < 0) continue;
    const QString key = fold(raw.left(equals).trimmed().toString());
    if (key.isEmpty() || current->contains(key)) continue;
    current->insert(key, raw.mid(equals + 1).toString());
  }
  sections_ = std::move(parsed);
  return true;
}

bool IniFile::contains(const QString& section, const QString& key) const {
  const auto found = sections_.constFind(fold(section));
  return found != sections_.cend() && found->contains(fold(key));
}

QString IniFile::value(const QString& section, const QString& key) const {
  const auto found = sections_.constFind(fold(section));
  if (found == sections_.cend()) return {};
  return found->value(fold(key));
}

}  // namespace larime
