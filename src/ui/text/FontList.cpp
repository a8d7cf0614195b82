/*
 * Fills a font combo box in which each item's text is a caption built from the font's kind and its
 * data is the family name. fillFontList, selectFont and chosenFont all work through the data,
 * never the caption. That is why a refilled list can find the earlier choice again.
 */
#include "ui/text/FontList.h"

#include <QComboBox>
#include <QFont>
#include <QSignalBlocker>

#include "base/WindowTexts.h"
#include "content/text/FontMap.h"

namespace larime::ui {

QString fontCaption(const QString& Family) {
  switch (content::fontKindOf(Family)) {
    case content::FontKind::Sans: return ui(UiText::TextFontSans).arg(Family);
    case content::FontKind::Serif: return ui(UiText::TextFontSerif).arg(Family);
    case content::FontKind::Mono: return ui(UiText::TextFontMono).arg(Family);
    case content::FontKind::Condensed: return ui(UiText::TextFontCondensed).arg(Family);
    case content::FontKind::Unknown: break;
  }
  // A font of unknown kind is shown by its bare family name.
  return Family;
}

namespace {
void addFont(QComboBox& List, const QString& Family) {
  List.addItem(fontCaption(Family), Family);
  // Each entry in its own face, so the list shows what the letters look like too.
  List.setItemData(List.count() - 1, QFont(content::fontFamilyFor(Family)), Qt::FontRole);
}
}  // namespace

void fillFontList(QComboBox& List, const QStringList& Families) {
  const QString current = chosenFont(List);
  // The blocker stays in effect to the end of the function. Clearing, refilling and the
  // reselection below therefore emit no index changes to whoever applies fonts.
  QSignalBlocker quiet(&List);
  List.clear();
  for (const QString& family : Families) addFont(List, family);
  // An empty current means nothing was chosen before. A family missing from Families is added back
  // by selectFont rather than dropped.
  if (!current.isEmpty()) selectFont(List, current);
}

void selectFont(QComboBox& List, const QString& Family) {
  // Lookup uses the item data, the family name, so captions never affect matching.
  int index = List.findData(Family);
  if (index < 0) {
    addFont(List, Family);
    index = List.count() - 1;
  }
  List.setCurrentIndex(index);
}

QString chosenFont(const QComboBox& List) { return List.currentData().toString(); }

}  // namespace larime::ui
