#pragma once
// "Параметры сохранения JPEG": quality, smoothing and the optimised compression of a JPEG export.
#include "output/writers/ImageEnSaveProp.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QSlider;

namespace larime::ui {

// A slider mirrored by a digits-only edit of at most three characters.
struct MirroredSlider {
  QSlider* slider;
  QLineEdit* edit;
};
MirroredSlider makeMirroredSlider(QWidget* parent, int minimum, int maximum, const QString& sliderName, const QString& editName);

class TWSaveAsJpeg : public QDialog {
  Q_OBJECT
 public:
  explicit TWSaveAsJpeg(QWidget* parent = nullptr);
  // Shows the options of prop; only OK writes them back.
  bool ExecuteShow(TGR32_ImageEnSaveProp& prop);

  void setOptions(const JpegOptions& options);
  JpegOptions options() const;

  QSlider* WCompressValue;
  QSlider* WSmoothValue;
  QLineEdit* WCompressEdit;
  QLineEdit* WSmoothEdit;
  QCheckBox* WOptimazeValue;
};

}  // namespace larime::ui
