#pragma once
// "Свойства текста": the modal properties dialog of one text layer. Every change reaches the layer
// while the dialog is open, all pending changes together 500 ms after the last one; OK keeps them
// as one undo step, Cancel or closing takes them all back. "Сохранить стиль" adds the layer's look
// to the user's text styles.
#include <QDialog>

#include <functional>
#include <memory>

#include "panels/ChangeScheduler.h"
#include "panels/EditSession.h"
#include "panels/LocationModel.h"
#include "panels/TextProperties.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace larime::ui {

class ColorButton;
class LocationBox;

class TWTextProperty : public QDialog {
  Q_OBJECT
 public:
  explicit TWTextProperty(QWidget* Owner, std::unique_ptr<panels::PanelTimer> Timer = nullptr);
  ~TWTextProperty() override;

  // True unless cancelled.
  bool ExecuteShow(TGR32_TextLayer& Layer);
  // ExecuteShow in its two halves, for tests.
  void Begin(TGR32_TextLayer& Layer);
  bool End(bool Ok);
  void ExecuteRefresh();
  // "Сохранить стиль"; true when saved. Reports the outcome in a message box.
  bool SaveStyle();
  // Called after a style was saved (the style grid reloads).
  void SetOnStyleSaved(std::function<void()> Hook) { FOnStyleSaved = std::move(Hook); }

  QTabWidget* WTabs = nullptr;
  QSlider* WCoreAlphaValue = nullptr;
  QSlider* WAngleValue = nullptr;
  QDoubleSpinBox* WAngleEditValue = nullptr;
  LocationBox* WLocation = nullptr;
  QComboBox* WFontName = nullptr;
  QSpinBox* WFontSize = nullptr;
  QToolButton* WBold = nullptr;
  QToolButton* WItalic = nullptr;
  QToolButton* WAlign[3] = {};
  QSlider* WLineOffset = nullptr;
  QPlainTextEdit* WTextStr = nullptr;
  QRadioButton* WFillSolid = nullptr;
  QRadioButton* WFillGradient = nullptr;
  QRadioButton* WFillTexture = nullptr;
  ColorButton* WFillSolidColor = nullptr;
  QPushButton* WGradientBrowse = nullptr;
  QPushButton* WTextureBrowse = nullptr;
  QCheckBox* WContureEnable = nullptr;
  ColorButton* WContureColor = nullptr;
  QSlider* WContureLength = nullptr;
  QCheckBox* WShadowEnable = nullptr;
  ColorButton* WShadowColor = nullptr;
  QSlider* WShadowLength = nullptr;
  QSlider* WShadowSmooth = nullptr;
  QSlider* WShadowAngle = nullptr;
  QPushButton* WSaveStyle = nullptr;

  panels::ChangeScheduler& Scheduler() { return *FScheduler; }

 private:
  QWidget* buildMainTab();
  QWidget* buildStyleTab();
  QWidget* buildFillTab();
  QWidget* buildEffectsTab();
  void post(const QString& Control, std::function<void(panels::TextPropertyEditor&)> Work);
  void enableFillControls();
  panels::LocationModel locationModel() const;
  void onLocationEdited(panels::LocationField Field, const QString& Text);
  void showLocation();

  TGR32_TextLayer* FLayer = nullptr;
  std::unique_ptr<panels::TextPropertyEditor> FEditor;
  std::unique_ptr<panels::PanelEditSession> FSession;
  std::unique_ptr<panels::ChangeScheduler> FScheduler;
  std::function<void()> FOnStyleSaved;
  bool FRefreshing = false;
  TGR32_PageFormatUnits FLocationUnits = pfuPx;
};

}  // namespace larime::ui
