#pragma once
// The mouse cursors of the manipulators' handles, from the cursor set the settings name ("Cursor"
// setting, default "Cursor/Standart"). Each ".cur" file is read with its hot spot; the picture
// that fits the screen's pixel density is used. A file that is missing or unreadable in the chosen
// set comes from the default set, and failing that a standard system cursor of the same meaning
// is used. QCursor belongs to the GUI thread: load and use the set there.
#include "base/LookFiles.h"

#include <QCursor>
#include <QString>
#include <QStringList>

#include <array>

namespace larime::ui {

class CursorSet {
 public:
  const QCursor& cursor(look::TransformCursor which) const { return cursors_[std::size_t(which)]; }
  const QString& folder() const { return folder_; }
  const QStringList& problems() const { return problems_; }

  // requested is the setting's text; devicePixelRatio of the screen the view is on.
  static CursorSet load(const QString& requested, qreal devicePixelRatio = 1);

  // The system cursor standing in for a file that cannot be read.
  static Qt::CursorShape standInShape(look::TransformCursor which);

 private:
  std::array<QCursor, look::kTransformCursorCount> cursors_;
  QString folder_;
  QStringList problems_;
};

}  // namespace larime::ui
