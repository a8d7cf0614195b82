#pragma once
// The "Позиция" group of a properties dialog: left, top, width and height of a layer in the
// chosen unit, each with its unit shown after it, and the unit list. It shows what a
// LocationModel makes of a rectangle and reports what the user types; the dialog decides what
// to do with it.
#include <QGroupBox>

#include <functional>

#include "panels/LocationModel.h"

class QComboBox;
class QLineEdit;

namespace larime::ui {

class LocationBox : public QGroupBox {
  Q_OBJECT
 public:
  explicit LocationBox(QWidget* Parent = nullptr);

  QLineEdit* Edit(panels::LocationField Field) const { return FEdits[int(Field)]; }
  QComboBox* UnitList() const { return FUnits; }
  TGR32_PageFormatUnits Units() const;
  void SetUnits(TGR32_PageFormatUnits Units);

  // Puts Rect into the edits as Model shows it; an edit for which Keep says true keeps its text
  // (its number still waits to be applied).
  void Show(const panels::LocationModel& Model, const TFloatRect& Rect,
            const std::function<bool(panels::LocationField)>& Keep = {});
  // The hint "Недопустимое значение" under the field's edit.
  void ShowInvalid(panels::LocationField Field) const;

 Q_SIGNALS:
  void Edited(panels::LocationField Field, const QString& Text);
  void UnitsChanged(TGR32_PageFormatUnits Units);

 private:
  QLineEdit* FEdits[4] = {};
  QComboBox* FUnits = nullptr;
};

// Every location field in the order of the edits.
inline constexpr panels::LocationField kLocationFields[] = {panels::LocationField::Left, panels::LocationField::Top,
                                                             panels::LocationField::Width,
                                                             panels::LocationField::Height};

}  // namespace larime::ui
