#pragma once
// What `larime-cli info` tells of a layer's shapes: its figure (every layer's clipping shape) and,
// for a shape layer, its own shape: builder class with its parameters, fill mode, contour.
#include <QJsonObject>

namespace larime {
class TGR32_CoreLayer;
}

namespace larime::persistence {

void AddShapeSummary(QJsonObject& Json, TGR32_CoreLayer& Layer);

}  // namespace larime::persistence
