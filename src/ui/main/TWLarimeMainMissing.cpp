// Pictures a project cannot find: the message that names them, "Найти…", and pictures that come
// back while the editor waits in the background.
#include <QDir>
#include <QFileInfo>

#include "base/FileOps.h"
#include "base/LangTable.h"
#include "engine/Layer.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"
#include "engine/RelinkPictures.h"
#include "engine/StoredNames.h"
#include "engine/image/MissingFiles.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/shell/Prompts.h"

namespace larime::ui {

namespace {

// Every layer of every page builds its pictures again (files that came back or were relinked).
void rebuildAllLayers(TGR32_CoreProject& project) {
  TProjectUpdateScope update(&project);
  for (int p = 0; p < project.Pages().GetCount(); ++p) {
    TGR32_CorePage* page = project.Pages().Page(p);
    for (int i = 0; i < page->Layers().Count(); ++i) page->Layers().Item(i)->Rebuild();
  }
  project.SetAllPagesPreviewNeeded(true);
}

}  // namespace

void TWLarimeMain::showMissingFiles() {
  QStringList names;
  for (const QString& file : engine::MissingFiles::instance().list()) {
    // A file refused for its size says so: it is there, but cannot be shown.
    const QString reason = engine::MissingFiles::instance().reason(file);
    const QString name = reason.isEmpty() ? UserFacingFileName(file)
                                          : QStringLiteral("%1 (%2)").arg(UserFacingFileName(file), reason);
    if (!names.contains(name)) names << name;
  }
  if (names.isEmpty()) return;
  const QString text = texts().get(Text::LANG_FILE_NOT_FOUND) + QLatin1Char('\n') + names.join(QLatin1Char('\n'));
  if (FPrompts->MissingFilesNotice(text)) locateMissingFiles();
}

void TWLarimeMain::locateMissingFiles() {
  const QStringList references = MissingPictureReferences(*FProject);
  if (references.isEmpty()) return;
  // The dialog opens where the first missing file was, with its name chosen.
  const QFileInfo first(QString(references.first()).replace(QLatin1Char('\\'), QLatin1Char('/')));
  const QString folder =
      first.isAbsolute() && folderExists(first.absolutePath()) ? first.absolutePath() : FOpenDialogFolder;
  const QString chosen = FPrompts->OpenImageFile(folder, first.fileName());
  if (chosen.isEmpty()) return;
  int relinked = 0;
  {
    // One undo step: every missing picture found in the chosen folder, or the first one under
    // the other name the user chose.
    TGR32_HistoryChange change(FProject->History());
    relinked = RelinkMissingPictures(*FProject, QFileInfo(chosen).absolutePath());
    if (relinked == 0) relinked = RelinkMissingPicture(*FProject, references.first(), chosen);
  }
  if (relinked > 0) rebuildAllLayers(*FProject);
  DoRefreshProject();
}

void TWLarimeMain::refreshPictures() {
  if (Busy()) return;
  TakeReturnedPictures(*FProject);
  rebuildAllLayers(*FProject);
  DoRefreshProject();
  engine::MissingFiles::instance().takeChanged();  // this refresh shows the message itself
  if (!MissingPictureReferences(*FProject).isEmpty() || !engine::MissingFiles::instance().list().isEmpty())
    showMissingFiles();
}

void TWLarimeMain::showReturnedPictures() {
  if (Busy() || TakeReturnedPictures(*FProject) == 0) return;
  rebuildAllLayers(*FProject);
  DoRefreshProject();
}

}  // namespace larime::ui
