#pragma once
// "Параметры программы": how layers are dragged, turned and resized, the undo depth, the
// interpolation of saved pictures, and the interface language (used from the next start).
#include "panels/ProgramSettings.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QSpinBox;

namespace larime {
class TGR32_CoreProject;
class TGR32_ProjectManipulators;
}  // namespace larime

namespace larime::ui::presets {

class TWSettignsProject : public QDialog {
  Q_OBJECT
 public:
  explicit TWSettignsProject(QWidget* Parent = nullptr);

  // Fills the controls from the project and its manipulators; on OK applies them and stores the
  // language setting. True when closed with OK.
  bool ExecuteShow(TGR32_CoreProject& Project, TGR32_ProjectManipulators& Manipulators);

  void Show(const panels::ProgramSettings& Settings, const QString& LanguageFolder);
  panels::ProgramSettings Settings() const;
  QString LanguageFolder() const;

  QCheckBox* WTransformRefreshDrag;
  QCheckBox* WTransformLayerGuideDraw;
  QCheckBox* WTransformLayerFliped;
  QCheckBox* WTransformLayerSubMoveCheckBox;
  QSpinBox* WTransformLayerAngleNoiseValue;
  QSpinBox* WTransformLayerAngleStepValue;
  QSpinBox* WHistoryDepthValue;
  QComboBox* WReleaseResamplerValue;
  QSpinBox* WTransformLayerMinSizeXValue;
  QSpinBox* WTransformLayerMinSizeYValue;
  QComboBox* WTransformLayerPrimaryDragModeValue;
  QComboBox* WTransformLayerSecondaryDragModeValue;
  QComboBox* WLanguage;
  // Present and carried through, but hidden as in the original dialog: snapping is set from the
  // main window's menu, and the design size is not a user choice.
  QSpinBox* SpinEditDesignQuality;
  QGroupBox* WMagnetGroup;
  QComboBox* cbMagnetMode;
  QSpinBox* eMagnetDistance;
  QCheckBox* cbMagnetBySize;

 private:
  bool FResamplerKnown = true;
};

}  // namespace larime::ui::presets
