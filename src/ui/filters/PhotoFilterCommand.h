#pragma once
// A photo's filters from the menus and the gallery: a filter is added (or the layer's own one of
// the reused classes taken) or an existing one reopened inside one edit session, the filter editor
// opens on it, and OK keeps the whole thing as one undo step while Cancel leaves the photo as it
// was. Removing a filter is one undo step of its own.
#include <QString>

#include <functional>

class QMenu;
class QWidget;

namespace larime {
class TGR32_CoreFilter;
class TGR32_PictureLayer;
}  // namespace larime

namespace larime::ui {

// What the "Фильтры" sub-menu does with the user's choice.
struct PhotoFilterChoice {
  std::function<void(const QString& ClassName)> add;
  std::function<void(TGR32_CoreFilter& Filter)> edit;
  std::function<void(TGR32_CoreFilter& Filter)> remove;
};

// The name a filter class is shown under (language section "Filters").
QString FilterDisplayName(const QString& ClassName);

// Adds the "Фильтры" sub-menu: every filter class by its display name, then, when Photo carries
// filters, each of them in chain order with "Настроить..." and "Убрать с фото".
QMenu* addPhotoFilterMenu(QMenu& Menu, bool Enabled, TGR32_PictureLayer* Photo, PhotoFilterChoice Choice);
// True when the user confirmed and a change was stored.
bool RunPhotoFilter(QWidget* Parent, TGR32_PictureLayer& Photo, const QString& ClassName);
// Reopens the editor on a filter already in Photo's chain, starting from its current values.
bool EditPhotoFilter(QWidget* Parent, TGR32_PictureLayer& Photo, TGR32_CoreFilter& Filter);
// Takes a filter off the photo (one undo step; undo brings it back as it was). False when Filter
// is not a live filter of Photo.
bool RemovePhotoFilter(TGR32_PictureLayer& Photo, TGR32_CoreFilter& Filter);

}  // namespace larime::ui
