// The settings store (an INI file in the user's configuration folder): the RAW dialog's
// "RAW_HalfSize", the page-size dialog's last format, the recovery interval and the rest of the
// program's settings. Whatever the file holds, each reader gives its default or a value of its
// kind (a finite number, a valid date), and that value written back reads the same.
#include "ReaderChecks.h"
#include "ScratchFolder.h"

#include "base/AppInfo.h"
#include "base/Settings.h"

#include <QFile>
#include <QSettings>

#include <cmath>

namespace larime::checks {

namespace {

// The store is moved into the scratch folder before Qt first works out where it lies, so that a
// check never writes over a real user's settings.
QString storeFile() {
  static const QString file = [] {
    qputenv("XDG_CONFIG_HOME", (scratchFolder() + QStringLiteral("config")).toUtf8());
    return QSettings(app::kCompanyFolder, app::kProgramFolder).fileName();
  }();
  return file;
}

// Reads the setting and, when the store can be written (Qt leaves a file it cannot parse alone),
// writes the value back and reads it again.
QString checkDefinition(const SettingDefinition& d, bool Writable) {
  using K = SettingDefinition::Kind;
  switch (d.kind) {
    case K::Integer: {
      const int v = readSettingInteger(d.name, d.defaultValue.toInt());
      if (!Writable) return {};
      writeSettingInteger(d.name, v);
      return readSettingInteger(d.name, d.defaultValue.toInt()) == v ? QString() : QStringLiteral("integer");
    }
    case K::Float: {
      const float v = readSettingFloat(d.name, d.defaultValue.toFloat());
      if (!std::isfinite(v)) return QStringLiteral("a float that is not finite");
      if (!Writable) return {};
      writeSettingFloat(d.name, v);
      return readSettingFloat(d.name, d.defaultValue.toFloat()) == v ? QString() : QStringLiteral("float");
    }
    case K::String: {
      const QString v = readSettingString(d.name, d.defaultValue.toString());
      if (!Writable) return {};
      writeSettingString(d.name, v);
      return readSettingString(d.name, d.defaultValue.toString()) == v ? QString() : QStringLiteral("text");
    }
    case K::Boolean: {
      const bool v = readSettingBool(d.name, d.defaultValue.toBool());
      if (!Writable) return {};
      writeSettingBool(d.name, v);
      return readSettingBool(d.name, !v) == v ? QString() : QStringLiteral("boolean");
    }
    case K::Date: {
      const QDate fallback(2000, 1, 1);
      const QDate v = readSettingDate(d.name, fallback);
      if (!v.isValid()) return QStringLiteral("an invalid date");
      if (!Writable) return {};
      writeSettingDate(d.name, v);
      return readSettingDate(d.name, fallback) == v ? QString() : QStringLiteral("date");
    }
  }
  return {};
}

QString checkStore(const QByteArray& Input) {
  const QString file = storeFile();
  if (!file.startsWith(scratchFolder())) return QStringLiteral("the settings store is not in the scratch folder: %1").arg(file);
  if (writeScratchFile(file.mid(scratchFolder().size()), Input).isEmpty())
    return QStringLiteral("the scratch settings cannot be written");
  const bool writable = QSettings(app::kCompanyFolder, app::kProgramFolder).status() == QSettings::NoError;
  for (const SettingDefinition& d : settingDefinitions())
    if (const QString kind = checkDefinition(d, writable); !kind.isEmpty())
      return QStringLiteral("setting %1: %2 does not read back as written").arg(d.name, kind);
  QFile::remove(file);
  return {};
}

}  // namespace

QString CheckSettingsStore(const QByteArray& Input) { return checkStore(Input); }

}  // namespace larime::checks
