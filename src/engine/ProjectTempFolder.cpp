#include "engine/ProjectTempFolder.h"

#include "base/AppPaths.h"
#include "base/DeferredFiles.h"
#include "base/FileOps.h"
#include "base/ManagerFolder.h"
#include "base/WindowTexts.h"
#include "engine/ZebException.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>
#include <mutex>

namespace larime {

namespace {

// Used only when no run folder exists: private to this process, removed at exit.
QString fallbackRoot() {
  static std::mutex guard;
  static std::unique_ptr<QTemporaryDir> root;
  std::lock_guard lock(guard);
  if (!root) root = std::make_unique<QTemporaryDir>(privateTempRoot() + QStringLiteral("engine-XXXXXX"));
  if (!root->isValid()) return {};
  return QDir::fromNativeSeparators(root->path()) + QLatin1Char('/');
}

bool singleComponent(const QString& text) {
  return !text.isEmpty() && !text.contains(QLatin1Char('/')) && !text.contains(QLatin1Char('\\')) &&
         text != QLatin1String(".") && text != QLatin1String("..") && !text.contains(QChar(0));
}

[[noreturn]] void cannotCreate() { throw EGR32_ZebException(windowText(UiText::ShellNoTempFolder)); }

}  // namespace

QString ProjectTempRoot() {
  const QString run = systemTempFolder();
  return run.isEmpty() ? fallbackRoot() : run;
}

QString RecreateProjectTempFolder(const QString& OldFolder, const QString& Company, const QString& Program,
                                  const QString& Prefix) {
  // These names become part of a folder that is deleted with its contents: keep them single
  // components below the root.
  if (!singleComponent(Company) || !singleComponent(Program + Prefix) || Prefix.contains(QLatin1Char('/')) ||
      Prefix.contains(QLatin1Char('\\')))
    cannotCreate();
  const QString root = ProjectTempRoot();
  if (root.isEmpty()) cannotCreate();
  if (!OldFolder.isEmpty()) managerFolder().removeTemp(OldFolder);
  const QString folder = root + Company + QLatin1Char('/') + Program + Prefix + QLatin1Char('/');
  managerFolder().addTemp(folder);
  DeferredFiles::instance().forgetFolder(folder);  // its empty stand-ins go with it
  if (folderExists(folder) && !deleteFolder(folder)) cannotCreate();
  if (!createFolder(folder)) cannotCreate();
  return folder;
}

void RemoveProjectTempFolder(const QString& Folder) {
  if (Folder.isEmpty()) return;
  managerFolder().removeTemp(Folder);
  DeferredFiles::instance().forgetFolder(Folder);
  const QString root = ProjectTempRoot();
  // Only ever below this copy's root.
  if (!root.isEmpty() && Folder.startsWith(root) && Folder.size() > root.size()) deleteFolder(Folder);
}

}  // namespace larime
