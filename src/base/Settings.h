#pragma once
// Per-user settings under QSettings("ORV Software", "Larime"). Readers take a default that is
// returned when the value is missing or unreadable and never create anything; writers create the
// store when it is missing.
#include <QDate>
#include <QString>
#include <QVariant>

#include <vector>

namespace larime {

int readSettingInteger(const QString& name, int defaultValue);
void writeSettingInteger(const QString& name, int value);
float readSettingFloat(const QString& name, float defaultValue);
void writeSettingFloat(const QString& name, float value);
QString readSettingString(const QString& name, const QString& defaultValue);
void writeSettingString(const QString& name, const QString& value);
bool readSettingBool(const QString& name, bool defaultValue);
void writeSettingBool(const QString& name, bool value);
QDate readSettingDate(const QString& name, const QDate& defaultValue);
void writeSettingDate(const QString& name, const QDate& value);

// The values the program keeps, with the kind and the default its readers pass.
struct SettingDefinition {
  enum class Kind { Integer, Float, String, Boolean, Date };
  QString name;
  Kind kind;
  QVariant defaultValue;  // invalid for values whose default is computed when missing
};
const std::vector<SettingDefinition>& settingDefinitions();
const SettingDefinition* findSettingDefinition(const QString& name);

// Named readers for the values read in several places.
namespace settings {
QString skin();
QString language();
QString iconSet();
QString cursorSet();
QString markerSet();
}  // namespace settings

}  // namespace larime
