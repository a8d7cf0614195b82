#pragma once
// The page the output benchmarks encode: A4 at 300 dpi (2480 x 3508), a 2 x 3 collage of the
// photographs of mate-backgrounds when installed, otherwise a synthetic picture.
#include <QImage>
#include <QString>

namespace larime::bench {

inline constexpr int kPageWidth = 2480, kPageHeight = 3508, kPageDpi = 300;

struct A4Page {
  QImage argb;    // as the engine paints it
  QImage rgb;     // as the writers get it after the alpha drop
  QString label;  // what the page is made of, for the report
};

// Made once per process.
const A4Page& a4Page();

}  // namespace larime::bench
