/*
 * Shows one picture as a single pixmap item in a graphics scene, and zooms it by the view's
 * transform. Fit mode recomputes the scale from the viewport whenever the image changes or the
 * view resizes. SetPercent, ZoomIn and ZoomOut leave fit mode. Every scale change passes through
 * applyScale, which stores it and emits ScaleChanged with the rounded percent.
 */
#include "ui/dialogs/RawPreviewView.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace larime::ui {

namespace {
constexpr double kStep = 1.25;
}

RawPreviewView::RawPreviewView(QWidget* Parent) : QGraphicsView(Parent) {
  setScene(new QGraphicsScene(this));
  FItem = scene()->addPixmap({});
  FItem->setTransformationMode(Qt::SmoothTransformation);
  setDragMode(QGraphicsView::ScrollHandDrag);
  setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  setAlignment(Qt::AlignCenter);
  setBackgroundBrush(palette().dark());
}

void RawPreviewView::SetImage(const QImage& Image) {
  FImage = Image;
  FItem->setPixmap(QPixmap::fromImage(Image));
  scene()->setSceneRect(FItem->boundingRect());
  if (FFit)
    Fit();
  else
    applyScale(FScale);
}

void RawPreviewView::Fit() {
  FFit = true;
  if (FImage.isNull()) return;
  const QSize room = viewport()->size() - QSize(4, 4);
  // The smaller of the two ratios lets the whole picture fit, keeping a 4-pixel margin inside the
  // viewport.
  const double scale = std::min(double(room.width()) / FImage.width(), double(room.height()) / FImage.height());
  applyScale(std::clamp(scale, kMinPercent / 100.0, kMaxPercent / 100.0));
}

void RawPreviewView::SetPercent(int Percent) {
  FFit = false;
  applyScale(std::clamp(Percent, kMinPercent, kMaxPercent) / 100.0);
}

int RawPreviewView::Percent() const { return int(std::lround(FScale * 100)); }

// Each step multiplies or divides the current scale by 1.25: from 100 % ZoomIn gives 125 and
// ZoomOut gives 80, and SetPercent keeps the result between 5 and 800.
void RawPreviewView::ZoomIn() { SetPercent(int(std::lround(FScale * kStep * 100))); }
void RawPreviewView::ZoomOut() { SetPercent(int(std::lround(FScale / kStep * 100))); }

void RawPreviewView::applyScale(double Scale) {
  FScale = Scale;
  setTransform(QTransform::fromScale(Scale, Scale));
  Q_EMIT ScaleChanged(Percent());
}

void RawPreviewView::resizeEvent(QResizeEvent* Event) {
  QGraphicsView::resizeEvent(Event);
  if (FFit) Fit();
}

void RawPreviewView::wheelEvent(QWheelEvent* Event) {
  if (Event->angleDelta().y() > 0)
    ZoomIn();
  else if (Event->angleDelta().y() < 0)
    ZoomOut();
  Event->accept();
}

}  // namespace larime::ui
