#pragma once
// The shape editor "Редактор фигур": designs a new stored shape for the shape gallery on a
// preview page of its own. The type list chooses the builder; geometry, fill and contour work as
// in the shape properties. OK (enabled once a type is chosen) writes the shape and its thumbnail
// into the given folder; Cancel writes nothing.
#include "ui/shapes/TWArtProperty.h"

#include <memory>

class QComboBox;
class QPushButton;

namespace larime {
class TGR32_CoreProject;
}

namespace larime::panels {
class ShapeEditorSession;
}

namespace larime::ui {

class TGR32_ZebProjectView;

class TWEditorShape : public TWShapeProperty {
  Q_OBJECT
 public:
  explicit TWEditorShape(QWidget* Owner = nullptr,
                         std::unique_ptr<panels::PanelTimer> Timer = panels::MakeQtPanelTimer());
  ~TWEditorShape() override;

  // Runs the editor; on OK the shape is stored in Path. The written ".son", or empty when
  // cancelled or nothing could be written (the user was told why).
  QString ExecuteShow(const QString& Path);
  // OK's work for Path (also for tests): everything pending applied, the shape written. The
  // written ".son", or empty.
  QString Apply(const QString& Path, QString* Error = nullptr);

  panels::ShapeEditorSession& Session() const { return *FSession; }
  QComboBox* Types() const { return WTypes; }
  QPushButton* OkButton() const { return WOk; }

 private:
  std::unique_ptr<TGR32_CoreProject> FProject;
  std::unique_ptr<panels::ShapeEditorSession> FSession;
  TGR32_ZebProjectView* WPreview = nullptr;
  QComboBox* WTypes = nullptr;
  QPushButton* WOk = nullptr;
};

}  // namespace larime::ui
