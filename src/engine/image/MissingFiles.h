#pragma once
// The files that failed to load in this run, each once, with a flag that a new one was added since
// the main window last looked. Thread-safe: the loader workers report here too.
#include <QHash>
#include <QString>
#include <QStringList>

namespace larime::engine {

class MissingFiles {
 public:
  // Adds a file; true when it was not listed yet. A reason (for the user) is kept with it.
  bool add(const QString& file, const QString& reason = {});
  QStringList list() const;
  // The reason given for file, or empty.
  QString reason(const QString& file) const;
  // Takes a file off the list (it loaded after all, or was found elsewhere); no new report.
  void remove(const QString& file);
  // Whether a file was added since the last call, clearing the flag.
  bool takeChanged();
  void clear();

  static MissingFiles& instance();

 private:
  QStringList files_;
  QHash<QString, QString> reasons_;
  bool changed_ = false;
};

}  // namespace larime::engine
