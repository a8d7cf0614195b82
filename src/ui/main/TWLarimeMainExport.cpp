// The export commands of the main window: pages as image files or one PDF, JPEG with the quality
// preview, and the active page as the desktop wallpaper.
#include <QDir>
#include "base/WindowTexts.h"
#include <QFileInfo>
#include <QStandardPaths>
#include <atomic>
#include <cmath>
#include <functional>
#include <utility>

#include "base/LangTable.h"
#include "base/ManagerFolder.h"
#include "base/platform/Wallpaper.h"
#include "engine/EngineTexts.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"
#include "output/ExportPages.h"
#include "output/PageStream.h"
#include "output/ExportTexts.h"
#include "output/ExportDecodes.h"
#include "output/writers/ImageFileWriter.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/shell/BackgroundWork.h"
#include "ui/shell/OutputRenderScope.h"
#include "ui/shell/Prompts.h"

namespace larime::ui {

namespace {

// The page strip does not render its previews while pages are painted for output.
class PreviewRestriction {
 public:
  explicit PreviewRestriction(TGR32_CoreProject& Project)
      : FProject(Project), FWas(Project.IsRenderPagesPreviewRestricted) {
    FProject.IsRenderPagesPreviewRestricted = true;
  }
  ~PreviewRestriction() { FProject.IsRenderPagesPreviewRestricted = FWas; }
  PreviewRestriction(const PreviewRestriction&) = delete;
  PreviewRestriction& operator=(const PreviewRestriction&) = delete;

 private:
  TGR32_CoreProject& FProject;
  bool FWas;
};

// The question before files are replaced: Yes writes, No chooses again, Cancel ends.
enum class Overwrite { Write, ChooseAgain, Stop };

Overwrite askOverwrite(Prompts& prompts, const QString& fileName, ExportFileKind kind, const QList<int>& pages) {
  const OverwriteQuestion question = overwriteQuestion(exportOutputNames(fileName, kind, pages));
  if (question == OverwriteQuestion::None) return Overwrite::Write;
  const QString text = texts().get(question == OverwriteQuestion::OneFile ? Text::LANG_OVERRIDE_ONE_FILE_QUERY
                                                                          : Text::LANG_OVERRIDE_FILES_QUERY);
  switch (prompts.Message(text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question,
                          QMessageBox::Yes)) {
    case QMessageBox::Yes:
      return Overwrite::Write;
    case QMessageBox::No:
      return Overwrite::ChooseAgain;
    default:
      return Overwrite::Stop;
  }
}

// A page too large for the memory left (or without a size) gives no picture.
void reportUnpaintedPage(Prompts& prompts) {
  prompts.Message(ui(UiText::ExportNoMemory),
                  QMessageBox::Ok, QMessageBox::Warning);
}

// Splits a proposed name into the folder the dialog opens in and the name it shows.
void splitProposed(QString& folder, QString& name) {
  if (!QFileInfo(name).isAbsolute()) return;
  folder = QFileInfo(name).absolutePath() + QLatin1Char('/');
  name = QFileInfo(name).fileName();
}

// Asks before files are replaced until the user agrees (true) or stops; "No" lets chooseAgain
// pick another name from the one proposed, and a cancelled choice stops too.
bool confirmOverwrite(Prompts& prompts, const ExportRequest& request, QString& folder,
                      const std::function<bool(const QString& proposedName)>& chooseAgain) {
  for (;;) {
    const Overwrite answer = askOverwrite(prompts, request.chosenName, request.kind, request.pages);
    if (answer == Overwrite::Write) return true;
    if (answer == Overwrite::Stop) return false;
    QString again = request.chosenName;
    splitProposed(folder, again);
    if (!chooseAgain(again)) return false;
  }
}

}  // namespace

void TWLarimeMain::SetWallpaperSetter(WallpaperSetter Value) { FWallpaperSetter = std::move(Value); }

QString TWLarimeMain::proposedExportFile(ExportFileKind kind, QString& folder) {
  if (FExportDialogFolder.isEmpty())
    FExportDialogFolder = defaultExportFolder(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                              texts().get(Text::LANG_MAIN_CAPTION));
  folder = FExportDialogFolder;
  const QString path = FProject->Path();
  const bool untitled = path.isEmpty() || path == EngineTexts().DefaultProjectName;
  QString name = proposedExportName(untitled ? QString() : path, folder, texts().get(Text::CAPTION_NEW_COLLAGE),
                                    exportFilter(kind).extension);
  splitProposed(folder, name);
  return name;
}

std::optional<QList<int>> TWLarimeMain::choosePages() {
  TGR32_PageCollection& pages = FProject->Pages();
  auto chosen = FPrompts->ChoosePages(pages.GetActivePagesCount(), pages.GetActivePageActiveIndex());
  if (!chosen) return std::nullopt;
  if (chosen->isEmpty()) {
    FPrompts->Message(texts().get(Text::LANG_SAVE_NO_PAGES), QMessageBox::Ok, QMessageBox::Information);
    return std::nullopt;
  }
  return chosen;
}

bool TWLarimeMain::exportImagesOrPdf(bool pdf, QString& outputFile) {
  ExportFileKind filter = pdf ? ExportFileKind::Pdf : FExportImageKind;
  QString folder;
  const QString proposed = proposedExportFile(filter, folder);
  Prompts::ExportFileChoice choice = FPrompts->ExportImageFile(folder, proposed, filter);
  if (choice.fileName.isEmpty()) return false;

  ExportRequest request;
  bool jpegOptionsAsked = false;
  // The chosen name decides kind and options; a name chosen again after "No" decides them anew, so
  // that the bytes written always match the name (a PDF never lands in a ".png").
  auto take = [&](const Prompts::ExportFileChoice& c) {
    FExportDialogFolder = QFileInfo(c.fileName).absolutePath() + QLatin1Char('/');
    if (c.filter != ExportFileKind::Pdf) FExportImageKind = c.filter;
    const ExportTarget target = resolveExportTarget(c.fileName, c.filter);
    request.chosenName = target.fileName;
    request.kind = target.kind;
    if (request.kind != ExportFileKind::Jpeg || jpegOptionsAsked) return true;
    jpegOptionsAsked = true;
    request.prop.JPEG.Quality = 100;
    return FPrompts->JpegSaveOptions(request.prop);
  };
  if (!take(choice)) return false;

  const auto pages = choosePages();
  if (!pages) return false;
  request.pages = *pages;

  const bool confirmed = confirmOverwrite(*FPrompts, request, folder, [&](const QString& again) {
    choice = FPrompts->ExportImageFile(folder, again, choice.filter);
    return !choice.fileName.isEmpty() && take(choice);
  });
  if (!confirmed) return false;
  return writeExport(request, outputFile);
}

bool TWLarimeMain::exportJpegWithPreview(QString& outputFile) {
  TGR32_PageCollection& pages = FProject->Pages();
  const int activeIndex = pages.GetActivePageActiveIndex();
  QImage painted;
  {
    BusyScope busy(*this, texts().get(Text::LANG_IMAGE_BUILD));
    PreviewRestriction restricted(*FProject);
    painted = paintPage(*FProject, activeIndex);
  }
  if (painted.isNull()) {
    reportUnpaintedPage(*FPrompts);
    return false;
  }

  QString folder;
  const QString proposed = proposedExportFile(ExportFileKind::Jpeg, folder);
  JpegOptions options;
  options.OptimalHuffman = false;  // the dialog starts with the check box cleared
  auto ask = [&](const QString& name) {
    const QString chosen = FPrompts->JpegQualityFile(painted, folder, name, options);
    if (chosen.isEmpty()) return QString();
    FExportDialogFolder = QFileInfo(chosen).absolutePath() + QLatin1Char('/');
    // The dialog writes JPEG only: any other extension gets ".jpg" added.
    return resolveNameOfKind(chosen, ExportFileKind::Jpeg);
  };
  ExportRequest request;
  request.kind = ExportFileKind::Jpeg;
  request.chosenName = ask(proposed);
  if (request.chosenName.isEmpty()) return false;
  const auto chosenPages = choosePages();
  if (!chosenPages) return false;
  request.pages = *chosenPages;

  const bool confirmed = confirmOverwrite(*FPrompts, request, folder, [&](const QString& again) {
    request.chosenName = ask(again);
    return !request.chosenName.isEmpty();
  });
  if (!confirmed) return false;
  request.prop.JPEG = options;
  // The active page is already painted: it is written from that picture, not painted again.
  const QImage activePage = request.pages.contains(activeIndex) ? painted : QImage();
  painted = QImage();
  return writeExport(request, outputFile, activePage);
}

bool TWLarimeMain::writeExport(const ExportRequest& request, QString& outputFile, const QImage& activePagePainted) {
  QString error;
  const auto plan = planExport(*FProject, request, &error);
  if (!plan) {
    FPrompts->Message(error, QMessageBox::Ok, QMessageBox::Information);
    return false;
  }
  const QString caption = texts().get(Text::LANG_IMAGE_BUILD);
  const int activeIndex = FProject->Pages().GetActivePageActiveIndex();
  QImage reused = activePagePainted;
  ExportResult result;
  std::atomic<bool> stop{false};  // outlives the progress window's cancel button
  {
    BusyScope busy(*this, caption);
    PreviewRestriction restricted(*FProject);
    // Most of an export is spent painting pages: the cancel button must take its click then too.
    OutputRenderScope rendering(*FProject, true);
    const ExportDecodeScope decodes(*FProject, *plan);
    // Encoding and writing run on a worker; pages are painted here, where the project lives, and
    // the window stays responsive throughout.
    // A page painted here hands its final rows over as they come, so a JPEG is encoded meanwhile.
    const RowPagePainter paint = [&](int index, PageStream& rows) {
      return callOnGuiThread([&] {
        if (index == activeIndex && !reused.isNull()) return std::exchange(reused, QImage());
        return paintPage(*FProject, index, &rows);
      });
    };
    // Cancel ends the page being painted at its next layer (its photo decodes too) and writes
    // nothing of it: the file being written is abandoned (its temporary sibling removed, an older
    // file of that name kept), and the pages already written stay.
    FPrompts->OfferProgressCancel([this, &stop] {
      stop = true;
      FProject->StopGenerate = true;
    });
    const ExportProgress progress = [&](int done, int total) {
      callOnGuiThread([&] {
        FPrompts->ShowProgress(caption, exportProgressLine(texts().get(Text::LANG_PROCESSED), done,
                                                           texts().get(Text::LANG_PAGE_COUNT), total));
      });
      return !stop.load();
    };
    runInBackground([&] { result = larime::writeExport(*plan, paint, progress); }, true);
  }
  if (FProject->StopGenerate.exchange(false)) {
    // The stop was meant for the export's paints; left set, it would also stop every paint of the
    // view, which would show the page without its layers. The view paints the page once more.
    FProject->BeginUpdate();
    FProject->EndUpdate(true);
  }
  if (result.cancelled) {
    if (!result.written.isEmpty())
      FPrompts->Message(ui(UiText::ExportCancelled)
                            .arg(result.written.size())
                            .arg(QDir::toNativeSeparators(QFileInfo(result.written.first()).absolutePath())),
                        QMessageBox::Ok, QMessageBox::Information);
    return false;
  }
  if (!result.written.isEmpty()) outputFile = result.written.first();
  if (!result.ok) {
    // Files written before the failure stay; the user learns which one failed and why.
    FPrompts->Message(texts().get(Text::LANG_FILE_BUSY) + QStringLiteral("\n\n") + result.error, QMessageBox::Ok,
                      QMessageBox::Information);
    outputFile.clear();
    return false;
  }
  return true;
}

bool TWLarimeMain::setActivePageAsWallpaper() {
  if (FPrompts->Message(texts().get(Text::LANG_SETASWALPAPPERQUERY), QMessageBox::Yes | QMessageBox::No,
                        QMessageBox::Question, QMessageBox::Yes) != QMessageBox::Yes)
    return false;
  const QString target =
      managerFolder().PathCollapse(QStringLiteral("Wallpaper/Wallpaper.bmp"), mffAdvance | mffOverride);
  bool written = false, set = false;
  QString error;
  {
    BusyScope busy(*this, texts().get(Text::LANG_IMAGE_SAVE));
    PreviewRestriction restricted(*FProject);
    TGR32_CorePage* page = FProject->ActivePage();
    QImage painted;
    if (page) page->GetThumbnail(painted);
    if (painted.isNull()) {
      reportUnpaintedPage(*FPrompts);
      return false;
    }
    const int dpi = std::max(1, int(std::floor(page->PageFormat().Quality())));
    runInBackground([&] {
      if (!QDir::isAbsolutePath(target) || !QDir().mkpath(QFileInfo(target).absolutePath())) {
        error = ui(UiText::ExportNoFolder)
                    .arg(QDir::toNativeSeparators(QFileInfo(target).absolutePath()));
        return;
      }
      written = saveImageFile(ExportFileKind::Bmp, std::move(painted), dpi, TGR32_ImageEnSaveProp(), target, &error);
      // The desktop tools may take a while; the window keeps painting meanwhile.
      if (written) set = FWallpaperSetter ? FWallpaperSetter(target, &error) : setDesktopWallpaper(target, &error);
    });
  }
  if (!written) {
    FPrompts->Message(texts().get(Text::LANG_FILE_BUSY) + QStringLiteral("\n\n") + error, QMessageBox::Ok,
                      QMessageBox::Information);
    return false;
  }
  if (!set) {
    // The picture stays in the user's folder, where it can be set by hand.
    FPrompts->Message(error + QStringLiteral("\n\n") +
                          ui(UiText::ExportSaved).arg(QDir::toNativeSeparators(target)),
                      QMessageBox::Ok, QMessageBox::Warning);
    return false;
  }
  return true;
}

}  // namespace larime::ui
