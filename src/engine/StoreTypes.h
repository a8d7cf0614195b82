#pragma once
// Types shared by the engine objects that store themselves and the project file code: the kind of
// save and the limits that keep a stored document from making the engine build absurd numbers of
// objects. The resource list's pairs (TUsedFile) are declared with the bitmaps that make them.
#include <QList>
#include <QString>

namespace larime {

// pstNormal: every page that is not deleted; pstTemplate: one page.
enum TGR32_ProjectSaveType : quint8 { pstNormal, pstTemplate };

// Objects a stored tree may ask for. Far above what any real document holds (a photobook has a
// few dozen pages of a few dozen layers), low enough that a hostile tree cannot exhaust memory.
inline constexpr int kMaxStoredPages = 2000;
inline constexpr int kMaxStoredLayersPerPage = 5000;
inline constexpr int kMaxStoredGradientStops = 1024;

}  // namespace larime
