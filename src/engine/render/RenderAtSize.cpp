/*
 * Computes a page's pixel size at a chosen resolution and paints the page into a new premultiplied
 * image of exactly the size asked for.
 */
#include "engine/render/RenderAtSize.h"

#include "engine/Page.h"
#include "engine/PageFormat.h"
#include "engine/render/RenderContext.h"

namespace larime {

TIntSize pageSizeAtResolution(const TGR32_CorePage& Page, float Resolution) {
  int w = 0, h = 0;
  Page.PageFormat().OriginalSize(w, h, Resolution);
  return {w, h};
}

QImage renderPageAtSize(TGR32_CorePage& Page, TIntSize Size, quint8 Flags) {
  if (Size.Width <= 0 || Size.Height <= 0) return {};
  QImage image(Size.Width, Size.Height, kRenderTargetFormat);
  if (image.isNull()) return {};
  // A new QImage holds uninitialised pixels, so they are zeroed (fully transparent) before the
  // page paints.
  image.fill(0);
  Page.PaintTo(image, {0, 0, Size.Width, Size.Height}, quint8(Flags | Page.PaintToFlag()));
  return image;
}

}  // namespace larime
