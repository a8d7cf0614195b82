/*
 * Builds the small widgets and helpers the preset dialogs share, and wraps their yes/no question
 * and the progress window shown while page formats are applied.
 */
#include "ui/presets/PresetControls.h"

#include "base/LangTable.h"
#include "ui/dialogs/TWProgressBar.h"
#include "ui/shell/MessageBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

namespace larime::ui::presets {

QLineEdit* makeSizeEdit(QWidget* parent, const char* objectName) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(objectName));
  // Every part of the pattern is optional, so an empty edit is accepted; the dialogs check the
  // range later.
  edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}([.,][0-9]{0,3})?")), edit));
  return edit;
}

QLabel* makeHintLabel(QWidget* parent, const char* objectName) {
  auto* hint = new QLabel(parent);
  hint->setObjectName(QString::fromLatin1(objectName));
  hint->setStyleSheet(QStringLiteral("color: #c62828;"));
  hint->hide();
  return hint;
}

void showHint(QLabel* hint, QLineEdit* edit, const QString& text) {
  hint->setText(text);
  // An empty text hides the hint and clears the tooltip.
  hint->setVisible(!text.isEmpty());
  if (edit) edit->setToolTip(text);
}

void fillCombo(QComboBox* combo, const QStringList& items) {
  // The blocker keeps currentIndexChanged from reaching connected slots while the entries are
  // replaced.
  const QSignalBlocker quiet(combo);
  combo->clear();
  combo->addItems(items);
  // Nothing is selected afterwards; the caller picks an entry, for example with selectCaption.
  combo->setCurrentIndex(-1);
}

void selectCaption(QComboBox* combo, const QString& caption) {
  int found = -1;
  for (int i = 0; i < combo->count(); ++i)
    if (combo->itemText(i) == caption) found = i;
  combo->setCurrentIndex(found);
}

AskYesNo defaultAskYesNo() {
  return [](const QString& text) {
    // Only an explicit Yes answers true.
    return ShowMessageBox(text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question, QMessageBox::Yes,
                          commandMessageCaption()) == QMessageBox::Yes;
  };
}

void withApplyProgress(QWidget* owner, const std::function<void()>& Work) {
  TWProgressBar& progress = TWProgressBar::Instance();
  progress.ExecuteShow(owner, texts().get(Text::LANG_PLEASE_WAIT), texts().get(Text::LANG_DO_APPLY));
  // A local whose destructor hides the bar, so an exception thrown by Work still hides it.
  struct Hide {
    TWProgressBar& bar;
    ~Hide() { bar.ExecuteHide(); }
  } hide{progress};
  Work();
}

}  // namespace larime::ui::presets
