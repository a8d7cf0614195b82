/*
 * Gives the base Prompts' export and picture questions their unanswered defaults, each of which
 * acts as a cancel. It also implements DialogPrompts, which answers each question with a modal
 * dialog owned by the window passed to its constructor. Many methods build a dialog on the stack,
 * run it, and map acceptance to a file name, a flag or a value, giving the empty or false result
 * on cancel. The progress calls all go to the one progress window instance, so ShowProgress,
 * OfferProgressCancel and HideProgress act on shared state.
 */
#include "ui/shell/Prompts.h"
#include "base/WindowTexts.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>

#include "base/AppPaths.h"
#include "base/LangTable.h"
#include "engine/raw/RawFormat.h"
#include "ui/decor/TWEditorFrame.h"
#include "ui/dialogs/OpenImageDialog.h"
#include "ui/dialogs/RawPick.h"
#include "ui/dialogs/TFormCheckLock.h"
#include "ui/dialogs/TWCropLayer.h"
#include "ui/dialogs/TWProgressBar.h"
#include "ui/export/ExportFileDialog.h"
#include "ui/export/TWDlgChoosePages.h"
#include "ui/export/TWJpegProperty.h"
#include "ui/export/TWRequestOpen.h"
#include "ui/export/TWSaveAsJpeg.h"
#include "ui/shell/MessageBox.h"

namespace larime::ui {

// Unanswered export questions are cancelled (see Prompts.h).
Prompts::ExportFileChoice Prompts::ExportImageFile(const QString&, const QString&, ExportFileKind filter) {
  // An empty name with the filter passed in unchanged is the cancelled answer.
  return {QString(), filter};
}
bool Prompts::JpegSaveOptions(TGR32_ImageEnSaveProp&) { return false; }
std::optional<QList<int>> Prompts::ChoosePages(int, int) { return std::nullopt; }
QString Prompts::JpegQualityFile(const QImage&, const QString&, const QString&, JpegOptions&) { return {}; }
void Prompts::OfferOpen(const QString&) {}
QString Prompts::PickedPicture(const QString& file, const QString&) {
  // With no development dialog a RAW file cannot be made ready, so it is refused with an empty
  // name, while any other file passes unchanged.
  return raw::IsRawFile(file) ? QString() : file;
}

DialogPrompts::DialogPrompts(QWidget* owner) : owner_(owner) {}
DialogPrompts::~DialogPrompts() = default;

QMessageBox::StandardButton DialogPrompts::Message(const QString& text, QMessageBox::StandardButtons buttons,
                                                   QMessageBox::Icon icon, QMessageBox::StandardButton defaultButton) {
  // The commands' caption is passed in place of the title taken from the icon kind.
  return ShowMessageBox(text, buttons, icon, defaultButton, commandMessageCaption());
}

QString DialogPrompts::OpenProjectFile(const QString& folder) {
  return QFileDialog::getOpenFileName(
      owner_, QString(), folder,
      QStringLiteral("All Collage (*.cpf *.ctf);;Collage Project (*.cpf);;Collage Template (*.ctf)"));
}

QString DialogPrompts::SaveProjectFile(const QString& folder, const QString& proposedName) {
  QFileDialog dialog(owner_);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QStringLiteral("Collage Project (*.cpf)"));
  dialog.setDefaultSuffix(QStringLiteral("cpf"));
  dialog.setDirectory(folder);
  dialog.selectFile(proposedName);
  // A rejected dialog and an accepted one with no selection both give the empty, cancelled result.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

QString DialogPrompts::TemplateFileName() {
  // The template catalog's own naming dialog replaces this once the catalog exists; until then the
  // template goes where the user chooses, by default the user's template folder.
  const QString folder = userDataFolder() + QStringLiteral("TemplatesEx/");
  // The folder is created first so the save dialog can open in it even before any template was
  // saved.
  QDir().mkpath(folder);
  QString name = QFileDialog::getSaveFileName(owner_, QString(), folder, QStringLiteral("Collage Template (*.ctf)"));
  // Only a trailing ".ctf" in any letter case is removed, so "Party.CTF" becomes "Party" and a
  // name without it is returned as is; a cancelled dialog gives empty.
  if (name.endsWith(QLatin1String(".ctf"), Qt::CaseInsensitive)) name.chop(4);
  return name;
}

void DialogPrompts::ShowProgress(const QString& caption, const QString& text) {
  TWProgressBar::Instance().ExecuteShow(owner_, caption, text);
}

void DialogPrompts::HideProgress() { TWProgressBar::Instance().ExecuteHide(); }

void DialogPrompts::OfferProgressCancel(std::function<void()> onCancel) {
  TWProgressBar::Instance().SetCancelHandler(std::move(onCancel));
}

QString DialogPrompts::OpenImageFile(const QString& folder, const QString& selected) {
  return OpenImageDialog::Execute(owner_, folder, selected);
}

QString DialogPrompts::PickedPicture(const QString& file, const QString& tempFolder) {
  return PickedPictureFile(owner_, file, tempFolder);
}

bool DialogPrompts::MissingFilesNotice(const QString& text) { return ShowMissingFilesBox(text); }

void DialogPrompts::LockedLayerNotice(TGR32_CoreProject& project) {
  TFormCheckLock notice(project, owner_);
  notice.exec();
}

bool DialogPrompts::CropPhoto(TGR32_PictureLayer& photo, std::shared_ptr<const TGR32_ManipulatorLook> look,
                              bool* proportional, bool* saveSize) {
  TWCropLayer dialog(std::move(look), owner_);
  // Without both state pointers the plain crop runs and its check boxes start cleared. With them,
  // their values go in and the dialog's final states are written back even when the crop was not
  // applied.
  if (!proportional || !saveSize) return dialog.ExecuteShow(photo);
  const bool applied = dialog.ExecuteShowEx(photo, *proportional, *saveSize);
  *proportional = dialog.Proportional();
  *saveSize = dialog.SaveSize();
  return applied;
}

bool DialogPrompts::EditNewFrame(const QString& folder, std::shared_ptr<const TGR32_ManipulatorLook> look) {
  TWEditorFrame dialog(*this, std::move(look), owner_);
  return dialog.ExecuteShow(folder);
}

Prompts::ExportFileChoice DialogPrompts::ExportImageFile(const QString& folder, const QString& proposedName,
                                                         ExportFileKind filter) {
  ExportFileDialog dialog(owner_);
  dialog.setDirectory(folder);
  dialog.setFilterKind(filter);
  dialog.selectFile(proposedName);
  // On cancel the filter passed in comes back, not one the user may have switched to in the
  // dialog.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {QString(), filter};
  return {dialog.selectedFiles().first(), dialog.filterKind()};
}

bool DialogPrompts::JpegSaveOptions(TGR32_ImageEnSaveProp& prop) {
  TWSaveAsJpeg dialog(owner_);
  return dialog.ExecuteShow(prop);
}

std::optional<QList<int>> DialogPrompts::ChoosePages(int pagesCount, int activePageActiveIndex) {
  TWDlgChoosePages dialog(owner_);
  QList<int> pages;
  // An accepted dialog may yield an empty page list, which differs from nullopt, the cancel.
  if (!dialog.ExecuteShow(pages, pagesCount, activePageActiveIndex)) return std::nullopt;
  return pages;
}

QString DialogPrompts::JpegQualityFile(const QImage& page, const QString& folder, const QString& proposedName,
                                       JpegOptions& options) {
  TWJpegProperty dialog(owner_);
  dialog.setOptions(options);
  // The proposed name is joined to the folder, e.g. folder "C:/Out" and "page1.jpg" give
  // "C:/Out/page1.jpg".
  dialog.setProposedName(QDir(folder).filePath(proposedName));
  const bool ok = dialog.ExecuteShow(page);
  // Options are written back whatever the outcome, so settings changed in a cancelled dialog are
  // kept for its next showing.
  options = dialog.options();
  return ok ? dialog.FFileName : QString();
}

void DialogPrompts::OfferOpen(const QString& file) {
  TWRequestOpen dialog(owner_);
  dialog.ExecuteShow(file);
}

Prompts::RecoveryAnswer DialogPrompts::OfferRecovery(const QString& text) {
  QMessageBox box(QMessageBox::Question, commandMessageCaption(), text, QMessageBox::NoButton, owner_);
  box.setObjectName(QStringLiteral("RecoveryQuestion"));
  QPushButton* restore = box.addButton(ui(UiText::ShellRestore), QMessageBox::AcceptRole);
  QPushButton* drop = box.addButton(ui(UiText::MainDelete), QMessageBox::DestructiveRole);
  // Escape or the window's close button decide nothing: the copy waits for the next start.
  QPushButton* later = box.addButton(ui(UiText::ShellLater), QMessageBox::RejectRole);
  box.setDefaultButton(restore);
  box.setEscapeButton(later);
  box.exec();
  if (box.clickedButton() == restore) return RecoveryAnswer::Restore;
  if (box.clickedButton() == drop) return RecoveryAnswer::Delete;
  // Any other outcome, the escape button or a closed window included, falls through to Later.
  return RecoveryAnswer::Later;
}

}  // namespace larime::ui
