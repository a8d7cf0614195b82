#include "output/print/PrintSetup.h"

#include <QRegularExpression>

#include <cmath>

#include "base/Numbers.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"
#include "engine/render/RenderAtSize.h"

namespace larime {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kMarkLengthMm = 5;

int toPixels(TGR32_PageFormatUnits units, int resolution, double value) {
  return int(ConvertUnits(units, pfuPx, float(resolution), float(value)));
}

double fromPixels(TGR32_PageFormatUnits units, int resolution, double pixels) {
  return ConvertUnits(pfuInch, units, float(resolution), float(pixels / resolution));
}

}  // namespace

const QList<PrintPaper>& printPapers() {
  static const QList<PrintPaper> papers = {
      {QStringLiteral("A4 (210 x 297 мм)"), QStringLiteral("A4"), {210, 297}},
      {QStringLiteral("A3 (297 x 420 мм)"), QStringLiteral("A3"), {297, 420}},
      {QStringLiteral("A5 (148 x 210 мм)"), QStringLiteral("A5"), {148, 210}},
      {QStringLiteral("A6 (105 x 148 мм)"), QStringLiteral("A6"), {105, 148}},
      {QStringLiteral("Фото 10 x 15 см"), QStringLiteral("10x15"), {102, 152}},
      {QStringLiteral("Фото 13 x 18 см"), QStringLiteral("13x18"), {127, 178}},
      {QStringLiteral("Фото 15 x 21 см"), QStringLiteral("15x21"), {152, 216}},
      {QStringLiteral("Фото 20 x 30 см"), QStringLiteral("20x30"), {203, 305}},
      {QStringLiteral("Letter (8,5 x 11 дюймов)"), QStringLiteral("Letter"), {215.9, 279.4}},
      {QStringLiteral("Legal (8,5 x 14 дюймов)"), QStringLiteral("Legal"), {215.9, 355.6}},
  };
  return papers;
}

std::optional<QSizeF> paperByName(const QString& name) {
  for (const PrintPaper& paper : printPapers())
    if (paper.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0) return paper.mm;
  static const QRegularExpression custom(QStringLiteral("^(\\d+(?:[.,]\\d+)?)x(\\d+(?:[.,]\\d+)?)(mm|in)$"),
                                         QRegularExpression::CaseInsensitiveOption);
  const auto m = custom.match(name.trimmed());
  if (!m.hasMatch()) return std::nullopt;
  const double scale = m.captured(3).compare(QLatin1String("in"), Qt::CaseInsensitive) == 0 ? kMmPerInch : 1;
  double w = m.captured(1).replace(',', '.').toDouble() * scale;
  double h = m.captured(2).replace(',', '.').toDouble() * scale;
  // Large enough for a mark and a block, small enough that a sheet's picture can be made.
  if (w < 10 || h < 10 || w > 2000 || h > 2000) return std::nullopt;
  if (w > h) std::swap(w, h);
  return QSizeF(w, h);
}

QSize paperPixels(const PrintSettings& s) {
  int w = int(roundHalfEven(s.paperMm.width() / kMmPerInch * s.resolution));
  int h = int(roundHalfEven(s.paperMm.height() / kMmPerInch * s.resolution));
  if ((s.landscape && w < h) || (!s.landscape && h < w)) std::swap(w, h);
  return {w, h};
}

double unprintableMarginX(const PrintSettings& s) {
  const double inches = std::max(s.unprintableInch.left(), s.unprintableInch.right());
  return fromPixels(s.units, s.resolution, inches * s.resolution);
}

double unprintableMarginY(const PrintSettings& s) {
  const double inches = std::max(s.unprintableInch.top(), s.unprintableInch.bottom());
  return fromPixels(s.units, s.resolution, inches * s.resolution);
}

double marginLimitX(const PrintSettings& s) { return fromPixels(s.units, s.resolution, 0.45 * paperPixels(s).width()); }
double marginLimitY(const PrintSettings& s) {
  return fromPixels(s.units, s.resolution, 0.25 * paperPixels(s).height());
}

PrintLayoutInput layoutInputOf(const PrintSettings& s, QSize block) {
  PrintLayoutInput in;
  // One layout on the whole paper for the preview, the files and the printer alike; the margins
  // never reach into the printer's unprintable edges.
  in.sheet = paperPixels(s);
  in.marginX = std::max(0, toPixels(s.units, s.resolution, std::max(s.marginX, unprintableMarginX(s))));
  in.marginY = std::max(0, toPixels(s.units, s.resolution, std::max(s.marginY, unprintableMarginY(s))));
  in.gap = std::max(0, toPixels(s.units, s.resolution, s.gap));
  in.block = block;
  in.pages = s.pages;
  in.copies = s.copies;
  in.book = s.book;
  in.bookOrder = s.bookOrder;
  in.marks = s.marks;
  in.markLength = toPixels(pfuMm, s.resolution, kMarkLengthMm);
  return in;
}

PrintLayout layoutProject(const TGR32_CoreProject& project, const PrintSettings& settings) {
  QSize block;
  const TGR32_PageCollection& pages = project.Pages();
  // All pages of a project share one format: the first chosen page gives the block.
  const TGR32_CorePage* page = settings.pages.isEmpty() ? nullptr : pages.ActivePage(settings.pages.first());
  if (page) {
    const TIntSize size = pageSizeAtResolution(*page, float(settings.resolution));
    block = {size.Width, size.Height};
  }
  return layoutPrint(layoutInputOf(settings, block));
}

}  // namespace larime
