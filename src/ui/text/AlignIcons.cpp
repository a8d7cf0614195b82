/*
 * Draws a 16×16 transparent icon of four text lines in the palette's button-text colour.
 */
#include "ui/text/AlignIcons.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>

namespace larime::ui {

QIcon textAlignIcon(int Align) {
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setPen(QPen(QApplication::palette().color(QPalette::ButtonText), 2));
  const int lengths[] = {14, 9, 12, 7};
  for (int i = 0; i < 4; ++i) {
    const int w = lengths[i], y = 2 + i * 4;
    // Align 0 starts each line at x=1, and 1 centres it: for w=9, x=(16-9)/2=3. Any other value
    // ends the line at x=15: for w=14, x=1.
    const int x = Align == 0 ? 1 : Align == 1 ? (16 - w) / 2 : 15 - w;
    p.drawLine(x, y, x + w, y);
  }
  return QIcon(pixmap);
}

}  // namespace larime::ui
