// The language files (INI). A file is refused with a reason and nothing read, or read; how its
// lines end (CR LF, LF, CR) and a byte-order mark make no difference to any text the program
// takes from it.
#include "ReaderChecks.h"

#include "base/IniFile.h"
#include "base/LangTable.h"


namespace larime::checks {

namespace {

QStringList textsOf(const IniFile& File) {
  LangTable table;
  table.load(File);
  QStringList texts;
  for (size_t i = 0; i < langEntries().size(); ++i) texts << table.get(Text(int(i)));
  return texts;
}

QString checkLanguage(const QByteArray& Input) {
  IniFile file;
  QString error;
  if (!file.parse(Input, &error)) {
    if (error.isEmpty()) return QStringLiteral("a refused language file gives no reason");
    if (!file.isEmpty()) return QStringLiteral("a refused language file left sections behind");
    return {};
  }
  const QStringList texts = textsOf(file);

  QByteArray unixLines = Input;
  unixLines.replace("\r\n", "\n");
  const QByteArray bom("\xEF\xBB\xBF");
  const QByteArray marked = Input.startsWith(bom) ? Input.mid(bom.size()) : bom + Input;
  for (const QByteArray& variant : {unixLines, marked}) {
    if (variant.size() > IniFile::kMaxFileSize) continue;
    IniFile other;
    if (!other.parse(variant, &error)) return QStringLiteral("an equivalent language file is refused: %1").arg(error);
    // The texts are a function of what was parsed: only a file parsed otherwise can give others.
    if (!(other == file) && textsOf(other) != texts) return QStringLiteral("line ends or a byte-order mark change the texts");
  }
  return {};
}

}  // namespace

QString CheckLanguageFile(const QByteArray& Input) { return checkLanguage(Input); }

}  // namespace larime::checks
