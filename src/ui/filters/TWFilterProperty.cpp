/*
 * A modal dialog that edits one filter through FTarget, with a gallery of its class's presets and
 * a page of controls built from FPage. ExecuteShow sets the target, layer and page, builds the
 * controls, fills the gallery and runs exec. Control changes go through a debounced
 * ChangeScheduler keyed by control index, so a filter rebuild starts at most once per
 * kApplyInterval while dragging. Choosing a preset drops pending writes, applies the preset, then
 * ExecuteRefresh copies the filter's values back into the widgets with signals blocked. FControls
 * matches FPage->Controls index for index.
 */
#include "ui/filters/TWFilterProperty.h"

#include "base/LangTable.h"
#include "base/ManagerFolder.h"
#include "engine/FilterCollection.h"
#include "engine/Filters.h"
#include "engine/layers/PictureLayer.h"
#include "panels/FilterPreview.h"
#include "ui/panels/PanelWidgets.h"
#include "ui/shell/ExceptionBoundary.h"
#include "ui/shell/MessageBox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace larime::ui {

using namespace larime::panels;

namespace {
// Thumbnail size used for gallery icons, preview rendering and the gallery's minimum size.
constexpr QSize kThumbnail(120, 90);
// Quick enough to follow a dragged trackbar on a big photo without stacking rebuilds.
constexpr int kApplyInterval = 250;
}  // namespace

// One control's widgets: only those of its kind are set, and ControlWidget, PostControl and
// ExecuteRefresh find the kind by which pointer is non-null.
struct TWFilterProperty::ControlWidgets {
  QSlider* Slider = nullptr;
  QSpinBox* Edit = nullptr;
  QCheckBox* Check = nullptr;
  ColorButton* Color = nullptr;
};

TWFilterProperty::TWFilterProperty(QWidget* Parent)
    : QDialog(Parent), FTexts(CurrentFilterEditorTexts()), FScheduler(std::make_unique<ChangeScheduler>(ApplyPolicy::Debounced, kApplyInterval)) {
  setObjectName(QStringLiteral("TWFilterProperty"));
  setWindowTitle(FTexts.Title);
  auto* layout = new QVBoxLayout(this);
  WTabs = new QTabWidget(this);
  layout->addWidget(WTabs);

  WGalleryTab = new QWidget(WTabs);
  auto* gallery = new QVBoxLayout(WGalleryTab);
  WGallery = new QListWidget(WGalleryTab);
  WGallery->setObjectName(QStringLiteral("WGallery"));
  WGallery->setViewMode(QListView::IconMode);
  WGallery->setIconSize(kThumbnail);
  WGallery->setResizeMode(QListView::Adjust);
  WGallery->setMovement(QListView::Static);
  WGallery->setSpacing(6);
  // Room for four by two icons: 4 × (120 + 24) = 576 wide, 2 × (90 + 40) = 260 high.
  WGallery->setMinimumSize(4 * (kThumbnail.width() + 24), 2 * (kThumbnail.height() + 40));
  gallery->addWidget(WGallery);
  WNoPresets = new QLabel(FTexts.NoPresets, WGalleryTab);
  WNoPresets->setAlignment(Qt::AlignCenter);
  gallery->addWidget(WNoPresets);
  auto* buttons = new QHBoxLayout;
  WCreate = new QPushButton(FTexts.Create, WGalleryTab);
  WChange = new QPushButton(FTexts.Change, WGalleryTab);
  WDelete = new QPushButton(FTexts.Delete, WGalleryTab);
  for (QPushButton* b : {WCreate, WChange, WDelete}) buttons->addWidget(b);
  buttons->addStretch();
  gallery->addLayout(buttons);
  WTabs->addTab(WGalleryTab, FTexts.GalleryTab);

  WEditorTab = new QWidget(WTabs);
  WTabs->addTab(WEditorTab, FTexts.EditorTab);

  auto* box = new QDialogButtonBox(this);
  QPushButton* ok = box->addButton(FTexts.Ok, QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("WOk"));
  ok->setDefault(true);
  box->addButton(FTexts.Cancel, QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("WCancel"));
  connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(box);

  // Selecting a row applies its preset to the filter at once.
  connect(WGallery, &QListWidget::itemSelectionChanged, this, guard([this] { OnPresetClicked(); }));
  // A double-click accepts the dialog with the preset its first click applied.
  connect(WGallery, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
  connect(WCreate, &QPushButton::clicked, this, guard([this] {
            // An edited index of −1 makes Save add a new preset rather than replace one.
            FEditedIndex = -1;
            ShowEditorTab();
          }));
  connect(WChange, &QPushButton::clicked, this, guard([this] {
            const int row = WGallery->currentRow();
            // Only user presets can be changed; a built-in row does nothing.
            if (!FPresets || !FPresets->IsUser(row)) return;
            FEditedIndex = row;
            // Pending control values are dropped so they cannot overwrite the preset just applied.
            FScheduler->Clear();
            ApplyFilterPreset(FTarget, FPresets->Preset(row));
            ExecuteRefresh();
            ShowEditorTab();
          }));
  connect(WDelete, &QPushButton::clicked, this, guard([this] { OnDelete(); }));
}

TWFilterProperty::~TWFilterProperty() = default;

QWidget* TWFilterProperty::ControlWidget(int Index) const {
  // Out of range gives null; for a slider row the slider is returned, never its spin box.
  if (Index < 0 || size_t(Index) >= FControls.size()) return nullptr;
  const ControlWidgets& c = FControls[size_t(Index)];
  if (c.Slider) return c.Slider;
  if (c.Check) return c.Check;
  return c.Color;
}

void TWFilterProperty::BuildEditorPage() {
  // The list is cleared first because the widgets it points to are deleted next; without the
  // deletes a second ExecuteShow would stack old controls under the new ones.
  FControls.clear();
  delete WEditorTab->layout();
  for (QWidget* child : WEditorTab->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
  auto* column = new QVBoxLayout(WEditorTab);
  auto* grid = new QGridLayout;
  column->addLayout(grid);
  // Without a page only a placeholder stays and FControls is empty.
  if (!FPage) {
    column->addWidget(new QLabel(FTexts.NoSettings, WEditorTab));
    column->addStretch();
    return;
  }
  int row = 0;
  for (const FilterControl& control : FPage->Controls) {
    ControlWidgets widgets;
    // Each pass pushes exactly one entry, so index is also the control's position in
    // FPage->Controls.
    const int index = int(FControls.size());
    switch (control.Kind) {
      case FilterControlKind::Slider: {
        widgets.Slider = makeTrackbar(control.Map, WEditorTab);
        widgets.Edit = new QSpinBox(WEditorTab);
        widgets.Edit->setRange(control.Map.Min, control.Map.Max);
        grid->addWidget(new QLabel(FilterControlCaption(control), WEditorTab), row, 0);
        grid->addWidget(widgets.Slider, row, 1);
        grid->addWidget(widgets.Edit, row, 2);
        // Slider and spin box mirror each other; only the slider posts, so a typed value reaches
        // the filter through the slider's signal.
        connect(widgets.Slider, &QSlider::valueChanged, widgets.Edit, &QSpinBox::setValue);
        connect(widgets.Edit, &QSpinBox::valueChanged, widgets.Slider, &QSlider::setValue);
        connect(widgets.Slider, &QSlider::valueChanged, this, [this, index] { PostControl(index); });
        break;
      }
      case FilterControlKind::Check:
        widgets.Check = new QCheckBox(FilterControlCaption(control), WEditorTab);
        grid->addWidget(widgets.Check, row, 0, 1, 3);
        // A check also updates the enabled state of the controls that depend on it.
        connect(widgets.Check, &QCheckBox::toggled, this, [this, index] {
          PostControl(index);
          ExecuteShowEditor();
        });
        break;
      case FilterControlKind::Color:
        widgets.Color = new ColorButton(FTexts.Choose, WEditorTab);
        grid->addWidget(new QLabel(FilterControlCaption(control), WEditorTab), row, 0);
        grid->addWidget(widgets.Color, row, 1, Qt::AlignLeft);
        connect(widgets.Color, &QPushButton::clicked, this, guard([this, index] {
                  // Only a confirmed colour pick posts a value.
                  if (FControls[size_t(index)].Color->Choose()) PostControl(index);
                }));
        break;
    }
    FControls.push_back(widgets);
    ++row;
  }
  grid->setColumnStretch(1, 1);
  column->addStretch();
  auto* save = new QPushButton(FTexts.Save, WEditorTab);
  save->setObjectName(QStringLiteral("WSave"));
  connect(save, &QPushButton::clicked, this, guard([this] { OnSave(); }));
  auto* foot = new QHBoxLayout;
  foot->addStretch();
  foot->addWidget(save);
  column->addLayout(foot);
}

void TWFilterProperty::PostControl(int Index) {
  // The value is read now, when the post happens; a slider's position is turned into a filter
  // value by Map.ToValue.
  const FilterControl& control = FPage->Controls[size_t(Index)];
  const ControlWidgets& widgets = FControls[size_t(Index)];
  double value = 0;
  if (widgets.Slider)
    value = control.Map.ToValue(widgets.Slider->value());
  else if (widgets.Check)
    value = widgets.Check->isChecked() ? 1 : 0;
  else
    value = widgets.Color->Color();
  // One pending value per control: a later move of the same control replaces it, other controls
  // keep theirs, and OK applies whatever is still pending.
  FScheduler->Post(QString::number(Index), [this, Index, value] {
    // Posting under the same key replaces an earlier write of this control that has not run yet.
    WriteControl(FTarget, FPage->Controls[size_t(Index)], value);
  });
}

void TWFilterProperty::ExecuteRefresh() {
  if (!FPage) return;
  for (size_t i = 0; i < FControls.size(); ++i) {
    const FilterControl& control = FPage->Controls[i];
    const ControlWidgets& widgets = FControls[i];
    const double value = ReadControl(FTarget, control);
    if (widgets.Slider) {
      // Signals are blocked so filling the widgets posts nothing back; the spin box takes the
      // slider's value after the slider has clamped it.
      const QSignalBlocker quiet(widgets.Slider), quietEdit(widgets.Edit);
      widgets.Slider->setValue(control.Map.ToPosition(value));
      widgets.Edit->setValue(widgets.Slider->value());
    } else if (widgets.Check) {
      const QSignalBlocker quiet(widgets.Check);
      widgets.Check->setChecked(value != 0);
    } else {
      widgets.Color->SetColor(TColor32(value));
    }
  }
  // Refreshing ends with the buttons' and dependent controls' states.
  ExecuteShowEditor();
}

void TWFilterProperty::ExecuteShowEditor() {
  const int row = WGallery->currentRow();
  // Change and Delete are enabled only on a user preset row.
  const bool user = FPresets && FPresets->IsUser(row);
  WChange->setEnabled(user);
  WDelete->setEnabled(user);
  if (!FPage) return;
  for (size_t i = 0; i < FControls.size(); ++i) {
    const int by = FPage->Controls[i].EnabledBy;
    // A control whose EnabledBy names a check box follows its state; an index that names no check
    // box leaves the control alone.
    if (by >= 0 && FControls[size_t(by)].Check) ControlWidget(int(i))->setEnabled(FControls[size_t(by)].Check->isChecked());
  }
}

void TWFilterProperty::ExecuteShowPreset() {
  // Blocking the gallery keeps clearing and refilling from firing OnPresetClicked and applying a
  // preset.
  const QSignalBlocker quiet(WGallery);
  WGallery->clear();
  // The presets are reloaded each time so the gallery matches the file after a save or a delete.
  FPresets = std::make_unique<FilterPresets>(FTarget.Filter->ClassName());
  FPresets->Load(managerFolder());
  // The base picture once; each preset is one filter run on a copy of it.
  const QImage base = FilterPreviewBase(FLayer, FTarget, kThumbnail, managerFolder());
  for (int i = 0; i < FPresets->Count(); ++i) {
    const TGR32_CoreFilter& preset = FPresets->Preset(i);
    QImage thumbnail = FilterPresetThumbnail(base, preset, FTarget);
    QPixmap icon(kThumbnail);
    icon.fill(Qt::transparent);
    // A failed thumbnail leaves a transparent icon.
    if (!thumbnail.isNull()) {
      QPainter painter(&icon);
      const QImage shown = thumbnail.scaled(kThumbnail, Qt::KeepAspectRatio, Qt::SmoothTransformation);
      // The scaled picture is centred: a 240×120 result becomes 120×60 and is drawn at (0, 15).
      painter.drawImage(QPoint((kThumbnail.width() - shown.width()) / 2, (kThumbnail.height() - shown.height()) / 2),
                        shown);
    }
    auto* item = new QListWidgetItem(QIcon(icon), preset.Caption(), WGallery);
    item->setToolTip(preset.Caption());
  }
  // With no presets the label takes the gallery's place.
  WNoPresets->setVisible(FPresets->Count() == 0);
  WGallery->setVisible(FPresets->Count() > 0);
  ExecuteShowEditor();
}

void TWFilterProperty::OnPresetClicked() {
  const int row = WGallery->currentRow();
  // Only a selected item inside the loaded presets is applied; a deselection only updates the
  // buttons.
  if (row >= 0 && WGallery->currentItem() && WGallery->currentItem()->isSelected() && FPresets &&
      row < FPresets->Count()) {
    FScheduler->Clear();
    ApplyFilterPreset(FTarget, FPresets->Preset(row));
    ExecuteRefresh();
  }
  ExecuteShowEditor();
}

void TWFilterProperty::OnSave() {
  // Flushing first makes the filter hold every pending value before it is copied.
  FScheduler->FlushAll();
  // What the controls show, as a filter of the class: the contrast and saturation classes carry
  // the photo correction's value as their amount.
  TGR32_FilterCollection holder(nullptr);
  // An ownerless collection builds a new filter of the same class; an unknown class saves nothing.
  TGR32_CoreFilter* preset = holder.CreateByClassName(FTarget.Filter->ClassName());
  if (!preset) return;
  preset->Assign(*FTarget.Filter);
  if (EditsPhotoCorrection(preset->ClassName()) && FPage) {
    preset->SetValue(0, ReadControl(FTarget, FPage->Controls.front()));
    preset->SetEnable(true);
  }
  QString error;
  // A failed save reports the user file and any error text; the gallery is rebuilt either way.
  if (!FPresets->Save(*preset, FEditedIndex, &error))
    ShowMessageBox(FTexts.SaveFailed.arg(FPresets->UserFile()) + (error.isEmpty() ? QString() : "\n" + error),
                   QMessageBox::Ok);
  // Reset so the next save adds a new preset.
  FEditedIndex = -1;
  ExecuteShowPreset();
  WTabs->setCurrentWidget(WGalleryTab);
}

void TWFilterProperty::OnDelete() {
  const int row = WGallery->currentRow();
  if (!FPresets || !FPresets->IsUser(row)) return;
  QString error;
  if (!FPresets->Remove(row, &error))
    ShowMessageBox(FTexts.SaveFailed.arg(FPresets->UserFile()) + (error.isEmpty() ? QString() : "\n" + error),
                   QMessageBox::Ok);
  ExecuteShowPreset();
}

void TWFilterProperty::ShowEditorTab() {
  // Switches only when the editor tab belongs to WTabs.
  if (WTabs->indexOf(WEditorTab) >= 0) WTabs->setCurrentWidget(WEditorTab);
}

// Runs every pending control write now instead of waiting out the interval.
void TWFilterProperty::FlushPending() { FScheduler->FlushAll(); }

bool TWFilterProperty::ExecuteShow(TGR32_CoreFilter& Filter, TGR32_PictureLayer* Layer, bool Fresh) {
  FLayer = Layer;
  // The target pairs the filter with the layer's GetBCSFilter, null when there is no layer.
  FTarget = {&Filter, Layer ? Layer->GetBCSFilter() : nullptr};
  FPage = FilterEditorPageOf(Filter.ClassName());
  setWindowTitle(FTexts.Title + QStringLiteral(" — ") +
                 texts().filterName(Filter.ClassName(), Filter.Description()));
  BuildEditorPage();
  // A class with no editor page shows only the gallery tab.
  WTabs->setTabVisible(WTabs->indexOf(WEditorTab), FPage != nullptr);
  ExecuteShowPreset();
  if (Fresh && FPresets->Count() > 0) {
    // setCurrentRow fires the selection signal, so OnPresetClicked applies preset 0.
    WGallery->setCurrentRow(0);  // applies the first preset
  }
  // Controls are refreshed after any preset so they show what the filter now holds.
  ExecuteRefresh();
  // A filter the photo already carries is reopened to be adjusted: its controls come first.
  WTabs->setCurrentWidget(!Fresh && FPage ? WEditorTab : WGalleryTab);
  // Pending writes are not flushed here; the caller runs FlushPending before closing its session.
  const bool ok = exec() == QDialog::Accepted;
  return ok;
}

}  // namespace larime::ui
