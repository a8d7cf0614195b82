// The text dialogs driven offscreen on a real project: controls changed as a user would, time
// stepped by hand, OK and Cancel counted in undo steps, the position fields' bounds.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>

#include "engine/History.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/layers/TextLayer.h"
#include "panels/TextProperties.h"
#include "support/FakePanelTimer.h"
#include "support/TestSupport.h"
#include "ui/panels/LocationBox.h"
#include "ui/text/FontList.h"
#include "ui/text/TWTextProperty.h"
#include "ui/text/TWTextStyle.h"
#include "WindowTestSupport.h"

using namespace larime;
using namespace larime::ui;
using larime::panels::LocationField;
using larime::test::FakePanelTimer;

namespace {

class TextDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    project.History()->SetEnable(true);
    page = project.Pages().CreatePage<TGR32_CorePage>();
    project.SetActivePage(page);
    {
      TGR32_HistoryChange change(project.History());
      layer = panels::AddTextLayer(*page, QStringLiteral("Летний вечер\nна даче"));
    }
    project.History()->Clear();
  }
  int steps() const { return project.History()->NoteCount(); }

  TGR32_CoreProject project;
  TGR32_CorePage* page = nullptr;
  TGR32_TextLayer* layer = nullptr;
};

struct TextDialog {
  TextDialog() {
    auto t = std::make_unique<FakePanelTimer>();
    timer = t.get();
    dialog = std::make_unique<TWTextProperty>(nullptr, std::move(t));
  }
  // Types Text into a position edit as a user would (the edit reports only user edits).
  void type(LocationField Field, const QString& Text) {
    QLineEdit* edit = dialog->WLocation->Edit(Field);
    edit->setText(Text);
    Q_EMIT edit->textEdited(Text);
  }
  QString shown(LocationField Field) const { return dialog->WLocation->Edit(Field)->text(); }
  FakePanelTimer* timer;
  std::unique_ptr<TWTextProperty> dialog;
};

}  // namespace

// The position fields show the printed page's numbers (a page shown at design size is mapped to its
// printed size): what a field shows of the layer now.
double shownValue(const TGR32_TextLayer& Layer, LocationField Field, TGR32_PageFormatUnits Units) {
  return panels::LocationModel(panels::LocationFrameOf(Layer, Units)).Value(Layer.Location(), Field);
}

TEST_F(TextDialogs, PropertiesCancelTakesEverythingBackAndOkIsOneStep) {
  const TFloatRect before = layer->Location();
  const QString font = layer->Text().FontName();
  const bool shadow = layer->Shadow().Enable();
  const bool contour = layer->Text().ContureEnable();
  const TGR32_PageFormatUnits units = page->PageFormat().Units();
  const float angle = layer->Angle();
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok);
    TextDialog d;
    TWTextProperty& dlg = *d.dialog;
    dlg.Begin(*layer);
    EXPECT_EQ(dlg.WCoreAlphaValue->value(), 255);
    for (int v = 100; v <= 200; v += 20) dlg.WCoreAlphaValue->setValue(v);  // six moves, one apply
    dlg.WFontName->setCurrentIndex(dlg.WFontName->findData(QStringLiteral("Liberation Serif")));
    dlg.WFillSolid->setChecked(true);
    dlg.WContureEnable->setChecked(!contour);
    dlg.WContureLength->setValue(25);
    d.timer->Elapse();
    EXPECT_EQ(layer->MasterAlpha(), 200);
    EXPECT_EQ(layer->Text().FillMode(), tfmSolid);
    // Changes made just before OK (or Cancel) are not lost on OK.
    dlg.WShadowEnable->setChecked(!shadow);
    d.type(LocationField::Left, QStringLiteral("40"));
    // The rotation's number box and its trackbar follow each other.
    dlg.WAngleEditValue->setValue(30.5);
    EXPECT_NE(dlg.WAngleValue->value(), 0);
    dlg.End(ok);
    EXPECT_FLOAT_EQ(layer->Angle(), ok ? 30.5f : angle);
    EXPECT_EQ(steps(), ok ? 1 : 0);
    EXPECT_EQ(layer->MasterAlpha(), ok ? 200 : 255);
    EXPECT_EQ(layer->Text().FontName(), ok ? QStringLiteral("Liberation Serif") : font);
    EXPECT_EQ(layer->Text().ContureEnable(), ok ? !contour : contour);
    EXPECT_FLOAT_EQ(layer->Text().ContureLength(), ok ? 2.5f : layer->Text().ContureLength());
    EXPECT_EQ(layer->Shadow().Enable(), ok ? !shadow : shadow);
    if (ok) EXPECT_NEAR(shownValue(*layer, LocationField::Left, units), 40, 1e-3);
    else EXPECT_FLOAT_EQ(layer->Location().Left, before.Left);
  }
  project.History()->Undo();
  EXPECT_EQ(layer->MasterAlpha(), 255);
  EXPECT_EQ(layer->Text().FontName(), font);
  EXPECT_EQ(layer->Shadow().Enable(), shadow);
  EXPECT_FLOAT_EQ(layer->Location().Left, before.Left);
  EXPECT_FLOAT_EQ(layer->Angle(), angle);
}

TEST_F(TextDialogs, PositionFieldsReplaceOutOfRangeNumbersAndApplyInTheChosenUnit) {
  page->PageFormat().SetUnits(pfuPx);
  const float height = layer->Location().height();
  TextDialog d;
  TWTextProperty& dlg = *d.dialog;
  dlg.Begin(*layer);
  EXPECT_EQ(d.shown(LocationField::Left),
            panels::LocationModel::FormatNumber(shownValue(*layer, LocationField::Left, pfuPx)));
  struct Row {
    LocationField field;
    const char* typed;
    const char* shown;  // what the edit holds afterwards
    bool queued;        // whether a change waits for the layer
  };
  const Row rows[] = {
      {LocationField::Left, "20000", "10000,00", true},   // beyond the page bound
      {LocationField::Top, "-20000", "-10000,00", true},
      {LocationField::Width, "-5", "1,00", true},          // a negative size becomes the smallest
      {LocationField::Width, "12000", "10000,00", true},   // a size beyond the bound becomes it
      {LocationField::Height, "abc", "abc", false},        // not a number: only the hint
      {LocationField::Height, "0", "0", false},            // no height: only the hint
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    dlg.Scheduler().Clear();
    d.type(row.field, QString::fromLatin1(row.typed));
    EXPECT_EQ(d.shown(row.field), QString::fromUtf8(row.shown));
    EXPECT_EQ(dlg.Scheduler().PendingControls().contains(QStringLiteral("Location%1").arg(int(row.field))),
              row.queued);
  }
  dlg.Scheduler().Clear();
  d.type(LocationField::Width, QStringLiteral("300"));
  d.type(LocationField::Left, QStringLiteral("15"));
  d.timer->Elapse();
  EXPECT_NEAR(shownValue(*layer, LocationField::Left, pfuPx), 15, 1e-3);
  EXPECT_NEAR(shownValue(*layer, LocationField::Width, pfuPx), 300, 1e-3);
  EXPECT_FLOAT_EQ(layer->Location().height(), height);
  // Another unit shows the same rectangle in it; a number typed there is taken in it.
  dlg.WLocation->UnitList()->setCurrentIndex(int(pfuInch));
  const double dpi = page->PageFormat().Quality();
  EXPECT_EQ(d.shown(LocationField::Width), panels::LocationModel::FormatNumber(300 / dpi));
  d.type(LocationField::Top, QStringLiteral("1"));
  dlg.End(true);
  EXPECT_NEAR(shownValue(*layer, LocationField::Top, pfuInch), 1, 1e-4);
  EXPECT_EQ(steps(), 1);
  project.History()->Undo();
  EXPECT_FLOAT_EQ(layer->Location().height(), height);
  EXPECT_GT(std::abs(shownValue(*layer, LocationField::Left, pfuPx) - 15), 1);
}

TEST_F(TextDialogs, ChoosingAStyleFromTheGridIsOneUndoStep) {
  larime::test::ShippedFoldersScope folders;
  QWidget owner;
  TWTextStyle grid;
  grid.ExecuteShow(&owner, *layer);
  ASSERT_GT(grid.StyleCount(), 2);
  TGR32_Text before;
  panels::StyleOfLayer(*layer, before);
  const QString text = layer->Text().Text();
  grid.ChooseCell(1, 0);
  EXPECT_EQ(steps(), 1);
  EXPECT_FALSE(panels::TextPropertyEditor(*layer).ShowsStyle(before));
  EXPECT_EQ(layer->Text().Text(), text) << "a style keeps the words";
  project.History()->Undo();
  EXPECT_TRUE(panels::TextPropertyEditor(*layer).ShowsStyle(before));
  grid.hide();
}

TEST(FontCaptions, TheFontListSaysWhatEachFontLooksLikeAndKeepsItsName) {
  const struct {
    const char* family;
    const char* caption;
  } rows[] = {
      {"Arial", "Arial — без засечек"},
      {"Liberation Serif", "Liberation Serif — с засечками"},
      {"Courier New", "Courier New — моноширинный"},
      {"Modern", "Modern — узкий"},
      {"Нет такого шрифта", "Нет такого шрифта"},
  };
  QComboBox list;
  QStringList families;
  for (const auto& row : rows) families << QString::fromUtf8(row.family);
  fillFontList(list, families);
  for (const auto& row : rows) {
    SCOPED_TRACE(row.family);
    const int index = list.findData(QString::fromUtf8(row.family));
    ASSERT_GE(index, 0);
    EXPECT_EQ(list.itemText(index), QString::fromUtf8(row.caption));
  }
  // A text's font the list does not offer is added, under its own name, and chosen.
  selectFont(list, QStringLiteral("Liberation Sans Narrow"));
  EXPECT_EQ(chosenFont(list), QStringLiteral("Liberation Sans Narrow"));
  EXPECT_EQ(list.count(), int(std::size(rows)) + 1);
}
