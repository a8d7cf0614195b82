/*
 * Holds the process-wide list of offered fonts and the Russian-only choice, and provides the
 * two-option pop-up that switches it. Each switch reloads the families and emits Changed, and
 * every connected font list refills itself in response.
 */
#include "ui/text/TWTextCharSet.h"

#include "base/WindowTexts.h"
#include "content/text/FontMap.h"

#include <QRadioButton>
#include <QVBoxLayout>

namespace larime::ui {

TextFontList& TextFontList::instance() {
  // A function-local static: created on first use and shared by the whole process.
  static TextFontList list;
  return list;
}

const QStringList& TextFontList::Families() {
  // Loaded on the first request. If the result is empty, it is fetched again on the next call.
  if (FFamilies.isEmpty()) FFamilies = content::offeredFontFamilies(FRussianOnly);
  return FFamilies;
}

void TextFontList::SetRussianOnly(bool Value) {
  FRussianOnly = Value;
  // Reloads and emits Changed on every call, even when the value does not change.
  FFamilies = content::offeredFontFamilies(FRussianOnly);
  Q_EMIT Changed();
}

TWTextCharSet::TWTextCharSet(QWidget* Parent) : QFrame(Parent, Qt::Popup) {
  setObjectName(QStringLiteral("TWTextCharSet"));
  setWindowTitle(ui(UiText::TextCharSetTitle));
  setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(this);
  WAll = new QRadioButton(ui(UiText::TextCharSetAll), this);
  WRussian = new QRadioButton(ui(UiText::TextCharSetRussian), this);
  layout->addWidget(WAll);
  layout->addWidget(WRussian);
  (TextFontList::instance().RussianOnly() ? WRussian : WAll)->setChecked(true);
  // Only the button that turns on acts and the other's toggled(false) is ignored, so one choice
  // causes one reload. The initial check above is made before these connections exist, so it
  // triggers no reload.
  connect(WAll, &QRadioButton::toggled, this, [](bool on) {
    if (on) TextFontList::instance().SetRussianOnly(false);
  });
  connect(WRussian, &QRadioButton::toggled, this, [](bool on) {
    if (on) TextFontList::instance().SetRussianOnly(true);
  });
}

void TWTextCharSet::ExecuteShow(QWidget* Owner) {
  // The size is fixed first so that height() is final before placing the frame.
  adjustSize();
  const QPoint at = Owner->mapToGlobal(QPoint(0, 0));
  // Places the frame so that its bottom edge lies on Owner's top-left corner.
  move(at.x(), at.y() - height());
  show();
}

}  // namespace larime::ui
