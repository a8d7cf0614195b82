#pragma once
// The pictures of the filter editor's gallery: a base picture at thumbnail size (the photo as
// cropped, with the layer's other enabled filters run over it, or the catalog's preview picture
// for a filter without a photo), and one thumbnail per preset made from it.
#include <QImage>
#include <QSize>

#include "panels/FilterEditorModel.h"

namespace larime {
class TGR32_PictureLayer;
class TManagerFolder;
}  // namespace larime

namespace larime::panels {

// Layer may be null. The edited filter (and, for the classes that act on it, the photo's
// correction filter) is left out: each preset stands in for it.
QImage FilterPreviewBase(TGR32_PictureLayer* Layer, const FilterEditTarget& Target, QSize Size,
                         const TManagerFolder& Folders);
// The preset's effect on a copy of Base.
QImage FilterPresetThumbnail(const QImage& Base, const TGR32_CoreFilter& Preset, const FilterEditTarget& Target);

}  // namespace larime::panels
