#pragma once
// The one progress window of the program: a small stay-on-top window with a text and a running
// bar that long work shows while it keeps the event loop alive. It does not block: the caller
// goes on with its work after ExecuteShow. The control that started the work is disabled until
// ExecuteHide, so that its commands cannot run a second time meanwhile.
#include <QDialog>
#include <QPointer>
#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace larime {
class TGR32_CoreProject;
}

namespace larime::ui {

class TWProgressBar : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kWidth = 456;
  static constexpr int kHeightWithCancel = 150;
  static constexpr int kHeight = 99;
  static constexpr int kTickMs = 200;

  // The program's one instance, made on first use.
  static TWProgressBar& Instance();
  // The window is up (false while it was never made).
  static bool IsShowing();

  void ExecuteShow(QWidget* Sender, const QString& Caption, const QString& Text);
  void ExecuteHide();
  // The cancel button: shown with the taller window; pressing it stops View's generating work.
  void SetBntCancelVisible(TGR32_CoreProject* View, bool Visible);
  // The cancel button for work that is not a project's generating: shown with the taller window
  // until ExecuteHide; pressing it calls Handler once.
  void SetCancelHandler(std::function<void()> Handler);
  void SetDefaultSize();

  bool Showing() const { return FShowing; }
  bool Stopped() const { return FStop; }

 private:
  TWProgressBar();
  void cancel();

  QLabel* WLabel = nullptr;
  QProgressBar* WProgress = nullptr;
  QPushButton* WCancel = nullptr;
  QTimer* WProcess = nullptr;
  QPointer<QWidget> FSender;
  TGR32_CoreProject* FView = nullptr;
  std::function<void()> FOnCancel;
  bool FShowing = false;
  bool FStop = false;
};

}  // namespace larime::ui
