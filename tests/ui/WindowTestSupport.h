#pragma once
// What the main-window tests share: the shipped data and the sandboxed user folder as the
// resource folders, and a prompts fake that cancels every dialog and answers every question
// with one button.
#include <QMessageBox>
#include <QString>

#include "base/AppPaths.h"
#include "base/ManagerFolder.h"
#include "ui/shell/Prompts.h"

namespace larime::test {

// The resource folders are process-wide: a test sets them to the shipped Data folder and the
// user's folder, and the scope puts back what was there.
class ShippedFoldersScope {
 public:
  ShippedFoldersScope() : saved_(managerFolder()) {
    managerFolder().clearRoots();
    managerFolder().addBase(dataFolder());
    managerFolder().addAdvance(userDataFolder());
  }
  ~ShippedFoldersScope() { managerFolder() = saved_; }
  ShippedFoldersScope(const ShippedFoldersScope&) = delete;
  ShippedFoldersScope& operator=(const ShippedFoldersScope&) = delete;

 private:
  TManagerFolder saved_;
};

// Cancels every file dialog and answers every question with `answer`; fakes that check some of
// the dialogs override only those.
class CancellingPrompts : public ui::Prompts {
 public:
  explicit CancellingPrompts(QMessageBox::StandardButton answer = QMessageBox::Ok) : answer_(answer) {}
  QMessageBox::StandardButton Message(const QString&, QMessageBox::StandardButtons, QMessageBox::Icon,
                                      QMessageBox::StandardButton) override {
    return answer_;
  }
  QString OpenProjectFile(const QString&) override { return {}; }
  QString SaveProjectFile(const QString&, const QString&) override { return {}; }
  QString TemplateFileName() override { return {}; }
  void ShowProgress(const QString&, const QString&) override {}
  void HideProgress() override {}

 private:
  QMessageBox::StandardButton answer_;
};

}  // namespace larime::test
