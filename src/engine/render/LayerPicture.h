#pragma once
// The second stage of a layer's render: its content picture scaled to the location in view
// pixels, mirrored, turned by its angle and moved into its bounding box, so that painting the
// layer is a plain blit. Pure: runs on any thread.
#include "engine/EngineTypes.h"
#include "engine/render/RenderContext.h"

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QTransform>
#include <QRect>
#include <QSize>

#include <optional>

namespace larime {

struct TLayerPlacement {
  TFloatRect location;  // page pixels; reversed sides mirror
  float angle = 0;      // degrees, counter-clockwise on screen
  bool flipX = false, flipY = false;
  TColor32 emptyColor = 0xFFFFFFFF;  // a layer without content shows a 128 x 128 square of it
};

struct TLayerPicture {
  QImage image;          // premultiplied; null when nothing is drawn
  QPoint topLeft;        // in view pixels
  bool clipped = false;  // only the part inside the clip was built
  // When set, image is the layer's content itself and this places it in view pixels (topLeft is
  // then unused): the content is drawn onto the target once, without a copy of its own.
  std::optional<QTransform> placement;

  // Draws the picture at its place (opacity and clip are the painter's).
  void drawOn(QPainter& Painter) const;
};

// The absolute size of the location in view pixels, rounded.
QSize viewSizeOf(const TFloatRect& Location, TFloatPoint Scale);
// The window of a whole content of that size that shows inside Clip (view pixels), grown by
// Margin content pixels on every side (resampling reads neighbours) and kept inside the content;
// empty when nothing of it shows.
QRect visibleContentWindow(QSize Whole, const TLayerPlacement& Placement, TFloatPoint Scale, TFloatPoint Shift,
                           const QRect& Clip, int Margin);
// Builds the final picture. The viewport maps page pixels to view pixels (v = p × scale + shift).
// The picture is built only where it meets Clip when ClipAlways (output paints, whose pictures
// are used once), or when it would be huge (the view at a high zoom).
TLayerPicture buildLayerPicture(QImage Content, const TLayerPlacement& Placement, TFloatPoint Scale, TFloatPoint Shift,
                                const QRect& Clip, bool Smooth, bool ClipAlways = false, TContentPart Part = {});
// The same picture for a one-time paint: a layer that is not turned keeps its content (made
// premultiplied where it lies) with the transform that places it, so the photo is drawn onto the
// page once instead of first into a picture of its own size; a turned layer is built as above,
// only where it meets Clip.
TLayerPicture placeLayerContent(QImage Content, const TLayerPlacement& Placement, TFloatPoint Scale,
                                TFloatPoint Shift, const QRect& Clip, bool Smooth, TContentPart Part = {});

}  // namespace larime
