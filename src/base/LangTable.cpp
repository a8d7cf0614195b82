#include "base/LangTable.h"

#include <QDir>
#include <QFileInfo>

#include <exception>

namespace larime {

Q_LOGGING_CATEGORY(lcLang, "larime.lang")

namespace {

constexpr LangEntry kEntries[] = {
#define LARIME_TEXT(id, section, key, text, english) {section, key, text, english},
#include "base/LangEntries.inc"
#undef LARIME_TEXT
};

constexpr LangEntry kOnDemand[] = {
    {"VERSION400", "GR32_DefaultProjectName", "Новый проект", "New project"},
    {"VERSION400", "REG_NAME_SHELL_0", "Видео", "Videos"},
    {"VERSION400", "REG_NAME_SHELL_1", "Документы", "Documents"},
    {"VERSION400", "REG_NAME_SHELL_2", "Изображения", "Pictures"},
    {"VERSION400", "REG_NAME_SHELL_3", "Музыка", "Music"},
};
constexpr int kProjectNameEntry = 0;
constexpr int kFirstShellEntry = 1;

QString lookupName(const QString& section, const QString& key) {
  return section.toCaseFolded() + u'\n' + key.toCaseFolded();
}

// "||" is how the file writes a line break; only the first one counts.
QString breakFirstBars(QString text) {
  const qsizetype bar = text.indexOf(QLatin1String("||"));
  if (bar >= 0) text.replace(bar, 2, QChar(u'\n'));
  return text;
}

// The reading rule. file is null when no language file is open.
QString readText(const IniFile* file, const QString& section, const QString& key, const QString& defaultText) {
  QString result = defaultText;
  try {
    QString fromFile;
    if (file) {
      // Only what comes from the file is trimmed: built-in defaults may end with a blank on purpose.
      fromFile = breakFirstBars(file->value(section, key)).trimmed();
      // An empty built-in text written empty is no missing text.
      if (fromFile.isEmpty() && !defaultText.isEmpty())
        qCDebug(lcLang, "Missing LANG-resource string: [%s] %s=%s", qUtf8Printable(section), qUtf8Printable(key),
                qUtf8Printable(defaultText));
      // The file cannot hold edge blanks; the same words as the built-in text keep its blanks.
      else if (const QString builtIn = breakFirstBars(defaultText); fromFile == builtIn.trimmed())
        fromFile = builtIn;
    }
    result = fromFile.isEmpty() ? breakFirstBars(defaultText) : fromFile;
  } catch (const std::exception&) {
    // A text that cannot be read keeps what it had; a missing text is never worth a failure.
  }
  return result;
}

}  // namespace

std::span<const LangEntry> langEntries() { return kEntries; }
const LangEntry& langEntry(Text id) { return kEntries[std::size_t(id)]; }
std::span<const LangEntry> langOnDemandEntries() { return kOnDemand; }

QString languageFileName(int languageIndex) {
  switch (languageIndex) {
    case 1: return QStringLiteral("French.ini");
    case 2: return QStringLiteral("German.ini");
    case 3: return QStringLiteral("Italian.ini");
    case 4: return QStringLiteral("Polish.ini");
    case 5: return QStringLiteral("Russian.ini");
    case 6: return QStringLiteral("Spanish.ini");
    case 999: return QStringLiteral("Custom.ini");
    default: return QStringLiteral("English.ini");
  }
}

namespace {
constexpr InterfaceLanguage kInterfaceLanguages[] = {
    {kDefaultLanguageFolder, kRussianLanguage, "Русский", "qtbase_ru"},
    {"Language/Eng", kEnglishLanguage, "English", ""},
};
}  // namespace

std::span<const InterfaceLanguage> interfaceLanguages() { return kInterfaceLanguages; }

const InterfaceLanguage& interfaceLanguage(const QString& languageFolder) {
  for (const InterfaceLanguage& language : kInterfaceLanguages)
    if (languageFolder.compare(QLatin1String(language.folder), Qt::CaseInsensitive) == 0) return language;
  return kInterfaceLanguages[0];
}

QString resolveLanguageFolder(const QString& setting, const QString& dataFolder) {
  const QString fallback = QString::fromLatin1(kDefaultLanguageFolder);
  QString folder = setting;
  folder.replace(u'\\', u'/');
  while (folder.endsWith(u'/')) folder.chop(1);
  // The setting names a folder below Data/; anything reaching outside it is not a language folder.
  if (folder.isEmpty() || QDir::isAbsolutePath(folder) || folder.startsWith(u'/') || folder.contains(u':') ||
      folder.split(u'/').contains(QStringLiteral("..")))
    return fallback;
  return QFileInfo(QDir(dataFolder).filePath(folder)).isDir() ? folder : fallback;
}

namespace {

// The built-in texts and the name index are the same for every table: built once, shared by all
// (QString copies share their data).
struct BuiltInTexts {
  std::vector<QString> defaults;
  QHash<QString, int> byName;  // "SECTION\nKEY" -> entry index
};

const BuiltInTexts& builtInTexts() {
  static const BuiltInTexts texts = [] {
    BuiltInTexts built;
    built.defaults.reserve(std::size(kEntries));
    for (int i = 0; i < int(std::size(kEntries)); ++i) {
      built.defaults.push_back(QString::fromUtf8(kEntries[i].defaultText));
      // LANG_NEXT occurs twice; the later entry (the one shown) wins the name lookup.
      built.byName.insert(lookupName(QString::fromLatin1(kEntries[i].section), QString::fromLatin1(kEntries[i].key)), i);
    }
    return built;
  }();
  return texts;
}

}  // namespace

LangTable::LangTable() : values_(builtInTexts().defaults) {
  engine_.defaultProjectName = QString::fromUtf8(kOnDemand[kProjectNameEntry].defaultText);
  engine_.defaultPageCaption = get(Text::GR32_DefaultPageCaption);
  engine_.defaultLayerCaption = get(Text::GR32_DefaultLayerCaption);
  engine_.defaultFilterCaption = get(Text::GR32_DefaultFilterCaption);
  engine_.layerLockHint = get(Text::GR32_LayerLockHint);
  engine_.layersLockHint = get(Text::GR32_LayersLockHint);
}

bool LangTable::load(const QString& programFolder, int languageIndex) {
  filePath_ = QDir(programFolder).filePath(QStringLiteral("Lang/") + languageFileName(languageIndex));
  IniFile ini;
  QString error;
  hasFile_ = ini.load(filePath_, &error);
  if (!hasFile_) qCInfo(lcLang, "Language file not used, built-in texts stay: %s", qUtf8Printable(error));
  ini_ = std::move(ini);
  fill();
  return hasFile_;
}

void LangTable::load(IniFile ini) {
  ini_ = std::move(ini);
  hasFile_ = true;
  filePath_.clear();
  fill();
}

void LangTable::fill() {
  const IniFile* file = hasFile_ ? &ini_ : nullptr;
  QString langNext;
  for (int i = 0; i < int(std::size(kEntries)); ++i) {
    const LangEntry& entry = kEntries[i];
    const QString section = QString::fromLatin1(entry.section);
    const QString key = QString::fromLatin1(entry.key);
    // The later LANG_NEXT falls back to what the earlier one found, so the later section wins only
    // when it has a value of its own.
    const QString defaultText = Text(i) == Text::LANG_NEXT ? langNext : builtInTexts().defaults[std::size_t(i)];
    values_[i] = readText(file, section, key, defaultText);
    if (Text(i) == Text::LANG_NEXT_VERSION500) langNext = values_[i];
  }
  engine_.defaultProjectName = read(QString::fromLatin1(kOnDemand[kProjectNameEntry].section),
                                    QString::fromLatin1(kOnDemand[kProjectNameEntry].key),
                                    QString::fromUtf8(kOnDemand[kProjectNameEntry].defaultText));
  engine_.defaultPageCaption = get(Text::GR32_DefaultPageCaption);
  engine_.defaultLayerCaption = get(Text::GR32_DefaultLayerCaption);
  engine_.defaultFilterCaption = get(Text::GR32_DefaultFilterCaption);
  engine_.layerLockHint = get(Text::GR32_LayerLockHint);
  engine_.layersLockHint = get(Text::GR32_LayersLockHint);
}

QString LangTable::get(const QString& section, const QString& key) const {
  const QHash<QString, int>& byName = builtInTexts().byName;
  const auto found = byName.constFind(lookupName(section, key));
  if (found == byName.cend()) {
    qCWarning(lcLang, "Unknown text [%s] %s", qUtf8Printable(section), qUtf8Printable(key));
    return {};
  }
  return values_[std::size_t(*found)];
}

QString LangTable::read(const QString& section, const QString& key, const QString& defaultText) const {
  return readText(hasFile_ ? &ini_ : nullptr, section, key, defaultText);
}

QString LangTable::filterName(const QString& className, const QString& description) const {
  return read(QStringLiteral("Filters"), className, description);
}

QString LangTable::shellFolderName(int index) const {
  if (index < 0 || index > 3) return {};
  const LangEntry& entry = kOnDemand[kFirstShellEntry + index];
  return read(QString::fromLatin1(entry.section), QString::fromLatin1(entry.key), QString::fromUtf8(entry.defaultText));
}

void LangTable::reloadEngineTexts() {
  const QString section = QStringLiteral("VERSION400");
  engine_.defaultProjectName = read(section, QStringLiteral("GR32_DefaultProjectName"), engine_.defaultProjectName);
  engine_.layerLockHint = read(section, QStringLiteral("GR32_LayerLockHint"), engine_.layerLockHint);
  engine_.layersLockHint = read(section, QStringLiteral("GR32_LayersLockHint"), engine_.layersLockHint);
}

namespace {
LangTable& processTable() {
  static LangTable table;
  return table;
}
}  // namespace

const LangTable& texts() { return processTable(); }
bool loadTexts(const QString& programFolder, int languageIndex) {
  return processTable().load(programFolder, languageIndex);
}
void reloadEngineTexts() { processTable().reloadEngineTexts(); }

}  // namespace larime
