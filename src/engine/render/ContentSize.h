#pragma once
// The size a layer's content picture is built at when it is built whole: its view size, or, for a
// layer far larger than its page, that shape scaled down to the page's own pixel count (at least
// kContentPixelBudget); buildLayerPicture stretches it over the location and keeps only the part
// that can be seen, so a layer ten times its page costs about one page of memory instead of a
// hundred. Layers whose content can be made a window at a time are not squeezed so: they are made
// at their view size for the visible window only (TGR32_CoreLayer::BuildsContentParts), a shadow
// or a frame around them from a window grown by what those read. What is left to this bound:
// photos with a filter that needs the whole picture (auto-contrast, the warps, the old-photo
// texture: a warp moves any pixel anywhere, so no smaller window answers for it; auto-contrast
// could take its histogram from a reduced whole and is not done so yet), texts with a texture
// fill (stretched over the whole picture before it is tiled), and texts whose shadow keeps their
// proportions (it enlarges the whole picture, so a window of the layer is not one of the content).
#include "engine/EngineTypes.h"

#include <QSize>

namespace larime {

constexpr qint64 kContentPixelBudget = qint64(32) * 1000 * 1000;
QSize contentSizeFor(QSize ViewSize, TIntSize PageSize);

}  // namespace larime
