#pragma once
// Stands where the project view will be: the workspace with the active page's outline in its
// format's proportions, filled with its solid colour, so that an open project is visible. The
// project view (rendering, mouse, manipulators) replaces it.
#include <QWidget>

namespace larime {
class TGR32_CoreProject;
}

namespace larime::ui {

class PagePreviewArea : public QWidget {
 public:
  PagePreviewArea(const TGR32_CoreProject& project, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const TGR32_CoreProject& project_;
};

}  // namespace larime::ui
