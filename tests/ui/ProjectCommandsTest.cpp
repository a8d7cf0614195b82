// The project commands of the main window, offscreen, with every dialog answered by a fake.
#include "base/AppPaths.h"
#include "base/Archive.h"
#include "base/FileOps.h"
#include "base/LangTable.h"
#include "base/ManagerFolder.h"
#include "base/SonFile.h"
#include "engine/Project.h"
#include "engine/ProjectTempFolder.h"
#include "engine/image/MissingFiles.h"
#include "persistence/ProjectFile.h"
#include "WindowTestSupport.h"
#include "support/TestSupport.h"
#include "ui/main/StartPanel.h"
#include "ui/main/TWLarimeMain.h"
#include "ui/shell/Prompts.h"

#include <gtest/gtest.h>

#include <optional>

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <deque>
#include <functional>
#include <utility>

using namespace larime;
using namespace larime::ui;
using namespace larime::test;

namespace {

// Answers the window's questions from queues and records what it asked and showed.
struct Answers {
  // Answers for Message in order; once the queue is empty every question gets Ok.
  std::deque<QMessageBox::StandardButton> buttons;
  // Each of these file-name queues is read by take(), which returns an empty string when it runs
  // out, and the tests treat that as a cancelled dialog.
  std::deque<QString> openFiles;
  std::deque<QString> saveFiles;
  std::deque<QString> templateNames;
  QStringList messages;
  // Folder plus proposed name for each save dialog, with no extension.
  QStringList proposedNames;
  // One "caption|text" entry for each ShowProgress call.
  QStringList progress;
  // Runs at the first ShowProgress after it is set, while the window is still busy, and only once.
  std::function<void()> whileBusy;
  bool cancelWork = false;  // the progress window's cancel is pressed as soon as it is offered
  // Counts every offer, whether or not cancel is pressed.
  int cancelOffers = 0;
};

// Shares Answers with the fixture through shared_ptr, so the test can still read and refill them
// after the window has taken ownership of the prompts.
class FakePrompts : public Prompts {
 public:
  explicit FakePrompts(std::shared_ptr<Answers> answers) : a_(std::move(answers)) {}
  QMessageBox::StandardButton Message(const QString& text, QMessageBox::StandardButtons, QMessageBox::Icon,
                                      QMessageBox::StandardButton) override {
    a_->messages << text;
    if (a_->buttons.empty()) return QMessageBox::Ok;
    const auto b = a_->buttons.front();
    a_->buttons.pop_front();
    return b;
  }
  QString OpenProjectFile(const QString&) override { return take(a_->openFiles); }
  QString SaveProjectFile(const QString& folder, const QString& proposedName) override {
    a_->proposedNames << folder + proposedName;
    return take(a_->saveFiles);
  }
  QString TemplateFileName() override { return take(a_->templateNames); }
  void ShowProgress(const QString& caption, const QString& text) override {
    a_->progress << caption + "|" + text;
    // std::exchange empties whileBusy before the call, so a ShowProgress reached again from inside
    // the callback runs nothing.
    if (a_->whileBusy) std::exchange(a_->whileBusy, {})();
  }
  void HideProgress() override {}
  void OfferProgressCancel(std::function<void()> onCancel) override {
    ++a_->cancelOffers;
    // onCancel runs inside the offer, so the cancel is already in effect when OfferProgressCancel
    // returns.
    if (a_->cancelWork) onCancel();
  }

 private:
  static QString take(std::deque<QString>& q) {
    if (q.empty()) return {};
    QString s = q.front();
    q.pop_front();
    return s;
  }
  std::shared_ptr<Answers> a_;
};

class ProjectCommands : public ::testing::Test {
 protected:
  // Removes the recent list and the environment file so each window starts without state left by
  // an earlier test.
  void SetUp() override {
    folders.emplace();
    scratch = std::make_unique<QTemporaryDir>(sandboxDir() + "/commands-XXXXXX");
    dir = scratch->path() + "/";
    QFile::remove(TWLarimeMain::RecentProjectsFile());
    QFile::remove(TWLarimeMain::EnvironmentFile());
    makeWindow();
  }
  // The window goes before the folder scope, the reverse of the order SetUp made them in.
  void TearDown() override {
    window.reset();
    folders.reset();
  }

  // A fresh Answers comes with each window, so queues and records never carry over from a window
  // built earlier.
  void makeWindow() {
    window.reset();
    window = std::make_unique<TWLarimeMain>();
    answers = std::make_shared<Answers>();
    window->SetPrompts(std::make_unique<FakePrompts>(answers));
    window->show();
  }

  // A project file of one page with this caption, written without the window.
  QString projectFile(const QString& name, const QString& caption) {
    // Built and saved without the window, so the file on disk is the only link between this
    // project and the window under test.
    TGR32_CoreProject p;
    p.SetDocumentClassName("TGR32_ZebProjectView");
    p.SetCompanyName("ORV Software");
    p.SetProgramName("Larime");
    p.prefixTempFolder = "Maker";
    p.ClearTemp();
    p.Pages().CreatePage<TGR32_CorePage>()->SetCaption(caption);
    persistence::TGR32_ProjectFile file(p);
    const QString path = dir + name;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that return
    // void.
    EXPECT_TRUE(file.Save(path, pstNormal, -1, true));
    return path;
  }

  // Returns an empty string when there is no active page instead of dereferencing null.
  QString caption() const { return window->Project().ActivePage() ? window->Project().ActivePage()->Caption() : ""; }
  void change() { window->Project().ActivePage()->SetCaption("changed"); }
  // Texts come from the language table, so the checks follow it rather than fixed strings.
  static QString text(Text id) { return texts().get(id); }

  std::optional<ShippedFoldersScope> folders;
  std::unique_ptr<QTemporaryDir> scratch;
  QString dir;
  std::unique_ptr<TWLarimeMain> window;
  std::shared_ptr<Answers> answers;
};

}  // namespace

TEST_F(ProjectCommands, OpeningTheOpenFileDoesNothingMore) {
  const QString file = projectFile("a.cpf", "A");
  window->DoOpenProject(file);
  ASSERT_EQ(caption(), "A");
  EXPECT_EQ(window->windowTitle(), text(Text::LANG_MAIN_CAPTION) + " - " + file);
  TGR32_CorePage* page = window->Project().ActivePage();
  // Cleared so that the second open can be shown to report no progress at all.
  answers->progress.clear();

  window->DoOpenProject(file);
  EXPECT_TRUE(answers->messages.isEmpty());
  EXPECT_TRUE(answers->progress.isEmpty());
  EXPECT_EQ(window->Project().ActivePage(), page);

  // After changes: the question, then nothing more, whatever the answer.
  for (auto answer : {QMessageBox::No, QMessageBox::Cancel}) {
    change();
    answers->messages.clear();
    // One queued answer, used up by the save query.
    answers->buttons = {answer};
    window->DoOpenProject(file);
    EXPECT_EQ(answers->messages, QStringList{text(Text::LANG_PROJECT_SAVEQUERY)});
    EXPECT_EQ(window->Project().ActivePage(), page);
    EXPECT_EQ(caption(), "changed");
  }
}

TEST_F(ProjectCommands, AnUntitledSaveProposesTheFirstFreeNameAndAppendsTheExtension) {
  const QString folder =
      QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/" + text(Text::LANG_MAIN_CAPTION) + "/";
  // With the base name and base name plus 2 already taken, the first free proposal is base name
  // plus 3, as checked below.
  ASSERT_TRUE(writeFile(folder + text(Text::CAPTION_NEW_PROJECT) + ".cpf", "x"));
  ASSERT_TRUE(writeFile(folder + text(Text::CAPTION_NEW_PROJECT) + "2.cpf", "x"));
  window->DoCreateProject(ptNormal);
  ASSERT_EQ(window->Project().Pages().GetCount(), 1);
  EXPECT_EQ(window->Project().Path(), text(Text::CAPTION_NEW_PROJECT));

  // saveFiles is empty, so the dialog answers an empty name and the save returns false.
  EXPECT_FALSE(window->DoSaveProject(sdtProject));  // the dialog is cancelled
  EXPECT_EQ(answers->proposedNames, QStringList{folder + text(Text::CAPTION_NEW_PROJECT) + "3"});

  // "mine" has no extension, so ".cpf" is added. "other.CPF" already ends in the extension in a
  // different case, so nothing is added.
  answers->saveFiles = {dir + "mine"};
  EXPECT_TRUE(window->DoSaveProject(sdtProject));
  EXPECT_TRUE(fileExists(dir + "mine.cpf"));
  EXPECT_EQ(window->Project().Path(), dir + "mine.cpf");
  EXPECT_TRUE(window->Project().Saved());
  EXPECT_EQ(window->windowTitle(), text(Text::LANG_MAIN_CAPTION) + " - " + dir + "mine.cpf");

  answers->saveFiles = {dir + "other.CPF"};
  EXPECT_TRUE(window->DoSaveProject(sdtAsProject));
  EXPECT_TRUE(fileExists(dir + "other.CPF"));
  EXPECT_FALSE(fileExists(dir + "other.CPF.cpf"));
}

// Yes leads to a save dialog for the untitled project, and the empty saveFiles queue cancels it.
// New, open and close then each stop with the changed project still in place.
TEST_F(ProjectCommands, YesThenACancelledSaveKeepsTheProjectAndTheWindow) {
  window->DoCreateProject(ptNormal);
  change();
  TGR32_CorePage* page = window->Project().ActivePage();

  answers->buttons = {QMessageBox::Yes};
  window->DoCreateProject(ptNormal);
  EXPECT_EQ(window->Project().ActivePage(), page);

  const QString other = projectFile("other.cpf", "Other");
  answers->buttons = {QMessageBox::Yes};
  window->DoOpenProject(other);
  EXPECT_EQ(caption(), "changed");

  answers->buttons = {QMessageBox::Yes};
  window->close();
  QApplication::processEvents();
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(caption(), "changed");
}

TEST_F(ProjectCommands, YesThenAFailedSaveStopsTheCommand) {
  const QString file = projectFile("own.cpf", "Own");
  window->DoOpenProject(file);
  change();
  TGR32_CorePage* page = window->Project().ActivePage();
  // With the temp folder gone the save fails, and the path stays at the file that was opened.
  ASSERT_TRUE(deleteFolder(window->Project().TempFolder()));  // nothing can be written any more
  answers->buttons = {QMessageBox::Yes};
  window->DoCreateProject(ptNormal);
  EXPECT_EQ(window->Project().ActivePage(), page);
  EXPECT_EQ(window->Project().Path(), file);
  ASSERT_EQ(answers->messages.size(), 2);  // the question, then the failure
  EXPECT_TRUE(answers->messages[1].startsWith(text(Text::LANG_PROJECT_SAVE_BAD)));
}

// A hand-built project whose picture names a system file outside the project. The page loads but
// the reference is refused and reported as not found, with the path after a newline.
TEST_F(ProjectCommands, ReferencesThatWereRefusedAreReportedAsMissing) {
  SonTag root("TGR32_ZebProjectView");
  root.addChild("ActivePage", "P");
  SonTag& page = root.addChild("Pages").addChild("TGR32_CorePage");
  page.addChild("Caption", "P");
  page.addChild("FillPicture").addChild("Name", "/etc/hostname");
  ASSERT_TRUE(saveSonFile(dir + "Project.son", root));
  ASSERT_TRUE(compressArchive(dir + "foreign.cpf", {{dir + "Project.son", "Project.son"}}));
  // MissingFiles is a singleton, so entries from earlier tests would otherwise show up in this
  // one.
  engine::MissingFiles::instance().clear();
  window->DoOpenProject(dir + "foreign.cpf");
  EXPECT_EQ(caption(), "P");
  ASSERT_EQ(answers->messages.size(), 1);
  EXPECT_EQ(answers->messages[0], text(Text::LANG_FILE_NOT_FOUND) + "\n/etc/hostname");
}

// The missing photo is reported once on opening. Three rounds of change and refresh add no new
// message, and the refresh-pictures action raises the count to two.
TEST_F(ProjectCommands, AMissingPhotoIsReportedOncePerOpeningAndAgainOnlyOnRefresh) {
  SonTag root("TGR32_ZebProjectView");
  root.addChild("ActivePage", "P");
  SonTag& page = root.addChild("Pages").addChild("TGR32_CorePage");
  page.addChild("Caption", "P");
  page.addChild("FillPicture").addChild("Name", dir + "gone/photo.jpg");
  ASSERT_TRUE(saveSonFile(dir + "Project.son", root));
  ASSERT_TRUE(compressArchive(dir + "gone.cpf", {{dir + "Project.son", "Project.son"}}));
  engine::MissingFiles::instance().clear();
  window->DoOpenProject(dir + "gone.cpf");
  ASSERT_EQ(answers->messages.size(), 1);
  EXPECT_EQ(answers->messages[0], text(Text::LANG_FILE_NOT_FOUND) + "\n" + dir + "gone/photo.jpg");
  // Editing rebuilds the page again and again; the project stays editable without the message.
  for (int i = 0; i < 3; ++i) {
    change();
    window->DoRefresh();
    // Lets queued rebuilds run before the messages are counted.
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(answers->messages.size(), 1);
  // "Обновить изображения" asks for the pictures again and says once more what is still missing.
  QAction* refresh = window->findChild<QAction*>("WMenuFileRefreshPictures");
  ASSERT_NE(refresh, nullptr);
  refresh->trigger();
  EXPECT_EQ(answers->messages.size(), 2);
}

TEST_F(ProjectCommands, AFailedSaveSaysSoAndTheProjectStaysChanged) {
  window->DoCreateProject(ptNormal);
  change();
  // A folder at the target path makes writing the file fail.
  ASSERT_TRUE(QDir().mkpath(dir + "taken.cpf"));  // a folder where the file should go
  answers->saveFiles = {dir + "taken.cpf"};
  EXPECT_FALSE(window->DoSaveProject(sdtAsProject));
  ASSERT_EQ(answers->messages.size(), 1);
  EXPECT_TRUE(answers->messages[0].startsWith(text(Text::LANG_PROJECT_SAVE_BAD)));
  EXPECT_FALSE(window->Project().Saved());
  // Closing asks again, and a No lets the window go.
  answers->messages.clear();
  answers->buttons = {QMessageBox::No};
  EXPECT_TRUE(window->close());
  EXPECT_EQ(answers->messages, QStringList{text(Text::LANG_PROJECT_SAVEQUERY)});
}

// A template save writes a .ctf file and a .ctf.jpg preview whose longer side is 256. The project
// keeps its path and its unsaved state, and every page's PaintToFlag is back to 0.
TEST_F(ProjectCommands, SavingAsATemplateLeavesTheProjectAsItWas) {
  const QString file = projectFile("own.cpf", "Own");
  window->DoOpenProject(file);
  change();
  answers->templateNames = {dir + "my template"};
  EXPECT_TRUE(window->DoSaveProject(sdtAsTemplate));
  EXPECT_TRUE(fileExists(dir + "my template.ctf"));
  const QImage preview(dir + "my template.ctf.jpg");
  ASSERT_FALSE(preview.isNull());
  EXPECT_EQ(qMax(preview.width(), preview.height()), 256);
  EXPECT_EQ(window->Project().Path(), file);
  EXPECT_FALSE(window->Project().Saved());
  EXPECT_EQ(answers->progress.last(), text(Text::LANG_TEMPLATE_SAVE) + "|" + dir + "my template");
  for (int i = 0; i < window->Project().Pages().GetCount(); ++i)
    EXPECT_EQ(window->Project().Pages().Page(i)->PaintToFlag(), 0);

  // Opened again, a template is an untitled project and stays out of the recent list.
  answers->buttons = {QMessageBox::No};
  window->DoOpenProject(dir + "my template.ctf");
  EXPECT_EQ(window->Project().Path(), text(Text::CAPTION_NEW_PROJECT));
  // "changed" because the template was saved after the edit.
  EXPECT_EQ(caption(), "changed");
  EXPECT_FALSE(window->ManagerProject().FList.contains(dir + "my template.ctf"));
}

// Unreadable content gives LANG_PROJECT_LOAD_BAD followed by detail, while a missing file gives
// that text alone. In both cases the open project stays.
TEST_F(ProjectCommands, AFileThatCannotBeReadLeavesTheOpenProject) {
  const QString file = projectFile("good.cpf", "Good");
  window->DoOpenProject(file);
  const QString garbage = dir + "garbage.cpf";
  ASSERT_TRUE(writeFile(garbage, "not a project"));
  window->DoOpenProject(garbage);
  ASSERT_EQ(answers->messages.size(), 1);
  EXPECT_TRUE(answers->messages[0].startsWith(text(Text::LANG_PROJECT_LOAD_BAD)));
  EXPECT_EQ(caption(), "Good");
  EXPECT_EQ(window->Project().Path(), file);

  answers->messages.clear();
  window->DoOpenProject(dir + "absent.cpf");
  EXPECT_EQ(answers->messages, QStringList{text(Text::LANG_PROJECT_LOAD_BAD)});
}

TEST_F(ProjectCommands, ACancelledOpenLeavesTheOpenProjectAsItWasAndNothingUnpacked) {
  const QString first = projectFile("first.cpf", "First");
  window->DoOpenProject(first);
  ASSERT_EQ(caption(), "First");
  const QString second = projectFile("second.cpf", "Second");
  // FakePrompts presses cancel at every offer from now on. The count of 2 is one offer from the
  // open at the top of the test and one from this one.
  answers->cancelWork = true;
  answers->messages.clear();
  window->DoOpenProject(second);
  EXPECT_EQ(answers->cancelOffers, 2);  // every open offers it
  EXPECT_TRUE(answers->messages.isEmpty()) << "a cancel is no failure";
  EXPECT_EQ(caption(), "First");
  EXPECT_EQ(window->Project().Path(), first);
  EXPECT_EQ(window->ManagerProject().FList, QStringList{first});
  // A cancelled open leaves no "unpack-*" entry in the temp root, hidden ones included.
  EXPECT_TRUE(QDir(ProjectTempRoot()).entryList({"unpack-*"}, QDir::AllEntries | QDir::Hidden).isEmpty());

  answers->cancelWork = false;
  window->DoOpenProject(second);
  EXPECT_EQ(caption(), "Second");
}

// Seven opens keep the five newest, newest first: p7 down to p3, which are files[6] to files[2].
TEST_F(ProjectCommands, TheRecentListKeepsTheNewestFirstToItsDepth) {
  QStringList files;
  for (int i = 1; i <= 7; ++i) files << projectFile(QString("p%1.cpf").arg(i), QString::number(i));
  for (const QString& f : files) window->DoOpenProject(f);
  const QStringList expected = {files[6], files[5], files[4], files[3], files[2]};
  EXPECT_EQ(window->ManagerProject().FList, expected);

  auto* menu = window->findChild<QMenu*>("WMenuFileOpenLast");
  ASSERT_TRUE(menu);
  ASSERT_EQ(menu->actions().size(), 5);
  // The first entry is checked, and it is the project now open.
  EXPECT_TRUE(menu->actions()[0]->isChecked());
  auto* panel = window->findChild<StartPanel*>("WActionPanel");
  EXPECT_TRUE(panel->recentLabel(0)->text().contains("p7.cpf"));
  EXPECT_TRUE(panel->recentLabel(3)->text().contains("p4.cpf"));

  // The list is kept in the user's folder and read by the next window.
  window.reset();
  makeWindow();
  EXPECT_EQ(window->ManagerProject().FList, expected);
  menu = window->findChild<QMenu*>("WMenuFileOpenLast");
  // Entry 2 of p7, p6, p5 is p5, whose caption is "5".
  menu->actions()[2]->trigger();
  EXPECT_EQ(caption(), "5");
}

TEST_F(ProjectCommands, ACloseDuringASaveWaitsForTheSaveToEnd) {
  window->DoCreateProject(ptNormal);
  change();
  answers->saveFiles = {dir + "closing.cpf"};
  bool closedWhileBusy = true;
  // Runs inside ShowProgress while the save is still writing.
  answers->whileBusy = [&] {
    // The window manager asks to close while the file is being written.
    closedWhileBusy = window->close();
  };
  ASSERT_TRUE(window->DoSaveProject(sdtProject));
  // close refuses while the save runs, and the window stays open until the save finishes.
  EXPECT_FALSE(closedWhileBusy);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(fileExists(dir + "closing.cpf"));
  // The refused close happens here, once the save is done, and the saved project needs no
  // question.
  QApplication::processEvents();
  EXPECT_FALSE(window->isVisible());  // closed afterwards: the project was saved, no question
  EXPECT_TRUE(answers->messages.isEmpty());
}

TEST_F(ProjectCommands, FilesFromOutsideOpen) {
  const QString handed = projectFile("handed.cpf", "Handed");
  // The handed file opens only after the event loop runs.
  window->openFromOtherCopy(handed);
  QApplication::processEvents();
  EXPECT_EQ(caption(), "Handed");

  const QString dropped = projectFile("dropped.cpf", "Dropped");
  QMimeData data;
  // The photo comes first in the URL list, but only the project file is opened.
  data.setUrls({QUrl::fromLocalFile(dir + "photo.jpg"), QUrl::fromLocalFile(dropped)});
  // As a real drag does: the window accepts the entering drag, then takes the drop.
  QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  // Qt creates events already accepted, so they are ignored first. That way isAccepted shows what
  // the window itself decided.
  enter.ignore();
  QApplication::sendEvent(window.get(), &enter);
  EXPECT_TRUE(enter.isAccepted());
  QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  drop.ignore();
  QApplication::sendEvent(window.get(), &drop);
  EXPECT_TRUE(drop.isAccepted());
  QApplication::processEvents();
  EXPECT_EQ(caption(), "Dropped");
}

TEST_F(ProjectCommands, TheEnvironmentIsReadAtStartAndWrittenWhenItChanged) {
  const QString env = TWLarimeMain::EnvironmentFile();
  // Marking the environment as changed makes close write it, and the next window reads back 14
  // with history enabled.
  window->Project().SetLayerAlphaHitSize(14);
  window->MarkEnvironmentChanged();
  ASSERT_TRUE(window->close());
  ASSERT_TRUE(fileExists(env));
  makeWindow();
  EXPECT_EQ(window->Project().LayerAlphaHitSize(), 14);
  EXPECT_TRUE(window->Project().History()->Enable());

  // Unchanged settings are not written.
  QFile::remove(env);
  ASSERT_TRUE(window->close());
  EXPECT_FALSE(fileExists(env));
}
