#pragma once
// The one way a picture file the user picked becomes a file the editor places. Every command that
// lets the user pick a photo or picture (add photo, replace photo, the open-image dialog, files
// dropped on the window, a page background from a file) passes the picked file through here:
// camera RAW files (by their whole extension) are developed in the "Параметры RAW" dialog and
// come back as the developed PNG in the project's temporary folder; every other file comes back
// as it is.
#include <QString>

class QWidget;

namespace larime::ui {

// File: the picked file. TempFolder: the project's temporary folder (TGR32_CoreProject::TempFolder()),
// where a developed picture is saved. Returns the file to place: File itself when it is not RAW,
// or when LibRaw does not know it but the ordinary picture reader does; the developed picture's
// path after "Продолжить"; empty when the user cancelled or the file could not be developed (the
// user has been told why).
QString PickedPictureFile(QWidget* Owner, const QString& File, const QString& TempFolder);

}  // namespace larime::ui
