/*
 * A page properties dialog for the page's contour, its frame and the foreground drawing flag. Each
 * control change becomes a closure posted to a debounced ChangeScheduler, keyed by the control's
 * name, that runs between the page's Changing and Changed calls. When the scheduler goes idle,
 * ExecuteRefresh re-reads the page into the controls. Begin must come first: it binds the page,
 * fills the frame list, refreshes the controls and opens an edit session on the history. End
 * closes that session, flushing or dropping waiting work, and forgets the page. Choosing a frame
 * bypasses the timer: it flushes everything waiting and loads the frame at once.
 */
#include "ui/panels/TWPageProperty.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "base/LangTable.h"
#include "base/LookFolders.h"
#include "base/ManagerFolder.h"
#include "base/WindowTexts.h"
#include "engine/FrameBitmap.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "panels/ControlMaps.h"
#include "panels/EnableRules.h"
#include "panels/PageBackground.h"
#include "panels/ProjectResources.h"
#include "panels/ResourceGallery.h"
#include "ui/panels/PanelWidgets.h"

namespace larime::ui {

using namespace panels;

namespace {

// Milliseconds handed to the debounced scheduler for waiting changes.
constexpr int kApplyInterval = 500;
const QSize kFrameThumb(80, 80);
const QStringList kFrameFolders{QStringLiteral("FramePages/Full"), QStringLiteral("FramePages/Fragments")};

GalleryLayout pageFrameGallery(const QString& Folder) {
  // Frames are "jpg" or "png" pictures, each with a ".son" file, the one ChooseFrame loads; the
  // list also names ".frame" and ".mask".
  return {Folder, false, {"jpg", "png"}, QStringLiteral(".son"), {QStringLiteral(".son"), QStringLiteral(".frame"),
                                                                  QStringLiteral(".mask")}};
}

}  // namespace

TWPageProperty::TWPageProperty(QWidget* Owner, std::unique_ptr<PanelTimer> Timer) : QDialog(Owner) {
  setWindowTitle(ui(UiText::PagePropertyTitle));
  FScheduler = std::make_unique<ChangeScheduler>(ApplyPolicy::Debounced, kApplyInterval,
                                                 Timer ? std::move(Timer) : MakeQtPanelTimer());
  // After waiting work has run, the controls show the page's actual values.
  FScheduler->SetOnIdle([this] { ExecuteRefresh(); });
  auto* layout = new QVBoxLayout(this);

  auto* border = new QGroupBox(this);
  auto* bgrid = new QGridLayout(border);
  WContureEnable = new QCheckBox(ui(UiText::PanelContour), border);
  WContureColor = new ColorButton(ui(UiText::PagePropertyContourColour), border);
  WContureWidth = makeTrackbar(maps::PageBorderWidth, border);
  bgrid->addWidget(WContureEnable, 0, 0);
  bgrid->addWidget(WContureColor, 0, 1);
  addTrackbarRow(*bgrid, 1, ui(UiText::PanelWidth), WContureWidth);
  layout->addWidget(border);

  auto* frame = new QGroupBox(this);
  auto* fgrid = new QGridLayout(frame);
  WFrameEnable = new QCheckBox(ui(UiText::PanelUseFrame), frame);
  WFrameSize = makeTrackbar(maps::PageFrameSize, frame);
  WFrameGroups = new QComboBox(frame);
  for (const QString& folder : kFrameFolders) WFrameGroups->addItem(lookFolderDisplayName(folder), folder);
  WFrameList = makeThumbnailList(kFrameThumb, frame);
  WFrameList->setMinimumSize(380, 200);
  WFrameList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  WFrameList->setContextMenuPolicy(Qt::CustomContextMenu);
  fgrid->addWidget(WFrameEnable, 0, 0, 1, 2);
  addTrackbarRow(*fgrid, 1, ui(UiText::PanelWidth), WFrameSize);
  fgrid->addWidget(WFrameGroups, 2, 0, 1, 2);
  fgrid->addWidget(WFrameList, 3, 0, 1, 2);
  layout->addWidget(frame, 1);

  WForeground = new QCheckBox(ui(UiText::PagePropertyForeground), this);
  layout->addWidget(WForeground);

  addOkCancel(*this, *layout);

  connect(WContureEnable, &QCheckBox::toggled, this, [this](bool on) {
    // Enabling the dependent controls happens at once, before the debounced change reaches the
    // page.
    applyEnables();
    post("ContureEnable", [on](TGR32_CorePage& p) { p.SetContureEnable(on); });
  });
  connect(WContureColor, &ColorButton::ColorChosen, this,
          [this](TColor32 c) { post("ContureColor", [c](TGR32_CorePage& p) { p.SetContureColor(c); }); });
  connect(WContureWidth, &QSlider::valueChanged, this,
          [this](int v) { post("ContureWidth", [v](TGR32_CorePage& p) { SetBorderWidth(p, v); }); });
  connect(WFrameEnable, &QCheckBox::toggled, this, [this](bool on) {
    applyEnables();
    post("FrameEnable", [on](TGR32_CorePage& p) {
      // Turning the frame on is skipped when the page's frame has no name, that is, no frame was
      // loaded; turning it off is always applied.
      if (!on || !p.Frame().Frame().Name().isEmpty()) p.Frame().SetEnable(on);
    });
  });
  connect(WFrameSize, &QSlider::valueChanged, this,
          [this](int v) { post("FrameSize", [v](TGR32_CorePage& p) { p.Frame().SetSize(float(v)); }); });
  connect(WForeground, &QCheckBox::toggled, this, [this](bool on) {
    post("Foreground", [on](TGR32_CorePage& p) { p.SetFrameAndContureDrawOnForeground(on); });
  });
  connect(WFrameGroups, &QComboBox::currentIndexChanged, this, [this] { fillFrames(); });
  connect(WFrameList, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ChooseFrame(WFrameList->row(item)); });
  connect(WFrameList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu menu(this);
    menu.addAction(ui(UiText::CommonRefresh), this, [this] { fillFrames(); });
    menu.addAction(ui(UiText::CommonDelete), this, [this] { deleteSelectedFrames(); });
    menu.exec(WFrameList->viewport()->mapToGlobal(at));
  });
}

TWPageProperty::~TWPageProperty() {
  // Waiting closures capture this and FPage, so they are dropped before the session is released.
  FScheduler->Clear();
  FSession.reset();
}

void TWPageProperty::post(const QString& Control, std::function<void(TGR32_CorePage&)> Work) {
  // During ExecuteRefresh, and with no page bound, control changes post nothing.
  if (FRefreshing || !FPage) return;
  FScheduler->Post(Control, [this, Work = std::move(Work)] {
    // The page can be forgotten by End or the destructor before the timer fires, so the closure
    // checks it again.
    if (!FPage) return;
    FPage->Changing();
    Work(*FPage);
    FPage->Changed();
  });
}

void TWPageProperty::fillFrames() {
  const QString folder = WFrameGroups->currentData().toString();
  fillThumbnails(*WFrameList, ResourceGallery(managerFolder(), pageFrameGallery(folder)).Items(), kFrameThumb);
}

void TWPageProperty::ChooseFrame(int Row) {
  QListWidgetItem* entry = WFrameList->item(Row);
  if (!entry || !FPage) return;
  const QString file = ResourceGallery::CompanionPath(thumbnailItem(*entry), QStringLiteral(".son"));
  // The frame is chosen at once (it is the thing the user looks at); what else waits goes first.
  FScheduler->FlushAll();
  FPage->Changing();
  // Changing and Changed wrap the attempt even when the load fails.
  const bool loaded = LoadPageFrame(*FPage, file);
  FPage->Changed();
  if (!loaded)
    QMessageBox::information(this, texts().get(Text::LANG_WARNING), ui(UiText::PanelFrameNotRead).arg(file));
  // The frame's enable state and size changed with the load, so the controls are re-read.
  ExecuteRefresh();
}

void TWPageProperty::deleteSelectedFrames() {
  QList<GalleryItem> items;
  for (QListWidgetItem* entry : WFrameList->selectedItems()) items << thumbnailItem(*entry);
  if (items.isEmpty()) return;
  const ResourceGallery gallery(managerFolder(), pageFrameGallery(WFrameGroups->currentData().toString()));
  const QStringList used = ProjectUsedFiles(FPage ? FPage->Project() : nullptr);
  // A single selected frame in use cancels the whole deletion, before the confirmation is asked.
  for (const GalleryItem& item : items) {
    if (gallery.IsUsed(item, used)) {
      QMessageBox::information(this, texts().get(Text::LANG_WARNING),
                               texts().get(Text::LANG_FILE_USES_FROM_PROJECT));
      return;
    }
  }
  if (QMessageBox::question(this, texts().get(Text::LANG_WARNING), texts().get(Text::LANG_DELETE_FILES)) != QMessageBox::Yes) return;
  const GalleryDeleteResult result = gallery.Delete(items, used);
  if (const QString message = galleryDeleteMessage(result); !message.isEmpty())
    QMessageBox::information(this, texts().get(Text::LANG_WARNING), message);
  fillFrames();
}

void TWPageProperty::applyEnables() {
  const PagePropertyEnables e = PagePropertyRules(
      {WContureEnable->isChecked(), WFrameEnable->isChecked(), FPage && FPage->Frame().Types() == fbtExt});
  WContureColor->setEnabled(e.BorderDetails);
  WContureWidth->setEnabled(e.BorderDetails);
  WFrameSize->setEnabled(e.FrameSize);
  WFrameGroups->setEnabled(e.FrameDetails);
  WFrameList->setEnabled(e.FrameDetails);
}

void TWPageProperty::ExecuteRefresh() {
  if (!FPage) return;
  FRefreshing = true;
  {
    // Blocking signals keeps these setters from posting the values they show back to the page.
    const QSignalBlocker b1(WContureEnable), b2(WContureColor), b3(WContureWidth), b4(WFrameEnable), b5(WFrameSize),
        b6(WForeground);
    WContureEnable->setChecked(FPage->ContureEnable());
    WContureColor->SetColor(FPage->ContureColor());
    // A slider whose change is still waiting keeps the user's position and is not pulled back to
    // the page's older value.
    if (!FScheduler->PendingControls().contains("ContureWidth"))
      WContureWidth->setValue(maps::PageBorderWidth.Clamp(MeanOfSides(FPage->ContureSize())));
    WFrameEnable->setChecked(FPage->Frame().Enable());
    if (!FScheduler->PendingControls().contains("FrameSize"))
      WFrameSize->setValue(maps::PageFrameSize.ToPosition(FPage->Frame().Size()));
    WForeground->setChecked(FPage->FrameAndContureDrawOnForeground());
  }
  FRefreshing = false;
  // Called after the flag is cleared, so the enabled states follow the values just shown.
  applyEnables();
}

void TWPageProperty::Begin(TGR32_CorePage& Page) {
  FPage = &Page;
  fillFrames();
  ExecuteRefresh();
  // Work posted before this Begin is dropped before the session starts, so it lands in neither
  // page nor history.
  FScheduler->Clear();
  // Uses the project's history when the page has a project, and otherwise the page's own.
  FSession = std::make_unique<PanelEditSession>(Page.Project() ? Page.Project()->History() : Page.History());
}

bool TWPageProperty::End(bool Ok) {
  // A change made just before OK is applied, not dropped.
  const auto forget = qScopeGuard([this] {
    FScheduler->Clear();
    FPage = nullptr;
  });
  return ClosePanelSession(FSession, Ok, [this] { FScheduler->FlushAll(); });
}

bool TWPageProperty::ExecuteShow(TGR32_CorePage& Page) {
  Begin(Page);
  // End runs on both outcomes, so a cancelled dialog still closes its session and drops its
  // waiting work.
  const bool ok = exec() == QDialog::Accepted;
  End(ok);
  return ok;
}

}  // namespace larime::ui
