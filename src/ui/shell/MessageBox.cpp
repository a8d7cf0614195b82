/*
 * Builds the program's modal message boxes. Each box is parented to the active window, unless that
 * window is marked as an application-level owner. A box given no caption is titled by its icon
 * kind, and its standard buttons are relabelled from the text table before it runs. ShowMessageBox
 * returns the button the user chose; ShowMissingFilesBox adds an extra action button and reports
 * whether that button was the one clicked.
 */
#include "ui/shell/MessageBox.h"
#include "base/WindowTexts.h"

#include "base/LangTable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>

namespace larime::ui {

namespace {

// Buttons the box does not contain make button() return null and are skipped, so this suits any
// button set. It must run after every button is added, since buttons added later keep their
// default text.
void labelButtons(QMessageBox& box) {
  const struct { QMessageBox::StandardButton button; Text text; } labels[] = {
      {QMessageBox::Yes, Text::CAPTION_DLG_YES},         {QMessageBox::No, Text::CAPTION_DLG_NO},
      {QMessageBox::Ok, Text::CAPTION_DLG_OK},           {QMessageBox::Cancel, Text::CAPTION_DLG_CANCEL},
      {QMessageBox::Abort, Text::CAPTION_DLG_ABORT},     {QMessageBox::Retry, Text::CAPTION_DLG_RETRY},
      {QMessageBox::Ignore, Text::CAPTION_DLG_IGNORE},   {QMessageBox::YesToAll, Text::CAPTION_DLG_YESTOALL},
      {QMessageBox::NoToAll, Text::CAPTION_DLG_NOTOALL}, {QMessageBox::Help, Text::CAPTION_DLG_HELP},
      {QMessageBox::Close, Text::CAPTION_DLG_CLOSE},
  };
  for (const auto& l : labels)
    if (QAbstractButton* b = box.button(l.button)) b->setText(texts().get(l.text));
}

QWidget* messageOwner() {
  QWidget* owner = QApplication::activeWindow();
  // A window whose larimeMessageOwner property reads "application" is not used as owner, so the
  // box then opens with no parent.
  if (owner && owner->property("larimeMessageOwner").toString() == QLatin1String("application")) owner = nullptr;
  return owner;
}

}  // namespace

QString messageBoxTitle(QMessageBox::Icon icon) {
  switch (icon) {
    case QMessageBox::Warning:
      return texts().get(Text::CAPTION_DLG_WARNING);
    case QMessageBox::Critical:
      return texts().get(Text::CAPTION_DLG_ERROR);
    case QMessageBox::Information:
      return texts().get(Text::CAPTION_DLG_INFORMATION);
    case QMessageBox::Question:
      return texts().get(Text::CAPTION_DLG_CONFIRM);
    default:
      return texts().get(Text::LANG_MAIN_CAPTION);
  }
}

QString commandMessageCaption() { return texts().get(Text::LANG_WARNING); }

QMessageBox::StandardButton ShowMessageBox(const QString& text, QMessageBox::StandardButtons buttons,
                                           QMessageBox::Icon icon, QMessageBox::StandardButton defaultButton,
                                           const QString& caption) {
  QMessageBox box(icon, caption.isEmpty() ? messageBoxTitle(icon) : caption, text, buttons, messageOwner());
  // NoButton leaves the choice of default button to QMessageBox itself.
  if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
  labelButtons(box);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

bool ShowMissingFilesBox(const QString& text) {
  QMessageBox box(QMessageBox::Warning, texts().get(Text::LANG_MAIN_CAPTION), text, QMessageBox::Ok, messageOwner());
  QPushButton* find = box.addButton(ui(UiText::ShellFind), QMessageBox::ActionRole);
  box.setDefaultButton(QMessageBox::Ok);
  labelButtons(box);
  box.exec();
  return box.clickedButton() == find;
}

}  // namespace larime::ui
