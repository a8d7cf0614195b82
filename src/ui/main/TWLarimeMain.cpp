#include "ui/main/TWLarimeMain.h"
#include "base/WindowTexts.h"

#include "base/AppInfo.h"
#include "base/Errors.h"
#include "base/FileOps.h"
#include "base/LangTable.h"
#include "base/ManagerFolder.h"
#include "base/TraceLog.h"
#include "engine/ClassNames.h"
#include "engine/EngineTexts.h"
#include "engine/Project.h"
#include "persistence/ProjectFile.h"
#include "ui/main/EditCommandActions.h"
#include "ui/main/EditOperations.h"
#include "ui/main/ProjectRecovery.h"
#include "ui/main/SharedMarkers.h"
#include "ui/main/StartPanel.h"
#include "ui/print/PrintCommand.h"
#include "ui/shell/ExceptionBoundary.h"
#include "ui/shell/Prompts.h"
#include "ui/view/TGR32_ZebProjectView.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <tuple>
#include <utility>

namespace larime::ui {

namespace {

// The print command of the menu and the tool bar: the page strip's preview timer rests while the
// dialog paints pages. The members are read when the command runs.
std::function<void()> printCommand(QWidget* window, std::unique_ptr<TGR32_CoreProject>& project,
                                   std::unique_ptr<Prompts>& prompts, QTimer*& previewTimer) {
  return [window, &project, &prompts, &previewTimer] {
    if (previewTimer) previewTimer->stop();
    runPrintDialog(*project, *prompts, window);
    if (previewTimer) previewTimer->start();
  };
}

// The shell hands the localized texts to the engine (new pages' captions, the untitled name, ...).
void applyEngineTexts() {
  const auto& source = texts().engine();
  TGR32_EngineTexts& target = EngineTexts();
  target.DefaultProjectName = source.defaultProjectName;
  target.DefaultPageCaption = source.defaultPageCaption;
  target.DefaultLayerCaption = source.defaultLayerCaption;
  target.DefaultFilterCaption = source.defaultFilterCaption;
  target.LayerLockHint = source.layerLockHint;
  target.LayersLockHint = source.layersLockHint;
}

bool isProjectFile(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == QLatin1String("cpf") || suffix == QLatin1String("ctf");
}

}  // namespace

// ---------------------------------------------------------------------------------------------

BusyScope::BusyScope(TWLarimeMain& Window, const QString& Caption, const QString& Text) : FWindow(Window) {
  ++FWindow.FBusy;
  FWindow.FPrompts->ShowProgress(Caption, Text);
}

BusyScope::~BusyScope() {
  if (--FWindow.FBusy > 0) return;
  FWindow.FPrompts->HideProgress();
  // A close asked for while the work ran is carried out now, with its usual question.
  if (FWindow.FClosePending) {
    FWindow.FClosePending = false;
    QTimer::singleShot(0, &FWindow, [w = &FWindow] { w->close(); });
  }
}

// ---------------------------------------------------------------------------------------------

TWLarimeMain::TWLarimeMain(QWidget* parent) : QMainWindow(parent) {
  setObjectName(app::kMainWindowClass);
  setProperty("larimeUnit", QStringLiteral("LarimeMain"));
  resize(1100, 760);
  setAcceptDrops(true);
  applyEngineTexts();
  FPrompts = std::make_unique<DialogPrompts>(this);

  createProject();
  setupRecovery();
  FCentral = new QStackedWidget(this);
  WActionPanel = new StartPanel(FCentral);
  createProjectView();
  FCentral->addWidget(WActionPanel);
  FCentral->addWidget(WSB);
  setCentralWidget(createPagesArea(FCentral));
  connect(WActionPanel, &StartPanel::createCollage, this, guard([this] { DoCreateProject(ptNormal); }));
  // A drive plugged in again while the editor waited: its photos show when the window comes back.
  connect(qApp, &QGuiApplication::applicationStateChanged, this, guard([this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) showReturnedPictures();
          }));
  connect(WActionPanel, &StartPanel::createPhotobook, this, guard([this] { DoCreateProject(ptBook); }));
  connect(WActionPanel, &StartPanel::openProject, this, guard([this] { DoOpenProject(QString()); }));
  connect(WActionPanel, &StartPanel::openRecent, this, guard([this](int index) {
            if (index < FManagerProject.FList.size()) DoOpenProject(FManagerProject.FList.at(index));
          }));

  createMenus();
  createToolBar();
  createLayerPanel();
  createPageSettingsPanel();
  createStatusBar();
  createGalleries();
  createTextGallery();
  setExceptionHandler([this](const std::exception* e) { WAppEventException(e); });
  // The report names the document as it is: every page (deleted ones too) with its layer count.
  reporter_.setDocumentSummary([this] {
    std::vector<int> layers;
    if (FProject)
      for (int i = 0; i < FProject->Pages().GetCount(); ++i) layers.push_back(FProject->Pages().Page(i)->Layers().Count());
    return layers;
  });

  loadEnvironment();
  const QString recent = RecentProjectsFile();
  if (QDir::isAbsolutePath(recent)) {
    FManagerProject.LoadSon(recent);
    if (FManagerProject.FName.isEmpty()) FManagerProject.FName = recent;
  }
  DoRefreshProject();
}

TWLarimeMain::~TWLarimeMain() {
  setExceptionHandler({});
  if (WBackgroundView) FProject->RemovePageDestroyedListener(WBackgroundView);
  FRecovery.reset();  // waits for a copy being written
  // The view holds the project's manipulators and is its surface: it goes first.
  delete WProject;
  WProject = nullptr;
  // The project file (its lock) goes before the project it refers to.
  FProjectFile.reset();
  FProject.reset();
}

void TWLarimeMain::createProject() {
  FProject = std::make_unique<TGR32_CoreProject>();
  FProject->SetDocumentClassName(classname::ZebProjectView);
  FProject->SetCompanyName(app::kCompanyFolder);
  FProject->SetProgramName(app::kProgramFolder);
  FProject->ClearTemp();
  // Long loads keep painting and timers alive; the user's input waits until they end.
  FProject->SetProcessMessages([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
  // Menus and buttons follow every change the view shows.
  // The event fires while the view paints: the refresh runs right after, from the event loop.
  const auto queueRefresh = [this] {
    if (std::exchange(FRefreshQueued, true)) return;
    QTimer::singleShot(0, this, guard([this] {
                         FRefreshQueued = false;
                         DoRefresh();
                       }));
  };
  FProject->SetOnRefresh([queueRefresh](TGR32_RebuildEvent&) { queueRefresh(); });
  // Photos are decoded on the loader workers and shown as they arrive, so a heavy page never holds
  // the window; a photo that turned out missing is reported by the refresh after its arrival.
  FProject->SetViewContentInBackground(true);
  FProject->SetOnViewContentArrived(queueRefresh);
  FProjectFile = std::make_unique<persistence::TGR32_ProjectFile>(*FProject);
}

QString TWLarimeMain::EnvironmentFile() {
  return managerFolder().PathCollapse(QStringLiteral("Config/Env.son"), mffAdvance | mffOverride);
}

QString TWLarimeMain::RecentProjectsFile() {
  return managerFolder().PathCollapse(QStringLiteral("Config/Projects.son"), mffAdvance | mffOverride);
}

void TWLarimeMain::loadEnvironment() {
  const QString file = EnvironmentFile();
  if (QDir::isAbsolutePath(file)) {
    try {
      FProject->LoadEnvSon(file);
    } catch (const LarimeError& e) {
      // A damaged settings file leaves the defaults; it is rewritten when settings change.
      traceLog(QStringLiteral("%1: %2").arg(file, e.message()));
    }
  }
  FProject->History()->SetEnable(true);
}

void TWLarimeMain::SetPrompts(std::unique_ptr<Prompts> Value) {
  if (Value) FPrompts = std::move(Value);
}

void TWLarimeMain::createMenus() {
  QMenu* file = menuBar()->addMenu(ui(UiText::MainMenuFile));
  file->setObjectName("WMenuFile");
  auto add = [&](QMenu* menu, const char* name, const QString& caption, const QKeySequence& keys,
                 std::function<void()> run) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QString::fromLatin1(name));
    if (!keys.isEmpty()) action->setShortcut(keys);
    connect(action, &QAction::triggered, this, guard(std::move(run)));
    return action;
  };
  add(file, "WMenuFileCreate", ui(UiText::MainNewCollage), QKeySequence(Qt::CTRL | Qt::Key_N),
      [this] { DoCreateProject(ptNormal); });
  add(file, "WMenuFileCreateBook", ui(UiText::MainNewPhotobook), {}, [this] { DoCreateProject(ptBook); });
  add(file, "WMenuFileOpen", ui(UiText::MainOpenProject), QKeySequence(Qt::CTRL | Qt::Key_O),
      [this] { DoOpenProject(QString()); });
  WMenuFileOpenLast = file->addMenu(ui(UiText::MainRecentProjects));
  WMenuFileOpenLast->setObjectName("WMenuFileOpenLast");
  add(file, "WMenuFileRefreshPictures", ui(UiText::MainRefreshPictures), QKeySequence(Qt::Key_F5),
      [this] { refreshPictures(); });
  file->addSeparator();
  WMenuFileSaveProject = add(file, "WMenuFileSaveProject", ui(UiText::MainSaveProject),
                             QKeySequence(Qt::CTRL | Qt::Key_S), [this] { DoSaveProject(sdtProject); });
  WMenuFileSaveAsProject = add(file, "WMenuFileSaveAsProject", ui(UiText::MainSaveProjectAs),
                               QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), [this] { DoSaveProject(sdtAsProject); });
  WMenuFileSaveAsTemplate = add(file, "WMenuFileSaveAsTemplate", ui(UiText::MainSaveAsTemplate), {},
                                [this] { DoSaveProject(sdtAsTemplate); });
  file->addSeparator();
  QAction* print = add(file, "WMenuFilePrint", ui(UiText::MainPrintCollage), QKeySequence(Qt::CTRL | Qt::Key_P),
                       printCommand(this, FProject, FPrompts, FPreviewTimer));
  // Export commands.
  file->addSeparator();
  FExportActions = {
      // Ctrl+Shift+S is "save as"'s key in this editor; the same key on two actions would fire neither.
      add(file, "WMenuFileSaveAsImage", ui(UiText::MainSaveAsImage), {},
          [this] { DoSaveProject(sdtAsImage); }),
      add(file, "WMenuFileSavePDF", ui(UiText::MainSaveAsPdf), {}, [this] { DoSaveProject(sdtAsPDF); }),
      add(file, "WMenuFileSaveAsJPEGImage", ui(UiText::MainSaveJpegQuality), {},
          [this] { DoSaveProject(sdtAsJPEGImage); }),
      add(file, "WMenuFileSaveWallpaper", ui(UiText::MainSetWallpaper), {},
          [this] { DoSaveProject(sdtAsWallpaper); }),
  };
  FExportActions << print;  // enabled with them: while a page is open
  // End of the export commands.
  file->addSeparator();
  add(file, "WMenuFileExit", ui(UiText::MainExit), QKeySequence::Quit, [this] { close(); });
  createEditMenus();
}

void TWLarimeMain::createToolBar() {
  QToolBar* bar = addToolBar(QStringLiteral("WToolBarPanel"));
  bar->setObjectName("WToolBarPanel");
  bar->setMovable(false);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);

  auto* create = new QToolButton(bar);
  create->setObjectName("WToolBarCreate");
  create->setText(ui(UiText::MainNew));
  create->setPopupMode(QToolButton::InstantPopup);
  auto* createMenu = new QMenu(create);
  createMenu->setObjectName("WProjectNewPopup");
  connect(createMenu->addAction(ui(UiText::MainCreateCollage)), &QAction::triggered, this,
          guard([this] { DoCreateProject(ptNormal); }));
  connect(createMenu->addAction(ui(UiText::MainCreatePhotobook)), &QAction::triggered, this,
          guard([this] { DoCreateProject(ptBook); }));
  create->setMenu(createMenu);
  bar->addWidget(create);

  QAction* open = bar->addAction(ui(UiText::MainOpen));
  connect(open, &QAction::triggered, this, guard([this] { DoOpenProject(QString()); }));

  auto* save = new QToolButton(bar);
  save->setObjectName("WToolBarSave");
  save->setText(ui(UiText::MainSave));
  save->setPopupMode(QToolButton::InstantPopup);
  auto* saveMenu = new QMenu(save);
  saveMenu->setObjectName("WProjectSavePopup");
  connect(saveMenu->addAction(ui(UiText::MainSaveAsProject)), &QAction::triggered, this,
          guard([this] { DoSaveProject(sdtProject); }));
  // Export commands of the save popup; its JPEG-with-preview item exists but is hidden (the File
  // menu offers that command).
  for (const auto& [name, caption, kind] :
       {std::tuple{"WProjectPopupSaveImage", ui(UiText::MainSaveAsImage), sdtAsImage},
        std::tuple{"WProjectPopupSavePDF", ui(UiText::MainSaveAsPdf), sdtAsPDF},
        std::tuple{"WProjectPopupSaveJPEGImage", ui(UiText::MainSaveJpegQuality), sdtAsJPEGImage}}) {
    QAction* item = saveMenu->addAction(caption);
    item->setObjectName(QString::fromLatin1(name));
    item->setVisible(kind != sdtAsJPEGImage);
    connect(item, &QAction::triggered, this, guard([this, kind = kind] { DoSaveProject(kind); }));
  }
  save->setMenu(saveMenu);
  bar->addWidget(save);
  QAction* print = bar->addAction(ui(UiText::MainPrint));
  print->setObjectName("WToolBarPrint");
  print->setToolTip(ui(UiText::MainPrintProject));
  connect(print, &QAction::triggered, this, guard(printCommand(this, FProject, FPrompts, FPreviewTimer)));
  FExportActions << print;
  createEditToolButtons(bar);
}

void TWLarimeMain::createStatusBar() {
  const QString texts[5] = {ui(UiText::MainStatusProject), ui(UiText::MainStatusCanvas), ui(UiText::MainStatusLayers),
                            ui(UiText::MainStatusRendered), QString()};
  const int widths[5] = {400, 150, 100, 220, 50};
  statusBar()->setObjectName("WStatusBar");
  for (int i = 0; i < 5; ++i) {
    statusPanels_[i] = new QLabel(texts[i], this);
    statusPanels_[i]->setMinimumWidth(widths[i]);
    statusBar()->addWidget(statusPanels_[i], i == 4 ? 1 : 0);
  }
  createZoomControls();
}

void TWLarimeMain::refreshStatusBar() {
  const TGR32_CorePage* page = FProject->ActivePage();
  const bool open = !FProject->Path().isEmpty();
  statusPanels_[0]->setText(open ? ui(UiText::MainStatusProjectName).arg(QDir::toNativeSeparators(FProject->Path()))
                                 : ui(UiText::MainStatusProject));
  if (page) {
    int w = 0, h = 0;
    page->PageFormat().OriginalSize(w, h);
    statusPanels_[1]->setText(ui(UiText::MainStatusCanvasSize).arg(w).arg(h));
    int layers = 0;
    for (int i = 0; i < page->Layers().Count(); ++i)
      if (!page->Layers().Item(i)->Deleted()) ++layers;
    statusPanels_[2]->setText(ui(UiText::MainStatusLayerCount).arg(layers));
  } else {
    statusPanels_[1]->setText(ui(UiText::MainStatusCanvas));
    statusPanels_[2]->setText(ui(UiText::MainStatusLayers));
  }
  statusPanels_[3]->setText(ui(UiText::MainStatusRenderCount).arg(FProject->RenderedFrame()));
}

void TWLarimeMain::refreshRecentMenu() {
  FManagerProject.Refresh();
  WMenuFileOpenLast->clear();
  const QStringList& list = FManagerProject.FList;
  for (int i = 0; i < list.size(); ++i) {
    QAction* item = WMenuFileOpenLast->addAction(persistence::TManagerProject::DisplayText(list[i]));
    item->setData(i);
    if (i == 0 && list[i] == FProject->Path()) {
      item->setCheckable(true);
      item->setChecked(true);
    }
    const QString name = list[i];
    connect(item, &QAction::triggered, this, guard([this, name] { DoOpenProject(name); }));
  }
  WMenuFileOpenLast->setEnabled(!list.isEmpty());
  QStringList shown;
  for (int i = 0; i < std::min<qsizetype>(4, list.size()); ++i)
    shown << persistence::TManagerProject::DisplayText(list[i]);
  WActionPanel->setRecent(shown);
}

void TWLarimeMain::DoRefreshProject() {
  const QString product = texts().get(Text::LANG_MAIN_CAPTION);
  const QString path = FProject->Path();
  setWindowTitle(path.isEmpty() ? product : product + QStringLiteral(" - ") + QDir::toNativeSeparators(path));
  refreshRecentMenu();
  // The editor shows for a project with a path (an untitled one carries the default name).
  FCentral->setCurrentWidget(path.isEmpty() ? static_cast<QWidget*>(WActionPanel) : WSB);
  const bool page = FProject->ActivePage() != nullptr;
  WMenuFileSaveProject->setEnabled(page);
  WMenuFileSaveAsProject->setEnabled(page);
  WMenuFileSaveAsTemplate->setEnabled(page);
  for (QAction* action : FExportActions) action->setEnabled(page);
  refreshStatusBar();
  WProject->update();
  DoRefresh();
  DoRefreshPages();
}

void TWLarimeMain::setWorkspaceBackground(const QImage& background) {
  // Behind the page the view shows the same picture, stretched, or the palette's colour.
  FProject->Background().Image() = background;
  FProject->SetControlColor(QApplication::palette().color(QPalette::Dark).rgba());
  FProject->BeginUpdate();
  FProject->EndUpdate(true);
  for (QWidget* area : {static_cast<QWidget*>(WActionPanel), static_cast<QWidget*>(WSB->viewport())}) {
    QPalette palette = area->palette();
    if (background.isNull())
      palette.setBrush(QPalette::Window, QApplication::palette().brush(QPalette::Dark));
    else
      palette.setBrush(QPalette::Window, QBrush(background));
    area->setPalette(palette);
  }
}

void TWLarimeMain::WAppEventException(const std::exception* e) noexcept { reporter_.handle(e); }

void TWLarimeMain::openFromOtherCopy(const QString& path) {
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  if (FSkipMessage) return;  // still handling the previous hand-over
  FSkipMessage = true;
  QTimer::singleShot(0, this, guard([this, path] {
                       struct Reset {
                         bool& flag;
                         ~Reset() { flag = false; }
                       } reset{FSkipMessage};
                       DoOpenProject(path);
                     }));
}

void TWLarimeMain::closeEvent(QCloseEvent* event) {
  // A save or load is running: tearing the window down now could leave a half-written file.
  // The close waits for the work to end and then asks as usual.
  if (Busy()) {
    FClosePending = true;
    event->ignore();
    return;
  }
  bool close = false;
  guarded([&] { close = QuerySaveChanges(); });
  if (!close) {
    event->ignore();
    return;
  }
  if (FEnvironmentChanged) {
    const QString file = EnvironmentFile();
    if (QDir::isAbsolutePath(file) && createFolder(QFileInfo(file).absolutePath()) && FProject->SaveEnvSon(file))
      FEnvironmentChanged = false;
  }
  FRecovery->Discard();  // a clean close: nothing to recover
  event->accept();
}

void TWLarimeMain::dragEnterEvent(QDragEnterEvent* event) {
  // Any local file is taken: projects open, pictures are placed, the rest are named as refused.
  if (acceptDecorDrag(event) || acceptArtDrag(event)) return;
  if (Busy() || !event->mimeData()->hasUrls()) return;
  for (const QUrl& url : event->mimeData()->urls())
    if (url.isLocalFile()) {
      event->setDropAction(Qt::CopyAction);
      event->accept();
      return;
    }
}

void TWLarimeMain::dropEvent(QDropEvent* event) {
  if (dropDecor(event) || dropArt(event)) return;
  if (Busy()) return;
  QString project;
  QStringList files;
  for (const QUrl& url : event->mimeData()->urls()) {
    if (!url.isLocalFile()) continue;
    if (project.isEmpty() && isProjectFile(url.toLocalFile())) project = url.toLocalFile();
    files << url.toLocalFile();
  }
  if (files.isEmpty()) return;
  event->setDropAction(Qt::CopyAction);
  event->accept();
  // After the drop has finished: the open may ask questions and run for a while.
  if (!project.isEmpty()) {
    QTimer::singleShot(0, this, guard([this, project] { DoOpenProject(project); }));
    return;
  }
  // Pictures go where they were dropped on the view; dropped elsewhere, to the page's centre.
  std::optional<QPointF> onView;
  if (WProject && WProject->isVisible()) {
    const QPointF local = WProject->mapFrom(this, event->position());
    if (QRectF(WProject->rect()).contains(local)) onView = local;
  }
  QTimer::singleShot(0, this, guard([this, files, onView] { dropPictureFiles(files, onView); }));
}

}  // namespace larime::ui
