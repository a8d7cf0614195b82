#pragma once
// The zoom of the project view: the status bar's controls ("Уместить", minus, the list of steps,
// plus) and what they do to the view inside its scroll box. The view is whatever widget the
// scroll box holds; zooming sizes it, the view fits its page into itself.
//
// "100%" is the fitted size: the view fills the scroll box, and the page inside it keeps the
// project's page margin free for the handles. Other steps scale the fitted page. A window resize
// re-computes the fit a second later and applies the chosen step again.
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTimer>
#include <functional>

class QComboBox;
class QWidget;
class QScrollArea;
class QStatusBar;
class QToolButton;

namespace larime {
class TGR32_CoreProject;
}

namespace larime::ui {

class ZoomController : public QObject {
  Q_OBJECT
 public:
  // Margin between the scroll box and the fitted view, in pixels: none, the view paints the
  // workspace around the page itself (an outer margin would show the scroll box's own colour).
  static constexpr int kViewMargin = 0;
  static constexpr int kResizeDelayMs = 1000;

  // Box: the scroll box whose widget is the view. Busy: the progress window shows (zoom steps
  // from the controls and the delayed re-fit wait for it).
  ZoomController(QScrollArea& Box, TGR32_CoreProject& Project, std::function<bool()> Busy, QObject* Parent = nullptr);
  ~ZoomController() override;

  // Puts the controls on the status bar at Index, with the gaps of the status bar's layout.
  void AddControls(QStatusBar& Bar, int Index);

  // "Уместить": the view fills the scroll box.
  void scaleFit100();
  // The view at K times the fitted width, centred, the scroll position kept as a fraction.
  void ApplyKoefScale(double K);
  // A list entry was chosen (0 = "300%" ... 7 = "25%").
  void SelectEntry(int Index);
  // After a project was created or opened, or a page added: the list shows "100%" and the view
  // is fitted again.
  void ResetToFit();
  void ZoomIn();
  void ZoomOut();

  int LastSacaleIdx() const { return FLastSacaleIdx; }
  double CurrentScaleKoef() const { return FCurrentScaleKoef; }
  QSize LastOptimalSize() const { return {FLastOptimalSizeProjectW, FLastOptimalSizeProjectH}; }
  QSize ViewSize() const;

  QToolButton* scaleFit100Btn() const { return FFitButton; }
  QToolButton* scaleMinusBtn() const { return FMinusButton; }
  QToolButton* scalePlusBtn() const { return FPlusButton; }
  QComboBox* scaleComboBox() const { return FComboBox; }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  QWidget* view() const;
  QSizeF pageSize() const;
  void refreshControls();
  void scaleCentered();
  void boxResized();
  void applyResize();
  // Applies the chosen step again after the box changed size, with the fit computed anew.
  void SelectEntryAgain();
  void rememberScroll();
  void takeFocus();

  QScrollArea& FBox;
  TGR32_CoreProject& FProject;
  std::function<bool()> FBusy;
  QPointer<QWidget> FGroup;
  QToolButton* FFitButton = nullptr;
  QToolButton* FMinusButton = nullptr;
  QToolButton* FPlusButton = nullptr;
  QComboBox* FComboBox = nullptr;

  int FLastOptimalSizeProjectW = 0;
  int FLastOptimalSizeProjectH = 0;
  double FCurrentScaleKoef = 1;
  int FLastSacaleIdx = -1;
  bool FScaled100 = false;
  bool FScaleInProcess = false;
  bool FApplyingResize = false;
  double FKoefScrollV = 0.5;
  double FKoefScrollH = 0.5;
  QSize FStoredBoxSize;
  QTimer FResizeTimer;
};

}  // namespace larime::ui
