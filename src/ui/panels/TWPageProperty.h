#pragma once
// "Свойства страницы": the page's border ("Контур") and frame. Changes reach the page 500 ms after
// the last one (so a dragged width does not rebuild the page at every step) and everything still
// pending is applied when the dialog closes; OK keeps it all as one undo step, Cancel takes it back.
#include <QDialog>

#include <memory>

#include "panels/ChangeScheduler.h"
#include "panels/EditSession.h"

class QCheckBox;
class QComboBox;
class QListWidget;
class QSlider;

namespace larime {
class TGR32_CorePage;
}

namespace larime::ui {

class ColorButton;

class TWPageProperty : public QDialog {
  Q_OBJECT
 public:
  explicit TWPageProperty(QWidget* Owner, std::unique_ptr<panels::PanelTimer> Timer = nullptr);
  ~TWPageProperty() override;

  // True unless cancelled.
  bool ExecuteShow(TGR32_CorePage& Page);
  void Begin(TGR32_CorePage& Page);
  bool End(bool Ok);
  void ExecuteRefresh();
  // A click on a frame thumbnail.
  void ChooseFrame(int Row);

  QCheckBox* WContureEnable = nullptr;
  ColorButton* WContureColor = nullptr;
  QSlider* WContureWidth = nullptr;
  QCheckBox* WFrameEnable = nullptr;
  QSlider* WFrameSize = nullptr;
  QComboBox* WFrameGroups = nullptr;
  QListWidget* WFrameList = nullptr;
  QCheckBox* WForeground = nullptr;
  panels::ChangeScheduler& Scheduler() { return *FScheduler; }

 private:
  void post(const QString& Control, std::function<void(TGR32_CorePage&)> Work);
  void fillFrames();
  void deleteSelectedFrames();
  void applyEnables();

  TGR32_CorePage* FPage = nullptr;
  std::unique_ptr<panels::PanelEditSession> FSession;
  std::unique_ptr<panels::ChangeScheduler> FScheduler;
  bool FRefreshing = false;
};

}  // namespace larime::ui
