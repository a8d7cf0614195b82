// The settings store (an INI file in the user's configuration folder): the RAW dialog's
// "RAW_HalfSize", the page-size dialog's last format, the recovery interval and the rest of the
// program's settings. Whatever the file holds, each reader gives its default or a value of its
// kind (a finite number, a valid date), and that value written back reads the same.
#include "ReaderChecks.h"
#include "ScratchFolder.h"

#include "base/AppInfo.h"
#include "base/Settings.h"
#include "base/SettingsStore.h"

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

// What a reader gave: its kind's value as a variant, or the reason it is not one of its kind.
struct ReadValue {
  QVariant value;
  QString broken;
};

ReadValue readDefinition(const SettingsStore& Store, const SettingDefinition& d) {
  using K = SettingDefinition::Kind;
  switch (d.kind) {
    case K::Integer: return {Store.readInteger(d.name, d.defaultValue.toInt()), {}};
    case K::Float: {
      const float v = Store.readFloat(d.name, d.defaultValue.toFloat());
      return {v, std::isfinite(v) ? QString() : QStringLiteral("a float that is not finite")};
    }
    case K::String: return {Store.readString(d.name, d.defaultValue.toString()), {}};
    case K::Boolean: return {Store.readBool(d.name, d.defaultValue.toBool()), {}};
    case K::Date: {
      const QDate v = Store.readDate(d.name, QDate(2000, 1, 1));
      return {v, v.isValid() ? QString() : QStringLiteral("an invalid date")};
    }
  }
  return {};
}

void writeDefinition(SettingsStore& Store, const SettingDefinition& d, const QVariant& Value) {
  using K = SettingDefinition::Kind;
  switch (d.kind) {
    case K::Integer: Store.writeInteger(d.name, Value.toInt()); break;
    case K::Float: Store.writeFloat(d.name, Value.toFloat()); break;
    case K::String: Store.writeString(d.name, Value.toString()); break;
    case K::Boolean: Store.writeBool(d.name, Value.toBool()); break;
    case K::Date: Store.writeDate(d.name, Value.toDate()); break;
  }
}

// Reads a value back with a default other than the value written, so that a value that never
// reached the store cannot pass for one that did.
QVariant readBack(const SettingsStore& Store, const SettingDefinition& d, const QVariant& Written) {
  using K = SettingDefinition::Kind;
  switch (d.kind) {
    case K::Integer: return Store.readInteger(d.name, Written.toInt() ^ 1);
    case K::Float: return Store.readFloat(d.name, Written.toFloat() == 0.0f ? 1.0f : 0.0f);
    case K::String: return Store.readString(d.name, Written.toString() + QLatin1Char('~'));
    case K::Boolean: return Store.readBool(d.name, !Written.toBool());
    case K::Date: return Store.readDate(d.name, Written.toDate().addDays(1));
  }
  return {};
}

// Every reader on the fuzzed store; when the store can be written (Qt leaves a file it cannot parse
// alone), every value written back in one go and read again from a fresh opening. One opening for
// the reads and writes and one for the second reading: opening the store per value cost dozens
// of file look-ups and syncs per input.
QString checkStore(const QByteArray& Input) {
  const QString file = storeFile();
  if (!file.startsWith(scratchFolder())) return QStringLiteral("the settings store is not in the scratch folder: %1").arg(file);
  if (writeScratchFile(file.mid(scratchFolder().size()), Input).isEmpty())
    return QStringLiteral("the scratch settings cannot be written");
  const auto& definitions = settingDefinitions();
  std::vector<QVariant> values;
  {
    SettingsStore store;
    const bool writable = store.ok();
    for (const SettingDefinition& d : definitions) {
      ReadValue read = readDefinition(store, d);
      if (!read.broken.isEmpty()) return QStringLiteral("setting %1: %2").arg(d.name, read.broken);
      values.push_back(std::move(read.value));
    }
    if (!writable) return {};
    for (size_t i = 0; i < definitions.size(); ++i) writeDefinition(store, definitions[i], values[i]);
  }
  const SettingsStore again;
  for (size_t i = 0; i < definitions.size(); ++i)
    if (readBack(again, definitions[i], values[i]) != values[i])
      return QStringLiteral("setting %1 does not read back as written").arg(definitions[i].name);
  QFile::remove(file);
  return {};
}

}  // namespace

QString CheckSettingsStore(const QByteArray& Input) { return checkStore(Input); }

}  // namespace larime::checks
