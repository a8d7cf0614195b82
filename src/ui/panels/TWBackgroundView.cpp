/*
 * Edits one page's background: the fill kind, a chooser for each kind, filter controls for
 * lightness, blur and grey, and the page properties. Every write goes through change(), which
 * wraps the work in a project update scope and a history step. Filter edits are posted to a
 * debounced ChangeScheduler under the key "Filters" instead of being written at once.
 * ExecuteRefresh copies the page's state into the controls with FRefreshing set, so the handlers
 * ignore those changes. TBackgroundViewForm puts the view in a modal dialog, and a
 * PanelEditSession is opened in Begin and closed in End with the dialog's outcome.
 */
#include "ui/panels/TWBackgroundView.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include "base/ManagerFolder.h"
#include "base/WindowTexts.h"
#include "engine/Gradient.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "panels/ControlMaps.h"
#include "panels/EnableRules.h"
#include "panels/ProjectResources.h"
#include "ui/dialogs/RawPick.h"
#include "ui/panels/PanelWidgets.h"
#include "ui/panels/TWBackgroundCatalog.h"
#include "ui/panels/TWBrowserGradient.h"
#include "ui/panels/TWBrowserTexture.h"
#include "ui/panels/TWPageProperty.h"

namespace larime::ui {

using namespace panels;

namespace {

// The delay handed to the debounced scheduler for filter edits.
constexpr int kFilterInterval = 400;
// The entries are in the order of TGR32_PageFillPictureType, because a combo index is cast
// straight to that type and back.
QStringList placements() {
  return {ui(UiText::BackgroundStretch), ui(UiText::BackgroundCenter), ui(UiText::BackgroundFit)};
}
// The ids of the fill-kind buttons. fbPicture stands for both catalogue pictures and textures.
enum FillButton { fbSolid, fbGradient, fbPicture, fbFile };

// A page in a project records into the project's history; otherwise it records into its own.
TGR32_History* historyOf(TGR32_CorePage& Page) { return Page.Project() ? Page.Project()->History() : Page.History(); }

}  // namespace

TWBackgroundView::TWBackgroundView(QWidget* Parent, std::unique_ptr<PanelTimer> Timer) : QWidget(Parent) {
  // A timer passed in replaces the Qt one.
  FScheduler = std::make_unique<ChangeScheduler>(ApplyPolicy::Debounced, kFilterInterval,
                                                 Timer ? std::move(Timer) : MakeQtPanelTimer());
  // A camera RAW file is developed first, into the project's temporary folder; a cancelled or
  // failed development leaves the page's picture as it was.
  FImport = [this](const QString& File) -> std::optional<QString> {
    if (!IsRawPictureFile(File)) return PassPictureFile(File);
    // Without a project there is no temporary folder, and an empty path is passed on.
    const QString temp = FPage && FPage->Project() ? FPage->Project()->TempFolder() : QString();
    const QString developed = PickedPictureFile(this, File, temp);
    if (developed.isEmpty()) return std::nullopt;
    return developed;
  };
  auto* layout = new QVBoxLayout(this);

  auto* fill = new QGroupBox(ui(UiText::BackgroundFill), this);
  auto* fgrid = new QGridLayout(fill);
  WFillKind = new QButtonGroup(this);
  const UiText kinds[] = {UiText::BackgroundSolid, UiText::BackgroundGradient, UiText::BackgroundPicture,
                          UiText::BackgroundFromFile};
  // The file button sits on row 5, leaving rows 3 and 4 to the texture chooser and its scale.
  constexpr int kFillRows[] = {0, 1, 2, 5};
  for (int i = 0; i < 4; ++i) {
    auto* button = new QPushButton(ui(kinds[i]), fill);
    button->setCheckable(true);
    WFillKind->addButton(button, i);
    fgrid->addWidget(button, kFillRows[i], 0);
  }
  WSolidColor = new QPushButton(ui(UiText::BackgroundChooseColor), fill);
  WGradient = new QPushButton(ui(UiText::BackgroundChooseGradient), fill);
  WCatalog = new QPushButton(ui(UiText::BackgroundCatalog), fill);
  WTexture = new QPushButton(ui(UiText::BackgroundChooseTexture), fill);
  WTexture->setObjectName(QStringLiteral("WTexture"));
  WTextureScale = new QComboBox(fill);
  // The scales run 5%, 10%, and so on up to 30%; index 2 is 15%.
  for (int i = 0; i < 6; ++i) WTextureScale->addItem(QStringLiteral("%1%").arg(i * 5 + 5));
  WTextureScale->setCurrentIndex(2);
  WCatalogPlacement = new QComboBox(fill);
  WCatalogPlacement->addItems(placements());
  WCatalogPlacement->setVisible(false);  // the catalogue picture's placement is kept, not offered
  WPictureFile = new QPushButton(ui(UiText::BackgroundChoosePicture), fill);
  WFilePlacement = new QComboBox(fill);
  WFilePlacement->addItems(placements());
  // Two columns, each fill kind's own settings on the rows below its chooser: the frame lives in
  // the narrow side gallery.
  fgrid->addWidget(WSolidColor, 0, 1);
  fgrid->addWidget(WGradient, 1, 1);
  fgrid->addWidget(WCatalog, 2, 1);
  fgrid->addWidget(WTexture, 3, 1);
  auto* scaleRow = new QHBoxLayout;
  scaleRow->addWidget(new QLabel(ui(UiText::BackgroundScale), fill));
  scaleRow->addWidget(WTextureScale);
  fgrid->addLayout(scaleRow, 4, 1);
  fgrid->addWidget(WPictureFile, 5, 1);
  auto* typeRow = new QHBoxLayout;
  typeRow->addWidget(new QLabel(ui(UiText::BackgroundPlacementLabel), fill));
  typeRow->addWidget(WFilePlacement);
  fgrid->addLayout(typeRow, 6, 1);
  layout->addWidget(fill);

  auto* filters = new QGroupBox(ui(UiText::BackgroundSettings), this);
  auto* sgrid = new QGridLayout(filters);
  WLightnessTrackBar = makeTrackbar(maps::LightnessTrackbar, filters);
  WLightnessEdit = new QSpinBox(filters);
  WLightnessEdit->setRange(maps::LightnessEdit.Min, maps::LightnessEdit.Max);
  WBlurTrackBar = makeTrackbar(maps::BackgroundBlur, filters);
  WBlurEdit = new QSpinBox(filters);
  WBlurEdit->setRange(maps::BackgroundBlur.Min, maps::BackgroundBlur.Max);
  WGrayScale = new QCheckBox(ui(UiText::BackgroundGray), filters);
  sgrid->addWidget(new QLabel(ui(UiText::BackgroundLightness), filters), 0, 0);
  sgrid->addWidget(WLightnessTrackBar, 0, 1);
  sgrid->addWidget(WLightnessEdit, 0, 2);
  sgrid->addWidget(new QLabel(ui(UiText::BackgroundBlur), filters), 1, 0);
  sgrid->addWidget(WBlurTrackBar, 1, 1);
  sgrid->addWidget(WBlurEdit, 1, 2);
  sgrid->addWidget(WGrayScale, 2, 0, 1, 3);
  layout->addWidget(filters);

  WPageProperty = new QPushButton(ui(UiText::BackgroundPageProperty), this);
  layout->addWidget(WPageProperty);
  layout->addStretch(1);

  connect(WFillKind, &QButtonGroup::idClicked, this, [this](int id) {
    // The picture button restores whichever of texture or picture was last in use.
    const TGR32_PageFillType types[] = {pftSolid, pftGradient,
                                        FLastPictureMode == CatalogPictureType::Texture ? pftTexture : pftPicture,
                                        pftPictureFromFile};
    SelectFill(types[id]);
  });
  connect(WSolidColor, &QPushButton::clicked, this, [this] { ChooseSolidColor(); });
  connect(WGradient, &QPushButton::clicked, this, [this] { ChooseGradient(); });
  connect(WCatalog, &QPushButton::clicked, this, [this] { ChooseCatalogPicture(); });
  connect(WTexture, &QPushButton::clicked, this, [this] { ChooseTexture(); });
  connect(WPictureFile, &QPushButton::clicked, this, [this] { ChoosePictureFile(); });
  connect(WPageProperty, &QPushButton::clicked, this, [this] { OpenPageProperty(); });
  connect(WTextureScale, &QComboBox::currentIndexChanged, this, [this](int index) {
    // Changes made by ExecuteRefresh (FRefreshing) and the empty index -1 are not written back.
    if (FRefreshing || index < 0) return;
    change([index](TGR32_CorePage& p) { SetTextureScaleIndex(p, index); });
  });
  connect(WFilePlacement, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (FRefreshing || index < 0) return;
    change([index](TGR32_CorePage& p) { p.SetFillPictureFromFileType(TGR32_PageFillPictureType(index)); });
  });
  connect(WCatalogPlacement, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (FRefreshing || index < 0) return;
    change([index](TGR32_CorePage& p) { p.SetFillPictureType(TGR32_PageFillPictureType(index)); });
  });
  // Sliders and spin boxes all go through onFilterControl, which is told which control moved.
  for (QObject* control : {static_cast<QObject*>(WLightnessTrackBar), static_cast<QObject*>(WBlurTrackBar)})
    connect(static_cast<QSlider*>(control), &QSlider::valueChanged, this, [this, control] { onFilterControl(control); });
  for (QObject* control : {static_cast<QObject*>(WLightnessEdit), static_cast<QObject*>(WBlurEdit)})
    connect(static_cast<QSpinBox*>(control), &QSpinBox::valueChanged, this, [this, control] { onFilterControl(control); });
  connect(WGrayScale, &QCheckBox::toggled, this, [this] { onFilterControl(WGrayScale); });
  // There is no page yet, so every control starts disabled.
  applyEnables();
}

// Pending edits are dropped rather than applied while the view is being destroyed.
TWBackgroundView::~TWBackgroundView() { FScheduler->Clear(); }

void TWBackgroundView::SetPage(TGR32_CorePage* Page) {
  // Filter edits still pending are applied to the old page before the new one takes its place.
  FScheduler->FlushAll();
  FPage = Page;
  ExecuteRefresh();
}

void TWBackgroundView::DetachPage() {
  // Unlike SetPage, detaching drops pending filter edits instead of applying them.
  FScheduler->Clear();
  FPage = nullptr;
  applyEnables();
}

// FBusy, when set, blocks every edit while it returns true.
bool TWBackgroundView::ready() const { return FPage && !(FBusy && FBusy()); }

void TWBackgroundView::change(const std::function<void(TGR32_CorePage&)>& Work) {
  if (!ready()) return;
  TGR32_CorePage& page = *FPage;
  // Work runs inside both scopes; the history step ends before the update scope does.
  TProjectUpdateScope update(page.Project());
  TGR32_HistoryChange step(historyOf(page));
  Work(page);
}

void TWBackgroundView::FlushPending() { FScheduler->FlushAll(); }

void TWBackgroundView::SelectFill(TGR32_PageFillType Type) {
  if (!ready()) return;
  // Pending filter values are written under the old fill kind before the kind changes.
  FScheduler->FlushAll();
  change([Type](TGR32_CorePage& p) { SetFillKind(p, Type); });
  ExecuteRefresh();
}

void TWBackgroundView::ChooseSolidColor() {
  if (!ready()) return;
  const QColor chosen = chooseColor(toQColor(FPage->FillSolidColor()), this, ui(UiText::BackgroundChooseColor));
  // ready is checked again because the page can be detached or become busy while the dialog is
  // open.
  if (!chosen.isValid() || !ready()) return;
  change([&](TGR32_CorePage& p) {
    // A solid background is always stored opaque.
    p.SetFillSolidColor(toColor32(chosen) | 0xFF000000u);
    p.SetFillType(pftSolid);
  });
  ExecuteRefresh();
}

void TWBackgroundView::ChooseGradient() {
  if (!ready()) return;
  TWBrowserGradient browser(this);
  browser.SetUsedFiles([this] { return ProjectUsedFiles(FPage ? FPage->Project() : nullptr); });
  TGR32_Gradient result;
  // The browser works on a copy, so a cancel leaves the page's gradient untouched.
  result.Assign(FPage->FillGradient());
  if (!browser.ExecuteShow(result) || !ready()) return;
  change([&](TGR32_CorePage& p) {
    p.FillGradient().Assign(result);
    p.SetFillType(pftGradient);
  });
  ExecuteRefresh();
}

void TWBackgroundView::ChooseCatalogPicture() {
  if (!ready()) return;
  TWBackgroundCatalog catalog(this);
  const bool texture = FPage->FillType() == pftTexture;
  // A picture whose stored category is "Texture" opens the catalogue on "*" instead, since an
  // empty category means "*".
  QString category = texture ? QStringLiteral("Texture") : FPage->FillPictureCategory();
  if (!texture && category == QLatin1String("Texture")) category.clear();
  const QString current = texture ? FPage->FillTexture().Name() : FPage->FillPicture().Name();
  QString name;
  CatalogPictureType type = CatalogPictureType::Picture;
  if (!catalog.ExecuteShow(name, type, current, category) || !ready()) return;
  FLastPictureMode = type;
  change([&](TGR32_CorePage& p) { ApplyCatalogPicture(p, name, type, category); });
  ExecuteRefresh();
}

void TWBackgroundView::ChooseTexture() {
  if (!ready()) return;
  TWBrowserTexture browser(this);
  const QString current = FPage->FillType() == pftTexture ? FPage->FillTexture().Name() : QString();
  QString file;
  bool fromGallery = false;
  if (!browser.ExecuteShow(file, fromGallery, current) || !ready()) return;
  FLastPictureMode = CatalogPictureType::Texture;
  // A gallery texture keeps the catalogue's texture category, so the catalogue opens on it.
  const QString category = fromGallery ? QStringLiteral("Texture") : QString();
  change([&](TGR32_CorePage& p) { ApplyCatalogPicture(p, file, CatalogPictureType::Texture, category); });
  ExecuteRefresh();
}

void TWBackgroundView::ChoosePictureFile() {
  if (!ready()) return;
  // The first folder found for "Background", or an empty start folder when there is none.
  const QString start = managerFolder().EnumPath(QStringLiteral("Background"), mffBase | mffAdvance).value(0);
  const QString file = QFileDialog::getOpenFileName(
      this, ui(UiText::BackgroundChoosePicture), start,
      ui(UiText::BackgroundPictureFilter)
          .arg(QStringLiteral("*.jpg *.jpeg *.png *.bmp *.tif *.tiff *.gif *.tga *.cr2 *.nef *.arw *.dng *.orf *.rw2 *.raf *.pef")));
  if (file.isEmpty()) return;
  ApplyPictureFile(file);
}

void TWBackgroundView::ApplyPictureFile(const QString& File) {
  if (!ready()) return;
  // The import (RAW development) runs outside the history change: a cancelled one changes nothing.
  const std::optional<QString> picture = FImport ? FImport(File) : PassPictureFile(File);
  // A cancelled import (nullopt) or an empty name ends here, without any history step.
  if (!picture || picture->isEmpty() || !ready()) return;
  change([&](TGR32_CorePage& p) { SetPictureFromFile(p, *picture); });
  // Inside the modal form, the form also records which file was used.
  if (auto* form = qobject_cast<TBackgroundViewForm*>(window())) form->PictureFileNameBg = *picture;
  ExecuteRefresh();
}

void TWBackgroundView::OpenPageProperty() {
  if (!ready()) return;
  // Pending filter edits are written before the property dialog sees the page, and the refresh
  // afterwards shows whatever it changed.
  FScheduler->FlushAll();
  TWPageProperty dialog(this);
  dialog.ExecuteShow(*FPage);
  ExecuteRefresh();
}

void TWBackgroundView::onFilterControl(QObject* Sender) {
  if (FRefreshing || !ready()) return;
  FSenderOfLightnessChange = Sender;
  // The pair's other control follows at once, so the two never disagree on screen.
  FRefreshing = true;
  if (Sender == WLightnessTrackBar) WLightnessEdit->setValue(LightnessEditOfTrackbar(WLightnessTrackBar->value()));
  if (Sender == WLightnessEdit) WLightnessTrackBar->setValue(LightnessTrackbarOfEdit(WLightnessEdit->value()));
  if (Sender == WBlurTrackBar) WBlurEdit->setValue(WBlurTrackBar->value());
  if (Sender == WBlurEdit) WBlurTrackBar->setValue(WBlurEdit->value());
  FRefreshing = false;
  // Every move posts under the same key, and the debounced scheduler decides when
  // applyFilterSettings runs.
  FScheduler->Post(QStringLiteral("Filters"), [this] { applyFilterSettings(); });
}

void TWBackgroundView::applyFilterSettings() {
  if (!FPage) return;
  // Only the trackbars are read, since the edits mirror them. A fill kind without filter settings
  // gets default values written.
  const bool enabled = BackgroundRules(FPage->FillType()).FilterSettings;
  const BackgroundFilterValues values =
      enabled ? BackgroundFilterValues{WLightnessTrackBar->value(), WBlurTrackBar->value(), WGrayScale->isChecked()}
              : BackgroundFilterValues{};
  change([&](TGR32_CorePage& p) { WriteBackgroundFilters(p, values); });
}

void TWBackgroundView::applyEnables() {
  // With no page, the solid rules are only a placeholder, because page is false and disables
  // everything anyway.
  const BackgroundEnables e = BackgroundRules(FPage ? FPage->FillType() : pftSolid);
  const bool page = FPage != nullptr;
  for (QAbstractButton* b : WFillKind->buttons()) b->setEnabled(page);
  WSolidColor->setEnabled(page && e.ColorButton);
  WGradient->setEnabled(page && e.GradientButton);
  WCatalog->setEnabled(page && e.CatalogButtons);
  WTexture->setEnabled(page && e.CatalogButtons);
  // The short-circuit on page keeps FPage from being read when it is null.
  WTextureScale->setEnabled(page && e.CatalogButtons && FPage->FillType() == pftTexture);
  WPictureFile->setEnabled(page && e.FileButtons);
  WFilePlacement->setEnabled(page && e.FileButtons);
  for (QWidget* w : {static_cast<QWidget*>(WLightnessTrackBar), static_cast<QWidget*>(WLightnessEdit),
                     static_cast<QWidget*>(WBlurTrackBar), static_cast<QWidget*>(WBlurEdit),
                     static_cast<QWidget*>(WGrayScale)})
    w->setEnabled(page && e.FilterSettings);
  WPageProperty->setEnabled(page);
}

void TWBackgroundView::ExecuteRefresh() {
  if (FPage) {
    FRefreshing = true;
    const TGR32_PageFillType type = FPage->FillType();
    // Textures and catalogue pictures share the picture button.
    const int button = type == pftSolid ? fbSolid : type == pftGradient ? fbGradient : type == pftPictureFromFile ? fbFile : fbPicture;
    // Remembering the mode lets the picture button pick the same kind again later.
    if (type == pftTexture) FLastPictureMode = CatalogPictureType::Texture;
    if (type == pftPicture) FLastPictureMode = CatalogPictureType::Picture;
    WFillKind->button(button)->setChecked(true);
    WTextureScale->setCurrentIndex(TextureScaleIndex(*FPage));
    WFilePlacement->setCurrentIndex(int(FPage->FillPictureFromFileType()));
    WCatalogPlacement->setCurrentIndex(int(FPage->FillPictureType()));
    // While a filter edit is pending, the controls keep the user's values instead of the page's
    // stored ones.
    if (!FScheduler->Pending()) {
      const BackgroundFilterValues v = ReadBackgroundFilters(*FPage);
      WLightnessTrackBar->setValue(v.Lightness);
      WLightnessEdit->setValue(LightnessEditOfTrackbar(v.Lightness));
      WBlurTrackBar->setValue(v.Blur);
      WBlurEdit->setValue(v.Blur);
      WGrayScale->setChecked(v.Gray);
    }
    FRefreshing = false;
  }
  applyEnables();
}

// --- the modal form ---

TBackgroundViewForm::TBackgroundViewForm(QWidget* Owner, std::unique_ptr<PanelTimer> Timer) : QDialog(Owner) {
  // The dialog's own OK and Cancel only close it; ExecuteShow passes the outcome on to End.
  setWindowTitle(ui(UiText::BackgroundFormTitle));
  auto* layout = new QVBoxLayout(this);
  FView = new TWBackgroundView(this, std::move(Timer));
  layout->addWidget(FView);
  addOkCancel(*this, *layout);
}

TBackgroundViewForm::~TBackgroundViewForm() {
  // Pending edits are dropped before the session is released, so none are written after it.
  FView->Scheduler().Clear();
  FSession.reset();
}

void TBackgroundViewForm::Begin(TGR32_CorePage& Page) {
  // SetPage flushes any old page's edits before the session is opened on the new page's history.
  PictureFileNameBg.clear();
  FView->SetPage(&Page);
  FSession = std::make_unique<PanelEditSession>(historyOf(Page));
}

bool TBackgroundViewForm::End(bool Ok) {
  // Runs after ClosePanelSession, however it returns, leaving the view empty with nothing pending.
  const auto forget = qScopeGuard([this] {
    FView->Scheduler().Clear();
    FView->SetPage(nullptr);
  });
  // The session is given a way to apply pending filter edits while it closes.
  return ClosePanelSession(FSession, Ok, [this] { FView->FlushPending(); });
}

bool TBackgroundViewForm::ExecuteShow(TGR32_CorePage& Page) {
  Begin(Page);
  const bool ok = exec() == QDialog::Accepted;
  // End's result is not used; the dialog's outcome is returned.
  End(ok);
  return ok;
}

}  // namespace larime::ui
