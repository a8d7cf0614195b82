/*
 * Hands out numbered temporary file names in a folder chosen at each call, and deletes them all on
 * ClearFiles or on destruction.
 */
#include "base/TempManager.h"

#include "base/AppPaths.h"

#include <QDir>
#include <QFile>

namespace larime {

TTempManager::TTempManager(QString folder) : fixedFolder_(std::move(folder)) {}

TTempManager::~TTempManager() { ClearFiles(); }

QString TTempManager::folder() const {
  // Falls back from the fixed folder to systemTempFolder() and then to privateTempRoot(); a
  // trailing slash is added so that the number can be appended directly.
  QString f = fixedFolder_.isEmpty() ? systemTempFolder() : fixedFolder_;
  if (f.isEmpty()) f = privateTempRoot();
  if (!f.isEmpty() && !f.endsWith('/')) f += '/';
  return f;
}

QString TTempManager::AddFile(const QString& ext) {
  const QString dir = folder();
  QDir().mkpath(dir);
  // Numbering restarts at 1 after ClearFiles, so a name can be handed out again.
  const QString name = dir + QString::number(++counter_) + ext;
  files_ << name;
  return name;
}

void TTempManager::ClearFiles() {
  for (const QString& f : files_)
    if (QFile::exists(f)) QFile::remove(f);
  files_.clear();
  counter_ = 0;
}

TTempManager& tempManager() {
  static TTempManager instance;
  return instance;
}

}  // namespace larime
