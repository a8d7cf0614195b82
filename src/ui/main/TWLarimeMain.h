#pragma once
// The editor's only editing window: the project commands (new, open, recent, save, save as, save
// as template), the question before changes are discarded, the caption and status bar, files
// from outside (another copy, drag and drop) and closing. It owns the open project.
#include "output/ExportNaming.h"
#include "persistence/ManagerProject.h"
#include "ui/pages/PageCommands.h"
#include "ui/shell/ErrorReporter.h"

#include <QImage>
#include <QMainWindow>
#include <QPointF>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QImage;
class QLabel;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QTimer;
class QDockWidget;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace larime {
class TGR32_CoreLayer;
class TGR32_CoreProject;
class TGR32_ProjectManipulators;
class TGR32_TextLayer;
struct ExportRequest;
namespace persistence {
class TGR32_ProjectFile;
struct RecoveryEntry;
}
}  // namespace larime

namespace larime::ui {

class Prompts;
class StartPanel;
class TGR32_ZebProjectView;
class LayerClipboard;
class SharedMarkers;
class EditCommandActions;
class PageStrip;
class ZoomController;
class ProjectRecovery;
class TWFrameMaskView;
class TWBackgroundView;
class SideGallery;
class TWArtTextShapeView;
class TWArtGallery;

enum TProjectType : quint8 { ptNormal, ptBook };
enum TSaveDialogType : quint8 {
  sdtProject,
  sdtAsImage,
  sdtAsJPEGImage,
  sdtAsPDF,
  sdtAsWallpaper,
  sdtAsProject,
  sdtAsLayout,
  sdtAsTemplate,
  sdtAsBookTemplate
};

class TWLarimeMain : public QMainWindow {
  Q_OBJECT
 public:
  explicit TWLarimeMain(QWidget* parent = nullptr);
  ~TWLarimeMain() override;

  // The application-events handler every unhandled exception ends in.
  void WAppEventException(const std::exception* e) noexcept;
  ErrorReporter& errorReporter() { return reporter_; }

  // The project commands (TWLarimeMainProject.cpp).
  void DoCreateProject(TProjectType AProjectType);
  // Opens Name, or asks for a file when it is empty.
  void DoOpenProject(const QString& Name);
  // True when the save was done (sdtProject: the file was written).
  bool DoSaveProject(TSaveDialogType Types);
  // Caption, recent list, start panel and status bar from the project.
  void DoRefreshProject();

  // The skin's texture behind the pages (tiled); a null image leaves the palette's colour.
  void setWorkspaceBackground(const QImage& background);

  TGR32_CoreProject& Project() const { return *FProject; }
  persistence::TManagerProject& ManagerProject() { return FManagerProject; }
  // Dialogs and progress go through this; tests install their own.
  void SetPrompts(std::unique_ptr<Prompts> Value);
  // Sets a picture file as the desktop wallpaper (false with a message when no method worked).
  // The desktop's own by default; tests install their own.
  using WallpaperSetter = std::function<bool(const QString& picture, QString* error)>;
  void SetWallpaperSetter(WallpaperSetter Value);
  // The progress window is showing, for this window's work or another's: commands (project, edit,
  // page and zoom) do nothing.
  bool Busy() const;
  // The editor settings changed since start-up: "Config/Env.son" is written when the window closes.
  void MarkEnvironmentChanged() { FEnvironmentChanged = true; }
  // Where the editor settings and the recent list live (the user's folder).
  static QString EnvironmentFile();
  static QString RecentProjectsFile();

  // ----- Editing and layer commands (TWLarimeMainEdit.cpp; menus in TWLarimeMainEditMenus.cpp) -----
  void DoUndo();
  void DoRedo();
  void DoCut();
  void DoCopy();
  void DoPaste();
  void DoSelectAll();
  void DoDelete();
  void DoProperty();
  void DoAddPhoto();
  // "Заменить фото" from the menu and from the context menu: one path, RAW files included.
  void DoReplacePhoto();
  // The crop dialog on the active photo; from the button with the remembered check boxes.
  void DoCrop(bool FromButton);
  // ----- Property panels (TWLarimeMainPanels.cpp) -----
  // The photo properties dialog on the active photo, on its first page or its shape page.
  void DoPictureProperty(bool ShapePage);
  // "Сменить фон": the page background form on the active page.
  void DoChangeBackground();
  // Menus and buttons from the state, and the missing-files message.
  void DoRefresh();
  // The shared handle pictures onto the manipulators and the active page's layers.
  void DoApplyMarker();
  // The internal clipboard.
  const LayerClipboard& Clipboard() const { return *FLayer; }
  // The view's manipulators (null while there is no view).
  TGR32_ProjectManipulators* Manipulators() const;
  // ----- end of the editing commands -----
  // ----- Pages, page strip and zoom (TWLarimeMainPages.cpp) -----
  // A new page in the mode, as one undo step; the template mode waits for its wizard.
  void DoCreateNewPage(TCreateNewPageMode AMode);
  // "Удалить страницу": asks, then deletes the active page. Nothing with a single page.
  void DoDeletePage();
  // "Переместить выше" / "Переместить ниже": the page selected in the strip.
  void DoMoveSelectedPageUp();
  void DoMoveSelectedPageDown();
  // Moves the active page so that it stands before active index To (a thumbnail drop).
  void DoMoveActivePage(int To);
  // The strip follows the project: selection, button and menu states.
  void DoRefreshPages();
  // The thumbnails follow the pages; unless OnlyCaptions, fresh previews replace thumbnails.
  void DoRefreshAllPagesPreview(bool OnlyCaptions);
  // Opens the strip from two pages on and closes it below.
  void ShowPageStripForPageCount();
  PageStrip& PanelPreviewContainer() const { return *FPageStrip; }
  ZoomController& Zoom() const { return *FZoom; }
  // A project was created or opened: the zoom starts at "100%", the strip shows its pages.
  void PagesProjectChanged();
  // ----- end of pages -----
  // ----- Recovery copies and termination (TWLarimeMainRecovery.cpp) -----
  // Offers the copies left by runs that ended without a clean close, one after another: restore
  // (which ends the offer) or delete; closing the question keeps them for the next start.
  void OfferRecovery();
  // A termination request (logout, kill): the recovery copy is written, modal windows close and
  // every event loop ends, without a question.
  void TerminateSession();
  ProjectRecovery& Recovery() const { return *FRecovery; }
  // ----- end of recovery -----
  // ----- Side galleries (TWLarimeMainGalleries.cpp) -----
  void createGalleries();
  // Shows "Эффекты и рамки" on its frames (0) or masks (1) page.
  void OpenDecorGallery(int Page);
  // The frame editor for a gallery folder; true when it wrote a frame.
  bool RunFrameEditor(const QString& Folder);
  // A gallery thumbnail dragged onto the view: applied to the photo under the drop point.
  bool acceptDecorDrag(QDragEnterEvent* Event);
  bool dropDecor(QDropEvent* Event);
  // Opens the side gallery's background section on the active page ("Сменить фон").
  void OpenBackgroundGallery();
  // The side panels follow the active page and what undo did to it.
  void syncSidePanels();
  QDockWidget* WGalleryDock = nullptr;
  SideGallery* WGallery = nullptr;
  TWFrameMaskView* WFrameMaskView = nullptr;
  TWBackgroundView* WBackgroundView = nullptr;
  // ----- end of side galleries -----
  // ----- Text gallery and text panels (TWLarimeMainText.cpp) -----
  void createTextGallery();
  // "Текст": an active text layer is let go, then "Текст и украшения" shows its text page.
  void OpenTextGallery();
  // "Стиль текста": the text gallery with the style grid of the active text layer.
  void DoTextStyle();
  // Tab: the dialog's page to open on (-1: the first).
  void DoTextProperty(TGR32_TextLayer& Layer, int Tab = -1);
  // The side frame whose clipart tab the clipart gallery fills (SetClipartPage).
  TWArtTextShapeView* TextGallery() const { return WTextGallery; }
  // Opens the section on its text page; false while busy.
  bool openTextSection();
  // Made when the section first opens.
  TWArtTextShapeView* WTextGallery = nullptr;
  // ----- end of text gallery -----
  // ----- Cliparts and shapes (TWLarimeMainArt.cpp) -----
  // Puts the clipart and shape galleries on the text section's pages.
  void connectArtPages(TWArtTextShapeView& View);
  // Shows "Текст и украшения" on its cliparts (0) or shapes (1) page.
  void OpenArtGallery(int Page);
  // The properties dialog of a shape or clipart layer; false for any other layer.
  bool DoArtProperty(TGR32_CoreLayer* Layer, int Tab = -1);
  bool acceptArtDrag(QDragEnterEvent* Event);
  bool dropArt(QDropEvent* Event);
  // The clipart and shape pages of "Текст и украшения", made with the section.
  TWArtGallery* WClipartGallery = nullptr;
  TWArtGallery* WShapeGallery = nullptr;
  // ----- end of cliparts and shapes -----

 public Q_SLOTS:
  // Another copy of the program asked to open a file: come to the front and queue the open.
  void openFromOtherCopy(const QString& path);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  friend class BusyScope;
  void createProject();
  void createMenus();
  void createToolBar();
  void createStatusBar();
  void loadEnvironment();
  void refreshRecentMenu();
  void refreshStatusBar();

  // TWLarimeMainView.cpp: the project view in its scroll box, its context menus and double click.
  void createProjectView();
  // Chooses the view's context menu for the current selection (on every press and release).
  void SetProjectLayerPopup();

  // TWLarimeMainProject.cpp
  // Asks whether to save a changed project. False: the command must stop (Cancel, or Yes and the
  // save was not done).
  bool QuerySaveChanges();
  bool saveAs(const QString& proposedFile);
  bool saveTo(const QString& fileName);
  QString freeDefaultName();
  QString defaultSaveFolder();
  void offerTemplateInstall(const QString& fileName);
  void replaceTemplateBlanks();
  void reportMissingFiles();
  // Pictures that found no memory since the last look, in one message.
  void reportUnallocatedPictures();

  // ----- Missing pictures (TWLarimeMainMissing.cpp) -----
  // The message once per opening, naming each file as the user knows it; "Найти…" looks for them.
  void showMissingFiles();
  void locateMissingFiles();
  // Pictures the user chose whose files came back while the window was in the background.
  void showReturnedPictures();
  // "Обновить изображения": pictures read again, and the message again for what is still missing.
  void refreshPictures();

  // ----- Editing and layer commands (TWLarimeMainEdit.cpp; menus in TWLarimeMainEditMenus.cpp) -----
  void createEditMenus();
  void createEditToolButtons(QToolBar* Bar);
  void createLayerPanel();
  // The progress window shows: editing commands do nothing.
  bool editBusy() const;
  // Undo or redo one step, then the menus, the page strip and, for a new page format, the fit.
  void historyStep(bool Undo);
  // Runs a command unless the progress window shows, then refreshes the menus.
  std::function<void()> editCommand(std::function<void()> Work);
  QString choosePhotoFile(const QString& Selected);
  // A picture file the user picked (dialog or drop) as the file a photo shows, or empty with the
  // reason in *Why. The one place where camera RAW files are developed first.
  QString pictureFromPickedFile(const QString& File, QString* Why);
  // The same, telling the user why a file cannot be used; empty then (or when a RAW was cancelled).
  QString pictureOrSayWhy(const QString& File);
  // Dropped files that are not projects: usable pictures are placed (EditOperations'
  // DropPictureFiles), the others named in one message.
  void dropPictureFiles(const QStringList& Files, std::optional<QPointF> ViewPoint);
  void fillProjectPopups();
  void buildLayerPopup(QMenu& Menu);
  void buildGroupPopup(QMenu& Menu);
  void buildNoLayerPopup(QMenu& Menu);
  void fillSkinMenu();
  void fillMarkerMenu();
  void chooseSkin(const QString& Folder);
  void chooseMarker(const QString& Folder);
  void setMagnetMode(int Mode);
  void toggleMagnetBySize();
  void toggleKeepProportions();
  // The project was replaced (created or opened): the clipboard goes.
  void editProjectReplaced();
  std::unique_ptr<LayerClipboard> FLayer;
  std::unique_ptr<SharedMarkers> FMarkers;
  std::unique_ptr<EditCommandActions> FEditActions;
  int activePopupPageProperty = -1;
  QString FImageDialogFolder;
  bool FRefreshQueued = false;
  // ----- end of the editing commands -----
  // ----- Pages, page strip and zoom (TWLarimeMainPages.cpp) -----
  // The editor with the page strip at its right edge; creates the zoom of WSB's view.
  QWidget* createPagesArea(QWidget* Editor);
  // "Новая страница" and "Свойства страниц проекта" at the right end of the button bar.
  void createPageSettingsPanel();
  // The zoom controls after the status bar's first four panels.
  void createZoomControls();
  void previewTimerFired();
  // Previews are rendered only while the page strip is open on screen.
  void syncPreviewsWanted();
  void thumbnailChosen(int Row);
  void selectActiveThumbnail();
  PageStrip* FPageStrip = nullptr;
  QToolButton* WButtonAddPage = nullptr;
  ZoomController* FZoom = nullptr;
  QTimer* FPreviewTimer = nullptr;
  bool FPageCommandRunning = false;
  // ----- end of pages -----

  // TWLarimeMainExport.cpp: the export kinds of DoSaveProject. outputFile receives the file to
  // offer for opening.
  bool exportImagesOrPdf(bool pdf, QString& outputFile);
  bool exportJpegWithPreview(QString& outputFile);
  bool setActivePageAsWallpaper();
  QString proposedExportFile(ExportFileKind kind, QString& folder);
  std::optional<QList<int>> choosePages();
  bool writeExport(const ExportRequest& request, QString& outputFile, const QImage& activePagePainted = {});

  // TWLarimeMainPresets.cpp: the page-size dialog on every page, and the program settings.
 public:
  void DoPageSize();
  void DoProgramSettings();

 private:
  // The page formats of the open project's kind (photobook or not) into the preset manager; a
  // damaged file is reported once per run.
  void loadPagePresets();
  QToolButton* WButtonResizePage = nullptr;

  // TWLarimeMainRecovery.cpp
  void setupRecovery();
  bool restoreRecovery(const persistence::RecoveryEntry& Entry);
  std::unique_ptr<ProjectRecovery> FRecovery;
  bool FTerminating = false;

  ErrorReporter reporter_;
  std::unique_ptr<TGR32_CoreProject> FProject;
  std::unique_ptr<persistence::TGR32_ProjectFile> FProjectFile;
  persistence::TManagerProject FManagerProject;
  std::unique_ptr<Prompts> FPrompts;
  bool FSkipMessage = false;
  bool FLoadingInProgress = false;
  int FBusy = 0;
  bool FClosePending = false;
  bool FEnvironmentChanged = false;
  // The save dialog's folder and file name, kept between saves as the dialog keeps them.
  QString FSaveDialogFolder;
  QString FSaveDialogFileName;
  QString FOpenDialogFolder;
  // The export dialogs' folder, and the type the image save dialog proposes (the last image type
  // chosen in it).
  QString FExportDialogFolder;
  ExportFileKind FExportImageKind = ExportFileKind::Jpeg;
  WallpaperSetter FWallpaperSetter;

  QStackedWidget* FCentral = nullptr;
  StartPanel* WActionPanel = nullptr;
  // The scroll box and the project view inside it; the zoom sets the view's size.
  QScrollArea* WSB = nullptr;
  TGR32_ZebProjectView* WProject = nullptr;
  // Context menus of the view: one selected layer, several, none.
  QMenu* WProjectPopup = nullptr;
  QMenu* WProjectPopupGroup = nullptr;
  QMenu* WProjectPopupNoLayers = nullptr;
  // Control coordinates of the last press on the view.
  int LastX = 0;
  int LastY = 0;
  QMenu* WMenuFileOpenLast = nullptr;
  QAction* WMenuFileSaveProject = nullptr;
  QAction* WMenuFileSaveAsProject = nullptr;
  QAction* WMenuFileSaveAsTemplate = nullptr;
  QList<QAction*> FExportActions;
  QLabel* statusPanels_[5] = {};
};

// Shows the progress window for a command's work and counts the window busy; a close asked for
// meanwhile is carried out when the last scope ends.
class BusyScope {
 public:
  BusyScope(TWLarimeMain& Window, const QString& Caption, const QString& Text = {});
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  TWLarimeMain& FWindow;
};

}  // namespace larime::ui
