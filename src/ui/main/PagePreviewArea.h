#pragma once
// Stands where the project view will be: the scroll box "WSB" holding a sheet that shows the
// active page in its format's proportions (its latest preview, else its solid colour), so that an
// open project is visible and the zoom has a view to size. The project view (rendering, mouse,
// manipulators) replaces the sheet inside the same kind of scroll box.
#include <QScrollArea>

namespace larime {
class TGR32_CoreProject;
}

namespace larime::ui {

class PagePreviewArea : public QScrollArea {
 public:
  PagePreviewArea(const TGR32_CoreProject& project, QWidget* parent = nullptr);
};

}  // namespace larime::ui
