/*
 * Sizes text layers by line height. FitTextLineHeight switches a layer to follow its text and
 * scales it. AddTitleText creates a title, fits it and centres it within one history change.
 */
#include "engine/layers/TextPlacement.h"

#include "engine/History.h"
#include "engine/Page.h"
#include "engine/layers/TextLayer.h"

#include <algorithm>
#include <cmath>

namespace larime {

void FitTextLineHeight(TGR32_TextLayer& Layer, float LineHeight) {
  Layer.SetStretch(true);
  float w = 0, h = 0;
  Layer.Text().CallSize(w, h, true);
  const float lines = float(std::max<qsizetype>(1, Layer.Text().Lines().size()));
  if (LineHeight > 0 && h > 0) Layer.UpdateLocation(LineHeight * lines / h);
}

TGR32_TextLayer* AddTitleText(TGR32_CorePage& Page, const QString& Text) {
  TGR32_HistoryChange change(Page.History(), &Page);
  auto* layer = Page.Layers().Add<TGR32_TextLayer>();
  layer->Text().SetText(Text);
  const float pageW = float(Page.Width()), pageH = float(Page.Height());
  layer->SetLocation({0, 0, pageW, pageH / 10});
  FitTextLineHeight(*layer, pageH / 10);
  const TFloatRect r = layer->Location();
  const float w = std::abs(r.width());
  if (w > pageW * 0.9f && w > 0) FitTextLineHeight(*layer, pageH / 10 * pageW * 0.9f / w);
  const TFloatRect fitted = layer->Location();
  const float fw = std::abs(fitted.width()), fh = std::abs(fitted.height());
  const float top = pageH / 25;
  layer->SetLocation({(pageW - fw) / 2, top, (pageW + fw) / 2, top + fh});
  return layer;
}

}  // namespace larime
