#pragma once
// Pictures that could not be given memory in this run (a layer, a page, a decoded photo), each
// described once, with a flag that a new one came since the last look. The window tells the
// user; larime-cli fails its export. Thread-safe: loader workers report here too.
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include "base/WindowTexts.h"

namespace larime::engine {

class UnallocatedPictures {
 public:
  // Records that a picture of size for what (a short name: "layer", "photo ...") got no memory.
  void add(const QString& what, QSize size);
  QStringList list() const;
  bool takeChanged();
  void clear();

  static UnallocatedPictures& instance();

 private:
  QStringList items_;
  bool changed_ = false;
};

// A picture of size and format, or a null one recorded in UnallocatedPictures under the text
// what (looked up only then: this runs for every picture decoded or painted).
QImage allocatePicture(QSize size, QImage::Format format, UiText what);

}  // namespace larime::engine
