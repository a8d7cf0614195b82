#pragma once
// Class names as stored in documents and used by the class registries and history notes. They are
// string constants on purpose: stored files must not depend on how the compiler names types.
#include <QString>

namespace larime::classname {

inline const QString CoreProject = QStringLiteral("TGR32_CoreProject");
inline const QString ZebProjectView = QStringLiteral("TGR32_ZebProjectView");
inline const QString PageCollection = QStringLiteral("TGR32_PageCollection");
inline const QString CorePage = QStringLiteral("TGR32_CorePage");
inline const QString LayerCollection = QStringLiteral("TGR32_LayerCollection");

inline const QString CoreLayer = QStringLiteral("TGR32_CoreLayer");
inline const QString CropLayer = QStringLiteral("TGR32_CropLayer");
inline const QString ImageLayer = QStringLiteral("TGR32_ImageLayer");
inline const QString ClipartLayer = QStringLiteral("TGR32_ClipartLayer");
inline const QString PictureLayer = QStringLiteral("TGR32_PictureLayer");
inline const QString TextLayer = QStringLiteral("TGR32_TextLayer");
inline const QString ShapeLayer = QStringLiteral("TGR32_ShapeLayer");
inline const QString CurveLayer = QStringLiteral("TGR32_CurveLayer");

}  // namespace larime::classname
