#pragma once
// Applying a filter to a photo from a menu: the filter is added (or the layer's own one of the
// reused classes taken) inside one edit session, the filter editor opens on it, and OK keeps the
// whole thing as one undo step while Cancel leaves the photo as it was.
#include <QString>

#include <functional>

class QMenu;
class QWidget;

namespace larime {
class TGR32_PictureLayer;
}

namespace larime::ui {

// Adds the "Фильтры" sub-menu with every filter class by its display name.
QMenu* addPhotoFilterMenu(QMenu& Menu, bool Enabled, const std::function<void(const QString&)>& Choose);
// True when the user confirmed and a change was stored.
bool RunPhotoFilter(QWidget* Parent, TGR32_PictureLayer& Photo, const QString& ClassName);

}  // namespace larime::ui
