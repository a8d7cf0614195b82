// The project commands of the main window: new, open, save, save as, save as template, and the
// question before changes are discarded.
#include "base/FileOps.h"
#include "base/WindowTexts.h"
#include "base/LangTable.h"
#include "base/ManagerFolder.h"
#include "base/TraceLog.h"
#include "engine/EngineTexts.h"
#include "engine/Project.h"
#include "engine/StoredNames.h"
#include "engine/image/MissingFiles.h"
#include "engine/image/UnallocatedPictures.h"
#include "engine/layers/PictureLayer.h"
#include "persistence/ProjectFile.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/shell/BackgroundWork.h"
#include "ui/shell/OutputRenderScope.h"
#include "ui/shell/Prompts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <atomic>
#include <memory>

namespace larime::ui {

namespace {

const QString kProjectExtension = QStringLiteral(".cpf");
const QString kTemplateExtension = QStringLiteral(".ctf");

// Sets a paint flag on every page for a scope and takes it off again, also when the work throws:
// a template's photos are written as blanks only while the template is written.
class PagePaintFlagScope {
 public:
  PagePaintFlagScope(TGR32_CoreProject& Project, quint8 Flag) : FProject(Project), FFlag(Flag) {
    for (int i = 0; i < FProject.Pages().GetCount(); ++i) {
      TGR32_CorePage* page = FProject.Pages().Page(i);
      page->SetPaintToFlag(page->PaintToFlag() | FFlag);
    }
  }
  ~PagePaintFlagScope() {
    for (int i = 0; i < FProject.Pages().GetCount(); ++i) {
      TGR32_CorePage* page = FProject.Pages().Page(i);
      page->SetPaintToFlag(page->PaintToFlag() & ~FFlag);
    }
  }

 private:
  TGR32_CoreProject& FProject;
  quint8 FFlag;
};

// FLoadingInProgress for a scope, cleared also when the work throws.
struct LoadingFlag {
  explicit LoadingFlag(bool& Flag) : FFlag(Flag) { FFlag = true; }
  ~LoadingFlag() { FFlag = false; }
  bool& FFlag;
};

}  // namespace

bool TWLarimeMain::QuerySaveChanges() {
  if (FProject->Saved()) return true;
  const auto answer = FPrompts->Message(texts().get(Text::LANG_PROJECT_SAVEQUERY),
                                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question,
                                        QMessageBox::Yes);
  if (answer == QMessageBox::No) return true;
  if (answer != QMessageBox::Yes) return false;
  // A save that failed or was cancelled must not let the command discard the changes.
  return DoSaveProject(sdtProject);
}

void TWLarimeMain::DoCreateProject(TProjectType AProjectType) {
  if (Busy()) return;
  if (!QuerySaveChanges()) return;
  // Until the new-project wizard exists, both kinds start as one blank page of the default format.
  Q_UNUSED(AProjectType);
  {
    BusyScope busy(*this, texts().get(Text::LANG_PLEASE_WAIT));
    LoadingFlag loading(FLoadingInProgress);
    FProjectFile->Unlock();
    FProject->Clear(FProject->CanClearTemp);
    engine::MissingFiles::instance().clear();
    editProjectReplaced();
    {
      TGR32_HistorySuspend quiet(FProject->History());
      TGR32_CorePage* page = FProject->Pages().CreatePage<TGR32_CorePage>();
      FProject->SetActivePage(page);
    }
    FProject->SetPath(EngineTexts().DefaultProjectName);
    FProject->SetSaved(true);
    FProject->SetModifed(false);
    FProject->SetAllPagesPreviewNeeded(true);
    FSaveDialogFileName.clear();
  }
  DoRefreshProject();
  PagesProjectChanged();
}

void TWLarimeMain::DoOpenProject(const QString& Name) {
  traceLog(QStringLiteral("TWLarimeMain.DoOpenProject: %1").arg(Name));
  if (Busy()) return;
  if (!Name.isEmpty() && !fileExists(Name)) {
    FPrompts->Message(texts().get(Text::LANG_PROJECT_LOAD_BAD), QMessageBox::Ok, QMessageBox::Warning);
    return;
  }
  const QString current = FProject->Path();
  if (FProject->Saved()) {
    if (!Name.isEmpty() && Name == current) return;  // open already
  } else if (!QuerySaveChanges()) {
    return;
  }
  QString file = Name;
  if (file.isEmpty()) {
    file = FPrompts->OpenProjectFile(FOpenDialogFolder);
    if (file.isEmpty()) return;
    FOpenDialogFolder = QFileInfo(file).absolutePath();
  }
  if (file == FProject->Path() && !FProject->Path().isEmpty()) return;

  const bool isTemplate = QFileInfo(file).suffix().toLower() == QLatin1String("ctf");
  // The missing-files message is shown once per opening: the list starts afresh with each file.
  engine::MissingFiles::instance().clear();
  bool loaded = false, stopped = false;
  QString unpackError;
  std::atomic<bool> stop{false};  // outlives the progress window's cancel button
  {
    BusyScope busy(*this, texts().get(Text::LANG_PROJECT_LOAD), QDir::toNativeSeparators(file));
    LoadingFlag loading(FLoadingInProgress);
    // Unpacking and reading the tag tree run on a worker while the windows keep painting; a
    // cancel there leaves the open project as it was. Only building the pages from the tree
    // runs here, where the project lives.
    FPrompts->OfferProgressCancel([&stop] { stop = true; });
    const QString documentClass = FProject->ClassName();
    std::unique_ptr<persistence::TUnpackedProjectFile> unpacked;
    runInBackground(
        [&] { unpacked = persistence::UnpackProjectFile(file, documentClass, &unpackError, &stop, &stopped); }, true);
    stopped = stopped || stop;
    if (!stopped && unpacked) loaded = FProjectFile->Load(*unpacked, !isTemplate);
  }
  if (stopped) {
    DoRefreshProject();
    return;
  }
  if (loaded) {
    editProjectReplaced();
    replaceTemplateBlanks();
    FProject->SetAllPagesPreviewNeeded(true);
    if (!isTemplate) {
      FManagerProject.AddProject(FProject->Path());
      FManagerProject.SaveSon();
      if (FProjectFile->LockHeldElsewhere())
        FPrompts->Message(ui(UiText::MainProjectOpenElsewhere),
                          QMessageBox::Ok, QMessageBox::Information);
    }
    reportMissingFiles();
    PagesProjectChanged();
    if (isTemplate) offerTemplateInstall(file);
  } else {
    // The open project is left as it was: a file that cannot be read replaces nothing.
    const QString why = unpackError.isEmpty() ? FProjectFile->LastError() : unpackError;
    FPrompts->Message(texts().get(Text::LANG_PROJECT_LOAD_BAD) + QStringLiteral("\n\n") + why, QMessageBox::Ok,
                      QMessageBox::Warning);
  }
  DoRefreshProject();
}

void TWLarimeMain::replaceTemplateBlanks() {
  // Templates made by the template packages mark their photo slots with a picture of their own;
  // the editor shows its usual blank photo there.
  TGR32_CorePage* page = FProject->ActivePage();
  if (!page) return;
  const TManagerFolderFlags resources = mffBase | mffAdvance | mffSubFolder;
  const QString marker = managerFolder().PathCollapse(QStringLiteral("Image/BlankTemplates.png"), resources);
  const QString blank = managerFolder().PathCollapse(BlankPictureShortName(), resources);
  TGR32_HistorySuspend quiet(FProject->History());
  const bool saved = FProject->Saved();
  for (int i = 0; i < page->Layers().Count(); ++i)
    if (auto* photo = dynamic_cast<TGR32_PictureLayer*>(page->Layers().Item(i)))
      if (photo->Picture().Name() == marker) photo->Picture().SetName(blank);
  FProject->SetSaved(saved);
}

void TWLarimeMain::reportMissingFiles() {
  // Files stay listed while they are missing, so a rebuild that meets them again reports nothing;
  // only a file missing for the first time since the project was opened brings the message back.
  if (!engine::MissingFiles::instance().takeChanged()) return;
  showMissingFiles();
}

void TWLarimeMain::reportUnallocatedPictures() {
  auto& unallocated = engine::UnallocatedPictures::instance();
  if (!unallocated.takeChanged()) return;
  const QStringList items = unallocated.list();
  unallocated.clear();
  if (items.isEmpty()) return;
  FPrompts->Message(ui(UiText::MainPicturesNoMemory) + QLatin1Char('\n') +
                        items.join(QLatin1Char('\n')),
                    QMessageBox::Ok, QMessageBox::Warning);
}

void TWLarimeMain::offerTemplateInstall(const QString& fileName) {
  // Installing an opened template into the catalog is the template catalog's command; the
  // template stays open as an untitled project.
  Q_UNUSED(fileName);
}

QString TWLarimeMain::defaultSaveFolder() {
  if (!FSaveDialogFolder.isEmpty()) return FSaveDialogFolder;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QString folder = documents + QLatin1Char('/') + texts().get(Text::LANG_MAIN_CAPTION) + QLatin1Char('/');
  if (!createFolder(folder)) folder = documents + QLatin1Char('/');
  FSaveDialogFolder = folder;
  return folder;
}

QString TWLarimeMain::freeDefaultName() {
  const QString folder = defaultSaveFolder();
  const QString base = texts().get(Text::CAPTION_NEW_PROJECT);
  if (!QFileInfo::exists(folder + base + kProjectExtension)) return base;
  int counter = 2;
  while (QFileInfo::exists(folder + base + QString::number(counter) + kProjectExtension)) ++counter;
  return base + QString::number(counter);
}

bool TWLarimeMain::saveTo(const QString& fileName) {
  bool saved = false;
  {
    BusyScope busy(*this, texts().get(Text::LANG_PROJECT_SAVE), QDir::toNativeSeparators(fileName));
    saved = FProjectFile->Save(fileName, pstNormal, -1, true);
  }
  if (saved) {
    FManagerProject.AddProject(FProject->Path());
    FManagerProject.SaveSon();
  } else {
    FPrompts->Message(texts().get(Text::LANG_PROJECT_SAVE_BAD) + QStringLiteral("\n\n") + FProjectFile->LastError(),
                      QMessageBox::Ok, QMessageBox::Warning);
  }
  return saved;
}

bool TWLarimeMain::saveAs(const QString& proposedFile) {
  QString folder = defaultSaveFolder();
  QString name = proposedFile;
  if (QFileInfo(name).isAbsolute()) {
    folder = QFileInfo(name).absolutePath() + QLatin1Char('/');
    name = QFileInfo(name).completeBaseName();
  }
  if (name.isEmpty()) name = freeDefaultName();
  QString chosen = FPrompts->SaveProjectFile(folder, name);
  if (chosen.isEmpty()) return false;
  // The default extension, not the filter's pattern: "name" becomes "name.cpf", never "name*.cpf".
  if (QFileInfo(chosen).suffix().compare(kProjectExtension.mid(1), Qt::CaseInsensitive) != 0)
    chosen += kProjectExtension;
  FSaveDialogFolder = QFileInfo(chosen).absolutePath() + QLatin1Char('/');
  FSaveDialogFileName = chosen;
  return saveTo(chosen);
}

bool TWLarimeMain::DoSaveProject(TSaveDialogType Types) {
  if (Busy()) return false;
  if (FProject->Pages().GetActivePagesCount() == 0) return true;
  bool result = false;
  QString outputFile;  // a written export, offered for opening
  const QString path = FProject->Path();
  const bool untitled = path.isEmpty() || path == EngineTexts().DefaultProjectName;
  OutputRenderScope rendering(*FProject);
  switch (Types) {
    case sdtProject:
      if (!untitled) {
        result = FProject->Saved() || saveTo(path);
      } else {
        result = saveAs(FSaveDialogFileName);
      }
      break;
    case sdtAsProject:
      result = saveAs(untitled ? FSaveDialogFileName : path);
      break;
    case sdtAsTemplate: {
      QString name = FPrompts->TemplateFileName();
      if (name.isEmpty()) break;
      name.replace(QStringLiteral("\\\\"), QStringLiteral("\\"));
      {
        BusyScope busy(*this, texts().get(Text::LANG_TEMPLATE_SAVE), QDir::toNativeSeparators(name));
        PagePaintFlagScope blanks(*FProject, pptfBlankImage);
        // The catalog's thumbnail: the active page with its photos as blank placeholders.
        TGR32_Bitmap preview;
        if (TGR32_CorePage* page = FProject->ActivePage()) page->GetThumbnail(preview.Image(), {256, 256}, pptfBlankImage);
        // The template is written apart from the project: the project keeps its own file, its
        // saved state and its lock.
        result = FProjectFile->Save(name + kTemplateExtension, pstTemplate, -1, false) &&
                 preview.SaveImageEn(name + kTemplateExtension + QStringLiteral(".jpg"));
      }
      if (!result)
        FPrompts->Message(
            texts().get(Text::LANG_TEMPLATE_SAVE_BAD) + QStringLiteral("\n\n") + FProjectFile->LastError(),
            QMessageBox::Ok, QMessageBox::Warning);
      break;
    }
    case sdtAsImage:
    case sdtAsPDF:
      result = exportImagesOrPdf(Types == sdtAsPDF, outputFile);
      break;
    case sdtAsJPEGImage:
      result = exportJpegWithPreview(outputFile);
      break;
    case sdtAsWallpaper:
      result = setActivePageAsWallpaper();
      break;
    default:
      // Print layouts and photobook styles are the printing and photobook commands' business.
      break;
  }
  DoRefreshProject();
  if (!outputFile.isEmpty()) FPrompts->OfferOpen(outputFile);
  return result;
}

}  // namespace larime::ui
