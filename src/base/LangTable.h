#pragma once
// The localized text table: every text the program shows outside its form definitions. Each entry
// has a built-in Russian default; the language INI file ("Lang/Russian.ini" beside the Data
// folder) may replace any of them. The process-wide table is filled once at start-up, before any
// window exists, and is only read afterwards.
//
// Reading other code's texts:
//   texts().get(Text::LANG_WARNING)               typed, checked by the compiler
//   texts().get("VERSION400", "LANG_WARNING")     by section and key
//   texts().engine().layerLockHint                 the texts handed to the engine
//   texts().filterName(className, description)    read on demand, section "Filters"
#include "base/IniFile.h"

#include <QHash>
#include <QLoggingCategory>
#include <QString>

#include <span>
#include <vector>

namespace larime {

Q_DECLARE_LOGGING_CATEGORY(lcLang)

// The entries of the table, in loading order.
enum class Text : int {
#define LARIME_TEXT(id, section, key, text, english) id,
#include "base/LangEntries.inc"
#undef LARIME_TEXT
};

struct LangEntry {
  const char* section;
  const char* key;
  const char* defaultText;  // UTF-8, Russian
  const char* english;      // what Lang/English.ini gives
};

// All entries in loading order (181), indexed by int(Text).
std::span<const LangEntry> langEntries();
const LangEntry& langEntry(Text id);

// Texts read on demand with the same rule, not part of the loaded table: the engine's default
// project name and the four shell folder names of the image browser.
std::span<const LangEntry> langOnDemandEntries();

// Language index -> INI file name: 1 French, 2 German, 3 Italian, 4 Polish, 5 Russian, 6 Spanish,
// 999 Custom, anything else English.
QString languageFileName(int languageIndex);
inline constexpr int kRussianLanguage = 5;  // the default interface language

// The language folder below Data/ that holds Language.son and the preset files, as the setting
// "Language" names it ("Language/Rus" or "Language/Eng"); a setting naming a folder that does not
// exist under dataFolder falls back to "Language/Rus". The result uses "/" whatever the setting used.
QString resolveLanguageFolder(const QString& setting, const QString& dataFolder);
inline const char kDefaultLanguageFolder[] = "Language/Rus";

// The interface languages that ship: the language folder below Data/ (tag file and preset files),
// the index of its INI file, its name as its speakers write it, and Qt's own catalogue for it
// (empty: Qt's built-in English).
struct InterfaceLanguage {
  const char* folder;
  int languageIndex;
  const char* nativeName;
  const char* qtCatalogue;
};
std::span<const InterfaceLanguage> interfaceLanguages();
// The language of a folder as resolveLanguageFolder gives it; Russian for any other.
const InterfaceLanguage& interfaceLanguage(const QString& languageFolder);
inline constexpr int kEnglishLanguage = 0;

// The texts handed to the engine after loading.
struct EngineTexts {
  QString defaultProjectName;
  QString defaultPageCaption;
  QString defaultLayerCaption;
  QString defaultFilterCaption;
  QString layerLockHint;
  QString layersLockHint;
};

class LangTable {
 public:
  // Every entry at its built-in default, no language file.
  LangTable();

  // Reads programFolder + "/Lang/" + languageFileName(languageIndex) and fills every entry. A
  // missing or unusable file leaves every entry at its default. Returns whether the file was read.
  bool load(const QString& programFolder, int languageIndex = kRussianLanguage);
  // Fills every entry from an INI file already in memory.
  void load(IniFile ini);

  QString get(Text id) const { return values_[std::size_t(id)]; }
  // By section and key; an unknown pair gives an empty text (and a developer log line).
  QString get(const QString& section, const QString& key) const;

  // The reading rule, for texts read on demand (see the file's comment).
  QString read(const QString& section, const QString& key, const QString& defaultText) const;
  // A filter's display name: section "Filters", key = the class name, default = its description.
  QString filterName(const QString& className, const QString& description) const;
  // The image browser's shell folder names, index 0..3 (videos, documents, pictures, music).
  QString shellFolderName(int index) const;

  const EngineTexts& engine() const { return engine_; }
  // The main window re-reads the project name and the lock hints whenever it re-initialises its
  // texts, with the current values as defaults.
  void reloadEngineTexts();

  bool hasLanguageFile() const { return hasFile_; }
  const QString& languageFilePath() const { return filePath_; }

 private:
  void fill();

  IniFile ini_;
  bool hasFile_ = false;
  QString filePath_;
  std::vector<QString> values_;
  EngineTexts engine_;
};

// The process-wide table. Fill it once with loadTexts() during start-up; read it from anywhere.
const LangTable& texts();
bool loadTexts(const QString& programFolder, int languageIndex = kRussianLanguage);
void reloadEngineTexts();

}  // namespace larime
