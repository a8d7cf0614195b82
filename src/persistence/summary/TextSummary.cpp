/*
 * Adds a "text" object to a layer's JSON when the layer is a text layer, and leaves the JSON
 * untouched otherwise.
 */
#include "persistence/summary/TextSummary.h"

#include "engine/layers/TextLayer.h"

namespace larime::persistence {

void AddTextSummary(const TGR32_CoreLayer& Layer, QJsonObject& Json) {
  // const_cast only lets dynamic_cast reach the text layer type; the layer is only read below.
  auto* layer = dynamic_cast<TGR32_TextLayer*>(const_cast<TGR32_CoreLayer*>(&Layer));
  if (!layer) return;
  const TGR32_Text& text = layer->Text();
  Json.insert("text", QJsonObject{{"text", text.Text()},
                                  {"font", text.FontName()},
                                  {"size", double(text.FontHeight())},
                                  {"bold", bool(text.FontStyle() & fsBold)},
                                  {"italic", bool(text.FontStyle() & fsItalic)},
                                  {"lines", int(text.Lines().size())}});
}

}  // namespace larime::persistence
