#pragma once
// "Свойства изображения": the modal properties dialog of one photo layer. Every change reaches the
// layer while the dialog is open (the view shows it at once), through a queue that applies one
// control per 400 ms; the shape parameters follow 500 ms after their last change. OK keeps all
// changes as one undo step, Cancel or closing takes them all back.
#include <QDialog>

#include <memory>
#include <optional>

#include "engine/PageFormat.h"
#include "panels/ChangeScheduler.h"
#include "panels/EditSession.h"
#include "panels/LocationModel.h"
#include "panels/PhotoProperties.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QSlider;
class QTabWidget;
class QWidget;

namespace larime {
class TGR32_PictureLayer;
class TManagerFolder;
}  // namespace larime

namespace larime::ui {

class ColorButton;

enum TWPicturePropertyActivePage { ppapDefault, ppapShape };

class TWPictureProperty : public QDialog {
  Q_OBJECT
 public:
  // The timers are injected by tests; by default real ones.
  explicit TWPictureProperty(QWidget* Owner, std::unique_ptr<panels::PanelTimer> Timer = nullptr,
                             std::unique_ptr<panels::PanelTimer> ShapeTimer = nullptr);
  ~TWPictureProperty() override;

  // True for OK.
  bool ExecuteShow(TGR32_PictureLayer& Layer, TWPicturePropertyActivePage ActivePage = ppapDefault);

  // ExecuteShow in its two halves, for tests: Begin opens the session and fills the controls;
  // End works off what is pending and closes the session (kept for OK).
  void Begin(TGR32_PictureLayer& Layer, TWPicturePropertyActivePage ActivePage);
  bool End(bool Ok);

  void ExecuteRefresh(bool First);

  // The controls, named as the dialog knows them.
  QTabWidget* WTabs = nullptr;
  QSlider* WCoreAlphaValue = nullptr;
  QSlider* WAngleValue = nullptr;
  QDoubleSpinBox* WAngleEditValue = nullptr;
  QLineEdit* WLocationLeftValue = nullptr;
  QLineEdit* WLocationTopValue = nullptr;
  QLineEdit* WLocationWidthValue = nullptr;
  QLineEdit* WLocationHeightValue = nullptr;
  QComboBox* WLocationUnits = nullptr;
  QCheckBox* WAutoCrop = nullptr;
  QSlider* WBrightnessTrackBar = nullptr;
  QSlider* WSaturationTrackBar = nullptr;
  QSlider* WContrastTrackBar = nullptr;
  QCheckBox* WContrastAutoButton = nullptr;
  QCheckBox* WFrameEnable = nullptr;
  QLabel* WFrameNote = nullptr;
  QSlider* WFrameSizeValue = nullptr;
  QCheckBox* WMaskEnable = nullptr;
  QLabel* WMaskNote = nullptr;
  QCheckBox* WContureEnable = nullptr;
  ColorButton* WContureColorValue = nullptr;
  QSlider* WContureLengthValue = nullptr;
  QCheckBox* WContureExtended = nullptr;
  QSlider* WContureLengthValue1 = nullptr;
  QSlider* WContureLengthValue2 = nullptr;
  QSlider* WContureLengthValue3 = nullptr;
  QSlider* WContureLengthValue4 = nullptr;
  QCheckBox* WShadowEnable = nullptr;
  ColorButton* WShadowColorValue = nullptr;
  QSlider* WShadowLengthValue = nullptr;
  QSlider* WShadowSmoothValue = nullptr;
  QSlider* WShadowAngleValue = nullptr;
  QListWidget* ImageEnMViewShapeBrowser = nullptr;
  QWidget* WShapeParameters = nullptr;

  panels::ChangeScheduler& Scheduler() { return *FScheduler; }
  panels::ChangeScheduler& ShapeScheduler() { return *FShapeScheduler; }
  // The shape parameter trackbar of a parameter row (nullptr when the builder has none).
  QSlider* ShapeParameterTrackbar(const QString& Key) const;
  TGR32_PictureLayer* Layer() const { return FLayer; }
  // Selects a shape browser entry as a click would.
  void ChooseShape(int Row);

 private:
  QWidget* buildMainTab();
  QWidget* buildDecorTab();
  QWidget* buildEffectsTab();
  QWidget* buildShapeTab();
  void ExecuteInitShape();
  void ExecuteRefreshShape();
  void ExecuteShowLocation();
  void rebuildShapeParameters();
  void applyEnables(const panels::PhotoValues& Values);
  // Posts the control's work; the queue applies it.
  void post(const QString& Control, std::function<void(panels::PhotoPropertyEditor&)> Work);
  void onLocationEdited(panels::LocationField Field, QLineEdit* Edit);
  bool CheckLocationBounds(panels::LocationField Field, QLineEdit* Edit, bool ShowHint);
  panels::LocationModel locationModel() const;
  void postContourSides();

  TGR32_PictureLayer* FLayer = nullptr;
  std::unique_ptr<panels::PhotoPropertyEditor> FEditor;
  std::unique_ptr<panels::PanelEditSession> FSession;
  std::unique_ptr<panels::ChangeScheduler> FScheduler;
  std::unique_ptr<panels::ChangeScheduler> FShapeScheduler;
  TGR32_PageFormatUnits FLocationUnits = pfuPx;
  QGridLayout* FShapeGrid = nullptr;
  QString FShownBuilder;
  QString FChosenShapeFile;
  bool FRefreshing = false;
};

}  // namespace larime::ui
