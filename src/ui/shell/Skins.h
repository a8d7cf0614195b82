#pragma once
// Skins: a folder "Skin/<name>/" below the program's or the user's resource root holding the
// style sheet "Skin.qss", the palette "Palette.son" and the workspace background
// "Background.jpg" (file names in base/LookFiles.h). Applying a skin sets the Fusion-based program
// style, the palette and the style sheet for the whole application. A missing or unreadable
// style sheet or palette makes the folder unusable; then the default skin is used, and when even
// that fails, plain Fusion with its own palette. A background that cannot be read is only
// reported: the workspace then shows the palette's window colour.
//
// A style sheet may refer to pictures beside it as "url(skin:name.png)".
#include <QImage>
#include <QList>
#include <QPalette>
#include <QString>
#include <QStringList>

class QApplication;

namespace larime::ui {

struct SkinEntry {
  QString folder;       // "Skin/Office 2007 Black"
  QString displayName;  // as the appearance menu shows it
};
// The skins found below "Skin/" in the resource roots, sorted by folder.
QList<SkinEntry> availableSkins();

// A skin's files, read and checked.
struct SkinData {
  QString folder;  // short form
  QString path;    // absolute folder the files came from, ending in "/"
  QString styleSheet;
  QPalette palette;
  QImage background;  // null when the folder has none or it is unreadable
  QString backgroundProblem;
};
// Reads the first copy of the skin (user's, then program's) whose style sheet and palette are
// readable. False with the reasons when there is none.
bool loadSkin(const QString& folder, SkinData* skin, QString* error = nullptr);

struct AppliedSkin {
  QString folder;       // the skin in force; empty when plain Fusion is used
  QImage background;    // the project view's workspace background; may be null
  QStringList problems; // what was wrong with the requested skin (and the default), for the log
  bool fellBack() const { return !problems.isEmpty(); }
};
// requested is the setting's text ("Skin/Office 2007 Black", "\" allowed).
AppliedSkin applySkin(QApplication& app, const QString& requested);

// Limits on a skin's files (they may come from the user's folder).
inline constexpr qint64 kMaxStyleSheetBytes = 1024 * 1024;
inline constexpr int kMaxBackgroundSide = 4096;

}  // namespace larime::ui
