#pragma once
// The filter gallery's items: the pictures of the "Filter/" folders (the program's and the user's)
// named after a registered filter class, each shown under the filter's display name. A picture
// whose name is no filter class is not an item.
#include <QList>
#include <QString>

namespace larime::ui {

struct FilterItem {
  QString picture;    // the thumbnail
  QString className;  // the filter class it applies
  QString caption;    // the filter's display name
};

// In the filter registry's order; a user's picture of a class replaces the program's.
QList<FilterItem> filterItems();

}  // namespace larime::ui
