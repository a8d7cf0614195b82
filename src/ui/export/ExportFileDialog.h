#pragma once
// The image save dialog of the export commands: the seven output types, a preview-free Qt file
// dialog that refuses a name without anything before its extension and leaves the question about
// replacing files to the export.
#include <QFileDialog>

#include "output/ExportNaming.h"

namespace larime::ui {

class ExportFileDialog : public QFileDialog {
  Q_OBJECT
 public:
  explicit ExportFileDialog(QWidget* parent = nullptr);

  void setFilterKind(ExportFileKind kind);
  // The type chosen in the dialog now.
  ExportFileKind filterKind() const;

 protected:
  void accept() override;
};

}  // namespace larime::ui
