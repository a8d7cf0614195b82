/*
 * Turns the words of the compose command into a ComposeSpec and lays out its grid.
 * parseComposeArguments walks the arguments once; an option that takes a value consumes the next
 * word. The page format comes from a preset caption through presetFormat or from typed text
 * through parseFormat. Only after the loop does it apply the preset resolution, convert the size
 * to millimetres and turn the page for --landscape or --portrait. gridFor chooses columns and rows
 * when none were typed, and gridCells turns them into rectangles in page fractions.
 */
#include "catalog/compose/GridCompose.h"

#include "base/Numbers.h"
#include "catalog/presets/ManagerPreset.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace larime::compose {

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kMaxSideMm = 5000;  // five metres: far beyond any printer, still a bounded page
// The cap applies to typed and chosen grids alike, so an automatic grid covers at most 10000
// photos.
constexpr int kMaxGridSide = 100;
constexpr int kMaxTitleLength = 1000;

// Text that parses to infinity or NaN is refused along with text that does not parse.
bool readNumber(const QString& text, double* value) { return tryTextToFloat(text, value) && std::isfinite(*value); }

}  // namespace

std::optional<FormatText> parseFormat(const QString& raw) {
  // Trimming and lowercasing let "A4 " or "10X15CM" match; the named sizes are portrait
  // millimetres.
  const QString text = raw.trimmed().toLower();
  if (text == "a4") return FormatText{210, 297, FormatText::Unit::Mm};
  if (text == "a3") return FormatText{297, 420, FormatText::Unit::Mm};
  if (text == "a5") return FormatText{148, 210, FormatText::Unit::Mm};
  // "10x15cm" gives 10, 15 and cm, and "8,5x11in" takes a comma. No sign or space is accepted, so
  // negatives never match, while "0x5mm" matches and is refused below.
  static const QRegularExpression pattern(QStringLiteral("^([0-9]+(?:[.,][0-9]+)?)x([0-9]+(?:[.,][0-9]+)?)(mm|cm|in|px)$"));
  const QRegularExpressionMatch m = pattern.match(text);
  if (!m.hasMatch()) return std::nullopt;
  FormatText f;
  if (!readNumber(m.captured(1), &f.width) || !readNumber(m.captured(2), &f.height) || f.width <= 0 || f.height <= 0)
    return std::nullopt;
  const QString unit = m.captured(3);
  // The pattern allows only the four units, so the final Mm branch is reached only by "mm".
  f.unit = unit == "cm" ? FormatText::Unit::Cm : unit == "in" ? FormatText::Unit::In : unit == "px" ? FormatText::Unit::Px : FormatText::Unit::Mm;
  return f;
}

std::optional<PresetFormat> presetFormat(const presets::TManagerPreset& formats, const QString& caption) {
  const presets::TManagerPagePreset* page = formats.PageByCaptionIgnoreCase(caption);
  if (!page) return std::nullopt;
  PresetFormat out;
  double width = 0, height = 0;
  if (!readNumber(page->FWidth, &width) || !readNumber(page->FHeight, &height) || width <= 0 || height <= 0)
    return std::nullopt;
  const auto* units = formats.UnitByCaption(page->FUnits);
  // A unit caption not found in the presets counts as pixels.
  const TGR32_PageFormatUnits unit = units ? units->FValue : pfuPx;
  out.format.unit = unit == pfuMm    ? FormatText::Unit::Mm
                    : unit == pfuCm  ? FormatText::Unit::Cm
                    : unit == pfuInch ? FormatText::Unit::In
                                     : FormatText::Unit::Px;
  // A format keeps its landscape sides and stands by its orientation.
  const auto* orientation = formats.OrientationByCaption(page->FOrientation);
  // A missing or unknown orientation stands as landscape. A 210 by 297 preset marked portrait
  // stays 210 × 297; otherwise it becomes 297 × 210.
  const bool portrait = orientation && orientation->FValue == pfoPortrait;
  out.format.width = portrait ? std::min(width, height) : std::max(width, height);
  out.format.height = portrait ? std::max(width, height) : std::min(width, height);
  // dpi stays 0 when the quality caption is unknown, and parseComposeArguments then ignores it.
  if (const auto* quality = formats.QualityByCaption(page->FQuality)) out.dpi = quality->FValue;
  return out;
}

std::optional<ComposeSpec> parseComposeArguments(const QStringList& arguments, QString* error,
                                                 const presets::TManagerPreset* formats) {
  ComposeSpec plan;
  // Without --format the page is A4 portrait in millimetres.
  FormatText format{210, 297, FormatText::Unit::Mm};
  std::optional<bool> landscape;  // unset: as the numbers stand
  bool dpiGiven = false;
  // A later --format with a typed size resets this to 0, so only the last --format counts.
  double presetDpi = 0;
  // Returning std::nullopt lets each check end the parse with a single return fail(...).
  auto fail = [error](const QString& message) {
    if (error) *error = message;
    return std::nullopt;
  };
  static const QStringList kWithValue = {"--format", "--dpi", "--grid", "--gap", "--background", "--pages", "--title"};
  for (int i = 0; i < arguments.size(); ++i) {
    const QString& arg = arguments[i];
    QString v;
    if (kWithValue.contains(arg)) {
      // The next word is the value unless it is the next option ("--gap" then "--dpi").
      if (i + 1 >= arguments.size() || arguments[i + 1].startsWith("--"))
        return fail(QStringLiteral("%1 is missing its value").arg(arg));
      // A value beginning with "--" is refused, so a title cannot start that way. "-1" passes here
      // and fails its range check instead.
      v = arguments[++i];
    }
    if (arg == "--format") {
      // Preset captions are tried first, so a preset named "A4" takes the place of the built-in
      // A4.
      const auto preset = formats ? presetFormat(*formats, v) : std::nullopt;
      const auto f = preset ? std::optional(preset->format) : parseFormat(v);
      if (!f)
        return fail(QStringLiteral("unknown page format '%1' (use a format's name, A4, A3, A5, 10x15cm or WxH with mm, cm, in or px)").arg(v));
      format = *f;
      presetDpi = preset ? preset->dpi : 0;
    } else if (arg == "--dpi") {
      double dpi = 0;
      if (!readNumber(v, &dpi) || dpi < 10 || dpi > 2400)
        return fail(QStringLiteral("--dpi needs a resolution from 10 to 2400, got '%1'").arg(v));
      plan.page.dpi = dpi;
      dpiGiven = true;
    } else if (arg == "--landscape" || arg == "--portrait") {
      // When both options are given, the last one wins.
      landscape = arg == "--landscape";
    } else if (arg == "--grid") {
      static const QRegularExpression grid(QStringLiteral("^([0-9]{1,3})x([0-9]{1,3})$"));
      // Lowercasing accepts "4X6". Up to three digits match 0 or 999, which the range check below
      // refuses.
      const QRegularExpressionMatch m = grid.match(v.toLower());
      if (!m.hasMatch()) return fail(QStringLiteral("--grid needs columns x rows such as 4x6, got '%1'").arg(v));
      plan.columns = m.captured(1).toInt();
      plan.rows = m.captured(2).toInt();
      if (plan.columns < 1 || plan.rows < 1 || plan.columns > kMaxGridSide || plan.rows > kMaxGridSide)
        return fail(QStringLiteral("--grid needs 1 to %1 columns and rows, got '%2'").arg(kMaxGridSide).arg(v));
    } else if (arg == "--gap") {
      if (!readNumber(v, &plan.gapMm) || plan.gapMm < 0 || plan.gapMm > 1000)
        return fail(QStringLiteral("--gap needs millimetres from 0 to 1000, got '%1'").arg(v));
    } else if (arg == "--background") {
      if (!QColor::isValidColorName(v))
        return fail(QStringLiteral("--background needs a colour such as white or #336699, got '%1'").arg(v));
      plan.background = QColor::fromString(v);
    } else if (arg == "--pages") {
      bool ok = false;
      plan.pages = v.toInt(&ok);
      if (!ok || plan.pages < 1 || plan.pages > 1000) return fail(QStringLiteral("--pages needs a count from 1 to 1000, got '%1'").arg(v));
    } else if (arg == "--title") {
      // A caption, not a document: a few lines of a sensible length.
      if (v.trimmed().isEmpty() || v.size() > kMaxTitleLength)
        return fail(QStringLiteral("--title needs a text of 1 to %1 characters").arg(kMaxTitleLength));
      plan.title = v;
    } else if (arg.startsWith("--")) {
      return fail(QStringLiteral("unknown option '%1'").arg(arg));
    } else if (plan.output.isEmpty()) {
      plan.output = arg;
    } else {
      plan.photos << arg;
    }
  }
  if (plan.output.isEmpty()) return fail("no output project given");
  if (!plan.output.endsWith(".cpf", Qt::CaseInsensitive)) return fail(QStringLiteral("the output '%1' must be a .cpf project").arg(plan.output));
  if (plan.photos.isEmpty()) return fail("no photos given");

  // The preset resolution applies only without --dpi and only within the same 10 to 2400 range;
  // otherwise the default of 300 stays.
  if (!dpiGiven && presetDpi >= 10 && presetDpi <= 2400) plan.page.dpi = presetDpi;
  double w = format.width, h = format.height;
  double px = 0, py = 0;
  switch (format.unit) {
    case FormatText::Unit::Mm: break;
    case FormatText::Unit::Cm: w *= 10; h *= 10; break;
    case FormatText::Unit::In: w *= kMmPerInch; h *= kMmPerInch; break;
    // The final dpi is used, so --dpi may follow --format. For example, 2480x3508px at 300 dpi
    // gives about 209.97 × 297.0 mm, and the pixel counts are kept as typed.
    case FormatText::Unit::Px:
      px = w;
      py = h;
      w = w / plan.page.dpi * kMmPerInch;
      h = h / plan.page.dpi * kMmPerInch;
      break;
  }
  // Checked before any swap, which cannot change the larger side.
  if (w > kMaxSideMm || h > kMaxSideMm) return fail("the page is larger than five metres");
  // A square page counts as portrait; swapping it changes nothing.
  if (landscape && *landscape != (w > h)) {
    std::swap(w, h);
    std::swap(px, py);
  }
  plan.page.widthMm = w;
  plan.page.heightMm = h;
  plan.page.widthPx = px;
  plan.page.heightPx = py;
  return plan;
}

QPair<int, int> gridFor(const ComposeSpec& plan, int photoCount) {
  // --grid sets both values at once, so they are either both typed or both 0.
  if (plan.columns > 0 && plan.rows > 0) return {plan.columns, plan.rows};
  // The grid whose cells are most nearly square; on a tie, the one with fewer empty cells.
  const int n = std::clamp(photoCount, 1, kMaxGridSide * kMaxGridSide);
  QPair<int, int> best{1, n};
  double bestScore = 1e300;
  for (int columns = 1; columns <= std::min(n, kMaxGridSide); ++columns) {
    // rows is columns rounded up. On A4 portrait with 6 photos: 1 × 6 gives a cell aspect of 4.24,
    // 2 × 3 gives 1.06 and 3 × 2 gives 0.47, so 2 × 3 wins.
    const int rows = (n + columns - 1) / columns;
    if (rows > kMaxGridSide) continue;
    const double cellAspect = (plan.page.widthMm / columns) / (plan.page.heightMm / rows);
    // The log makes wide and tall cells of the same ratio score equally. The tiny per-empty-cell
    // term decides only between nearly equal shapes.
    const double score = std::abs(std::log(cellAspect)) + 1e-6 * (columns * rows - n);
    if (score < bestScore) {
      bestScore = score;
      best = {columns, rows};
    }
  }
  return best;
}

QList<QRectF> gridCells(const PageSpec& page, int columns, int rows, double gapMm) {
  QList<QRectF> cells;
  if (columns < 1 || rows < 1) return cells;
  // Gaps become fractions of each side. A 5 mm gap on a 210 mm width is 0.0238, and with 2 columns
  // each cell is (1 − 3 × 0.0238) / 2 ≈ 0.464 wide.
  const double gx = gapMm / page.widthMm, gy = gapMm / page.heightMm;
  const double cw = (1.0 - gx * (columns + 1)) / columns;
  const double ch = (1.0 - gy * (rows + 1)) / rows;
  if (cw <= 0 || ch <= 0) return cells;  // the gaps leave no room
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) cells << QRectF(gx + c * (cw + gx), gy + r * (ch + gy), cw, ch);
  return cells;
}

}  // namespace larime::compose
