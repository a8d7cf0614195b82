#pragma once
// The grid collage that `larime-cli compose` makes: options as typed on the command line, and the
// cells of a C × R grid with gaps on a page. Pure data; the command builds the project from it.
#include <QColor>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>

namespace larime::presets {
class TManagerPreset;
}

namespace larime::compose {

struct PageSpec {
  double widthMm = 210;   // as the page will stand (landscape: the longer side across)
  double heightMm = 297;
  double dpi = 300;
  // Set when the size was typed in pixels: the page keeps exactly these pixels (as it stands).
  double widthPx = 0, heightPx = 0;
};

struct ComposeSpec {
  QString output;
  QStringList photos;
  PageSpec page;
  int columns = 0;  // 0: chosen from the photo count and the page's shape
  int rows = 0;
  double gapMm = 0;
  QColor background = Qt::white;
  int pages = 1;  // more than one: every page gets the same grid of the photos (benchmarks)
  QString title;  // a caption at the top of every page when not empty
};

// Parses "A4", "A3", "A5", "10x15cm" or "WxH" with a unit mm, cm, in or px ("px" needs the dpi,
// so it is resolved by parseComposeArguments). Decimal "." or ",". Nothing on bad input.
struct FormatText {
  double width = 0, height = 0;
  enum class Unit { Mm, Cm, In, Px } unit = Unit::Mm;
};
std::optional<FormatText> parseFormat(const QString& text);

// Parses: OUT.cpf PHOTO... [--format F] [--dpi N] [--landscape | --portrait] [--grid CxR] [--gap MM]
// [--background COLOR] [--pages N]. The page stands as its numbers say unless --landscape or --portrait
// is given. F may also be the caption of any format in formats (ignoring case); such a page stands
// as the format does and takes its resolution unless --dpi is given. On failure returns nothing and
// sets error to a message naming the bad argument (an option without its value is named as such).
std::optional<ComposeSpec> parseComposeArguments(const QStringList& arguments, QString* error,
                                                 const presets::TManagerPreset* formats = nullptr);

// A preset's size as typed sizes are: the sides as the page stands, its unit, and its resolution
// (0 when its resolution caption names none). Nothing when its sizes are not numbers.
struct PresetFormat {
  FormatText format;
  double dpi = 0;
};
std::optional<PresetFormat> presetFormat(const presets::TManagerPreset& formats, const QString& caption);

// Columns and rows for n photos: the typed grid, or the most nearly square cells on this page.
QPair<int, int> gridFor(const ComposeSpec& plan, int photoCount);

// The cells in fractions of the page (left to right, top to bottom), gaps between the cells and
// around them.
QList<QRectF> gridCells(const PageSpec& page, int columns, int rows, double gapMm);

}  // namespace larime::compose
