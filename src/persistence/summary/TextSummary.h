#pragma once
// What `larime-cli info` shows of a text layer: its text, font and size.
#include <QJsonObject>

namespace larime {
class TGR32_CoreLayer;
}

namespace larime::persistence {

// Adds "text" (the text, its font name, font height and style bits, and the line count) to Json
// when Layer is a text layer.
void AddTextSummary(const TGR32_CoreLayer& Layer, QJsonObject& Json);

}  // namespace larime::persistence
