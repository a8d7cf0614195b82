#pragma once
// A picture in a scroll area with a zoom (10 … 1600 per cent) and two zoom buttons that show only
// while the mouse is over the view. Two views can be tied so they zoom and scroll together.
#include <QImage>
#include <QScrollArea>

class QLabel;
class QToolButton;

namespace larime::ui {

class ZoomImageView : public QScrollArea {
  Q_OBJECT
 public:
  explicit ZoomImageView(const QString& baseName, QWidget* parent = nullptr);

  void setImage(const QImage& image);
  const QImage& image() const { return image_; }
  double zoom() const { return zoom_; }
  void setZoom(double percent);

  QToolButton* minusButton() const { return minus_; }
  QToolButton* plusButton() const { return plus_; }

  // Wheel up divides the zoom by 0.95, wheel down multiplies it by 0.95.
  static double zoomedIn(double percent);
  static double zoomedOut(double percent);

 Q_SIGNALS:
  void zoomRequested(double percent);

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void showPicture();
  void placeButtons();

  QImage image_;
  double zoom_ = 100;
  QLabel* label_;
  QToolButton* minus_;
  QToolButton* plus_;
};

}  // namespace larime::ui
