/*
 * Builds the benchmark page by painting six photo cells onto a white ARGB page, falling back to a
 * generated pattern for any cell whose photo is missing or unreadable. It then derives an RGB32
 * copy and a label for the report. a4Page keeps the result in a function-local static, so all
 * callers share one page, built on first use.
 */
#include "A4Page.h"

#include <QDir>
#include <QPainter>

namespace larime::bench {

namespace {

QStringList photoFiles() {
  QStringList files;
  for (const char* folder : {"/usr/share/backgrounds/mate/nature", "/usr/share/backgrounds/mate/abstract"})
    for (const QString& name : QDir(folder).entryList({"*.jpg"}, QDir::Files, QDir::Name))
      files << QString::fromLatin1(folder) + "/" + name;
  return files;
}

// Gradients with fine detail, for machines without the photographs.
QImage syntheticPhoto(QSize size, int seed) {
  QImage photo(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y)
    for (int x = 0; x < size.width(); ++x)
      photo.setPixel(x, y, qRgb((x + seed * 40) & 0xFF, (y / 3) & 0xFF, (x * y >> 8) & 0xFF));
  return photo;
}

// A 2 x 3 grid of photos, each filling its cell centre-cropped, with white gaps: a typical page.
A4Page makePage() {
  A4Page page;
  page.argb = QImage(kPageWidth, kPageHeight, QImage::Format_ARGB32);
  page.argb.fill(Qt::white);
  const QStringList files = photoFiles();
  QPainter painter(&page.argb);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  constexpr int kColumns = 2, kRows = 3, kGap = 60;
  // Integer division gives cellW = (2480 - 3*60)/2 = 1150 and cellH = (3508 - 4*60)/3 = 1089.
  const int cellW = (kPageWidth - (kColumns + 1) * kGap) / kColumns;
  const int cellH = (kPageHeight - (kRows + 1) * kGap) / kRows;
  int photos = 0;
  for (int i = 0; i < kColumns * kRows; ++i) {
    const QRect cell(kGap + (i % kColumns) * (cellW + kGap), kGap + (i / kColumns) * (cellH + kGap), cellW, cellH);
    // Photos repeat cyclically when fewer than six files exist, and the isEmpty check avoids a
    // modulo by zero.
    QImage photo = files.isEmpty() ? QImage() : QImage(files[i % files.size()]);
    if (photo.isNull())
      photo = syntheticPhoto(cell.size(), i);
    else
      ++photos;
    // This is the largest region with the cell's aspect ratio that fits inside the photo; centring
    // it crops the excess evenly from both sides.
    const QSize cropped = cell.size().scaled(photo.size(), Qt::KeepAspectRatio);
    const QRect source(QPoint((photo.width() - cropped.width()) / 2, (photo.height() - cropped.height()) / 2), cropped);
    painter.drawImage(cell, photo, source);
  }
  // The painter must release the image before it is converted.
  painter.end();
  page.rgb = page.argb.convertToFormat(QImage::Format_RGB32);
  page.label = QStringLiteral("%1 x %2, ").arg(kPageWidth).arg(kPageHeight) +
               (photos > 0 ? QStringLiteral("collage of %1 mate-backgrounds photos").arg(photos)
                           : QStringLiteral("synthetic page (mate-backgrounds not installed)"));
  return page;
}

}  // namespace

const A4Page& a4Page() {
  static const A4Page page = makePage();
  return page;
}

}  // namespace larime::bench
