#pragma once
// The editor's only editing window: the project commands (new, open, recent, save, save as, save
// as template), the question before changes are discarded, the caption and status bar, files
// from outside (another copy, drag and drop) and closing. It owns the open project.
#include "persistence/ManagerProject.h"
#include "ui/shell/ErrorReporter.h"

#include <QMainWindow>

#include <exception>
#include <functional>
#include <memory>

class QAction;
class QImage;
class QLabel;
class QMenu;
class QScrollArea;
class QStackedWidget;
class QToolBar;

namespace larime {
class TGR32_CoreProject;
class TGR32_ProjectManipulators;
namespace persistence {
class TGR32_ProjectFile;
}
}  // namespace larime

namespace larime::ui {

class Prompts;
class StartPanel;
class TGR32_ZebProjectView;
class LayerClipboard;
class SharedMarkers;
class EditCommandActions;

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
  // The progress window is showing: the project commands do nothing.
  bool Busy() const { return FBusy > 0; }
  // The editor settings changed since start-up: "Config/Env.son" is written when the window closes.
  void MarkEnvironmentChanged() { FEnvironmentChanged = true; }
  // Where the editor settings and the recent list live (the user's folder).
  static QString EnvironmentFile();
  static QString RecentProjectsFile();

  // ----- Editing and layer commands (TWLarimeMainEdit.cpp) -----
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
  // Menus and buttons from the state, and the missing-files message.
  void DoRefresh();
  // The shared handle pictures onto the manipulators and the active page's layers.
  void DoApplyMarker();
  // The internal clipboard.
  const LayerClipboard& Clipboard() const { return *FLayer; }
  // The view's manipulators (null while there is no view).
  TGR32_ProjectManipulators* Manipulators() const;
  // ----- end of the editing commands -----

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

  // ----- Editing and layer commands (TWLarimeMainEdit.cpp) -----
  void createEditMenus();
  void createEditToolButtons(QToolBar* Bar);
  void createLayerPanel();
  // The progress window shows: editing commands do nothing.
  bool editBusy() const;
  // Runs a command unless the progress window shows, then refreshes the menus.
  std::function<void()> editCommand(std::function<void()> Work);
  QString choosePhotoFile(const QString& Selected);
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
