#pragma once
// The editor's only editing window: the project commands (new, open, recent, save, save as, save
// as template), the question before changes are discarded, the caption and status bar, files
// from outside (another copy, drag and drop) and closing. It owns the open project.
#include "output/ExportNaming.h"
#include "persistence/ManagerProject.h"
#include "ui/shell/ErrorReporter.h"

#include <QImage>
#include <QMainWindow>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QImage;
class QLabel;
class QMenu;
class QStackedWidget;

namespace larime {
class TGR32_CoreProject;
struct ExportRequest;
namespace persistence {
class TGR32_ProjectFile;
}
}  // namespace larime

namespace larime::ui {

class Prompts;
class StartPanel;
class PagePreviewArea;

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
  // The progress window is showing: the project commands do nothing.
  bool Busy() const { return FBusy > 0; }
  // The editor settings changed since start-up: "Config/Env.son" is written when the window closes.
  void MarkEnvironmentChanged() { FEnvironmentChanged = true; }
  // Where the editor settings and the recent list live (the user's folder).
  static QString EnvironmentFile();
  static QString RecentProjectsFile();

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

  // TWLarimeMainExport.cpp: the export kinds of DoSaveProject. outputFile receives the file to
  // offer for opening.
  bool exportImagesOrPdf(bool pdf, QString& outputFile);
  bool exportJpegWithPreview(QString& outputFile);
  bool setActivePageAsWallpaper();
  QString proposedExportFile(ExportFileKind kind, QString& folder);
  std::optional<QList<int>> choosePages();
  bool writeExport(const ExportRequest& request, QString& outputFile, const QImage& activePagePainted = {});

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
  PagePreviewArea* WSB = nullptr;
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
