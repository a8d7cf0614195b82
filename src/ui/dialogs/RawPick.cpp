#include "ui/dialogs/RawPick.h"

#include <QImageReader>

#include "base/WindowTexts.h"
#include "engine/raw/RawDeveloper.h"
#include "engine/raw/RawFormat.h"
#include "ui/dialogs/TFormOpenRAW.h"
#include "ui/shell/MessageBox.h"

namespace larime::ui {

QString PickedPictureFile(QWidget* Owner, const QString& File, const QString& TempFolder) {
  if (File.isEmpty() || !raw::IsRawFile(File)) return File;
  // A file named like a RAW file that LibRaw cannot read may still be an ordinary picture (a
  // ".raw" export of some scanner, a renamed JPEG).
  const int code = raw::TRawDeveloper::Probe(File);
  if (code == LIBRAW_FILE_UNSUPPORTED && QImageReader(File).canRead()) return File;
  if (code != LIBRAW_SUCCESS) {
    ShowMessageBox(ui(UiText::RawOpenError).arg(raw::RawErrorMessage(code)), QMessageBox::Ok,
                   QMessageBox::Critical);
    return {};
  }
  TFormOpenRAW dialog(Owner);
  return dialog.Execute(File, TempFolder);
}

}  // namespace larime::ui
