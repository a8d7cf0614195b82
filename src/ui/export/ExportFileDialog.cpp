#include "ui/export/ExportFileDialog.h"

#include <QFileInfo>

#include "base/LangTable.h"
#include "ui/shell/MessageBox.h"

namespace larime::ui {

namespace {

QString suffixOf(ExportFileKind kind) { return exportFilter(kind).extension.mid(1); }

}  // namespace

ExportFileDialog::ExportFileDialog(QWidget* parent) : QFileDialog(parent) {
  setObjectName("WDialogSaveImage");
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  // Qt's own dialog: accept() below must see the name before the dialog closes.
  setOption(QFileDialog::DontUseNativeDialog);
  setOption(QFileDialog::DontConfirmOverwrite);
  QStringList filters;
  for (const ExportFilter& f : exportFilters()) filters << f.text;
  setNameFilters(filters);
  setFilterKind(ExportFileKind::Jpeg);
  // A typed name without an extension takes the chosen type's.
  connect(this, &QFileDialog::filterSelected, this, [this] { setDefaultSuffix(suffixOf(filterKind())); });
}

void ExportFileDialog::setFilterKind(ExportFileKind kind) {
  selectNameFilter(exportFilter(kind).text);
  setDefaultSuffix(suffixOf(kind));
}

ExportFileKind ExportFileDialog::filterKind() const {
  const QString selected = selectedNameFilter();
  for (const ExportFilter& f : exportFilters())
    if (f.text == selected) return f.kind;
  return ExportFileKind::Jpeg;
}

void ExportFileDialog::accept() {
  const QStringList files = selectedFiles();
  // A folder is entered by the dialog itself.
  const bool folder = !files.isEmpty() && QFileInfo(files.first()).isDir();
  if (!folder && (files.isEmpty() || QFileInfo(files.first()).completeBaseName().isEmpty())) {
    ShowMessageBox(texts().get(Text::LANG_CHOOSE_FILENAME), QMessageBox::Ok, QMessageBox::Information,
                   QMessageBox::NoButton, commandMessageCaption());
    return;
  }
  QFileDialog::accept();
}

}  // namespace larime::ui
