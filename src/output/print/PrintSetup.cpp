/*
 * Turns the user's print choices and the preset papers into a pixel layout. Preset papers are
 * converted to millimetres and stored portrait-first. A paper can then be looked up by its size
 * within a tolerance, or by name: a caption, a single caption word, or a typed size. paperPixels,
 * the margin bounds and layoutInputOf bring the paper, margins, gap and marks to pixels at the
 * chosen resolution. layoutProject passes that input to layoutPrint, with the first chosen page's
 * size as the block.
 */
#include "output/print/PrintSetup.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

#include "base/AppPaths.h"
#include "base/Errors.h"
#include "base/LangTable.h"
#include "base/Numbers.h"
#include "base/Settings.h"
#include "catalog/presets/PresetFiles.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"
#include "engine/render/RenderAtSize.h"

namespace larime {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kMarkLengthMm = 5;

// The int cast truncates the converted value toward zero rather than rounding it.
int toPixels(TGR32_PageFormatUnits units, int resolution, double value) {
  return int(ConvertUnits(units, pfuPx, float(resolution), float(value)));
}

// Pixels become inches first (pixels / resolution), and the inches are then converted into units.
double fromPixels(TGR32_PageFormatUnits units, int resolution, double pixels) {
  return ConvertUnits(pfuInch, units, float(resolution), float(pixels / resolution));
}

}  // namespace

QList<PrintPaper> printPapersOf(const presets::TManagerPreset& manager) {
  QList<PrintPaper> papers;
  for (std::size_t index = 0; index < manager.FPage.size(); ++index) {
    const presets::TManagerPagePreset& entry = manager.FPage[index];
    const presets::TManagerUnitsPreset* unit = manager.UnitByCaption(entry.FUnits);
    const presets::TManagerQualityPreset* quality = manager.QualityByCaption(entry.FQuality);
    const TGR32_PageFormatUnits units = unit ? unit->FValue : pfuPx;
    const float resolution = quality ? quality->FValue : 72;
    double w = 0, h = 0;
    // A width or height that ParseFloatText cannot read throws EConvertError, and only that entry
    // is skipped.
    try {
      w = ConvertUnits(units, pfuMm, resolution, float(presets::ParseFloatText(entry.FWidth)));
      h = ConvertUnits(units, pfuMm, resolution, float(presets::ParseFloatText(entry.FHeight)));
    } catch (const EConvertError&) {
      continue;
    }
    // Written as a negation so that a NaN size is dropped as well as a zero or negative one.
    if (!(w > 0 && h > 0)) continue;
    if (w > h) std::swap(w, h);
    papers.append({entry.FCaption, QSizeF(w, h), int(index)});
  }
  return papers;
}

QList<PrintPaper> loadPrintPapers(QString* problem) {
  presets::TManagerPreset manager;
  const presets::PresetLoad load = presets::loadPresetFile(
      manager, resolveLanguageFolder(settings::language(), dataFolder()), presets::PresetFile::Print);
  // problem is overwritten on every call, with whatever load.problem holds.
  if (problem) *problem = load.problem;
  return printPapersOf(manager);
}

int paperIndexOf(const QList<PrintPaper>& papers, QSizeF mm, double toleranceMm) {
  // The query is put portrait-first so that it matches the stored portrait sizes. The first paper
  // within tolerance on both sides wins.
  const double shortSide = std::min(mm.width(), mm.height()), longSide = std::max(mm.width(), mm.height());
  for (qsizetype i = 0; i < papers.size(); ++i)
    if (std::abs(papers[i].mm.width() - shortSide) <= toleranceMm &&
        std::abs(papers[i].mm.height() - longSide) <= toleranceMm)
      return int(i);
  return -1;
}

std::optional<QSizeF> paperByName(const QList<PrintPaper>& papers, const QString& name) {
  const QString wanted = name.trimmed();
  // An exact caption, ignoring case, is tried before any word or size match.
  for (const PrintPaper& paper : papers)
    if (paper.caption.compare(wanted, Qt::CaseInsensitive) == 0) return paper.mm;
  const PrintPaper* byWord = nullptr;
  for (const PrintPaper& paper : papers) {
    // A word shared by two captions gives no word match, and the search falls through to the
    // typed-size pattern.
    const QStringList words = paper.caption.split(u' ', Qt::SkipEmptyParts);
    if (!words.contains(wanted, Qt::CaseInsensitive)) continue;
    if (byWord) {
      byWord = nullptr;  // two sheets share that word: the name says neither
      break;
    }
    byWord = &paper;
  }
  if (byWord) return byWord->mm;
  // For example, "8,5x11in" gives 8.5 × 25.4 = 215.9 by 11 × 25.4 = 279.4 mm.
  static const QRegularExpression custom(QStringLiteral("^(\\d+(?:[.,]\\d+)?)x(\\d+(?:[.,]\\d+)?)(mm|in)$"),
                                         QRegularExpression::CaseInsensitiveOption);
  const auto m = custom.match(wanted);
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
  // roundHalfEven of mm / 25.4 × dpi: A4 at 300 dpi is 2480.31 → 2480 by 3507.87 → 3508.
  int w = int(roundHalfEven(s.paperMm.width() / kMmPerInch * s.resolution));
  int h = int(roundHalfEven(s.paperMm.height() / kMmPerInch * s.resolution));
  // After the swap, landscape has width ≥ height and portrait has height ≥ width.
  if ((s.landscape && w < h) || (!s.landscape && h < w)) std::swap(w, h);
  return {w, h};
}

double unprintableMarginX(const PrintSettings& s) {
  const double inches = std::max(s.unprintableInch.left(), s.unprintableInch.right());
  // inches × resolution, passed through fromPixels, only converts the inches into s.units.
  return fromPixels(s.units, s.resolution, inches * s.resolution);
}

double unprintableMarginY(const PrintSettings& s) {
  const double inches = std::max(s.unprintableInch.top(), s.unprintableInch.bottom());
  return fromPixels(s.units, s.resolution, inches * s.resolution);
}

// With a margin of 45 % of the width on each side, at least 10 % of the width is left between
// them. For the height, 25 % each side leaves half.
double marginLimitX(const PrintSettings& s) { return fromPixels(s.units, s.resolution, 0.45 * paperPixels(s).width()); }
double marginLimitY(const PrintSettings& s) {
  return fromPixels(s.units, s.resolution, 0.25 * paperPixels(s).height());
}

PrintLayoutInput layoutInputOf(const PrintSettings& s, QSize block) {
  PrintLayoutInput in;
  // One layout on the whole paper for the preview, the files and the printer alike; the margins
  // never reach into the printer's unprintable edges.
  in.sheet = paperPixels(s);
  // The larger of the typed margin and the unprintable edge, both in s.units, is converted to
  // pixels. A negative result is raised to 0.
  in.marginX = std::max(0, toPixels(s.units, s.resolution, std::max(s.marginX, unprintableMarginX(s))));
  in.marginY = std::max(0, toPixels(s.units, s.resolution, std::max(s.marginY, unprintableMarginY(s))));
  in.gap = std::max(0, toPixels(s.units, s.resolution, s.gap));
  in.block = block;
  in.pages = s.pages;
  in.copies = s.copies;
  in.book = s.book;
  in.bookOrder = s.bookOrder;
  in.marks = s.marks;
  // The mark length is always 5 mm, whatever units the margins use.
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
