#pragma once
// The RAW dialog's preview: a picture in a scrollable view that zooms: fit to the view, 100 %, steps in and out, the mouse
// wheel. In fit mode the picture follows the view's size.
#include <QGraphicsView>
#include <QImage>

class QGraphicsPixmapItem;

namespace larime::ui {

class RawPreviewView : public QGraphicsView {
  Q_OBJECT
 public:
  static constexpr int kMinPercent = 5;
  static constexpr int kMaxPercent = 800;

  explicit RawPreviewView(QWidget* Parent = nullptr);

  void SetImage(const QImage& Image);
  const QImage& Image() const { return FImage; }
  void Fit();
  // Scale in percent of the picture's pixels; leaves fit mode.
  void SetPercent(int Percent);
  int Percent() const;
  bool FitMode() const { return FFit; }
  void ZoomIn();
  void ZoomOut();

 Q_SIGNALS:
  void ScaleChanged(int Percent);

 protected:
  void resizeEvent(QResizeEvent* Event) override;
  void wheelEvent(QWheelEvent* Event) override;

 private:
  void applyScale(double Scale);

  QGraphicsPixmapItem* FItem = nullptr;
  QImage FImage;
  bool FFit = true;
  double FScale = 1.0;
};

}  // namespace larime::ui
