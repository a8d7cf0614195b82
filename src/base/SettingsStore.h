#pragma once
// One opening of the per-user settings store for a run of reads and writes. The free functions of
// Settings.h open the store for every value (and a write syncs it at once); code that reads or
// writes many values in one go opens it once here, and the writes are synced together when the
// store is closed. Readers interpret the stored text exactly as the free functions do.
#include <QDate>
#include <QString>
#include <QVariant>

#include <memory>

class QSettings;

namespace larime {

class SettingsStore {
 public:
  SettingsStore();
  ~SettingsStore();  // syncs what was written
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // False when the store's file cannot be read (readers then give their defaults) or written.
  bool ok() const;

  int readInteger(const QString& name, int defaultValue) const;
  float readFloat(const QString& name, float defaultValue) const;
  QString readString(const QString& name, const QString& defaultValue) const;
  bool readBool(const QString& name, bool defaultValue) const;
  QDate readDate(const QString& name, const QDate& defaultValue) const;

  void writeInteger(const QString& name, int value);
  void writeFloat(const QString& name, float value);
  void writeString(const QString& name, const QString& value);
  void writeBool(const QString& name, bool value);
  void writeDate(const QString& name, const QDate& value);

  // Writes what was set so far (the destructor does it too).
  void sync();

 private:
  QVariant readRaw(const QString& name) const;
  void writeRaw(const QString& name, const QVariant& value);

  std::unique_ptr<QSettings> FStore;
};

}  // namespace larime
