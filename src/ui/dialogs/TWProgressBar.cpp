#include "ui/dialogs/TWProgressBar.h"
#include "base/WindowTexts.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "engine/Project.h"

namespace larime::ui {

namespace {

void processPending() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

QWidget* visibleMainWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->inherits("QMainWindow")) return w;
  return nullptr;
}

}  // namespace

namespace {
TWProgressBar* theInstance = nullptr;
}

TWProgressBar& TWProgressBar::Instance() {
  // Lives until the program ends; made on the GUI thread at the first progress.
  if (!theInstance) theInstance = new TWProgressBar;
  return *theInstance;
}

bool TWProgressBar::IsShowing() { return theInstance && theInstance->Showing(); }

TWProgressBar::TWProgressBar()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint) {
  // No parent: disabling the window that started the work must not disable this one too.
  setObjectName(QStringLiteral("WProgressBar"));
  setAttribute(Qt::WA_QuitOnClose, false);
  setFixedWidth(kWidth);
  auto* layout = new QVBoxLayout(this);
  WLabel = new QLabel(this);
  WLabel->setObjectName(QStringLiteral("WLabel"));
  WLabel->setWordWrap(true);
  WProgress = new QProgressBar(this);
  WProgress->setObjectName(QStringLiteral("WProgress"));
  WProgress->setRange(0, 100);
  WProgress->setTextVisible(false);
  WCancel = new QPushButton(ui(UiText::CommonCancel), this);
  WCancel->setObjectName(QStringLiteral("WCancel"));
  WCancel->hide();
  layout->addWidget(WLabel);
  layout->addWidget(WProgress);
  layout->addWidget(WCancel, 0, Qt::AlignHCenter);
  WProcess = new QTimer(this);
  WProcess->setObjectName(QStringLiteral("WProcess"));
  WProcess->setInterval(kTickMs);
  // A running bar: the work has no measurable length, the bar only shows it is alive.
  connect(WProcess, &QTimer::timeout, this,
          [this] { WProgress->setValue(WProgress->value() >= WProgress->maximum() ? 0 : WProgress->value() + 5); });
  connect(WCancel, &QPushButton::clicked, this, &TWProgressBar::cancel);
  SetDefaultSize();
}

void TWProgressBar::ExecuteShow(QWidget* Sender, const QString& Caption, const QString& Text) {
  FStop = false;
  processPending();
  FSender = Sender;
  setWindowTitle(Caption);
  WLabel->setText(Text.isEmpty() ? Caption : Text);
  const QWidget* main = visibleMainWindow();
  const QRect area = main ? main->frameGeometry() : screen()->availableGeometry();
  move(area.center() - QPoint(width() / 2, height() / 2));
  const bool appearing = !isVisible();
  if (appearing) {
    // Over a modal dialog (printing from the print dialog) a window of its own takes no input:
    // it is modal itself then, so that its cancel button can be pressed.
    QWidget* modal = QApplication::activeModalWidget();
    setWindowModality(modal && modal != this ? Qt::ApplicationModal : Qt::NonModal);
  }
  show();
  raise();
  // A new line of text ("page 5 of 20") keeps the bar running; only a new showing starts it over.
  if (appearing || !WProcess->isActive()) {
    WProgress->setValue(0);
    WProcess->start();
  }
  FShowing = true;
  if (FSender) FSender->setEnabled(false);
  processPending();
}

void TWProgressBar::ExecuteHide() {
  processPending();
  hide();
  WProcess->stop();
  FShowing = false;
  if (FSender) {
    FSender->setEnabled(true);
    if (FSender->isVisible()) {
      FSender->raise();
      FSender->activateWindow();
      FSender->setFocus();
    }
  }
  FSender = nullptr;
  WCancel->hide();
  FStop = false;
  FView = nullptr;
  FOnCancel = nullptr;
  SetDefaultSize();
}

void TWProgressBar::SetBntCancelVisible(TGR32_CoreProject* View, bool Visible) {
  WCancel->setVisible(Visible);
  FView = View;
  setFixedHeight(Visible ? kHeightWithCancel : kHeight);
}

void TWProgressBar::SetCancelHandler(std::function<void()> Handler) {
  FOnCancel = std::move(Handler);
  WCancel->setVisible(bool(FOnCancel));
  WCancel->setEnabled(true);
  setFixedHeight(FOnCancel ? kHeightWithCancel : kHeight);
}

void TWProgressBar::SetDefaultSize() { setFixedHeight(kHeight); }

void TWProgressBar::cancel() {
  FStop = true;
  if (FView) FView->StopGenerate = true;
  if (FOnCancel) {
    // Once: the work may take a moment to reach its next stop point.
    WCancel->setEnabled(false);
    std::exchange(FOnCancel, nullptr)();
  }
}

}  // namespace larime::ui
