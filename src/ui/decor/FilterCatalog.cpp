/*
 * Builds the filter gallery's items from the pictures a resource gallery lists under "Filter",
 * keeping only pictures named after a registered filter class, then orders them by the registry's
 * class list and gives each its display name.
 */
#include "ui/decor/FilterCatalog.h"

#include "base/ManagerFolder.h"
#include "engine/FilterCollection.h"
#include "panels/ResourceGallery.h"
#include "ui/filters/PhotoFilterCommand.h"

#include <QFileInfo>
#include <QHash>

namespace larime::ui {

QList<FilterItem> filterItems() {
  const panels::ResourceGallery gallery(managerFolder(), {QStringLiteral("Filter"), false, {"jpg", "jpeg", "png", "bmp"}, {}, {}});
  QHash<QString, QString> pictureOf;
  for (const panels::GalleryItem& item : gallery.Items()) {
    const QString className = QFileInfo(item.Path).completeBaseName();
    if (!FilterClasses().Find(className)) continue;
    // The first picture found for a class is kept unless a later one has the user origin, which
    // always replaces it; so of two user pictures for one class the later listed wins.
    if (!pictureOf.contains(className) || item.Origin == panels::ResourceOrigin::User) pictureOf[className] = item.Path;
  }
  QList<FilterItem> items;
  for (const QString& className : FilterClasses().ClassNames())
    if (pictureOf.contains(className)) items.append({pictureOf[className], className, FilterDisplayName(className)});
  return items;
}

}  // namespace larime::ui
