#pragma once
// Texts the engine gives to new objects and shows over locked layers. The shell replaces them with
// the localized table's entries at start-up; the engine itself never reads language files.
#include <QString>

namespace larime {

struct TGR32_EngineTexts {
  // An untitled project holds this name as its path.
  QString DefaultProjectName = QStringLiteral("Новый проект");
  // Put before the decimal counter that names new pages, layers and filters.
  QString DefaultPageCaption;
  QString DefaultLayerCaption;
  QString DefaultFilterCaption;
  QString LayerLockHint = QStringLiteral("Слой заблокирован");
  QString LayersLockHint = QStringLiteral("Некоторые слои заблокированы");
};

// The process-wide texts; used and changed on the main thread only.
TGR32_EngineTexts& EngineTexts();

}  // namespace larime
