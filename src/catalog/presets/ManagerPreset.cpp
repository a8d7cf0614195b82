/*
 * Reads and writes a preset file of page formats, units, resolutions and orientations as a SON tag
 * tree, and answers lookups by caption. FromTag walks the root's groups and hands each one to
 * readGroup with a per-entry reader. An entry whose reader throws is skipped and counted, and only
 * the first failure's text is kept. ToTag writes the four groups back in a fixed order.
 * Exact-caption lookups take the last match, while the case-insensitive page lookup takes the
 * first. AddMissingFrom appends entries whose caption is not yet present. ReadPageFormat and
 * IsSamePageSize use the unit and quality lists to interpret a page preset's text fields.
 */
#include "catalog/presets/ManagerPreset.h"

#include "base/Errors.h"
#include "base/Numbers.h"
#include "base/SonFile.h"
#include "base/SonTree.h"

#include <QFileInfo>

#include <climits>
#include <cmath>

namespace larime::presets {

namespace {

const QString kRoot = QStringLiteral("ManagerPreset");

// One group of the file: its tag, the tag of each entry, and how an entry is read and written.
// A reader throws EConvertError (from the number parsers) or EBadInput on a value it refuses.
struct Group {
  // tag names the group element and item names each entry inside it; children with other names are
  // passed over by readGroup.
  QString tag, item;
};
const Group kPages{QStringLiteral("PagePreset"), QStringLiteral("Page")};
const Group kUnits{QStringLiteral("UnitsPreset"), QStringLiteral("Units")};
const Group kQualities{QStringLiteral("QualityPreset"), QStringLiteral("Quality")};
const Group kOrientations{QStringLiteral("OrientationPreset"), QStringLiteral("Orientation")};

int readInt(const QString& text, int lowest, int highest, const char* what) {
  // The range check keeps enum values within their declared members, such as pfuPx to pfuInch for
  // units.
  const std::int64_t value = textToInteger(text);
  if (value < lowest || value > highest)
    throw EBadInput(QStringLiteral("%1 %2 is out of range").arg(QLatin1String(what), text));
  return int(value);
}

TManagerPagePreset readPage(const SonTag& tag) {
  TManagerPagePreset page;
  for (int i = 0; i < tag.childCount(); ++i) {
    const SonTag& leaf = tag.child(i);
    const QString& name = leaf.name();
    // Width, height and the captions stay as text and are checked only where they are used.
    // Unknown child names are ignored, and a repeated name keeps its last value.
    if (name == QLatin1String("Group")) page.FGroup = readInt(leaf.value(), INT_MIN, INT_MAX, "Group");
    else if (name == QLatin1String("Caption")) page.FCaption = leaf.value();
    else if (name == QLatin1String("Width")) page.FWidth = leaf.value();
    else if (name == QLatin1String("Height")) page.FHeight = leaf.value();
    else if (name == QLatin1String("Units")) page.FUnits = leaf.value();
    else if (name == QLatin1String("Quality")) page.FQuality = leaf.value();
    else if (name == QLatin1String("Orientation")) page.FOrientation = leaf.value();
  }
  return page;
}

TManagerUnitsPreset readUnits(const SonTag& tag) {
  TManagerUnitsPreset units;
  units.FCaption = tag.childValue(QStringLiteral("Caption"));
  // Without a Value child the entry keeps its default FValue.
  if (const SonTag* value = tag.find(QStringLiteral("Value")))
    units.FValue = TGR32_PageFormatUnits(readInt(value->value(), pfuPx, pfuInch, "unit"));
  return units;
}

TManagerQualityPreset readQuality(const SonTag& tag) {
  TManagerQualityPreset quality;
  quality.FCaption = tag.childValue(QStringLiteral("Caption"));
  if (const SonTag* value = tag.find(QStringLiteral("Value"))) {
    const double ppi = ParseFloatText(value->value());
    // Every size in pixels is divided by it later: a resolution must be a positive number.
    // A tiny positive number is zero in single precision: checked as stored.
    if (!(float(ppi) > 0) || !std::isfinite(float(ppi)))
      throw EBadInput(QStringLiteral("resolution %1 is not positive").arg(value->value()));
    quality.FValue = float(ppi);
  }
  return quality;
}

TManagerOrientationPreset readOrientation(const SonTag& tag) {
  TManagerOrientationPreset orientation;
  orientation.FCaption = tag.childValue(QStringLiteral("Caption"));
  if (const SonTag* value = tag.find(QStringLiteral("Value")))
    orientation.FValue = TGR32_PageFormatOrientation(readInt(value->value(), pfoLandscape, pfoPortrait, "orientation"));
  return orientation;
}

// Reads every entry of one group; an entry that cannot be read is left out and counted.
template <typename Item, typename Reader>
void readGroup(const SonTag& groupTag, const Group& group, std::vector<Item>& list, Reader read,
               PresetReadResult& result) {
  for (int i = 0; i < groupTag.childCount(); ++i) {
    const SonTag& tag = groupTag.child(i);
    if (tag.name() != group.item) continue;
    try {
      // Any error derived from LarimeError drops only this entry; the rest of the group is still
      // read.
      list.push_back(read(tag));
    } catch (const LarimeError& e) {
      ++result.skipped;
      // i + 1 counts all children of the group, including ones with other names, e.g. "Quality 3:
      // resolution 0 is not positive".
      if (result.problem.isEmpty())
        result.problem = QStringLiteral("%1 %2: %3").arg(group.item).arg(i + 1).arg(e.message());
    }
  }
}

template <typename Item>
QStringList captions(const std::vector<Item>& list) {
  QStringList out;
  out.reserve(qsizetype(list.size()));
  for (const Item& item : list) out << item.FCaption;
  return out;
}

template <typename Item>
const Item* lastByCaption(const std::vector<Item>& list, const QString& caption) {
  // The search runs from the end, so of two entries with one caption the later one wins.
  for (auto it = list.rbegin(); it != list.rend(); ++it)
    if (it->FCaption == caption) return &*it;
  return nullptr;
}

template <typename Item>
const Item* firstByCaptionIgnoreCase(const std::vector<Item>& list, const QString& caption) {
  for (const Item& item : list)
    if (item.FCaption.compare(caption, Qt::CaseInsensitive) == 0) return &item;
  return nullptr;
}

template <typename Item>
void addMissing(std::vector<Item>& list, const std::vector<Item>& other) {
  for (const Item& item : other)
    if (!lastByCaption(list, item.FCaption)) list.push_back(item);
}

}  // namespace

void TManagerPreset::Clear() {
  FPage.clear();
  FUnits.clear();
  FQuality.clear();
  FOrientation.clear();
}

PresetReadResult TManagerPreset::FromTag(const SonTag& Root) {
  // The lists are emptied even when the root is not a preset root, and then fileRead stays unset.
  Clear();
  PresetReadResult result;
  if (Root.name() != kRoot) return result;
  result.fileRead = true;
  for (int i = 0; i < Root.childCount(); ++i) {
    const SonTag& group = Root.child(i);
    if (group.name() == kPages.tag) readGroup(group, kPages, FPage, readPage, result);
    else if (group.name() == kUnits.tag) readGroup(group, kUnits, FUnits, readUnits, result);
    else if (group.name() == kQualities.tag) readGroup(group, kQualities, FQuality, readQuality, result);
    else if (group.name() == kOrientations.tag) readGroup(group, kOrientations, FOrientation, readOrientation, result);
  }
  return result;
}

PresetReadResult TManagerPreset::LoadSon(const QString& Name) {
  // An empty Name reuses the remembered path, and any path given is remembered for SaveSon.
  const QString path = Name.isEmpty() ? FName : Name;
  FName = path;
  Clear();
  // A missing file is not an error: the lists are empty and the result is default.
  if (!QFileInfo(path).isFile()) return {};
  SonTag root;
  QString error;
  if (!loadSonFile(path, root, &error)) {
    PresetReadResult result;
    // The loader's message becomes the problem, and the lists stay empty.
    result.problem = error;
    return result;
  }
  return FromTag(root);
}

SonTag TManagerPreset::ToTag() const {
  SonTag root(kRoot);
  // Every group is written even when empty, so the file always has all four.
  SonTag& pages = root.addChild(kPages.tag);
  for (const TManagerPagePreset& page : FPage) {
    SonTag& tag = pages.addChild(kPages.item);
    tag.addChild(QStringLiteral("Group"), QString::number(page.FGroup));
    tag.addChild(QStringLiteral("Caption"), page.FCaption);
    tag.addChild(QStringLiteral("Width"), page.FWidth);
    tag.addChild(QStringLiteral("Height"), page.FHeight);
    tag.addChild(QStringLiteral("Units"), page.FUnits);
    tag.addChild(QStringLiteral("Quality"), page.FQuality);
    tag.addChild(QStringLiteral("Orientation"), page.FOrientation);
  }
  SonTag& units = root.addChild(kUnits.tag);
  for (const TManagerUnitsPreset& item : FUnits) {
    SonTag& tag = units.addChild(kUnits.item);
    tag.addChild(QStringLiteral("Caption"), item.FCaption);
    tag.addChild(QStringLiteral("Value"), QString::number(int(item.FValue)));
  }
  SonTag& qualities = root.addChild(kQualities.tag);
  for (const TManagerQualityPreset& item : FQuality) {
    SonTag& tag = qualities.addChild(kQualities.item);
    tag.addChild(QStringLiteral("Caption"), item.FCaption);
    // The stored single-precision value is what gets written.
    tag.addChild(QStringLiteral("Value"), floatToText(item.FValue));
  }
  SonTag& orientations = root.addChild(kOrientations.tag);
  for (const TManagerOrientationPreset& item : FOrientation) {
    SonTag& tag = orientations.addChild(kOrientations.item);
    tag.addChild(QStringLiteral("Caption"), item.FCaption);
    tag.addChild(QStringLiteral("Value"), QString::number(int(item.FValue)));
  }
  return root;
}

bool TManagerPreset::SaveSon(const QString& Name, QString* error) const {
  const QString path = Name.isEmpty() ? FName : Name;
  if (path.isEmpty()) {
    if (error) *error = QStringLiteral("no preset file named");
    return false;
  }
  return saveSonFile(path, ToTag(), error);
}

void TManagerPreset::AddMissingFrom(const TManagerPreset& Other) {
  addMissing(FPage, Other.FPage);
  addMissing(FUnits, Other.FUnits);
  addMissing(FQuality, Other.FQuality);
  addMissing(FOrientation, Other.FOrientation);
}

QStringList TManagerPreset::PageCaptions() const { return captions(FPage); }
QStringList TManagerPreset::UnitCaptions() const { return captions(FUnits); }
QStringList TManagerPreset::QualityCaptions() const { return captions(FQuality); }
QStringList TManagerPreset::OrientationCaptions() const { return captions(FOrientation); }

const TManagerUnitsPreset* TManagerPreset::UnitByCaption(const QString& Caption) const {
  return lastByCaption(FUnits, Caption);
}
const TManagerQualityPreset* TManagerPreset::QualityByCaption(const QString& Caption) const {
  return lastByCaption(FQuality, Caption);
}
const TManagerOrientationPreset* TManagerPreset::OrientationByCaption(const QString& Caption) const {
  return lastByCaption(FOrientation, Caption);
}
const TManagerPagePreset* TManagerPreset::PageByCaptionIgnoreCase(const QString& Caption) const {
  // The caption is trimmed before comparing; the first case-insensitive match wins.
  return firstByCaptionIgnoreCase(FPage, Caption.trimmed());
}

double ParseFloatText(const QString& Text) { return textToFloat(Text); }

void ReadPageFormat(const TManagerPreset& Manager, const TManagerPagePreset& Preset, TGR32_PageFormat& Format) {
  // Built aside and handed over in one Assign: the page re-formats once, whatever changed.
  TGR32_PageFormat values;
  // values starts as a copy of Format, so fields whose caption is not found keep their current
  // settings. If parsing a size throws, Format is left untouched.
  values.Assign(&Format);
  values.SetWidth(float(ParseFloatText(Preset.FWidth)));
  values.SetHeight(float(ParseFloatText(Preset.FHeight)));
  if (const auto* units = Manager.UnitByCaption(Preset.FUnits)) values.SetUnits(units->FValue);
  if (const auto* quality = Manager.QualityByCaption(Preset.FQuality)) values.SetQuality(quality->FValue);
  if (const auto* orientation = Manager.OrientationByCaption(Preset.FOrientation))
    values.SetOrientation(orientation->FValue);
  Format.Assign(&values);
}

bool IsSamePageSize(const TManagerPreset& Manager, const QString& PresetWidth, const QString& PresetHeight,
                    const QString& PresetUnits, const QString& PresetQuality, const QString& Width,
                    const QString& Height, const QString& Units, const QString& Quality) {
  const auto unitOf = [&](const QString& caption) {
    // These lookups ignore case and take the first match, unlike UnitByCaption and
    // QualityByCaption. An unknown unit counts as pixels and an unknown quality as 72.
    const auto* unit = firstByCaptionIgnoreCase(Manager.FUnits, caption);
    return unit ? unit->FValue : pfuPx;
  };
  const auto qualityOf = [&](const QString& caption) {
    const auto* quality = firstByCaptionIgnoreCase(Manager.FQuality, caption);
    return quality ? quality->FValue : 72.0f;
  };
  double pw = 0, ph = 0, cw = 0, ch = 0;
  // Any size that is not a number makes the pages count as different.
  if (!tryTextToFloat(PresetWidth, &pw) || !tryTextToFloat(PresetHeight, &ph) || !tryTextToFloat(Width, &cw) ||
      !tryTextToFloat(Height, &ch))
    return false;
  const TGR32_PageFormatUnits presetUnit = unitOf(PresetUnits), currentUnit = unitOf(Units);
  const float presetQuality = qualityOf(PresetQuality), currentQuality = qualityOf(Quality);
  const auto px = [](TGR32_PageFormatUnits unit, float quality, double value) {
    // Sizes are compared in pixels with exact float equality.
    return ConvertUnits(unit, pfuPx, quality, float(value));
  };
  const auto same = [&](float presetAt, float currentAt) {
    return px(presetUnit, presetAt, pw) == px(currentUnit, currentAt, cw) &&
           px(presetUnit, presetAt, ph) == px(currentUnit, currentAt, ch);
  };
  // Three tries: each side at its own resolution, both at the preset's, then both at the current
  // one's. So 210 × 297 mm at 300 against the same size at 150 is the same page, through the
  // second try.
  return same(presetQuality, currentQuality) || same(presetQuality, presetQuality) ||
         same(currentQuality, currentQuality);
}

}  // namespace larime::presets
