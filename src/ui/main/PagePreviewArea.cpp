#include "ui/main/PagePreviewArea.h"

#include "engine/Project.h"

#include <QPainter>

namespace larime::ui {

PagePreviewArea::PagePreviewArea(const TGR32_CoreProject& project, QWidget* parent)
    : QWidget(parent), project_(project) {
  setObjectName(QStringLiteral("WSB"));
  setAutoFillBackground(true);
}

void PagePreviewArea::paintEvent(QPaintEvent*) {
  const TGR32_CorePage* page = project_.ActivePage();
  if (!page) return;
  int w = 0, h = 0;
  page->PageFormat().OriginalSize(w, h);
  if (w <= 0 || h <= 0) return;
  const QRectF area = QRectF(rect()).adjusted(24, 24, -24, -24);
  const double scale = std::min(area.width() / w, area.height() / h);
  QRectF sheet(0, 0, w * scale, h * scale);
  sheet.moveCenter(area.center());
  QPainter painter(this);
  painter.fillRect(sheet.translated(4, 4), QColor(0, 0, 0, 80));
  painter.fillRect(sheet, QColor::fromRgba(page->FillSolidColor()));
  painter.setPen(QColor(0, 0, 0, 120));
  painter.drawRect(sheet);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(sheet.adjusted(0, sheet.height() + 6, 0, 30), Qt::AlignHCenter | Qt::AlignTop, page->Caption());
}

}  // namespace larime::ui
