/*
 * Page-size texts go through ConvertUnits to pixels for the range check, and back into the
 * dialog's unit as two-decimal texts. New page presets take their captions from the manager's
 * lists. applyPageFormat builds the values first and then assigns them to the first page inside an
 * update scope and a history change.
 */
#include "catalog/presets/PageSizes.h"

#include "base/Numbers.h"
#include "engine/History.h"
#include "engine/Page.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"
#include "engine/Recordable.h"

#include <algorithm>

namespace larime::presets {

QString sizeText(double Value, int Decimals) {
  return QString::number(Value, 'f', Decimals).replace(u'.', u',');
}

QString convertSizeText(const QString& Text, TGR32_PageFormatUnits From, TGR32_PageFormatUnits To, float Quality) {
  double value = 0;
  if (!tryTextToFloat(Text, &value)) return Text;
  return sizeText(ConvertUnits(From, To, Quality, float(value)), 2);
}

bool sideInRange(const QString& Text, TGR32_PageFormatUnits Units, float Quality) {
  double value = 0;
  if (!tryTextToFloat(Text, &value)) return false;
  const float px = ConvertUnits(Units, pfuPx, Quality, float(value));
  return px >= kMinSidePx && px <= kMaxSidePx;
}

QString correctedSide(const QString& Text, TGR32_PageFormatUnits Units, float Quality, bool* corrected) {
  if (corrected) *corrected = false;
  if (sideInRange(Text, Units, Quality)) return Text;
  if (corrected) *corrected = true;
  double value = 0;
  const bool number = tryTextToFloat(Text, &value);
  // A text that is not a number counts as the smallest side. A number above kMaxSidePx picks the
  // largest side, and any other out-of-range value picks the smallest, zero and negatives
  // included. E.g. 20000 in pixels gives "10000,00".
  const float px = number ? ConvertUnits(Units, pfuPx, Quality, float(value)) : kMinSidePx;
  const float limit = px > kMaxSidePx ? kMaxSidePx : kMinSidePx;
  return sizeText(ConvertUnits(pfuPx, Units, Quality, limit), 2);
}

QString newPresetCaption(const TManagerPreset& Manager, const QString& Base) {
  // Counting down makes the first hit the greatest number taken. With "Format 2" and "Format 5"
  // present, n = 5 matches first and gives "Format 6"; "Format 1000" gives "Format 1001".
  for (int n = 1000; n >= 0; --n) {
    const QString taken = Base + u' ' + QString::number(n);
    for (const TManagerPagePreset& page : Manager.FPage)
      if (page.FCaption == taken) return Base + u' ' + QString::number(n + 1);
  }
  return Base + QStringLiteral(" 0");
}

namespace {
template <typename Item>
QString captionAtOrLast(const std::vector<Item>& list, std::size_t index) {
  if (list.empty()) return {};
  // The index is clamped to the last entry: a list of two asked for index 2 gives the second
  // caption.
  return list[std::min(index, list.size() - 1)].FCaption;
}
}  // namespace

TManagerPagePreset newPagePreset(const TManagerPreset& Manager, const QString& Caption) {
  TManagerPagePreset page;
  page.FCaption = Caption;
  page.FWidth = QStringLiteral("10");
  page.FHeight = QStringLiteral("15");
  page.FUnits = captionAtOrLast(Manager.FUnits, 2);
  page.FQuality = captionAtOrLast(Manager.FQuality, 2);
  page.FOrientation = captionAtOrLast(Manager.FOrientation, 0);
  return page;
}

bool applyPageFormat(TGR32_CoreProject& Project, const PageFormatValues& Values) {
  if (Project.Pages().GetCount() == 0) return false;
  TGR32_PageFormat values;
  values.SetWidth(Values.Width);
  values.SetHeight(Values.Height);
  values.SetUnits(Values.Units);
  values.SetQuality(Values.Quality);
  values.SetOrientation(Values.Orientation);
  // Only the Assign and the preview flag run inside the scopes. The history change is destroyed
  // before the update scope when the function returns.
  TProjectUpdateScope update(&Project);
  TGR32_HistoryChange change(Project.History());
  Project.Pages().Page(0)->PageFormat().Assign(&values);
  Project.SetAllPagesPreviewNeeded(true);
  return true;
}

}  // namespace larime::presets
