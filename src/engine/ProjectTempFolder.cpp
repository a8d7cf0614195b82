#include "engine/ProjectTempFolder.h"

#include "engine/ZebException.h"

#include <QDir>
#include <QTemporaryDir>

#include <memory>

namespace larime {

namespace {

TProjectTempFolderHooks& hooks() {
  static TProjectTempFolderHooks h;
  return h;
}

QString defaultSystemTempFolder() {
  // QTemporaryDir makes a fresh folder readable by its owner only.
  static std::unique_ptr<QTemporaryDir> root;
  if (!root) root = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/larime-XXXXXX"));
  if (!root->isValid()) return {};
  return QDir::fromNativeSeparators(root->path()) + QLatin1Char('/');
}

QString systemTempFolder() {
  return hooks().SystemTempFolder ? hooks().SystemTempFolder() : defaultSystemTempFolder();
}

void registerFolder(const QString& folder, bool add) {
  if (!folder.isEmpty() && hooks().RegisterTempFolder) hooks().RegisterTempFolder(folder, add);
}

bool safeComponent(const QString& text, bool mayBeEmpty) {
  if (text.isEmpty()) return mayBeEmpty;
  return !text.contains(QLatin1Char('/')) && !text.contains(QLatin1Char('\\')) && text != QLatin1String(".") &&
         text != QLatin1String("..") && !text.contains(QChar(0));
}

[[noreturn]] void cannotCreate() { throw EGR32_ZebException(QStringLiteral("Не могу создать временную папку")); }

}  // namespace

void SetProjectTempFolderHooks(TProjectTempFolderHooks Hooks) { hooks() = std::move(Hooks); }

QString RecreateProjectTempFolder(const QString& OldFolder, const QString& Company, const QString& Program,
                                  const QString& Prefix) {
  // These names become part of a folder that is deleted recursively: keep them single components.
  if (!safeComponent(Company, false) || !safeComponent(Program + Prefix, false) || !safeComponent(Prefix, true))
    cannotCreate();
  const QString root = systemTempFolder();
  if (root.isEmpty()) cannotCreate();
  registerFolder(OldFolder, false);
  const QString folder = root + Company + QLatin1Char('/') + Program + Prefix + QLatin1Char('/');
  registerFolder(folder, true);
  QDir dir(folder);
  if (dir.exists() && !dir.removeRecursively()) cannotCreate();
  if (!QDir().mkpath(folder)) cannotCreate();
  return folder;
}

void RemoveProjectTempFolder(const QString& Folder) {
  if (Folder.isEmpty()) return;
  registerFolder(Folder, false);
  const QString root = systemTempFolder();
  // Only ever delete below the private root.
  if (!root.isEmpty() && Folder.startsWith(root) && Folder.size() > root.size()) QDir(Folder).removeRecursively();
}

}  // namespace larime
