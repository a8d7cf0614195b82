/*
 * Shows an image in a scroll area at a zoom percentage, with minus and plus buttons floating near
 * the viewport's bottom left while the pointer is inside. The wheel and the buttons do not change
 * the zoom themselves. They emit zoomRequested with the next step, and the owner calls setZoom.
 * setZoom clamps the value to 10..1600 and redraws by scaling the image into the label.
 */
#include "ui/export/ZoomImageView.h"

#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolButton>
#include <QWheelEvent>

#include <algorithm>

namespace larime::ui {

namespace {
constexpr double kMinZoom = 10;
constexpr double kMaxZoom = 1600;
constexpr int kButtonsAboveBottom = 120;
}  // namespace

// Each step is five percent of the current value: in from 100 gives about 105.26, out from 100
// gives 95, and one step in followed by one out returns to the start.
double ZoomImageView::zoomedIn(double percent) { return std::clamp(percent / 0.95, kMinZoom, kMaxZoom); }
double ZoomImageView::zoomedOut(double percent) { return std::clamp(percent * 0.95, kMinZoom, kMaxZoom); }

ZoomImageView::ZoomImageView(const QString& baseName, QWidget* parent) : QScrollArea(parent) {
  setObjectName(baseName);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setAlignment(Qt::AlignCenter);
  setBackgroundRole(QPalette::Dark);
  label_ = new QLabel;
  label_->setAlignment(Qt::AlignCenter);
  setWidget(label_);
  const QString stem = baseName.left(baseName.size() - QStringLiteral("Image").size());  // "WSrc" of "WSrcImage"
  minus_ = new QToolButton(viewport());
  minus_->setObjectName(stem + "ScaleMinus");
  minus_->setText(QStringLiteral("−"));
  plus_ = new QToolButton(viewport());
  plus_->setObjectName(stem + "ScalePlus");
  plus_->setText(QStringLiteral("+"));
  minus_->hide();
  plus_->hide();
  connect(plus_, &QToolButton::clicked, this, [this] { Q_EMIT zoomRequested(zoomedIn(zoom_)); });
  connect(minus_, &QToolButton::clicked, this, [this] { Q_EMIT zoomRequested(zoomedOut(zoom_)); });
}

void ZoomImageView::setImage(const QImage& image) {
  image_ = image;
  showPicture();
}

void ZoomImageView::setZoom(double percent) {
  zoom_ = std::clamp(percent, kMinZoom, kMaxZoom);
  showPicture();
}

void ZoomImageView::showPicture() {
  if (image_.isNull()) {
    label_->clear();
    label_->resize(0, 0);
    return;
  }
  // An 800x600 image at 25% gives a 200x150 label; expandedTo keeps at least 1x1 when the zoom
  // would round a small image to nothing.
  const QSize size = (QSizeF(image_.size()) * (zoom_ / 100.0)).toSize().expandedTo(QSize(1, 1));
  label_->setPixmap(QPixmap::fromImage(image_.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
  label_->resize(size);
}

void ZoomImageView::wheelEvent(QWheelEvent* event) {
  // The wheel zooms; it never scrolls on its own.
  Q_EMIT zoomRequested(event->angleDelta().y() > 0 ? zoomedIn(zoom_) : zoomedOut(zoom_));
  // Accepting keeps the wheel event from going on to the parent widget.
  event->accept();
}

void ZoomImageView::enterEvent(QEnterEvent* event) {
  minus_->show();
  plus_->show();
  QScrollArea::enterEvent(event);
}

void ZoomImageView::leaveEvent(QEvent* event) {
  minus_->hide();
  plus_->hide();
  QScrollArea::leaveEvent(event);
}

void ZoomImageView::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  placeButtons();
}

void ZoomImageView::placeButtons() {
  // The buttons sit 120 pixels above the viewport's bottom, or at its top when the viewport is
  // shorter than that.
  const int y = std::max(0, viewport()->height() - kButtonsAboveBottom);
  minus_->move(8, y);
  plus_->move(8 + minus_->sizeHint().width() + 4, y);
}

}  // namespace larime::ui
