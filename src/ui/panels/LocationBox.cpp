/*
 * Builds a grid with one row per location field (caption, edit, unit label), then a units row at
 * row 4. Typing in an edit is passed on as Edited with its field. Choosing a unit is passed on as
 * UnitsChanged. Show and SetUnits write with signals blocked, so filling the controls from code
 * never looks like user input.
 */
#include "ui/panels/LocationBox.h"

#include <QComboBox>

#include <algorithm>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolTip>

#include "base/LangTable.h"
#include "base/WindowTexts.h"

namespace larime::ui {

using panels::LocationField;

LocationBox::LocationBox(QWidget* Parent) : QGroupBox(ui(UiText::TextPropertyPosition), Parent) {
  setObjectName(QStringLiteral("WLocation"));
  auto* grid = new QGridLayout(this);
  FUnits = new QComboBox(this);
  FUnits->setObjectName(QStringLiteral("WLocationUnits"));
  // In the order of the page format's units.
  FUnits->addItems({ui(UiText::TextPropertyUnitPixels), ui(UiText::TextPropertyUnitMm), ui(UiText::TextPropertyUnitCm),
                    ui(UiText::TextPropertyUnitInches)});
  // Captions and object names are indexed by int(field), so they follow the order of the field
  // values, as the grid rows do.
  const UiText captions[] = {UiText::TextPropertyLeft, UiText::TextPropertyTop, UiText::TextPropertyWidth,
                             UiText::TextPropertyHeight};
  const char* names[] = {"WLocationLeftValue", "WLocationTopValue", "WLocationWidthValue", "WLocationHeightValue"};
  for (const LocationField field : kLocationFields) {
    const int row = int(field);
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(names[row]));
    FEdits[row] = edit;
    grid->addWidget(new QLabel(ui(captions[row]), this), row, 0);
    grid->addWidget(edit, row, 1);
    auto* unit = new QLabel(this);
    // Every unit label has this same object name, which is how Show finds them all again.
    unit->setObjectName(QStringLiteral("UnitLabel"));
    grid->addWidget(unit, row, 2);
    connect(edit, &QLineEdit::textEdited, this, [this, field](const QString& text) { Q_EMIT Edited(field, text); });
  }
  grid->addWidget(new QLabel(ui(UiText::TextPropertyUnits), this), 4, 0);
  grid->addWidget(FUnits, 4, 1, 1, 2);
  // Index -1, which the combo reports when it has no current item, is not passed on.
  connect(FUnits, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) Q_EMIT UnitsChanged(TGR32_PageFormatUnits(index));
  });
}

// With no current unit (index -1) the first entry, pixels, is reported.
TGR32_PageFormatUnits LocationBox::Units() const { return TGR32_PageFormatUnits(std::max(0, FUnits->currentIndex())); }

void LocationBox::SetUnits(TGR32_PageFormatUnits Units) {
  // Blocked so that setting the unit from code does not emit UnitsChanged.
  QSignalBlocker quiet(FUnits);
  FUnits->setCurrentIndex(int(Units));
}

void LocationBox::Show(const panels::LocationModel& Model, const TFloatRect& Rect,
                       const std::function<bool(LocationField)>& Keep) {
  for (const LocationField field : kLocationFields) {
    if (Keep && Keep(field)) continue;
    QLineEdit* edit = Edit(field);
    QSignalBlocker quiet(edit);
    edit->setText(Model.Show(Rect, field));
  }
  // The unit labels copy the combo's current text, so they show the unit that was set before Show
  // ran.
  const QString unit = FUnits->currentText();
  for (QLabel* label : findChildren<QLabel*>(QStringLiteral("UnitLabel"))) label->setText(unit);
}

void LocationBox::ShowInvalid(LocationField Field) const {
  QLineEdit* edit = Edit(Field);
  // The tip opens just under the edit's bottom-left corner, in screen coordinates.
  QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), texts().get(Text::LANG_BAD_VALUE), edit);
}

}  // namespace larime::ui
