#include "ui/export/TWDlgChoosePages.h"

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
  setWindowTitle(QStringLiteral("Параметры сохранения"));
  setWindowFlag(Qt::WindowStaysOnTopHint);

  auto* group = new QGroupBox(QStringLiteral("Выберите страницы для сохранения"), this);
  RadioButtonAll = new QRadioButton(QStringLiteral("Все"), group);
  RadioButtonAll->setObjectName("RadioButtonAll");
  RadioButtonAll->setChecked(true);
  RadioButtonOnly = new QRadioButton(QStringLiteral("Только:"), group);
  RadioButtonOnly->setObjectName("RadioButtonOnly");
  EditOnlyValue = new QLineEdit(group);
  EditOnlyValue->setObjectName("EditOnlyValue");
  EditOnlyValue->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9,\\-]*")), EditOnlyValue));
  EditOnlyValue->installEventFilter(this);
  connect(EditOnlyValue, &QLineEdit::textEdited, this, [this] { RadioButtonOnly->setChecked(true); });
  auto* hint = new QLabel(QStringLiteral("Введите номера или диапазоны страниц,\nразделенные запятыми. Например: 1,3,5-12"), group);

  auto* only = new QHBoxLayout;
  only->addWidget(RadioButtonOnly);
  only->addWidget(EditOnlyValue, 1);
  auto* groupLayout = new QVBoxLayout(group);
  groupLayout->addWidget(RadioButtonAll);
  groupLayout->addLayout(only);
  groupLayout->addWidget(hint);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("Сохранить"), QDialogButtonBox::AcceptRole);
  ok->setObjectName("WOk");
  ok->setDefault(true);
  buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole)->setObjectName("WCancel");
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
  return ParsePageList(RadioButtonAll->isChecked() ? QStringLiteral("Все") : EditOnlyValue->text(), pagesCount);
}

bool TWDlgChoosePages::ExecuteShow(QList<int>& choosedPages, int pagesCount, int /*activePageActiveIndex*/) {
  choosedPages.clear();
  if (pagesCount == 1) {
    choosedPages << 0;
    return true;
  }
  adjustSize();  // centred at its real size, not the size it has before it is first shown
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
  if (exec() != QDialog::Accepted) return false;
  choosedPages = chosenPages(pagesCount);
  return true;
}

}  // namespace larime::ui
