#pragma once
// Windows of a layer's content drawn with its soft shadow, for a layer far larger than its page:
// the window is made from the content's window grown by the shadow's reach (engine::ShadowLayout).
#include "engine/image/PixelOps.h"
#include "engine/render/ContentJobs.h"

#include <functional>

namespace larime {

engine::ShadowParams shadowParams(const TShadowSpec& Shadow);
// The window of the unshadowed content (of size Whole) that Window of the shadowed one needs.
QRect shadowSourceWindow(QSize Whole, const TShadowSpec& Shadow, const QRect& Window);
// Window of the shadowed content, from the unshadowed content's window made at ContentAt.
QImage drawShadowedWindow(const QImage& Content, QPoint ContentAt, QSize Whole, const TShadowSpec& Shadow,
                          const QRect& Window);
// The job of a window of a content with its shadow (when enabled), from the job that makes any
// window of the content without it. Null when that job is.
TContentJob shadowedWindowJob(const TShadowSpec& Shadow, QSize Whole, const QRect& Window,
                              const std::function<TContentJob(const QRect&)>& WindowJob);

}  // namespace larime
