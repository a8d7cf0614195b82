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

#include "base/ManagerFolder.h"
#include "catalog/presets/PresetFiles.h"
#include "engine/Project.h"
#include "engine/scene/SceneBuilder.h"
#include "support/TestSupport.h"
#include "ui/WindowTestSupport.h"
#include "ui/print/SheetPreview.h"
#include "ui/print/TWPrint.h"
#include "base/AppPaths.h"
#include "base/LangTable.h"
#include "base/Settings.h"

using namespace larime;
using namespace larime::ui;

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

// Presses the progress window's cancel button when the given sheet is about to be made.
class CancelAtSheet : public RecordingPrompts {
 public:
  explicit CancelAtSheet(QString line) : line_(std::move(line)) {}
  void ShowProgress(const QString&, const QString& text) override {
    progress << text;
    if (text == line_ && cancel_) cancel_();
  }
  void HideProgress() override { cancel_ = nullptr; }
  void OfferProgressCancel(std::function<void()> onCancel) override { cancel_ = std::move(onCancel); }
  QStringList progress;

 private:
  QString line_;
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
    presets::TManagerPreset shipped;
    presets::loadPresetFile(shipped, resolveLanguageFolder(settings::language(), dataFolder()),
                            presets::PresetFile::Print);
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
