#pragma once
// The crop dialog: the photo fills a project view of the dialog's own, with the crop overlay over
// the part the photo layer shows; the user drags and sizes the overlay; OK writes it back into the
// photo layer as one undo step of the main project. Cancel changes nothing.
#include <QDialog>
#include <memory>

class QCheckBox;

namespace larime {
class TGR32_CoreProject;
class TGR32_CropLayer;
class TGR32_PictureLayer;
struct TGR32_ManipulatorLook;
}  // namespace larime

namespace larime::ui {

class TGR32_ZebProjectView;

class TWCropLayer : public QDialog {
  Q_OBJECT
 public:
  // Look: the main window's shared handle pictures.
  TWCropLayer(std::shared_ptr<const TGR32_ManipulatorLook> Look, QWidget* Owner);
  ~TWCropLayer() override;

  // Both check boxes start cleared. True when OK applied the crop.
  bool ExecuteShow(TGR32_PictureLayer& Photo);
  // With the check boxes pre-set (the button bar remembers them between uses).
  bool ExecuteShowEx(TGR32_PictureLayer& Photo, bool Proportional, bool SaveSize);

  bool Proportional() const;
  bool SaveSize() const;
  TGR32_ZebProjectView& View() const { return *WCropProject; }
  TGR32_CropLayer* Overlay() const { return FOverlay; }
  // Prepares the dialog for Photo without running it (ExecuteShow's first half; tests use it).
  void Prepare(TGR32_PictureLayer& Photo);
  // OK's work, also for tests.
  bool Apply();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void swapDragModes();
  void syncProportional();

  std::unique_ptr<TGR32_CoreProject> FProject;
  TGR32_ZebProjectView* WCropProject = nullptr;
  QCheckBox* WProportional = nullptr;
  QCheckBox* WSaveSize = nullptr;
  TGR32_CropLayer* FOverlay = nullptr;
  TGR32_PictureLayer* FPhoto = nullptr;
};

}  // namespace larime::ui
