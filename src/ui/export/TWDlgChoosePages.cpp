/*
 * Builds the page-choice dialog and turns its state into a list of page indices. The constructor
 * lays out two radio buttons and an edit that accepts only digits, commas and hyphens. Editing,
 * clicking or typing in the edit selects the second radio button, through both the textEdited
 * connection and eventFilter. ExecuteShow skips the dialog for a one-page project. Otherwise it
 * runs the dialog modally, and on OK chosenPages passes either the shown "all" word or the typed
 * text to ParsePageList.
 */
#include "ui/export/TWDlgChoosePages.h"

#include "base/WindowTexts.h"
#include "output/ExportNaming.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace larime::ui {

TWDlgChoosePages::TWDlgChoosePages(QWidget* parent) : QDialog(parent) {
  setObjectName("TWDlgChoosePages");
  setWindowTitle(ui(UiText::ChoosePagesTitle));
  setWindowFlag(Qt::WindowStaysOnTopHint);

  auto* group = new QGroupBox(ui(UiText::ChoosePagesGroup), this);
  RadioButtonAll = new QRadioButton(ui(UiText::ChoosePagesAll), group);
  RadioButtonAll->setObjectName("RadioButtonAll");
  RadioButtonAll->setChecked(true);
  RadioButtonOnly = new QRadioButton(ui(UiText::ChoosePagesOnly), group);
  RadioButtonOnly->setObjectName("RadioButtonOnly");
  EditOnlyValue = new QLineEdit(group);
  EditOnlyValue->setObjectName("EditOnlyValue");
  // The pattern lets through only digits, commas and hyphens, or nothing, so "1,3,5-12" can be
  // typed but letters and spaces cannot; whether the ranges make sense is left to ParsePageList.
  EditOnlyValue->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,\\-]*")), EditOnlyValue));
  // The filter catches clicks and key presses that leave the text unchanged, such as arrow keys,
  // which textEdited alone would miss.
  EditOnlyValue->installEventFilter(this);
  connect(EditOnlyValue, &QLineEdit::textEdited, this, [this] { RadioButtonOnly->setChecked(true); });
  auto* hint = new QLabel(ui(UiText::ChoosePagesHint), group);

  auto* only = new QHBoxLayout;
  only->addWidget(RadioButtonOnly);
  only->addWidget(EditOnlyValue, 1);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(RadioButtonAll);
  groupLayout->addLayout(only);
  groupLayout->addWidget(hint);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(ui(UiText::ExportSave), QDialogButtonBox::AcceptRole);
  ok->setObjectName("WOk");
  ok->setDefault(true);
  buttons->addButton(ui(UiText::CommonCancel), QDialogButtonBox::RejectRole)->setObjectName("WCancel");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(group);
  layout->addWidget(buttons);
}

bool TWDlgChoosePages::eventFilter(QObject* watched, QEvent* event) {
  // Clicking the edit or typing in it means the typed list is wanted.
  if (watched == EditOnlyValue && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress))
    RadioButtonOnly->setChecked(true);
  return QDialog::eventFilter(watched, event);
}

QList<int> TWDlgChoosePages::chosenPages(int pagesCount) const {
  // The "all" word is the one this interface shows, so the list parser knows it in any language.
  const QString all = ui(UiText::ChoosePagesAll);
  // With "all" checked the typed text is ignored, even if it holds a list; the edit is read only
  // when "only" is checked.
  return ParsePageList(RadioButtonAll->isChecked() ? all : EditOnlyValue->text(), pagesCount, all);
}

bool TWDlgChoosePages::ExecuteShow(QList<int>& choosedPages, int pagesCount, int /*activePageActiveIndex*/) {
  choosedPages.clear();
  // A one-page project returns without exec, so the dialog's controls play no part in the answer.
  if (pagesCount == 1) {
    choosedPages << 0;
    return true;
  }
  adjustSize();  // centred at its real size, not the size it has before it is first shown
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
  // On cancel choosedPages stays as cleared above, empty.
  if (exec() != QDialog::Accepted) return false;
  choosedPages = chosenPages(pagesCount);
  return true;
}

}  // namespace larime::ui
