/*
 * Paints preview sheets of the look resources: the command icons, every marker set, and the
 * transform cursors. Each is shown on both a light and a dark ground, so that transparency and
 * contrast can be judged on each. Shared helpers make the canvas, write 10-pixel labels and centre
 * images on a point. stippleLine and exampleFrame redraw a layer frame the way the single-layer
 * manipulator does, using a marker set's stipple pattern and handle pictures. The sheets share no
 * state. Each loads its own resources and returns a finished image.
 */
#include "Sheets.h"

#include "base/CursorFile.h"
#include "base/LookFiles.h"
#include "base/LookFolders.h"
#include "ui/shell/IconSet.h"
#include "ui/shell/MarkerSet.h"

#include <QPainter>

#include <cmath>

namespace looksheet {

using namespace larime;

namespace {

const QColor kLight(240, 240, 240), kDark(45, 45, 48), kInk(30, 30, 30), kPaleInk(225, 225, 225);

QImage canvas(int w, int h, const QColor& fill) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(fill);
  return image;
}

// The 10-pixel font is set on the painter and stays there for any later text.
void label(QPainter& p, const QRect& r, const QString& text, const QColor& color, int flags = Qt::AlignCenter) {
  QFont f = p.font();
  f.setPixelSize(10);
  p.setFont(f);
  p.setPen(color);
  p.drawText(r, flags, text);
}

// Line drawn with a dash pattern as the manipulators do: the colours advance by step per pixel.
void stippleLine(QPainter& p, QPointF a, QPointF b, const StipplePattern& pattern, qreal* counter) {
  // An empty pattern falls back to a plain black line, so the modulo below never divides by zero.
  if (pattern.colors.isEmpty()) {
    p.setPen(Qt::black);
    p.drawLine(a, b);
    return;
  }
  const qreal length = std::hypot(b.x() - a.x(), b.y() - a.y());
  // Points are drawn at steps + 1 evenly spaced positions, both ends included. For example, a
  // length of 3.2 gives 4 steps and 5 points.
  const int steps = int(std::ceil(length));
  for (int i = 0; i <= steps; ++i) {
    const QPointF pt = a + (b - a) * (steps ? qreal(i) / steps : 0);
    // The counter is shared between calls, so the dash pattern carries on round each corner of a
    // frame.
    const int index = int(std::floor(*counter)) % pattern.colors.size();
    // Adding the size before the second modulo folds a negative index back into range: -1 with 4
    // colours gives 3.
    p.setPen(QColor::fromRgba(pattern.colors[(index + pattern.colors.size()) % pattern.colors.size()]));
    p.drawPoint(pt.toPoint());
    *counter += pattern.step;
  }
}

void drawCentred(QPainter& p, const QImage& image, QPointF centre) {
  p.drawImage(QPointF(centre.x() - image.width() / 2, centre.y() - image.height() / 2), image);
}

// A frame around a fake photo with every handle, as the single-layer manipulator shows it.
void exampleFrame(QPainter& p, const QRect& area, const ui::MarkerSet& set, bool enabled) {
  using M = look::MarkerPicture;
  const QRect photo = area.adjusted(30, 45, -30, -25);
  QLinearGradient sky(photo.topLeft(), photo.bottomLeft());
  sky.setColorAt(0, QColor(120, 170, 220));
  sky.setColorAt(1, QColor(90, 150, 90));
  p.fillRect(photo, sky);
  // The starting counter is copied from the pattern, so the marker set itself is left unchanged.
  qreal counter = set.stipple(look::MarkerStipple::TransformLayer).counter;
  const StipplePattern& pattern = set.stipple(look::MarkerStipple::TransformLayer);
  const QPointF tl = photo.topLeft(), tr = photo.topRight(), br = photo.bottomRight(), bl = photo.bottomLeft();
  stippleLine(p, tl, tr, pattern, &counter);
  stippleLine(p, tr, br, pattern, &counter);
  stippleLine(p, br, bl, pattern, &counter);
  stippleLine(p, bl, tl, pattern, &counter);
  const QPointF top((tl.x() + tr.x()) / 2, tl.y());
  // The rotate handle sits 30 pixels above the middle of the top side, joined to it by a faint
  // line.
  const QPointF rotate(top.x(), top.y() - 30);
  p.setPen(QColor(0, 0, 0, 160));
  p.drawLine(top, rotate);
  drawCentred(p, set.picture(M::TransformLayerRotate, enabled), rotate);
  drawCentred(p, set.picture(M::TransformLayerSubMove, enabled), QRectF(photo).center());
  drawCentred(p, set.picture(M::TransformLayerCornerTL, enabled), tl);
  drawCentred(p, set.picture(M::TransformLayerCornerTR, enabled), tr);
  drawCentred(p, set.picture(M::TransformLayerCornerBR, enabled), br);
  drawCentred(p, set.picture(M::TransformLayerCornerBL, enabled), bl);
  drawCentred(p, set.picture(M::TransformLayerSideT, enabled), top);
  drawCentred(p, set.picture(M::TransformLayerSideB, enabled), QPointF(top.x(), bl.y()));
  drawCentred(p, set.picture(M::TransformLayerSideL, enabled), QPointF(tl.x(), (tl.y() + bl.y()) / 2));
  drawCentred(p, set.picture(M::TransformLayerSideR, enabled), QPointF(tr.x(), (tl.y() + bl.y()) / 2));
  drawCentred(p, set.picture(M::TransformLayerHighlight, enabled), QPointF(tr.x() - 25, tl.y() + 20));
}

}  // namespace

// Each cell holds the icon at 48 pixels, then at 24 pixels normal and disabled, then its name. The
// top half sits on the light ground and the bottom half repeats everything on the dark one.
QImage iconSheet() {
  const ui::IconSet set(QString::fromLatin1(look::kDefaultIconSet));
  const int columns = 9, cellW = 150, cellH = 64;
  // This rounds up, so a partly filled last row still gets space; for example, 20 icons in 9
  // columns take 3 rows.
  const int rows = (look::kCommandIconCount + columns - 1) / columns;
  QImage image = canvas(columns * cellW, 2 * rows * cellH, kLight);
  QPainter p(&image);
  for (int half = 0; half < 2; ++half) {
    const QColor ground = half ? kDark : kLight;
    p.fillRect(0, half * rows * cellH, image.width(), rows * cellH, ground);
    for (int i = 0; i < look::kCommandIconCount; ++i) {
      const auto which = look::CommandIcon(i);
      const QIcon icon = set.icon(which);
      const QPoint cell((i % columns) * cellW, half * rows * cellH + (i / columns) * cellH);
      p.drawPixmap(cell + QPoint(8, 6), icon.pixmap(QSize(48, 48)));
      p.drawPixmap(cell + QPoint(62, 18), icon.pixmap(QSize(24, 24)));
      p.drawPixmap(cell + QPoint(92, 18), icon.pixmap(QSize(24, 24), QIcon::Disabled));
      label(p, QRect(cell + QPoint(0, 52), QSize(cellW, 12)), look::commandIconName(which),
            half ? kPaleInk : kInk);
    }
  }
  return image;
}

// Each marker set takes a label line and four rows: enabled on light, disabled on light, enabled
// on dark, disabled on dark. Two example frames follow to the right of the rows.
QImage markerSheet() {
  const QStringList sets = listLookFolders(QString::fromLatin1(look::kMarkerRoot));
  const int cell = 72, exampleW = 300;
  const int width = look::kMarkerPictureCount * cell + 2 * exampleW;
  QImage image = canvas(width, sets.size() * 4 * cell + 20, kLight);
  QPainter p(&image);
  int y = 0;
  for (const QString& folder : sets) {
    const ui::MarkerSet set = ui::MarkerSet::load(folder);
    label(p, QRect(4, y, width, 16), folder + (set.problems().isEmpty() ? QString() : QStringLiteral("  (problems!)")),
          kInk, Qt::AlignLeft | Qt::AlignVCenter);
    y += 16;
    for (int row = 0; row < 4; ++row) {
      const bool enabled = row % 2 == 0;
      const bool dark = row >= 2;
      p.fillRect(0, y + row * cell, look::kMarkerPictureCount * cell, cell, dark ? kDark : kLight);
      for (int i = 0; i < look::kMarkerPictureCount; ++i) {
        const QImage& picture = set.picture(look::MarkerPicture(i), enabled);
        const QPoint c(i * cell + cell / 2, y + row * cell + cell / 2 - 8);
        // A 3× copy scaled without smoothing shows single pixels. The real-size picture is drawn
        // below it, to the right.
        const QImage zoomed = picture.scaled(picture.size() * 3, Qt::KeepAspectRatio, Qt::FastTransformation);
        drawCentred(p, zoomed, c);
        drawCentred(p, picture, QPointF(c.x() + cell / 2 - 10, c.y() + 22));
        // Names are written only under the first row, without the shared "Transform" prefix.
        if (row == 0)
          label(p, QRect(i * cell, y + cell - 12, cell, 12),
                look::markerPictureName(look::MarkerPicture(i)).remove(QStringLiteral("Transform")), kInk);
      }
    }
    for (int e = 0; e < 2; ++e) {
      const QRect area(look::kMarkerPictureCount * cell + e * exampleW, y, exampleW, 4 * cell);
      p.fillRect(area, e ? kDark : kLight);
      // The light example uses the enabled pictures and the dark one the disabled pictures.
      exampleFrame(p, area.adjusted(10, 10, -10, -10), set, e == 0);
    }
    y += 4 * cell + 4;
  }
  return image;
}

QImage cursorSheet() {
  const int cell = 100;
  QImage image = canvas(look::kTransformCursorCount * cell, 2 * cell + 16, kLight);
  QPainter p(&image);
  for (int i = 0; i < look::kTransformCursorCount; ++i) {
    const auto which = look::TransformCursor(i);
    const QStringList folders = lookFolderCandidates(QString::fromLatin1(look::kDefaultCursorSet));
    QList<CursorImage> pictures;
    QString error;
    // A cursor whose file cannot be read is skipped, and its column keeps the plain light fill.
    if (folders.isEmpty() || !readCursorFile(folders.first() + look::transformCursorFile(which), &pictures, &error))
      continue;
    for (int row = 0; row < 2; ++row) {
      p.fillRect(i * cell, row * cell, cell, cell, row ? kDark : kLight);
      int x = i * cell + 4;
      for (const CursorImage& c : pictures) {
        const QPoint at(x, row * cell + 10);
        // Every image stored in the cursor file is drawn in a row. The red point marks each
        // image's hotspot.
        p.drawImage(at, c.image);
        p.setPen(Qt::red);
        p.drawPoint(at + c.hotspot);
        x += c.image.width() + 2;
      }
    }
    label(p, QRect(i * cell, 2 * cell, cell, 16), look::transformCursorFile(which).remove(QStringLiteral("Transform")),
          kInk);
  }
  return image;
}

}  // namespace looksheet
