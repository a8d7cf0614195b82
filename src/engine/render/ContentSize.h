#pragma once
// The size a layer's content picture is built at when it is built whole: its view size, or, for a
// layer far larger than its page, that shape scaled down to the page's own pixel count (at least
// kContentPixelBudget); buildLayerPicture stretches it over the location and keeps only the part
// that can be seen, so a layer ten times its page costs about one page of memory instead of a
// hundred. Photos whose content needs nothing of the whole picture are not squeezed so: they are
// made at their view size for the visible window only (TGR32_CoreLayer::BuildsContentParts).
#include "engine/EngineTypes.h"

#include <QSize>

namespace larime {

constexpr qint64 kContentPixelBudget = qint64(32) * 1000 * 1000;
QSize contentSizeFor(QSize ViewSize, TIntSize PageSize);

}  // namespace larime
