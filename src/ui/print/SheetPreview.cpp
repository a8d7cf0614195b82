/*
 * Draws the print preview surface: a grey field that shows either one sheet image, centred and
 * shadowed, or wrapped text. showSheet clears the text and showText clears the image, so the two
 * never show together. previewScale tells the caller how large to render a sheet so it fits inside
 * a kBorder-pixel margin, and resized lets the caller render again after the widget changes size.
 */
#include "ui/print/SheetPreview.h"

#include <QPainter>

#include <algorithm>

namespace larime::ui {

namespace {
constexpr int kBorder = 12;
}

SheetPreview::SheetPreview(QWidget* parent) : QWidget(parent) {
  setObjectName("Image32");
  setMinimumSize(320, 320);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

double SheetPreview::previewScale(const PrintLayout& layout) const {
  if (layout.sheet.isEmpty()) return 1;
  // For example, a 344×244 widget and a 210-by-297 sheet give min(320/210, 220/297) ≈ 0.74. The
  // max(1, …) stops a tiny widget from giving a zero or negative scale.
  const double w = std::max(1, width() - 2 * kBorder), h = std::max(1, height() - 2 * kBorder);
  return std::min(w / layout.sheet.width(), h / layout.sheet.height());
}

void SheetPreview::showSheet(const QImage& sheet) {
  FSheet = sheet;
  FText.clear();
  update();
}

void SheetPreview::showText(const QString& text) {
  FSheet = QImage();
  FText = text;
  update();
}

void SheetPreview::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), QColor(128, 128, 128));
  if (!FSheet.isNull()) {
    // The image is centred on the whole widget. A sheet larger than the widget gets a negative
    // offset and is clipped.
    const QPoint at((width() - FSheet.width()) / 2, (height() - FSheet.height()) / 2);
    p.fillRect(QRect(at + QPoint(3, 3), FSheet.size()), QColor(0, 0, 0, 90));  // a little shadow under the paper
    p.drawImage(at, FSheet);
  } else if (!FText.isEmpty()) {
    p.setPen(Qt::white);
    p.drawText(rect().adjusted(kBorder, kBorder, -kBorder, -kBorder), Qt::AlignCenter | Qt::TextWordWrap, FText);
  }
}

void SheetPreview::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Q_EMIT resized();
}

}  // namespace larime::ui
