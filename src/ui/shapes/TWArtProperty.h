#pragma once
// The properties dialogs of shape and clipart layers. Every control change is posted to a
// debounced scheduler that keeps one pending value per control; they all reach the layer 500 ms
// after the last change (the view shows them live), and OK applies whatever is still pending, so
// no edit is lost. The dialog runs inside one edit session: OK keeps everything as one undo step,
// Cancel takes it all back.
#include "panels/ChangeScheduler.h"
#include "panels/EditSession.h"

#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QRadioButton;
class QSlider;
class QTabWidget;
class QVBoxLayout;

namespace larime {
class TGR32_ClipartLayer;
class TGR32_CoreLayer;
class TGR32_ShapeLayer;
}  // namespace larime

namespace larime::ui {

class ColorButton;

// What the two dialogs share: the session, the scheduler, "Основное" and the shadow controls.
class TWArtPropertyBase : public QDialog {
  Q_OBJECT
 public:
  // Applies everything pending, closes the session (kept when Ok) and lets the layer go. True
  // when an undo step was stored.
  bool End(bool Ok);
  panels::ChangeScheduler& Scheduler() { return *FScheduler; }
  QTabWidget* Tabs() const { return WTabs; }
  QSlider* Trackbar(const QString& Name) const;

 protected:
  TWArtPropertyBase(const QString& Title, QWidget* Owner,
                    std::unique_ptr<panels::PanelTimer> Timer = panels::MakeQtPanelTimer());
  ~TWArtPropertyBase() override;
  void BeginSession(TGR32_CoreLayer& Layer);
  // Every control posts through here: the change reaches the layer with the next flush.
  void Post(const QString& Control, std::function<void()> Work);
  QSlider* addTrackbar(QGridLayout& Grid, int Row, const QString& Name, const QString& Caption, int Min, int Max,
                       std::function<void(int)> Apply);
  QWidget* makeBasicTab();
  // The shadow rows, appended to Grid from Row on.
  void addShadowRows(QGridLayout& Grid, int Row);
  // Sets the shared controls from the layer; subclasses add theirs.
  virtual void refreshControls();
  bool FRefreshing = false;
  TGR32_CoreLayer* FLayer = nullptr;

 private:
  QTabWidget* WTabs = nullptr;
  QCheckBox* WShadowEnable = nullptr;
  ColorButton* WShadowColor = nullptr;
  std::unique_ptr<panels::ChangeScheduler> FScheduler;
  std::unique_ptr<panels::PanelEditSession> FSession;
};

class TWShapeProperty : public TWArtPropertyBase {
  Q_OBJECT
 public:
  explicit TWShapeProperty(QWidget* Owner = nullptr,
                           std::unique_ptr<panels::PanelTimer> Timer = panels::MakeQtPanelTimer());
  // True unless cancelled.
  bool ExecuteShow(TGR32_ShapeLayer& Layer);
  // ExecuteShow in halves, for tests.
  void Begin(TGR32_ShapeLayer& Layer);

 protected:
  void refreshControls() override;
  // The shape editor's form: the shape's own tabs only (no opacity, rotation or shadow, which
  // belong to a layer and are not stored with a shape).
  TWShapeProperty(const QString& Title, bool LayerControls, QWidget* Owner,
                  std::unique_ptr<panels::PanelTimer> Timer);

 private:
  QWidget* makeGeometryTab();
  QWidget* makeFillTab();
  QWidget* makeEffectsTab(bool LayerControls);
  void rebuildGeometry();

  TGR32_ShapeLayer* FShapeLayer = nullptr;
  QGridLayout* FGeometry = nullptr;
  QString FShownBuilder;
  QRadioButton* WFill[3] = {};
  ColorButton* WFillColor = nullptr;
  QCheckBox* WContour = nullptr;
  ColorButton* WContourColor = nullptr;
  QComboBox* WContourStyle = nullptr;
};

class TWClipartProperty : public TWArtPropertyBase {
  Q_OBJECT
 public:
  explicit TWClipartProperty(QWidget* Owner = nullptr,
                             std::unique_ptr<panels::PanelTimer> Timer = panels::MakeQtPanelTimer());
  bool ExecuteShow(TGR32_ClipartLayer& Layer);
  void Begin(TGR32_ClipartLayer& Layer);

 protected:
  void refreshControls() override;

 private:
  TGR32_ClipartLayer* FClipart = nullptr;
  QCheckBox* WMaskEnable = nullptr;
  QWidget* WNoMask = nullptr;
};

}  // namespace larime::ui
