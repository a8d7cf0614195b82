#pragma once
// The size a layer's content picture is built at: its view size, or, for a layer far larger than
// its page, that shape scaled down to the page's own pixel count (at least kContentPixelBudget).
// No detail is lost for photos, which are decoded no larger than the page; buildLayerPicture
// stretches the content over the location and keeps only the part that can be seen, so a layer
// ten times its page costs about one page of memory instead of a hundred.
#include "engine/EngineTypes.h"

#include <QSize>

namespace larime {

constexpr qint64 kContentPixelBudget = qint64(32) * 1000 * 1000;
QSize contentSizeFor(QSize ViewSize, TIntSize PageSize);

}  // namespace larime
