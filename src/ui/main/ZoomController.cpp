#include "ui/main/ZoomController.h"
#include "base/WindowTexts.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

#include "base/LangTable.h"
#include "engine/Project.h"
#include "ui/main/ZoomSteps.h"
#include "ui/shell/ExceptionBoundary.h"

namespace larime::ui {

namespace {

// The list of steps is chosen from, never typed into.
class NoTypingFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::KeyPress || Event->type() == QEvent::ShortcutOverride) {
      const auto* key = static_cast<QKeyEvent*>(Event);
      if (!key->text().isEmpty() && key->text().at(0).isPrint()) return true;
    }
    return QObject::eventFilter(Watched, Event);
  }
};

// Rendering and painting wait while the view changes size: one render, one paint, at the end.
class ViewChangeScope {
 public:
  ViewChangeScope(QScrollArea& Box, TGR32_CoreProject& Project) : FBox(Box), FProject(Project) {
    FBox.setUpdatesEnabled(false);
    FProject.BeginUpdate();
  }
  ~ViewChangeScope() {
    FProject.EndUpdate(true);
    FBox.setUpdatesEnabled(true);
  }
  ViewChangeScope(const ViewChangeScope&) = delete;
  ViewChangeScope& operator=(const ViewChangeScope&) = delete;

 private:
  QScrollArea& FBox;
  TGR32_CoreProject& FProject;
};

struct FlagScope {
  explicit FlagScope(bool& Flag) : FFlag(Flag), FOld(Flag) { FFlag = true; }
  ~FlagScope() { FFlag = FOld; }
  bool& FFlag;
  bool FOld;
};

}  // namespace

ZoomController::ZoomController(QScrollArea& Box, TGR32_CoreProject& Project, std::function<bool()> Busy,
                               QObject* Parent)
    : QObject(Parent), FBox(Box), FProject(Project), FBusy(std::move(Busy)) {
  FBox.setWidgetResizable(false);
  FBox.setAlignment(Qt::AlignCenter);
  FBox.installEventFilter(this);
  FResizeTimer.setSingleShot(true);
  FResizeTimer.setInterval(kResizeDelayMs);
  connect(&FResizeTimer, &QTimer::timeout, this, guard([this] { applyResize(); }));
  // The user's scrolling is what a later zoom keeps in sight.
  connect(FBox.horizontalScrollBar(), &QScrollBar::valueChanged, this, [this] { rememberScroll(); });
  connect(FBox.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { rememberScroll(); });

  // One group on the status bar, with its gaps: 24 before "Уместить" and the minus, 16 around the
  // list. It belongs to this object until the status bar takes it.
  FGroup = new QWidget();
  FGroup->setObjectName(QStringLiteral("WScalePanel"));
  FFitButton = new QToolButton(FGroup);
  FFitButton->setObjectName(QStringLiteral("scaleFit100Btn"));
  FFitButton->setText(ui(UiText::MainZoomFit));
  FFitButton->setToolTip(ui(UiText::MainZoomFit));
  FFitButton->setAutoRaise(true);
  FMinusButton = new QToolButton(FGroup);
  FMinusButton->setObjectName(QStringLiteral("scaleMinusBtn"));
  FMinusButton->setText(QStringLiteral("−"));
  FMinusButton->setAutoRaise(true);
  FComboBox = new QComboBox(FGroup);
  FComboBox->setObjectName(QStringLiteral("scaleComboBox"));
  FComboBox->setEditable(false);
  FComboBox->addItems(zoom::EntryTexts());
  FComboBox->installEventFilter(new NoTypingFilter(FComboBox));
  FPlusButton = new QToolButton(FGroup);
  FPlusButton->setObjectName(QStringLiteral("scalePlusBtn"));
  FPlusButton->setText(QStringLiteral("+"));
  FPlusButton->setAutoRaise(true);

  auto* row = new QHBoxLayout(FGroup);
  row->setContentsMargins(24, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(FFitButton);
  row->addSpacing(24);
  row->addWidget(FMinusButton);
  row->addSpacing(16);
  row->addWidget(FComboBox);
  row->addSpacing(16);
  row->addWidget(FPlusButton);
  // The controls keep their size; the text panels give way on a narrow window.
  FGroup->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

  FComboBox->setCurrentIndex(zoom::kFitIndex);
  FLastSacaleIdx = zoom::kFitIndex;
  connect(FComboBox, &QComboBox::currentIndexChanged, this, guard([this](int index) {
            if (index >= 0) SelectEntry(index);
          }));
  connect(FFitButton, &QToolButton::clicked, this, guard([this] {
            if (FBusy && FBusy()) return;
            if (FComboBox->currentIndex() != zoom::kFitIndex)
              FComboBox->setCurrentIndex(zoom::kFitIndex);
            else
              scaleFit100();
            takeFocus();
          }));
  connect(FPlusButton, &QToolButton::clicked, this, guard([this] { ZoomIn(); }));
  connect(FMinusButton, &QToolButton::clicked, this, guard([this] { ZoomOut(); }));
  refreshControls();
}

ZoomController::~ZoomController() {
  if (FGroup && !FGroup->parent()) delete FGroup;
}

void ZoomController::AddControls(QStatusBar& Bar, int Index) { Bar.insertWidget(Index, FGroup); }

QWidget* ZoomController::view() const { return FBox.widget(); }

QSize ZoomController::ViewSize() const { return view() ? view()->size() : QSize(); }

QSizeF ZoomController::pageSize() const {
  const TGR32_CorePage* page = FProject.ActivePage();
  if (!page) return {};
  int w = 0, h = 0;
  page->PageFormat().OriginalSize(w, h);
  return QSizeF(w, h);
}

void ZoomController::scaleFit100() {
  QWidget* v = view();
  if (!v) return;
  {
    ViewChangeScope change(FBox, FProject);
    FlagScope process(FScaleInProcess);
    // The viewport as it is without scroll bars: a view of exactly that size needs none.
    const QSize fit = zoom::FitSize(FBox.maximumViewportSize(), 0, kViewMargin);
    v->resize(fit);
    FLastOptimalSizeProjectW = fit.width();
    FLastOptimalSizeProjectH = fit.height();
    FScaled100 = true;
    FCurrentScaleKoef = 1;
    FBox.horizontalScrollBar()->setValue(0);
    FBox.verticalScrollBar()->setValue(0);
  }
  refreshControls();
  if (FComboBox->currentIndex() == zoom::kFitIndex) {
    FKoefScrollH = 0.5;
    FKoefScrollV = 0.5;
  }
}

void ZoomController::ApplyKoefScale(double K) {
  QWidget* v = view();
  if (!v) return;
  FCurrentScaleKoef = K;
  ViewChangeScope change(FBox, FProject);
  FlagScope process(FScaleInProcess);
  const QSize fit(FLastOptimalSizeProjectW, FLastOptimalSizeProjectH);
  v->resize(zoom::ScaledViewSize(K, fit, pageSize(), FProject.PageMargin()));
  FBox.horizontalScrollBar()->setValue(0);
  FBox.verticalScrollBar()->setValue(0);
  scaleCentered();
}

void ZoomController::scaleCentered() {
  // The scroll box centres a view smaller than itself; a larger one shows the part of the page
  // the stored fractions point at.
  QScrollBar* h = FBox.horizontalScrollBar();
  QScrollBar* v = FBox.verticalScrollBar();
  h->setValue(zoom::ScrollValue(FKoefScrollH, h->maximum()));
  v->setValue(zoom::ScrollValue(FKoefScrollV, v->maximum()));
  FKoefScrollH = zoom::ScrollFraction(h->value(), h->maximum());
  FKoefScrollV = zoom::ScrollFraction(v->value(), v->maximum());
}

void ZoomController::rememberScroll() {
  if (FScaleInProcess) return;
  QScrollBar* h = FBox.horizontalScrollBar();
  QScrollBar* v = FBox.verticalScrollBar();
  FKoefScrollH = zoom::ScrollFraction(h->value(), h->maximum());
  FKoefScrollV = zoom::ScrollFraction(v->value(), v->maximum());
}

void ZoomController::SelectEntry(int Index) {
  if (Index < 0 || Index >= zoom::kEntryCount) return;
  if (FScaleInProcess) return;
  if (Index == FLastSacaleIdx && !FApplyingResize) return;
  FLastSacaleIdx = Index;
  if (!FScaled100 || Index == zoom::kFitIndex) scaleFit100();
  if (Index != zoom::kFitIndex) ApplyKoefScale(zoom::EntryFactor(Index));
  refreshControls();
}

void ZoomController::ResetToFit() {
  {
    const QSignalBlocker quiet(FComboBox);
    FComboBox->setCurrentIndex(zoom::kFitIndex);
  }
  FLastSacaleIdx = zoom::kFitIndex;
  FScaled100 = false;
  scaleFit100();
}

void ZoomController::ZoomIn() {
  if (FBusy && FBusy()) return;
  const int index = zoom::PlusIndex(FComboBox->currentIndex());
  if (index != FComboBox->currentIndex()) FComboBox->setCurrentIndex(index);
  takeFocus();
}

void ZoomController::ZoomOut() {
  if (FBusy && FBusy()) return;
  const int index = zoom::MinusIndex(FComboBox->currentIndex());
  if (index != FComboBox->currentIndex()) FComboBox->setCurrentIndex(index);
  takeFocus();
}

void ZoomController::takeFocus() {
  if (QWidget* v = view()) v->setFocus();
}

void ZoomController::refreshControls() {
  const zoom::ControlStates s = zoom::ControlStatesFor(FComboBox->currentIndex());
  FPlusButton->setEnabled(s.Plus);
  FMinusButton->setEnabled(s.Minus);
  FFitButton->setEnabled(s.Fit);
}

bool ZoomController::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == &FBox && Event->type() == QEvent::Resize) boxResized();
  return QObject::eventFilter(Watched, Event);
}

void ZoomController::boxResized() {
  const QSize size = FBox.size();
  if (!FStoredBoxSize.isValid()) {
    // The first real size: fit now, so that a project opened before the window showed is not
    // left at the size of a box that was never laid out.
    FStoredBoxSize = size;
    guarded([this] { SelectEntryAgain(); });
    return;
  }
  if (size == FStoredBoxSize) return;
  FResizeTimer.start();
}

void ZoomController::applyResize() {
  if (FBusy && FBusy()) {
    FResizeTimer.start();  // the box's new size is applied once the work is over
    return;
  }
  FStoredBoxSize = FBox.size();
  SelectEntryAgain();
}

void ZoomController::SelectEntryAgain() {
  // The fit is computed again from the box as it is now, rather than scaled by the ratio of the
  // new size to the old one: a box that had no size yet would make that ratio a division by 0.
  FScaled100 = false;
  FlagScope resize(FApplyingResize);
  SelectEntry(FComboBox->currentIndex() < 0 ? zoom::kFitIndex : FComboBox->currentIndex());
}

}  // namespace larime::ui
