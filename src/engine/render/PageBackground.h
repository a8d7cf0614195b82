#pragma once
// The page's background as a pure function of plain values: the fill (solid, gradient, tiled
// texture, picture with its placement), the border and the frame, the background filters, and
// the foreground overlay that carries border and frame above the layers.
#include "content/GradientPaint.h"
#include "engine/FrameBitmap.h"
#include "engine/image/DecodeCache.h"

#include <QImage>
#include <QSize>

namespace larime {

enum TBackgroundFill : quint8 { bfSolid, bfGradient, bfTexture, bfPicture };
enum TBackgroundPlacement : quint8 { bpStretch, bpCenter, bpFit };

struct TBackgroundSpec {
  QSize size;
  TBackgroundFill fill = bfSolid;
  TColor32 solid = 0xFFFFFFFFu;
  content::GradientData gradient;
  QString texturePath;
  int textureScale = 15;  // percent of the page width per tile; 0: the texture's own size
  QString picturePath;
  TBackgroundPlacement placement = bpStretch;
  bool contourEnable = false;
  TIntRect contourSize{2, 2, 2, 2};
  TColor32 contourColor = 0xFFFFFFFFu;
  TFrameSpec frame;
  bool foreground = true;  // border and frame also go on the overlay above the layers
  bool blur = false;
  float blurRadius = 0;
  int lightness = 0;  // amount, 0: off
  int darkness = 0;
  bool grayScale = false;
  QString placeholder;
  bool smooth = true;  // the project's resampler filters stretched pictures (see Resampling.h)
};

struct TBackgroundImages {
  QImage background;  // ARGB32
  QImage overlay;     // null when nothing goes above the layers
};

// The tile of a texture of that size on a page of that width: width = round(page / 100 × scale),
// height in the texture's proportion; scale 0 keeps the texture's size. Never below 1 pixel,
// never wider or taller than the page (huge stored scales are clamped).
QSize textureTileSize(QSize Texture, int PageWidth, int PageHeight, int Scale);
// Where a picture of that size goes on the page for a placement mode.
QRect picturePlacement(QSize Picture, QSize Page, TBackgroundPlacement Placement);

enum TBackgroundParts : quint8 { bpBackground = 1, bpOverlay = 2, bpBoth = 3 };
// Builds the parts asked for; an output paint builds the overlay only after the layers, so that
// the two page-sized pictures never live at once.
TBackgroundImages buildPageBackground(const TBackgroundSpec& Plan, engine::TDecodeCache* Cache = nullptr,
                                      TBackgroundParts Parts = bpBoth);
// Whether the background is one colour and nothing else, so a paint can fill with it directly
// instead of building a page-sized picture of it.
bool isPlainFill(const TBackgroundSpec& Plan);
// Whether the plan puts anything above the layers.
bool hasForegroundOverlay(const TBackgroundSpec& Plan);

}  // namespace larime
