// The print dialog: an empty layout shows why and leaves nothing to press (no endless re-entry);
// margins are kept between the printer's edge and their limit from the first layout on; a printer
// that cannot start keeps the dialog open with the error; saved sheet files are counted with every
// copy before the user is asked about replacing them.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QApplication>
#include <QInputMethodEvent>
#include <QTimer>

#include "base/ManagerFolder.h"
#include "catalog/presets/PresetFiles.h"
#include "engine/Project.h"
#include "engine/scene/SceneBuilder.h"
#include "support/TestSupport.h"
#include "ui/WindowTestSupport.h"
#include "ui/print/SheetPreview.h"
#include "ui/print/TWPrint.h"
#include "ui/presets/TWEditorPreset.h"
#include "catalog/presets/ManagerPreset.h"
#include "base/AppPaths.h"
#include "base/LangTable.h"
#include "base/Settings.h"

using namespace larime;
using namespace larime::ui;
namespace model = larime::presets;
using larime::ui::presets::TWEditorPreset;

namespace {

class RecordingPrompts : public test::CancellingPrompts {
 public:
  using CancellingPrompts::CancellingPrompts;
  QMessageBox::StandardButton Message(const QString& text, QMessageBox::StandardButtons buttons,
                                      QMessageBox::Icon icon, QMessageBox::StandardButton def) override {
    messages << text;
    return CancellingPrompts::Message(text, buttons, icon, def);
  }
  QStringList messages;
};

// Presses the progress window's cancel button when the given line shows the given time (the line
// is shown before a sheet and again before each of its page blocks).
class CancelAtSheet : public RecordingPrompts {
 public:
  explicit CancelAtSheet(QString line, int time = 1) : line_(std::move(line)), time_(time) {}
  void ShowProgress(const QString&, const QString& text) override {
    progress << text;
    if (text == line_ && progress.count(line_) == time_ && cancel_) cancel_();
  }
  void HideProgress() override { cancel_ = nullptr; }
  void OfferProgressCancel(std::function<void()> onCancel) override { cancel_ = std::move(onCancel); }
  QStringList progress;

 private:
  QString line_;
  int time_;
  std::function<void()> cancel_;
};

struct Pages {
  std::unique_ptr<scene::TOffscreenSurface> surface;
  std::unique_ptr<TGR32_CoreProject> project;
  explicit Pages(int count) {
    surface = std::make_unique<scene::TOffscreenSurface>(TIntSize{800, 600});
    project = std::make_unique<TGR32_CoreProject>();
    project->SetSurface(surface.get());
    scene::TSceneBuilder builder(*project);
    for (int i = 0; i < count; ++i) {
      builder.AddPage(90, 130, pfuMm, 100);
      builder.SolidBackground(0xFF3060C0u);
    }
  }
};

template <class T>
T* child(QWidget& dialog, const char* name) {
  return dialog.findChild<T*>(QString::fromLatin1(name));
}

QString folderFor(const char* name) {
  const QString folder = test::sandboxDir() + "/" + name + "/";
  QDir(folder).removeRecursively();
  QDir().mkpath(folder);
  return folder;
}

}  // namespace

TEST(PrintDialog, AnEmptyLayoutSaysWhyAndDisablesPrintAndSave) {
  test::ShippedFoldersScope folders;
  Pages doc(2);
  RecordingPrompts prompts;
  TWPrint dialog(*doc.project, prompts);
  dialog.SetPrinterForTests(std::make_unique<QPrinter>());
  dialog.RefreshNow();
  ASSERT_FALSE(dialog.Layout().empty());
  EXPECT_TRUE(dialog.PrintButton->isEnabled());

  struct Case {
    const char* what;
    std::function<void()> set;
    const char* says;
  } const cases[] = {
      {"no page chosen",
       [&] {
         child<QRadioButton>(dialog, "RadioButtonOnly")->setChecked(true);
         child<QLineEdit>(dialog, "EditOnlyValue")->setText("7");
       },
       "Не выбрано"},
      {"a booklet with a gap wider than the sheet",
       [&] {
         child<QRadioButton>(dialog, "RadioButtonAll")->setChecked(true);
         child<QCheckBox>(dialog, "CheckboxBookMode")->setChecked(true);
         child<QDoubleSpinBox>(dialog, "FieldEdit3")->setValue(900);
       },
       "не помещается"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set();
    dialog.RefreshNow();
    EXPECT_TRUE(dialog.Layout().empty());
    EXPECT_TRUE(child<SheetPreview>(dialog, "Image32")->text().contains(QString::fromUtf8(c.says)));
    EXPECT_FALSE(dialog.PrintButton->isEnabled());
    EXPECT_FALSE(dialog.SaveAsButton->isEnabled());
  }
}

TEST(PrintDialog, MarginsStayAsTypedUntilASheetIsLaidOutThenWithinTheirLimit) {
  test::ShippedFoldersScope folders;
  Pages doc(1);
  RecordingPrompts prompts;
  TWPrint dialog(*doc.project, prompts);
  auto* across = child<QDoubleSpinBox>(dialog, "FieldEdit1");
  across->setValue(20);
  dialog.RefreshNow();
  EXPECT_DOUBLE_EQ(across->value(), 20) << "not clamped against a sheet of no size";
  across->setValue(150);
  dialog.RefreshNow();
  const PrintSettings s = dialog.CurrentSettings();
  EXPECT_NEAR(across->value(), marginLimitX(s), 0.01);
  EXPECT_LT(across->value(), 150);
}

TEST(PrintDialog, APrinterThatCannotStartKeepsTheDialogOpenWithTheError) {
  test::ShippedFoldersScope folders;
  const QString folder = folderFor("print-dialog-printer");
  Pages doc(6);
  RecordingPrompts prompts;
  TWPrint dialog(*doc.project, prompts);
  auto printer = std::make_unique<QPrinter>();
  QPrinter* p = printer.get();
  p->setOutputFormat(QPrinter::PdfFormat);
  p->setOutputFileName(folder + "missing/out.pdf");
  dialog.SetPrinterForTests(std::move(printer));
  dialog.show();
  dialog.RefreshNow();
  dialog.PrintLayoutNow();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  ASSERT_FALSE(prompts.messages.isEmpty());
  EXPECT_TRUE(prompts.messages.last().contains(QStringLiteral("Не удалось начать печать")));

  p->setOutputFileName(folder + "out.pdf");
  dialog.PrintLayoutNow();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(QFileInfo(folder + "out.pdf").size() > 0);
}

TEST(PrintDialog, SheetFilesAreCountedWithTheirCopiesBeforeAnythingIsAsked) {
  test::ShippedFoldersScope folders;
  const QString folder = folderFor("print-dialog-files");
  Pages doc(5);
  RecordingPrompts cancelling(QMessageBox::Cancel);
  TWPrint dialog(*doc.project, cancelling);
  // Five pages of 90 x 130 mm, four to a portrait A4: two sheets a copy, four with two copies.
  child<QSpinBox>(dialog, "CalendarsEdit")->setValue(2);
  dialog.SetLayoutFileChooser([&](const QString&, ExportFileKind) {
    return TWPrint::LayoutFileChoice{folder + "a.png", ExportFileKind::Png};
  });
  dialog.RefreshNow();
  ASSERT_EQ(dialog.Layout().sheets.size(), 2);
  // Only the fourth file exists: a count taken from the preview would not see it.
  ASSERT_TRUE(test::writeFile(folder + "a_4.png", "old"));
  dialog.SaveLayout(ExportFileKind::Png);
  ASSERT_EQ(cancelling.messages.size(), 1);
  EXPECT_EQ(cancelling.messages.first(), QStringLiteral("Некоторые файлы уже существуют. Перезаписать?"));
  EXPECT_FALSE(QFileInfo::exists(folder + "a_1.png")) << "cancelled: nothing written";

  RecordingPrompts agreeing(QMessageBox::Yes);
  TWPrint again(*doc.project, agreeing);
  child<QSpinBox>(again, "CalendarsEdit")->setValue(2);
  again.SetLayoutFileChooser([&](const QString&, ExportFileKind) {
    return TWPrint::LayoutFileChoice{folder + "a.png", ExportFileKind::Png};
  });
  again.RefreshNow();
  again.SaveLayout(ExportFileKind::Png);
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(QImage(folder + QStringLiteral("a_%1.png").arg(k)).width() > 0) << k;
  EXPECT_FALSE(QFileInfo::exists(folder + "a_5.png"));
}

TEST(PrintDialog, TheSheetsAreThoseOfThePresetFileAndNoneLeaveNothingToPress) {
  Pages doc(2);
  RecordingPrompts prompts;
  {
    test::ShippedFoldersScope folders;
    model::TManagerPreset shipped;
    model::loadPresetFile(shipped, resolveLanguageFolder(settings::language(), dataFolder()),
                            model::PresetFile::Print);
    TWPrint dialog(*doc.project, prompts);
    auto* formats = child<QComboBox>(dialog, "FormatsBox");
    ASSERT_GT(shipped.FPage.size(), 0u);
    EXPECT_EQ(formats->count(), int(printPapersOf(shipped).size()));
    EXPECT_EQ(formats->itemText(0), shipped.FPage.front().FCaption) << "the file's first entry is chosen";
    EXPECT_EQ(dialog.CurrentSettings().paperMm, printPapersOf(shipped).first().mm);
  }
  // Resource folders without the file: no sheet, said in the preview, nothing to print or save.
  const QString empty = folderFor("print-dialog-no-presets");
  const TManagerFolder saved = managerFolder();
  managerFolder().clearRoots();
  managerFolder().addBase(empty);
  managerFolder().addAdvance(empty);
  TWPrint dialog(*doc.project, prompts);
  dialog.SetPrinterForTests(std::make_unique<QPrinter>());
  dialog.RefreshNow();
  managerFolder() = saved;
  EXPECT_EQ(child<QComboBox>(dialog, "FormatsBox")->count(), 0);
  EXPECT_TRUE(dialog.Layout().empty());
  EXPECT_TRUE(child<SheetPreview>(dialog, "Image32")->text().contains(QStringLiteral("PrintPreset.son")));
  EXPECT_FALSE(dialog.PrintButton->isEnabled());
  EXPECT_FALSE(dialog.SaveAsButton->isEnabled());
}

TEST(PrintDialog, CancellingASaveStopsBeforeTheNextSheetAndGivesTheDialogBack) {
  test::ShippedFoldersScope folders;
  const QString folder = folderFor("print-dialog-cancel");
  Pages doc(12);  // three sheets of four
  CancelAtSheet prompts(QStringLiteral("Лист 2 из 3"));
  TWPrint dialog(*doc.project, prompts);
  dialog.SetLayoutFileChooser([&](const QString&, ExportFileKind) {
    return TWPrint::LayoutFileChoice{folder + "c.png", ExportFileKind::Png};
  });
  dialog.RefreshNow();
  ASSERT_EQ(dialog.Layout().sheets.size(), 3);
  dialog.SaveLayout(ExportFileKind::Png);
  EXPECT_TRUE(prompts.progress.contains(QStringLiteral("Лист 1 из 3")));
  EXPECT_TRUE(QFileInfo::exists(folder + "c_1.png"));
  EXPECT_FALSE(QFileInfo::exists(folder + "c_2.png")) << "cancelled before the second sheet";
  EXPECT_TRUE(prompts.messages.isEmpty()) << "a cancel is no error";
  EXPECT_TRUE(dialog.isEnabled());
  EXPECT_TRUE(dialog.SaveAsButton->isEnabled());
}

namespace {

// Resource folders of the shipped data with a user folder of the test's own.
class UserFolderScope {
 public:
  explicit UserFolderScope(const QString& user) : saved_(managerFolder()) {
    managerFolder().clearRoots();
    managerFolder().addBase(dataFolder());
    managerFolder().addAdvance(user);
  }
  ~UserFolderScope() { managerFolder() = saved_; }

 private:
  TManagerFolder saved_;
};

// When the format editor opens: edit runs on it, then it closes with OK or cancel.
void whenTheEditorOpens(std::function<void(TWEditorPreset&)> edit, bool ok) {
  QTimer::singleShot(0, [edit = std::move(edit), ok] {
    auto* editor = qobject_cast<TWEditorPreset*>(QApplication::activeModalWidget());
    if (!editor) {
      ADD_FAILURE() << "no format editor";
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
      return;
    }
    edit(*editor);
    if (ok)
      editor->TryAccept();
    else
      editor->reject();
  });
}

// Typed as the user types (textEdited follows), Cyrillic included: through the input method.
void typeInto(QLineEdit* edit, const char* text) {
  edit->selectAll();
  QInputMethodEvent typing;
  typing.setCommitString(QString::fromUtf8(text));
  QApplication::sendEvent(edit, &typing);
}

// A new paper in the editor: "Плакат", 20 x 30 cm at 600 dpi, portrait.
void addPoster(TWEditorPreset& editor) {
  editor.NewFormat();
  typeInto(editor.WEditName, "Плакат");
  typeInto(editor.WEditWidth, "30");
  typeInto(editor.WEditHeight, "20");
  editor.WEditQuality->setCurrentText(QStringLiteral("600 dpi"));
  editor.WEditOrientation->setCurrentText(QStringLiteral("Книжная"));
  editor.Validate();
}

}  // namespace

// "Редактор форматов": cancelled edits disappear and the choices stay; OK keeps the new paper in
// the user's copy of the file, chooses it with its resolution and orientation and lays out on it;
// a file that cannot be written is said, and the paper stays for this dialog.
TEST(PrintDialog, TheFormatEditorsPaperIsSavedChosenAndLaidOut) {
  const QString user = folderFor("print-formats-user");
  UserFolderScope folders(user);
  const QString userCopy =
      managerFolder().PathCollapse(model::presetRelativePath(resolveLanguageFolder(settings::language(), dataFolder()),
                                                               model::PresetFile::Print),
                                   mffAdvance | mffOverride);
  Pages doc(6);
  RecordingPrompts prompts;
  TWPrint dialog(*doc.project, prompts);
  auto* formats = child<QComboBox>(dialog, "FormatsBox");
  auto* dpi = child<QComboBox>(dialog, "DpiBox");
  auto* orientation = child<QComboBox>(dialog, "OrientationBox");
  auto* editorButton = child<QPushButton>(dialog, "WManagerPreset1");
  ASSERT_NE(editorButton, nullptr);
  formats->setCurrentIndex(2);
  dpi->setCurrentIndex(1);
  orientation->setCurrentIndex(0);
  dialog.RefreshNow();
  const int papers = formats->count();
  const QSize sheetBefore = dialog.Layout().sheet;

  whenTheEditorOpens(addPoster, false);
  editorButton->click();
  EXPECT_EQ(formats->count(), papers) << "the cancelled paper is gone";
  EXPECT_EQ(formats->currentIndex(), 2);
  EXPECT_EQ(dpi->currentIndex(), 1);
  EXPECT_EQ(orientation->currentIndex(), 0);
  EXPECT_EQ(dialog.Layout().sheet, sheetBefore);
  EXPECT_FALSE(QFileInfo::exists(userCopy)) << "nothing saved";

  whenTheEditorOpens(addPoster, true);
  editorButton->click();
  ASSERT_EQ(formats->count(), papers + 1);
  EXPECT_EQ(formats->currentText(), QStringLiteral("Плакат"));
  EXPECT_EQ(dpi->currentText(), QStringLiteral("600 dpi"));
  EXPECT_EQ(orientation->currentText(), QStringLiteral("Книжная"));
  EXPECT_EQ(dialog.Layout().sheet, QSize(4724, 7087)) << "20 x 30 cm at 600 dpi, laid out at once";
  EXPECT_FALSE(dialog.Layout().empty());
  model::TManagerPreset saved;
  saved.LoadSon(userCopy);
  EXPECT_TRUE(saved.PageCaptions().contains(QStringLiteral("Плакат"))) << userCopy.toStdString();
  EXPECT_TRUE(prompts.messages.isEmpty());

  // The editor opens on the chosen paper: a rename shows in the list, under the same choice.
  whenTheEditorOpens([](TWEditorPreset& editor) { typeInto(editor.WEditName, "Плакат 2"); }, true);
  editorButton->click();
  EXPECT_EQ(formats->currentText(), QStringLiteral("Плакат 2"));
  EXPECT_EQ(formats->count(), papers + 1);
}

TEST(PrintDialog, AFormatFileThatCannotBeWrittenIsSaidAndThePaperStaysForTheDialog) {
  const QString root = folderFor("print-formats-blocked");
  ASSERT_TRUE(test::writeFile(root + "user", "a file where the user folder should be"));
  UserFolderScope folders(root + "user");
  Pages doc(2);
  RecordingPrompts prompts;
  TWPrint dialog(*doc.project, prompts);
  auto* formats = child<QComboBox>(dialog, "FormatsBox");
  const int papers = formats->count();
  whenTheEditorOpens(addPoster, true);
  child<QPushButton>(dialog, "WManagerPreset1")->click();
  ASSERT_EQ(prompts.messages.size(), 1);
  EXPECT_TRUE(prompts.messages.first().startsWith(QStringLiteral("Форматы страниц не сохранены"))) << prompts.messages.first().toStdString();
  EXPECT_EQ(formats->count(), papers + 1);
  EXPECT_EQ(formats->currentText(), QStringLiteral("Плакат"));
}

// Printing to a PDF printer cancelled while the first page block of the only sheet is painted: no
// document is started, and the dialog stays open without an error.
TEST(PrintDialog, APrintCancelledDuringItsFirstSheetLeavesNoFile) {
  test::ShippedFoldersScope folders;
  const QString folder = folderFor("print-dialog-cancel-print");
  Pages doc(4);  // one sheet of four
  // Shown before the sheet, before its first block, then before its second: cancelled there.
  CancelAtSheet prompts(QStringLiteral("Лист 1 из 1"), 3);
  TWPrint dialog(*doc.project, prompts);
  auto printer = std::make_unique<QPrinter>();
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(folder + "out.pdf");
  dialog.SetPrinterForTests(std::move(printer));
  dialog.show();
  dialog.RefreshNow();
  ASSERT_EQ(dialog.Layout().sheets.size(), 1);
  dialog.PrintLayoutNow();
  EXPECT_FALSE(QFileInfo::exists(folder + "out.pdf"));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(prompts.messages.isEmpty()) << "a cancel is no error";
}
