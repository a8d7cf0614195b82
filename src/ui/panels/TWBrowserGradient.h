#pragma once
// "Выбор градиента": the gradient gallery (program and user gradients, each a ".son" with its
// ".png" picture) and an editor of the working gradient with a live preview. Saving writes the
// user's gallery only; deleting removes user gradients only, picture and file together.
#include <QDialog>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QSlider;
class QTabWidget;
class QVBoxLayout;

namespace larime {
class TGR32_Gradient;
}

namespace larime::ui {

class TWBrowserGradient : public QDialog {
  Q_OBJECT
 public:
  explicit TWBrowserGradient(QWidget* Owner);
  ~TWBrowserGradient() override;

  // On OK Gradient is assigned the result.
  bool ExecuteShow(TGR32_Gradient& Gradient);
  // The files the open project uses (a gradient in use is not deleted).
  void SetUsedFiles(std::function<QStringList()> UsedFiles) { FUsedFiles = std::move(UsedFiles); }

  // The gallery and editor actions (tests call them as the buttons do).
  void ReloadGallery();
  void CreateNew();
  bool EditSelected();
  void DeleteSelected();
  // Writes the working gradient to the user's gallery; returns the file written (empty on failure).
  QString SaveToGallery();
  // OK's work: a gallery selection is loaded into the working gradient.
  void LoadSelection();
  TGR32_Gradient& Working() { return *FGradient; }

  QTabWidget* WTabs = nullptr;
  QListWidget* WGallery = nullptr;
  QComboBox* WStyle = nullptr;
  QSlider* WShift = nullptr;
  QSlider* WAngle = nullptr;
  QCheckBox* WReverse = nullptr;
  QLabel* WPreview = nullptr;

 private:
  void refreshEditor();
  void rebuildStops();
  void updatePreview();

  std::unique_ptr<TGR32_Gradient> FGradient;
  QString FEditedName;  // gallery file being edited, empty for a new gradient
  std::function<QStringList()> FUsedFiles;
  QVBoxLayout* FStops = nullptr;
  QWidget* FStopsBox = nullptr;
  bool FRefreshing = false;
};

}  // namespace larime::ui
