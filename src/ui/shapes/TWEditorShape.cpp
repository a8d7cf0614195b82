/*
 * Builds the shape editor on the shape properties form, without the layer controls, around a
 * private preview project whose layer is owned by a ShapeEditorSession. The type list switches the
 * session's builder after flushing pending edits, and OK is enabled only while the session says it
 * can save. ExecuteShow starts the property session on the session's layer and runs the dialog
 * modally. On acceptance it flushes and saves into Path, warning when nothing was written. The
 * property session is then always ended without keeping an undo step, since the result lives in
 * the written file.
 */
#include "ui/shapes/TWEditorShape.h"

#include "base/WindowTexts.h"
#include "engine/Project.h"
#include "engine/layers/ShapeLayer.h"
#include "panels/ShapeEditorSession.h"
#include "ui/shell/MessageBox.h"
#include "ui/view/TGR32_ZebProjectView.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace larime::ui {

TWEditorShape::TWEditorShape(QWidget* Owner, std::unique_ptr<panels::PanelTimer> Timer)
    : TWShapeProperty(ui(UiText::ShapeEditorTitle), false, Owner, std::move(Timer)),
      FProject(std::make_unique<TGR32_CoreProject>()) {
  setObjectName(QStringLiteral("TWEditorShape"));
  FProject->SetSelectedLayer(false);
  // The session is built on the project, so FProject must already exist; it is created in the
  // initializer list for that reason.
  FSession = std::make_unique<panels::ShapeEditorSession>(*FProject);
  WPreview = new TGR32_ZebProjectView(*FProject, this);
  WPreview->setObjectName(QStringLiteral("WShapeProject"));
  WPreview->setMinimumSize(320, 320);
  // The preview only shows the shape: it is edited through the controls.
  WPreview->setAttribute(Qt::WA_TransparentForMouseEvents);

  WTypes = new QComboBox(this);
  WTypes->setObjectName(QStringLiteral("WType"));
  WTypes->addItems({ui(UiText::ShapeEditorTypeNone), ui(UiText::ShapeEditorTypeStar),
                    ui(UiText::ShapeEditorTypeTriangle), ui(UiText::ShapeEditorTypeOval),
                    ui(UiText::ShapeEditorTypeRectangle), ui(UiText::ShapeEditorTypeArrow)});
  // OK is one of the base dialog's buttons, found by object name; if it is absent, each enabling
  // step is skipped. It starts disabled because no type is chosen yet.
  WOk = findChild<QPushButton*>(QStringLiteral("WOk"));
  if (WOk) WOk->setEnabled(false);
  // The index is handed to SetType as it stands, so the order of the items added above is the
  // order the session expects.
  connect(WTypes, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Edits still pending belong to the builder being left: they land there first.
    Scheduler().FlushAll();
    FSession->SetType(index);
    if (WOk) WOk->setEnabled(FSession->CanSave());
    refreshControls();
  });

  // The preview beside the controls, the type list above the tabs.
  auto* outer = static_cast<QVBoxLayout*>(layout());
  outer->removeWidget(Tabs());
  auto* controls = new QVBoxLayout;
  auto* typeRow = new QHBoxLayout;
  typeRow->addWidget(new QLabel(ui(UiText::ShapeEditorType), this));
  typeRow->addWidget(WTypes, 1);
  controls->addLayout(typeRow);
  controls->addWidget(Tabs(), 1);
  auto* row = new QHBoxLayout;
  row->addWidget(WPreview, 1);
  row->addLayout(controls);
  outer->insertLayout(0, row, 1);
  resize(820, 440);
}

TWEditorShape::~TWEditorShape() {
  // The session and the view hold the preview project: both go before it does.
  End(false);
  delete WPreview;
  WPreview = nullptr;
}

QString TWEditorShape::Apply(const QString& Path, QString* Error) {
  // Edits made within the debounce delay have not reached the layer yet; without this flush the
  // saved shape would miss them.
  Scheduler().FlushAll();
  return FSession->Save(Path, Error);
}

QString TWEditorShape::ExecuteShow(const QString& Path) {
  // The same session layer is used on every run, so Begin always binds the controls to the preview
  // project.
  Begin(FSession->Layer());
  const bool ok = exec() == QDialog::Accepted;
  QString written;
  if (ok) {
    QString error;
    written = Apply(Path, &error);
    if (written.isEmpty())
      ShowMessageBox(ui(UiText::ShapeEditorSaveFailed).arg(Path), QMessageBox::Ok, QMessageBox::Warning);
  }
  // The shape was already written by Apply, so the in-dialog session is rolled back whether OK or
  // Cancel was chosen; written stays empty on cancel or failure.
  End(false);
  return written;
}

}  // namespace larime::ui
