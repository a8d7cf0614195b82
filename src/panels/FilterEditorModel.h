#pragma once
// The filter editor's pages as data: for each filter class the controls it shows, what each one
// edits and how a control position maps to the stored value. The dialog builds every page from
// this one table; the contrast and saturation classes edit the photo's own brightness/contrast/
// saturation filter and stay switched off themselves.
#include <QString>

#include <vector>

#include "panels/ControlMaps.h"

namespace larime {
// base/WindowTexts.h; declared here so that widget headers (and moc) need not read the tables.
enum class UiText : int;
class TGR32_CoreFilter;
class TGR32_BCSCorrectFilter;
}  // namespace larime

namespace larime::panels {

enum class FilterControlKind { Slider, Check, Color };

struct FilterControl {
  UiText Caption;
  FilterControlKind Kind = FilterControlKind::Slider;
  // The parameter written: a name of the filter's own table, or of the photo's brightness/
  // contrast/saturation filter when OnPhotoCorrection.
  const char16_t* Parameter = nullptr;
  ControlMap Map{};  // sliders: position ↔ value
  bool OnPhotoCorrection = false;
  // A colour control that is usable only while this check (a control index of the page) is on.
  int EnabledBy = -1;
};

struct FilterEditorPage {
  QString ClassName;
  std::vector<FilterControl> Controls;
};

// Pages in the filter registry's order; classes without parameters to set have none.
const std::vector<FilterEditorPage>& FilterEditorPages();
const FilterEditorPage* FilterEditorPageOf(const QString& ClassName);

// What an editor writes to: the filter, and the photo's correction filter (may be null).
struct FilterEditTarget {
  TGR32_CoreFilter* Filter = nullptr;
  TGR32_BCSCorrectFilter* PhotoCorrection = nullptr;
};

// The stored value a control shows, and writing one through the filter's setter (recorded).
// A control whose target is missing reads 0 and writes nothing.
double ReadControl(const FilterEditTarget& Target, const FilterControl& Control);
void WriteControl(const FilterEditTarget& Target, const FilterControl& Control, double Value);

// Puts a preset's values into the target: every parameter for most classes; for the contrast and
// saturation classes the preset's amount goes to the photo's correction filter (limited to its
// range) and the filter stays off.
void ApplyFilterPreset(const FilterEditTarget& Target, const TGR32_CoreFilter& Preset);

// The contrast or saturation preset's amount written into a correction filter.
void WritePresetToCorrection(TGR32_BCSCorrectFilter& Correction, const TGR32_CoreFilter& Preset);

// The editor's texts, from the window-text table (widget code cannot see that table's `ui()`
// beside its own namespace of the same name).
struct FilterEditorTexts {
  QString Title, GalleryTab, EditorTab, Create, Change, Delete, Save, Choose, NoPresets, NoSettings, SaveFailed, Menu,
      Ok, Cancel;
};
FilterEditorTexts CurrentFilterEditorTexts();
QString FilterControlCaption(const FilterControl& Control);

// Whether the class's presets act on the photo's correction filter.
bool EditsPhotoCorrection(const QString& ClassName);

}  // namespace larime::panels
