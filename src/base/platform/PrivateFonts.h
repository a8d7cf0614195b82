#pragma once
// Fonts private to this process, added from a folder at start and removed again at exit.
#include <QList>
#include <QString>

namespace larime {

class PrivateFonts {
 public:
  PrivateFonts() = default;
  ~PrivateFonts() { removeAll(); }
  PrivateFonts(const PrivateFonts&) = delete;
  PrivateFonts& operator=(const PrivateFonts&) = delete;

  // Adds every ".ttf"/".otf" file (extension compared lower-cased) of the folder; returns how many.
  int install(const QString& folder);
  void removeAll();
  int count() const { return int(ids_.size()); }

  static bool isFontFile(const QString& fileName);

 private:
  QList<int> ids_;
};

}  // namespace larime
