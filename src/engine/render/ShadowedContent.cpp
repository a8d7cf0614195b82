/*
 * Maps a layer's shadow settings onto the shadow engine and uses its layout to find which window
 * of the unshadowed content a window of the shadowed content needs. shadowedWindowJob wraps the
 * job that makes content windows: it asks that job for the source window, and when the wrapped job
 * runs it draws the shadow over the result. With the shadow off, windows pass through unchanged.
 */
#include "engine/render/ShadowedContent.h"

#include "engine/image/ShadowWindow.h"

namespace larime {

engine::ShadowParams shadowParams(const TShadowSpec& Shadow) {
  engine::ShadowParams params;
  params.color = Shadow.color;
  params.saveProportions = Shadow.saveProportions;
  params.smooth = Shadow.smooth;
  params.angle = Shadow.angle;
  params.length = Shadow.length;
  return params;
}

QRect shadowSourceWindow(QSize Whole, const TShadowSpec& Shadow, const QRect& Window) {
  if (!Shadow.enable) return Window;
  return engine::shadowLayout(Whole, shadowParams(Shadow)).pictureWindow(Window);
}

QImage drawShadowedWindow(const QImage& Content, QPoint ContentAt, QSize Whole, const TShadowSpec& Shadow,
                          const QRect& Window) {
  const engine::ShadowParams params = shadowParams(Shadow);
  return engine::drawShadowWindow(Content, ContentAt, engine::shadowLayout(Whole, params), params, Window);
}

TContentJob shadowedWindowJob(const TShadowSpec& Shadow, QSize Whole, const QRect& Window,
                              const std::function<TContentJob(const QRect&)>& WindowJob) {
  // Without a shadow, the shadowed content is the content itself, so the window needs no growing.
  if (!Shadow.enable) return WindowJob(Window);
  const QRect source = shadowSourceWindow(Whole, Shadow, Window);
  // A window that sees only the room around the content still gets its (blank) shadowed picture.
  TContentJob content = source.isEmpty() ? TContentJob([](const TRenderContext&) { return QImage(); }) : WindowJob(source);
  if (!content) return {};
  return [content, Shadow, Whole, Window, source](const TRenderContext& Context) {
    const QImage made = content(Context);
    if (made.isNull() && !source.isEmpty()) return made;  // the content failed: not a blank shadow
    return drawShadowedWindow(made, source.topLeft(), Whole, Shadow, Window);
  };
}

}  // namespace larime
