#pragma once
// "Настройки фильтра": edits one filter of a photo's chain with the gallery of its class's
// presets and a page of controls built from the editor table (panels/FilterEditorModel.h). Every
// change reaches the filter at once (the view shows it live); the caller's edit session keeps or
// takes back the whole edit.
#include <QDialog>

#include <memory>
#include <vector>

#include "panels/ChangeScheduler.h"
#include "panels/FilterEditorModel.h"
#include "panels/FilterPresets.h"

class QAbstractButton;
class QLabel;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace larime {
class TGR32_PictureLayer;
}

namespace larime::ui {

class TWFilterProperty : public QDialog {
  Q_OBJECT
 public:
  explicit TWFilterProperty(QWidget* Parent = nullptr);
  ~TWFilterProperty() override;

  // Runs the dialog for Filter (of Layer's chain; Layer may be null). A Fresh filter (just added)
  // takes its class's first preset. True unless cancelled.
  bool ExecuteShow(TGR32_CoreFilter& Filter, TGR32_PictureLayer* Layer, bool Fresh);
  // Applies what the controls still hold; the caller runs it before closing its session.
  void FlushPending();

  // For tests and the window check: the gallery and the controls as built.
  QListWidget* Gallery() const { return WGallery; }
  QTabWidget* Tabs() const { return WTabs; }
  QWidget* ControlWidget(int Index) const;

 private:
  struct ControlWidgets;

  void BuildEditorPage();
  void ExecuteShowPreset();  // fills the gallery
  void ExecuteRefresh();     // controls from the filter
  void ExecuteShowEditor();  // gallery buttons' states
  void OnPresetClicked();
  void OnSave();
  void OnDelete();
  void PostControl(int Index);
  void ShowEditorTab();

  panels::FilterEditorTexts FTexts;
  panels::FilterEditTarget FTarget;
  TGR32_PictureLayer* FLayer = nullptr;
  std::unique_ptr<panels::FilterPresets> FPresets;
  const panels::FilterEditorPage* FPage = nullptr;
  int FEditedIndex = -1;
  std::unique_ptr<panels::ChangeScheduler> FScheduler;
  std::vector<ControlWidgets> FControls;

  QTabWidget* WTabs = nullptr;
  QWidget* WGalleryTab = nullptr;
  QWidget* WEditorTab = nullptr;
  QListWidget* WGallery = nullptr;
  QLabel* WNoPresets = nullptr;
  QPushButton* WCreate = nullptr;
  QPushButton* WChange = nullptr;
  QPushButton* WDelete = nullptr;
};

}  // namespace larime::ui
