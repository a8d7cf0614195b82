#pragma once
// The frame editor "Редактор рамок": makes a new gallery frame from pictures. A full frame is a
// frame picture with an inner and an outer mask and a photo area the user moves and sizes on the
// preview (or types as fractions); a fragment frame is one edge picture repeated round the photo
// at a width. OK writes the frame and its thumbnail into the given folder.
#include <QDialog>

#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace larime {
class TGR32_CoreProject;
struct TGR32_ManipulatorLook;
}  // namespace larime

namespace larime::ui {

class FrameEditorSession;
class Prompts;
class TGR32_ZebProjectView;

class TWEditorFrame : public QDialog {
  Q_OBJECT
 public:
  TWEditorFrame(Prompts& Dialogs, std::shared_ptr<const TGR32_ManipulatorLook> Look, QWidget* Owner);
  ~TWEditorFrame() override;

  // Runs the editor; on OK the new frame is stored in Path. True when a frame was written.
  bool ExecuteShow(const QString& Path);

  FrameEditorSession& Session() const { return *FSession; }
  TGR32_ZebProjectView& View() const { return *WFrameProject; }
  // The written ".son" of the last OK (empty when nothing was written).
  const QString& Written() const { return FWritten; }
  // OK's work for Path (also for tests); true when a frame was written.
  bool Apply(const QString& Path);
  // The controls after the session changed (a browse, a drag of the photo area).
  void SyncControls();

 private:
  void browse(int Which);
  void windowEdited();

  Prompts& FPrompts;
  std::unique_ptr<TGR32_CoreProject> FProject;
  std::unique_ptr<FrameEditorSession> FSession;
  TGR32_ZebProjectView* WFrameProject = nullptr;
  QComboBox* WTypes = nullptr;
  QStackedWidget* WKinds = nullptr;
  QLineEdit* WFrameFull = nullptr;
  QLineEdit* WFrameExt = nullptr;
  QLineEdit* WMaskInner = nullptr;
  QLineEdit* WMaskOuter = nullptr;
  QCheckBox* WInnerAlpha = nullptr;
  QCheckBox* WOuterAlpha = nullptr;
  QDoubleSpinBox* WArea[4] = {};
  QSpinBox* WSize = nullptr;
  QPushButton* WOk = nullptr;
  QString FWritten;
  bool FSyncing = false;
};

}  // namespace larime::ui
