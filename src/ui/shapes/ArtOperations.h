#pragma once
// Clipart and shape layers from the galleries, without widgets (the galleries' double click, the
// drop onto the view and tests call these). Each call is one compound history change: one undo
// takes every layer it added back, and a failure leaves the document as it was.
#include <QPointF>
#include <QStringList>

#include <functional>
#include <optional>

namespace larime {
class TGR32_CoreProject;
class TGR32_CoreLayer;
}  // namespace larime

namespace larime::ui {

enum class ArtKind { Clipart, Shape };

// Files of Kind (clipart pictures, or the shape gallery's ".son" files) become new layers on the
// active page: centred on ViewPoint (view pixels; no value: the page's centre), each further one
// a little lower right, the last made active. Prepare runs on each new layer (the handle
// pictures). The number of layers added; 0 without a page, when no file was usable, or when the
// work failed.
int AddArtLayers(TGR32_CoreProject& Project, ArtKind Kind, const QStringList& Files,
                 std::optional<QPointF> ViewPoint = std::nullopt,
                 const std::function<void(TGR32_CoreLayer&)>& Prepare = {});

// The stored shape beside a shape gallery thumbnail ("x.png" -> "x.son").
QString ShapeFileOfThumbnail(const QString& Thumbnail);

}  // namespace larime::ui
