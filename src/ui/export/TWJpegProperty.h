#pragma once
// "Настройка качества JPEG": the page beside the same page as the chosen JPEG options will store
// it. The preview is re-encoded off the user-interface thread from a snapshot taken here, at most
// once per 500 ms of changes; a preview still running when the dialog closes is waited for.
#include "output/writers/ImageEnSaveProp.h"
#include "output/writers/JpegPreview.h"

#include <QDialog>
#include <QFutureWatcher>
#include <QImage>
#include <QTimer>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;

namespace larime::ui {

class ZoomImageView;

class TWJpegProperty : public QDialog {
  Q_OBJECT
 public:
  // Asks for the file to save to; empty means cancelled. Replaceable for tests.
  using FileChooser = std::function<QString(QWidget* parent, const QString& proposed)>;

  explicit TWJpegProperty(QWidget* parent = nullptr);
  ~TWJpegProperty() override;

  bool ExecuteShow(const QImage& image);
  void LoadImage(const QImage& image);
  bool SaveImage(const QString& fileName, QString* error = nullptr);
  // Asks for a new preview; the timer and the worker do the rest.
  void ExecuteRefresh();
  // Waits for a running preview (tests, closing).
  void waitForPreview();

  JpegOptions options() const;
  void setOptions(const JpegOptions& options);
  void setFileChooser(FileChooser chooser) { chooser_ = std::move(chooser); }
  void setProposedName(const QString& name) { proposedName_ = name; }

  QString FFileName;
  int FDpi = 0;

  ZoomImageView* WSrcImage;
  ZoomImageView* WDstImage;
  QLabel* WSrcSize;
  QLabel* WDstSize;
  QSlider* WCompressValue;
  QSlider* WSmoothValue;
  QCheckBox* WOptimazeValue;
  QTimer* WTimer;

 protected:
  void done(int result) override;

 private:
  void onSave();
  void startPreview();
  void applyPreview();
  void applyZoom(double percent);

  FileChooser chooser_;
  QString proposedName_;
  QFutureWatcher<JpegPreview> preview_;
  int previewQuality_ = 0;
  bool pending_ = false;
};

}  // namespace larime::ui
