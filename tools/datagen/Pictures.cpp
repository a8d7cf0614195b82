// Stand-in pictures of the engine: the picture shown for a file that cannot be read
// (Image/ImageNotFound.png), the empty photo of a template slot (Image/Blank.png) and the picture
// photos are drawn with in template previews (Image/DrawBlank.png). Drawn here, deterministic.
#include "Generators.h"
#include "Output.h"

#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace datagen {

namespace {

constexpr int kWidth = 480;
constexpr int kHeight = 360;

// A framed landscape: the usual sign for "a photo goes here".
void drawPhotoSign(QPainter& p, const QRectF& box, const QColor& ink) {
  p.setPen(QPen(ink, box.width() / 40.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(box, box.width() / 16.0, box.width() / 16.0);
  QPainterPath hills;
  hills.moveTo(box.left() + box.width() * 0.08, box.bottom() - box.height() * 0.12);
  hills.lineTo(box.left() + box.width() * 0.38, box.top() + box.height() * 0.45);
  hills.lineTo(box.left() + box.width() * 0.56, box.top() + box.height() * 0.66);
  hills.lineTo(box.left() + box.width() * 0.70, box.top() + box.height() * 0.52);
  hills.lineTo(box.right() - box.width() * 0.08, box.bottom() - box.height() * 0.12);
  p.drawPath(hills);
  const double r = box.width() * 0.08;
  p.drawEllipse(QPointF(box.right() - box.width() * 0.25, box.top() + box.height() * 0.28), r, r);
}

QImage notFound() {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32);
  image.fill(QColor(236, 236, 236));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF box(kWidth * 0.3, kHeight * 0.25, kWidth * 0.4, kHeight * 0.5);
  drawPhotoSign(p, box, QColor(150, 150, 150));
  // Struck through in red: the file is missing.
  p.setPen(QPen(QColor(200, 40, 40), kWidth / 40.0, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(box.topLeft() + QPointF(-12, -12), box.bottomRight() + QPointF(12, 12));
  p.setPen(QPen(QColor(180, 180, 180), 4));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(2, 2, kWidth - 4, kHeight - 4));
  return image;
}

QImage blank() {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32);
  image.fill(QColor(244, 244, 244));
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  drawPhotoSign(p, QRectF(kWidth * 0.35, kHeight * 0.3, kWidth * 0.3, kHeight * 0.4), QColor(205, 205, 205));
  return image;
}

QImage drawBlank() {
  QImage image(kWidth, kHeight, QImage::Format_ARGB32);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, kHeight);
  sky.setColorAt(0, QColor(190, 200, 212));
  sky.setColorAt(1, QColor(150, 160, 172));
  p.fillRect(image.rect(), sky);
  drawPhotoSign(p, QRectF(kWidth * 0.35, kHeight * 0.3, kWidth * 0.3, kHeight * 0.4), QColor(235, 238, 242));
  return image;
}

}  // namespace

bool generatePictures(const QString& stage) {
  const QString folder = stage + "/Data/Image/";
  return writePng(folder + "ImageNotFound.png", notFound()) && writePng(folder + "Blank.png", blank()) &&
         writePng(folder + "DrawBlank.png", drawBlank());
}

}  // namespace datagen
