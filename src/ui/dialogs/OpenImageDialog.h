#pragma once
// The open-image dialog of the photo commands: the file dialog with a preview of the picture under
// the cursor. Pictures are previewed through a size-limited reader, so a huge or broken file
// cannot stall the dialog.
#include <QFileDialog>

class QLabel;

namespace larime::ui {

class OpenImageDialog : public QFileDialog {
  Q_OBJECT
 public:
  explicit OpenImageDialog(QWidget* Owner);
  // The name filter: every picture format the program reads, camera RAW files included (the
  // dialog returns the picked file; callers pass it through PickedPictureFile, RawPick.h).
  static QString ImageNameFilter();
  // Runs the dialog in Folder with Selected pre-set (when not empty); the chosen file or empty.
  static QString Execute(QWidget* Owner, const QString& Folder, const QString& Selected);
  // Opens in Folder with Selected chosen. Selected is a full path (its own folder wins) or a bare
  // file name looked for in Folder; a bare name never moves the dialog to the working folder.
  void StartAt(const QString& Folder, const QString& Selected);

 private:
  void showPreview(const QString& File);
  QLabel* FPreview = nullptr;
};

// A scaled preview of File no larger than Box; null when it is not a readable picture.
QImage LoadPreviewImage(const QString& File, QSize Box);

}  // namespace larime::ui
