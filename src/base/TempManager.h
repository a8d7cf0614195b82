#pragma once
// Numbered temporary files in this copy's temporary folder, deleted when cleared or at exit.
#include <QString>
#include <QStringList>

namespace larime {

class TTempManager {
 public:
  // folder: where files are handed out; empty means systemTempFolder() at the time of AddFile.
  explicit TTempManager(QString folder = {});
  ~TTempManager();
  TTempManager(const TTempManager&) = delete;
  TTempManager& operator=(const TTempManager&) = delete;

  // folder + the incremented counter + ext ("3.jpg"), creating the folder; the name is remembered.
  QString AddFile(const QString& ext);
  // Deletes every remembered file that exists (errors ignored), forgets them, resets the counter.
  void ClearFiles();

  int Counter() const { return counter_; }
  const QStringList& FilesList() const { return files_; }

 private:
  QString folder() const;
  QString fixedFolder_;
  int counter_ = 0;
  QStringList files_;
};

// The process-wide instance.
TTempManager& tempManager();

}  // namespace larime
