/*
 * Reads and writes per-user settings through SettingsStore, a wrapper around one QSettings object
 * per store instance. The free functions build a temporary store for each value, so every write is
 * flushed when that temporary is destroyed. Each reader fetches a raw QVariant and interprets it
 * by kind, falling back to the caller's default when the value is missing or cannot be parsed. A
 * static table lists the known settings with their kinds and defaults, and the settings namespace
 * reads its string settings with the defaults from that table.
 */
#include "base/Settings.h"

#include "base/AppInfo.h"
#include "base/SettingsStore.h"

#include <QSettings>

#include <cmath>

namespace larime {

// The organisation and application folder names select the per-user store that QSettings opens.
SettingsStore::SettingsStore() : FStore(std::make_unique<QSettings>(app::kCompanyFolder, app::kProgramFolder)) {}
SettingsStore::~SettingsStore() = default;

bool SettingsStore::ok() const { return FStore->status() == QSettings::NoError; }
void SettingsStore::sync() { FStore->sync(); }

QVariant SettingsStore::readRaw(const QString& name) const {
  // While the store is in error, every read gets an invalid variant, so each typed reader returns
  // its default.
  if (!ok()) return {};
  return FStore->value(name);
}

void SettingsStore::writeRaw(const QString& name, const QVariant& value) {
  // The store keeps every value as text: a value the user's own file already holds as the same
  // text is left alone, rather than rewriting the whole file (lock, copy, sync to disk) for
  // nothing. Only that file counts: a value from the system-wide defaults is still written.
  FStore->setFallbacksEnabled(false);
  const QVariant stored = FStore->value(name);
  // Fallbacks are switched back on at once, so later reads through readRaw still see the
  // system-wide values.
  FStore->setFallbacksEnabled(true);
  // Example: writeInteger(name, 3) when the user's file already holds the text "3" makes the
  // stored QString equal value.toString(), so nothing is written. A stored value that is not a
  // string, or a store in error, goes on to setValue.
  if (ok() && stored.typeId() == QMetaType::QString && value.canConvert<QString>() && stored.toString() == value.toString())
    return;
  FStore->setValue(name, value);
}

int SettingsStore::readInteger(const QString& name, int defaultValue) const {
  bool ok = false;
  // toInt fails on missing or non-numeric text, so "abc" gives the default while "12" gives 12.
  const int v = readRaw(name).toInt(&ok);
  return ok ? v : defaultValue;
}
void SettingsStore::writeInteger(const QString& name, int value) { writeRaw(name, value); }

float SettingsStore::readFloat(const QString& name, float defaultValue) const {
  bool ok = false;
  const float v = readRaw(name).toFloat(&ok);
  // A non-finite result is also replaced by the default, so callers never get NaN or infinity.
  return ok && std::isfinite(v) ? v : defaultValue;
}
void SettingsStore::writeFloat(const QString& name, float value) { writeRaw(name, double(value)); }

QString SettingsStore::readString(const QString& name, const QString& defaultValue) const {
  const QVariant v = readRaw(name);
  // Only an invalid variant (a missing key or a store in error) gives the default; a stored empty
  // string comes back as empty.
  return v.isValid() && v.canConvert<QString>() ? v.toString() : defaultValue;
}
void SettingsStore::writeString(const QString& name, const QString& value) { writeRaw(name, value); }

bool SettingsStore::readBool(const QString& name, bool defaultValue) const {
  const QVariant v = readRaw(name);
  if (!v.isValid()) return defaultValue;
  // Accepts true/false and 1/0 in any case and with surrounding spaces: " TRUE " reads as true,
  // while "yes" gives the default.
  const QString text = v.toString().trimmed().toLower();
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return defaultValue;
}
void SettingsStore::writeBool(const QString& name, bool value) { writeRaw(name, value); }

QDate SettingsStore::readDate(const QString& name, const QDate& defaultValue) const {
  // Dates are kept as ISO text, which writeDate also produces; any other text parses as an invalid
  // date and gives the default.
  const QDate d = QDate::fromString(readRaw(name).toString(), Qt::ISODate);
  return d.isValid() ? d : defaultValue;
}
void SettingsStore::writeDate(const QString& name, const QDate& value) { writeRaw(name, value.toString(Qt::ISODate)); }

// One value at a time: each call opens the store, and a write is synced when it closes.
int readSettingInteger(const QString& name, int defaultValue) { return SettingsStore().readInteger(name, defaultValue); }
void writeSettingInteger(const QString& name, int value) { SettingsStore().writeInteger(name, value); }
float readSettingFloat(const QString& name, float defaultValue) { return SettingsStore().readFloat(name, defaultValue); }
void writeSettingFloat(const QString& name, float value) { SettingsStore().writeFloat(name, value); }
QString readSettingString(const QString& name, const QString& defaultValue) {
  return SettingsStore().readString(name, defaultValue);
}
void writeSettingString(const QString& name, const QString& value) { SettingsStore().writeString(name, value); }
bool readSettingBool(const QString& name, bool defaultValue) { return SettingsStore().readBool(name, defaultValue); }
void writeSettingBool(const QString& name, bool value) { SettingsStore().writeBool(name, value); }
QDate readSettingDate(const QString& name, const QDate& defaultValue) { return SettingsStore().readDate(name, defaultValue); }
void writeSettingDate(const QString& name, const QDate& value) { SettingsStore().writeDate(name, value); }

const std::vector<SettingDefinition>& settingDefinitions() {
  using K = SettingDefinition::Kind;
  // Built once, on the first call, as a function-local static, so references and pointers into it
  // stay valid for the rest of the run.
  static const std::vector<SettingDefinition> table = {
      {"Skin", K::String, QStringLiteral("Skin/Office 2007 Black")},
      {"Language", K::String, QStringLiteral("Language\\Rus")},
      {"Icon", K::String, QStringLiteral("Icon\\Standart")},
      {"Cursor", K::String, QStringLiteral("Cursor\\Standart")},
      {"Marker", K::String, QStringLiteral("Marker\\Classic")},
      {"CustomColors", K::String, QString()},
      {"LastPageWidth", K::String, QString()},
      {"LastPageHeight", K::String, QString()},
      {"LastPageUnits", K::String, QString()},
      {"LastPageOrientation", K::String, QString()},
      {"LastPageQuality", K::String, QString()},
      {"LastPageUnitsValue", K::Integer, 0},
      {"LastPageOrientationValue", K::Integer, 0},
      {"LastPageQualityValue", K::Float, 0.0f},
      {"ImageView.Path", K::String, QString()},
      {"FormDlgFigureCutHintDontShow", K::Integer, 0},
      {"DoNotShowPanelPreviewInfoAgain1", K::Boolean, false},
      {"RAW_HalfSize", K::Boolean, true},
      // Written with the program's own version and today's date when missing.
      {"last_major", K::Integer, QVariant()},
      {"last_minor", K::Integer, QVariant()},
      {"last_version_date", K::Date, QVariant()},
      // Minutes between the recovery copies of a changed project; 0 switches them off.
      {"RecoveryInterval", K::Integer, 3},
  };
  return table;
}

// Linear, case-sensitive search by exact name; returns the first match, or null when the name is
// not found.
const SettingDefinition* findSettingDefinition(const QString& name) {
  for (const auto& d : settingDefinitions())
    if (d.name == name) return &d;
  return nullptr;
}

namespace settings {
namespace {
QString stringWithDefault(const char* name) {
  // The name must be in the table, because the definition is dereferenced; taking the default from
  // the table gives every reader of these settings the same default.
  const auto* d = findSettingDefinition(QString::fromLatin1(name));
  return readSettingString(d->name, d->defaultValue.toString());
}
}  // namespace
QString skin() { return stringWithDefault("Skin"); }
QString language() { return stringWithDefault("Language"); }
QString iconSet() { return stringWithDefault("Icon"); }
QString cursorSet() { return stringWithDefault("Cursor"); }
QString markerSet() { return stringWithDefault("Marker"); }
}  // namespace settings

}  // namespace larime
