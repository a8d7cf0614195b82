#pragma once
// The filter chain of a layer as `larime-cli info` shows it: in chain order, each filter's class,
// caption, whether it is on, and every parameter by its stored name.
#include <QJsonArray>

namespace larime {
class TGR32_FilterCollection;
}

namespace larime::persistence {

QJsonArray FilterChainSummary(const TGR32_FilterCollection& Chain);

}  // namespace larime::persistence
