#pragma once
// Pictures of the commands (menus, tool bar, button bars) from the icon set the settings name
// ("Icon" setting, default "Icon/Standart"): "24/<name>.png" and "48/<name>.png".
// A picture missing from the chosen set is taken from the default set; a command without any
// picture gets a null icon and shows its text only.
#include "base/LookFiles.h"

#include <QIcon>
#include <QString>

namespace larime::ui {

class IconSet {
 public:
  // requested is the setting's text ("Icon\\Standart" allowed); an unusable one means the default.
  explicit IconSet(const QString& requested);

  // The files are read when Qt first paints the icon.
  QIcon icon(look::CommandIcon which) const;
  const QString& folder() const { return folder_; }

 private:
  QString folder_;
};

}  // namespace larime::ui
