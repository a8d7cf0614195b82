/*
 * A small dialog that tells the user the active layer is locked. Its checkable button starts
 * pressed to stand for the lock. Clicking that button clears the lock on the active layer of the
 * project's active page and accepts the dialog. Close rejects the dialog and leaves the lock in
 * place, so the dialog's result tells the caller whether the layer was unlocked.
 */
#include "ui/dialogs/TFormCheckLock.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/LangTable.h"
#include "base/Settings.h"
#include "base/WindowTexts.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "ui/shell/IconSet.h"

namespace larime::ui {

TFormCheckLock::TFormCheckLock(TGR32_CoreProject& Project, QWidget* Owner) : QDialog(Owner), FProject(Project) {
  setObjectName(QStringLiteral("TFormCheckLock"));
  setWindowTitle(texts().get(Text::LANG_MAIN_CAPTION));
  setWindowIcon(QApplication::windowIcon());
  auto* title = new QLabel(ui(UiText::CheckLockTitle), this);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  auto* text = new QLabel(ui(UiText::CheckLockText), this);
  const IconSet icons(settings::iconSet());
  WLock = new QToolButton(this);
  WLock->setObjectName(QStringLiteral("WLock"));
  WLock->setCheckable(true);
  WLock->setChecked(true);  // shown pressed: the layer is locked
  WLock->setIcon(icons.icon(look::CommandIcon::Unlock));
  WLock->setIconSize(QSize(look::kIconSize, look::kIconSize));
  WLock->setToolTip(texts().get(Text::LANG_WACTIVE_LAYER_LOCK_DOUNLOCK));
  auto* close = new QPushButton(ui(UiText::CommonClose), this);
  close->setObjectName(QStringLiteral("WClose"));
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  connect(WLock, &QToolButton::clicked, this, &TFormCheckLock::unlock);

  auto* row = new QHBoxLayout;
  row->addWidget(text, 1);
  row->addWidget(WLock);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addLayout(row);
  layout->addLayout(buttons);
  // The size is fixed at the layout's hint, so the dialog cannot be resized.
  setFixedSize(sizeHint());
}

void TFormCheckLock::unlock() {
  // The button is shown released to match the unlocked state before the dialog closes.
  WLock->setChecked(false);
  // When there is no active page or layer, nothing is unlocked, but the dialog is still accepted.
  if (TGR32_CorePage* page = FProject.ActivePage())
    if (TGR32_CoreLayer* layer = page->ActiveLayer()) layer->SetLock(false);
  accept();
}

}  // namespace larime::ui
