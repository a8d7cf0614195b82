// The page commands of the main window (new page, copy, delete, move), the page strip beside the
// editor and the zoom of the project view.
#include <QHBoxLayout>
#include "base/WindowTexts.h"
#include <QScrollArea>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "base/LangTable.h"
#include "engine/Project.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/main/ZoomController.h"
#include "ui/pages/PageStrip.h"
#include "ui/pages/PageThumbnailList.h"
#include "ui/pages/ThumbnailSync.h"
#include "ui/shell/ExceptionBoundary.h"
#include "ui/shell/Prompts.h"

namespace larime::ui {

namespace {

constexpr int kPreviewRefreshMs = 1000;
// The zoom controls stand after the status bar's first four panels.
constexpr int kZoomControlsPanel = 4;

// One page command at a time: a command that pumps messages (the question) must not let another
// one start in between.
struct CommandScope {
  explicit CommandScope(bool& Flag) : FFlag(Flag) { FFlag = true; }
  ~CommandScope() { FFlag = false; }
  bool& FFlag;
};

}  // namespace

QWidget* TWLarimeMain::createPagesArea(QWidget* Editor) {
  auto* area = new QWidget(this);
  area->setObjectName(QStringLiteral("WEditorArea"));
  auto* row = new QHBoxLayout(area);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(Editor, 1);
  FPageStrip = new PageStrip(area);
  row->addWidget(FPageStrip);
  FPageStrip->setVisible(false);
  syncPreviewsWanted();

  PageThumbnailList& list = FPageStrip->Thumbnails();
  connect(FPageStrip, &PageStrip::addPageRequested, this, guard([this] { DoCreateNewPage(cnpmBlank); }));
  connect(FPageStrip, &PageStrip::copyPageRequested, this, guard([this] { DoCreateNewPage(cnpmCopyAll); }));
  connect(FPageStrip, &PageStrip::deletePageRequested, this, guard([this] { DoDeletePage(); }));
  connect(FPageStrip, &PageStrip::moveUpRequested, this, guard([this] { DoMoveSelectedPageUp(); }));
  connect(FPageStrip, &PageStrip::moveDownRequested, this, guard([this] { DoMoveSelectedPageDown(); }));
  connect(FPageStrip, &PageStrip::toggleRequested, this, guard([this] {
            FPageStrip->SetShown(!FPageStrip->Shown());
            syncPreviewsWanted();
            if (FPageStrip->Shown()) DoRefreshAllPagesPreview(false);
          }));
  connect(&list, &QListWidget::currentRowChanged, this, guard([this](int row) { thumbnailChosen(row); }));
  connect(&list, &PageThumbnailList::thumbnailClicked, this, guard([this] { DoRefreshPages(); }));
  connect(&list, &PageThumbnailList::thumbnailDropped, this, guard([this](int to) { DoMoveActivePage(to); }));
  connect(&list, &QWidget::customContextMenuRequested, this, guard([this](const QPoint& pos) {
    if (Busy()) return;
    FPageStrip->ShowMenu(pos, FProject->Pages().GetActivePagesCount());
  }));
  // An undone or redone page move changes the order the strip shows.
  // It runs inside the undo: the strip only follows, nothing is activated or recorded.
  FProject->Pages().OnHistoryEventCallBack = [this] {
    DoRefreshAllPagesPreview(true);
    selectActiveThumbnail();
  };

  FPreviewTimer = new QTimer(this);
  FPreviewTimer->setObjectName(QStringLiteral("WPreviewTimer"));
  FPreviewTimer->setInterval(kPreviewRefreshMs);
  connect(FPreviewTimer, &QTimer::timeout, this, guard([this] { previewTimerFired(); }));
  FPreviewTimer->start();

  FZoom = new ZoomController(
      *WSB, *FProject, [this] { return Busy(); }, this);
  return area;
}

void TWLarimeMain::createPageSettingsPanel() {
  // At the right end of the active-layer button bar.
  auto* bar = findChild<QToolBar*>(QStringLiteral("WControlLayerPanel"));
  if (!bar) return;
  auto* spacer = new QWidget(bar);
  spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  bar->addWidget(spacer);

  auto* panel = new QWidget(bar);
  panel->setObjectName(QStringLiteral("WPageSettingsPanel"));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  auto* add = new QToolButton(panel);
  add->setObjectName(QStringLiteral("WButtonAddPage"));
  add->setText(ui(UiText::MainNewPage));
  add->setToolTip(ui(UiText::MainNewPage));
  add->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(add);
  menu->setObjectName(QStringLiteral("WNewPagePopupMenu"));
  auto item = [&](const char* name, const QString& caption, TCreateNewPageMode mode) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    connect(action, &QAction::triggered, this, guard([this, mode] { DoCreateNewPage(mode); }));
    return action;
  };
  item("WNewPageBlank", ui(UiText::MainNewPageBlank), cnpmBlank);
  item("WNewPageCopyAll", ui(UiText::MainNewPageCopy), cnpmCopyAll);
  item("WNewPageCopyBackground", ui(UiText::MainNewPageCopyBackground), cnpmCopyBackground);
  // The template of a new page is chosen in the new-project wizard, which is not part of the
  // program yet: the entry is there, and disabled.
  item("WNewPageTemplate", ui(UiText::MainNewPageTemplate), cnpmTemplate)->setEnabled(false);
  add->setMenu(menu);
  add->setEnabled(false);  // until a page is open
  row->addWidget(add);
  WButtonAddPage = add;

  auto* resize = new QToolButton(panel);
  resize->setObjectName(QStringLiteral("WActivePageResize"));
  resize->setText(ui(UiText::MainPageSetup));
  resize->setToolTip(ui(UiText::MainPageSetup));
  connect(resize, &QToolButton::clicked, this, guard([this] { DoPageSize(); }));
  resize->setEnabled(false);  // until a page is open
  WButtonResizePage = resize;
  row->addWidget(resize);
  bar->addWidget(panel);
}

void TWLarimeMain::createZoomControls() {
  FZoom->AddControls(*statusBar(), kZoomControlsPanel);
  // The project's file name may be long: its panel takes the room the others leave instead of
  // pushing the zoom controls off a window of ordinary width.
  QLabel* project = statusPanels_[0];
  statusBar()->removeWidget(project);
  project->setMinimumWidth(120);
  project->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  statusBar()->insertWidget(0, project, 1);
  project->show();
}

// ---------------------------------------------------------------------------------------------
// Commands

void TWLarimeMain::DoCreateNewPage(TCreateNewPageMode AMode) {
  if (Busy() || FPageCommandRunning || !FProject->ActivePage()) return;
  CommandScope running(FPageCommandRunning);
  TGR32_CorePage* page = CreateNewPage(*FProject, AMode);
  if (!page) return;  // a template page that was not made records nothing
  FProject->AdjustPageSize(-1);
  ReplaceLegacyBackgroundFolder(*FProject);
  ShowPageStripForPageCount();
  DoRefreshAllPagesPreview(true);
  DoRefreshPages();
  FPageStrip->Thumbnails().scrollToBottom();
  FZoom->ResetToFit();
  refreshStatusBar();
}

void TWLarimeMain::DoDeletePage() {
  if (Busy() || FPageCommandRunning || !FProject->ActivePage()) return;
  if (FProject->Pages().GetActivePagesCount() < 2) return;
  CommandScope running(FPageCommandRunning);
  const auto answer = FPrompts->Message(texts().get(Text::LANG_DELETE_PAGE), QMessageBox::Yes | QMessageBox::No,
                                        QMessageBox::Question, QMessageBox::No);
  if (answer != QMessageBox::Yes) return;
  // The question let events run: the page may be gone or be the last one by now.
  if (!DeleteActivePage(*FProject)) return;
  ShowPageStripForPageCount();
  DoRefreshAllPagesPreview(true);
  DoRefreshPages();
  refreshStatusBar();
}

void TWLarimeMain::DoMoveSelectedPageUp() {
  const int selected = FPageStrip->Thumbnails().currentRow();
  if (Busy() || selected <= 0) return;
  FProject->Pages().MovePageToNewIndex(selected, selected - 1);
  DoRefreshAllPagesPreview(true);
  DoRefreshPages();
}

void TWLarimeMain::DoMoveSelectedPageDown() {
  const int selected = FPageStrip->Thumbnails().currentRow();
  if (Busy() || selected < 0 || selected >= FProject->Pages().GetActivePagesCount() - 1) return;
  // The collection inserts before the given index: two on is one place further down.
  FProject->Pages().MovePageToNewIndex(selected, selected + 2);
  DoRefreshAllPagesPreview(true);
  DoRefreshPages();
}

void TWLarimeMain::DoMoveActivePage(int To) {
  const int from = FProject->Pages().GetActivePageActiveIndex();
  if (Busy() || from < 0) return;
  // Previews that finished before the move are taken at the places they were made for.
  DoRefreshAllPagesPreview(false);
  FProject->Pages().MovePageToNewIndex(from, To);
  DoRefreshAllPagesPreview(true);
  DoRefreshPages();
}

// ---------------------------------------------------------------------------------------------
// The strip

void TWLarimeMain::thumbnailChosen(int Row) {
  if (Row < 0 || Busy()) return;
  TGR32_CorePage* page = FProject->Pages().ActivePage(Row);
  if (!page || page == FProject->ActivePage()) return;
  FProject->SetActivePage(page);
  DoRefreshPages();
  refreshStatusBar();
}

void TWLarimeMain::ShowPageStripForPageCount() {
  FPageStrip->SetShown(FProject->Pages().GetActivePagesCount() >= 2);
  syncPreviewsWanted();
}

void TWLarimeMain::syncPreviewsWanted() {
  FProject->SetPreviewsWanted(FPageStrip && !FPageStrip->isHidden() && FPageStrip->Shown());
}

void TWLarimeMain::PagesProjectChanged() {
  ShowPageStripForPageCount();
  DoRefreshAllPagesPreview(false);
  DoRefreshPages();
  FZoom->ResetToFit();
}

void TWLarimeMain::DoRefreshPages() {
  if (!FPageStrip) return;
  TGR32_CorePage* active = FProject->ActivePage();
  if (active && active->Deleted()) {
    if (TGR32_CorePage* previous = PageToActivateAfterDelete(FProject->Pages(), active))
      FProject->SetActivePage(previous);
    active = FProject->ActivePage();
  }
  const int pages = FProject->Pages().GetActivePagesCount();
  FPageStrip->setVisible(pages > 0);
  syncPreviewsWanted();
  if (WButtonAddPage) WButtonAddPage->setEnabled(active != nullptr);
  if (WButtonResizePage) WButtonResizePage->setEnabled(active != nullptr);
  // Changes mark their page themselves; a page that has no preview yet needs its first one. A
  // page whose preview is current is never rendered again for a mere refresh.
  if (active && FProject->PreviewBitmap(FProject->Pages().GetActivePageActiveIndex()).isNull())
    active->PagePreviewNeeded = true;
  if (FPageStrip->Thumbnails().count() != pages) DoRefreshAllPagesPreview(true);
  selectActiveThumbnail();
  // Pages loaded, made or activated since the last refresh take the shared handle pictures too.
  DoApplyMarker();
}

void TWLarimeMain::selectActiveThumbnail() {
  PageThumbnailList& list = FPageStrip->Thumbnails();
  {
    const QSignalBlocker quiet(&list);
    const int row = FProject->Pages().GetActivePageActiveIndex();
    list.setCurrentRow(row);
    if (row >= 0) list.scrollToItem(list.item(row));
  }
  FPageStrip->ApplyStates(FProject->Pages().GetActivePagesCount());
}

void TWLarimeMain::DoRefreshAllPagesPreview(bool OnlyCaptions) {
  if (!FPageStrip) return;
  PageThumbnailList& list = FPageStrip->Thumbnails();
  const int height = ThumbnailHeightFor(*FProject);
  if (height > 0) {
    list.SetThumbnailHeight(height);
    FProject->SetPreviewSize(PageThumbnailList::kThumbnailWidth, height);
  }
  SyncThumbnails(list, *FProject, OnlyCaptions);
  if (!FProject->RenderedEnable()) {
    FProject->BeginUpdate();
    FProject->EndUpdate(true);
  }
}

void TWLarimeMain::previewTimerFired() {
  FPreviewTimer->stop();
  struct Restart {
    QTimer* timer;
    ~Restart() { timer->start(); }
  } restart{FPreviewTimer};
  if (Busy() || !isVisible()) return;
  DoRefreshAllPagesPreview(false);
  DoRefreshPages();
  refreshStatusBar();
  WSB->widget()->update();
}

}  // namespace larime::ui
