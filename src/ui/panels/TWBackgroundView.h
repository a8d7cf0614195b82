#pragma once
// The page background controls: fill kind (solid, gradient, catalogue picture or texture, picture
// from a file), their choosers, and the lightness / blur / grey-scale settings of a picture
// background. TWBackgroundView acts on its page at once, each action one undo step (nested in the
// form's session when it lives in TBackgroundViewForm, "Фон", where OK keeps everything and
// Cancel takes it back).
#include <QDialog>
#include <QWidget>

#include <functional>
#include <memory>

#include "panels/ChangeScheduler.h"
#include "panels/EditSession.h"
#include "panels/PageBackground.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QSlider;
class QSpinBox;

namespace larime {
class TGR32_CorePage;
}

namespace larime::ui {

class TWBackgroundView : public QWidget {
  Q_OBJECT
 public:
  explicit TWBackgroundView(QWidget* Parent, std::unique_ptr<panels::PanelTimer> Timer = nullptr);
  ~TWBackgroundView() override;

  // The page the controls act on (nullptr: every action does nothing).
  void SetPage(TGR32_CorePage* Page);
  // The page is going away: what waits for the timer is dropped, not applied.
  void DetachPage();
  TGR32_CorePage* Page() const { return FPage; }
  // Actions are ignored while this says so (the main window's progress window).
  void SetBusyCheck(std::function<bool()> Busy) { FBusy = std::move(Busy); }
  // Where a chosen file becomes the picture to use (camera RAW files are developed there).
  void SetPictureImport(panels::PictureFileImport Import) { FImport = std::move(Import); }

  void ExecuteRefresh();
  // Applies the filter settings still waiting for their timer.
  void FlushPending();

  // The actions, as the buttons run them (tests call them directly).
  void SelectFill(TGR32_PageFillType Type);
  void ChooseSolidColor();
  void ChooseGradient();
  void ChooseCatalogPicture();
  // "Выбрать текстуру": a tiled texture from the texture gallery or any picture file.
  void ChooseTexture();
  void ChoosePictureFile();
  void ApplyPictureFile(const QString& File);
  void OpenPageProperty();

  QButtonGroup* WFillKind = nullptr;
  QPushButton* WSolidColor = nullptr;
  QPushButton* WGradient = nullptr;
  QPushButton* WCatalog = nullptr;
  QPushButton* WTexture = nullptr;
  QComboBox* WTextureScale = nullptr;
  QComboBox* WCatalogPlacement = nullptr;
  QPushButton* WPictureFile = nullptr;
  QComboBox* WFilePlacement = nullptr;
  QSlider* WLightnessTrackBar = nullptr;
  QSpinBox* WLightnessEdit = nullptr;
  QSlider* WBlurTrackBar = nullptr;
  QSpinBox* WBlurEdit = nullptr;
  QCheckBox* WGrayScale = nullptr;
  QPushButton* WPageProperty = nullptr;
  panels::ChangeScheduler& Scheduler() { return *FScheduler; }

 private:
  bool ready() const;
  // Runs Work on the page inside one history change of its project.
  void change(const std::function<void(TGR32_CorePage&)>& Work);
  void onFilterControl(QObject* Sender);
  void applyFilterSettings();
  void applyEnables();

  TGR32_CorePage* FPage = nullptr;
  std::function<bool()> FBusy;
  panels::PictureFileImport FImport = panels::PassPictureFile;
  std::unique_ptr<panels::ChangeScheduler> FScheduler;
  panels::CatalogPictureType FLastPictureMode = panels::CatalogPictureType::Picture;
  QObject* FSenderOfLightnessChange = nullptr;
  bool FRefreshing = false;
};

class TBackgroundViewForm : public QDialog {
  Q_OBJECT
 public:
  explicit TBackgroundViewForm(QWidget* Owner, std::unique_ptr<panels::PanelTimer> Timer = nullptr);
  ~TBackgroundViewForm() override;
  // True unless cancelled (then the page's background is as it was).
  bool ExecuteShow(TGR32_CorePage& Page);
  void Begin(TGR32_CorePage& Page);
  bool End(bool Ok);
  TWBackgroundView* View() const { return FView; }
  QString PictureFileNameBg;

 private:
  TWBackgroundView* FView = nullptr;
  std::unique_ptr<panels::PanelEditSession> FSession;
};

}  // namespace larime::ui
