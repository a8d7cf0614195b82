/*
 * A dialog that shows an error report in a read-only, unwrapped text view, so each report line
 * stays whole on one line. It offers to copy the report for support, or to close.
 */
#include "ui/shell/TExceptionForm.h"
#include "base/WindowTexts.h"

#include "base/Settings.h"
#include "base/platform/Shell.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace larime::ui {

TExceptionForm::TExceptionForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TExceptionForm");
  setWindowTitle(ui(UiText::ErrorReportTitle));
  LabelMsg = new QLabel(ui(UiText::ErrorReportMessage),
                        this);
  LabelMsg->setWordWrap(true);
  MessageMemo = new QPlainTextEdit(this);
  MessageMemo->setReadOnly(true);
  MessageMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
  SupportButton = new QPushButton(ui(UiText::ErrorReportSupport), this);
  CloseButton = new QPushButton(ui(UiText::CommonClose), this);
  connect(SupportButton, &QPushButton::clicked, this, &TExceptionForm::onSupport);
  // Close accepts the dialog, while Support leaves it open, so the user can copy the report and go
  // on reading it.
  connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(SupportButton);
  buttons->addStretch();
  buttons->addWidget(CloseButton);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(LabelMsg);
  // Stretch factor 1 gives the report view all the extra height when the dialog is resized.
  layout->addWidget(MessageMemo, 1);
  layout->addLayout(buttons);
  resize(560, 420);
}

// Lines are joined with newlines, and reportText returns what the view holds, which is the last
// report set.
void TExceptionForm::setReport(const QStringList& lines) { MessageMemo->setPlainText(lines.join('\n')); }

QString TExceptionForm::reportText() const { return MessageMemo->toPlainText(); }

void TExceptionForm::onSupport() {
  // The report travels with the user: it is put on the clipboard, then the support page (a
  // setting, since its address belongs to the deployment) is opened when one is configured.
  QGuiApplication::clipboard()->setText(reportText());
  const QString url = readSettingString(QStringLiteral("SupportUrl"), QString());
  if (!url.isEmpty()) ShellOpen(url);
}

}  // namespace larime::ui
