/*
 * Describes the filter editor's pages, one per filter class, each a list of controls bound to
 * named filter parameters through a ControlMap, built once in a function-local static. ReadControl
 * and WriteControl pick a control's filter, the page's filter or the photo's correction when
 * OnPhotoCorrection is set, look its parameter up by name, and do nothing when either is missing.
 * A preset is copied whole onto a filter of the same class, except on pages that edit the photo
 * correction, where only its first value is written to the correction, clamped to the control's
 * range.
 */
#include "panels/FilterEditorModel.h"

#include "base/WindowTexts.h"
#include "engine/Filters.h"

#include <algorithm>

namespace larime::panels {

namespace {

using Kind = FilterControlKind;

// OnPhoto defaults to false, so only sliders that pass true write to the photo correction.
FilterControl slider(UiText Caption, const char16_t* Parameter, ControlMap Map, bool OnPhoto = false) {
  return {Caption, Kind::Slider, Parameter, Map, OnPhoto, -1};
}

// The colorize controls, shared by the old-photo page.
std::vector<FilterControl> tintControls() {
  // Builds a fresh vector on each call, so both pages that use it get their own copies.
  return {slider(UiText::FilterHue, u"Hue", {0, 360, 1, 0}), slider(UiText::FilterSaturation, u"Saturation", {0, 100, 1, 0}),
          slider(UiText::FilterLuminosity, u"Luminosity", {0, 100, 0.01, 0})};
}

std::vector<FilterEditorPage> makePages() {
  std::vector<FilterEditorPage> pages;
  const auto add = [&](const char* cls, std::vector<FilterControl> controls) {
    pages.push_back({QLatin1String(cls), std::move(controls)});
  };
  add("TGR32_HSLCorrectFilter", {slider(UiText::FilterHue, u"Hue", {-180, 180, 1, 0}),
                                 slider(UiText::FilterSaturation, u"Saturation", {-255, 255, 1, 0}),
                                 slider(UiText::FilterGlow, u"Lightness", {-255, 255, 1, 0})});
  // Contrast 0..100: above 100 the correction's tone curve turns over.
  add("TGR32_BCSCorrectFilter", {slider(UiText::FilterBrightness, u"Brightness", maps::Brightness),
                                 slider(UiText::FilterContrast, u"Contrast", maps::Contrast),
                                 slider(UiText::FilterSaturation, u"Saturation", maps::Saturation)});
  add("TGR32_GammaFilter", {slider(UiText::FilterValue, u"Gamma", {0, 700, 0.01, 0})});
  add("TGR32_ColorizeFilter", tintControls());
  // The paper controls come first, so on the old-photo page the tint sliders follow them.
  std::vector<FilterControl> ancient{{UiText::FilterDrawPaper, Kind::Check, u"DrawPaper", {0, 1, 1, 0}, false, -1},
                                     {UiText::FilterPaperColor, Kind::Color, u"PaperColor", {}, false, 0}};
  for (FilterControl& c : tintControls()) ancient.push_back(c);
  add("TGR32_AncientPhotoFilter", std::move(ancient));
  // These two pages put their one slider on the photo correction, which EditsPhotoCorrection
  // detects through the first control.
  add("TGR32_ContrastFilter", {slider(UiText::FilterValue, u"Contrast", maps::Contrast, true)});
  add("TGR32_SaturationFilter", {slider(UiText::FilterValue, u"Saturation", maps::Saturation, true)});
  add("TGR32_LightnessFilter", {slider(UiText::FilterValue, u"Amount", {0, 255, 1, 0})});
  add("TGR32_DarknessFilter", {slider(UiText::FilterValue, u"Amount", {0, 255, 1, 0})});
  add("TGR32_MonochromeFilter", {{UiText::FilterMainColor, Kind::Color, u"AColor", {}, false, -1},
                                 {UiText::FilterExtraColor, Kind::Color, u"BColor", {}, false, -1},
                                 slider(UiText::FilterLevel, u"Level", {0, 255, 1, 0})});
  add("TGR32_BloatFilter", {slider(UiText::FilterValue, u"Scale", {-10, 50, 0.01, 0})});
  add("TGR32_DisturbanceFilter", {slider(UiText::FilterValue, u"Scale", {100, 1100, 0.01, 0})});
  add("TGR32_TwirlFilter", {slider(UiText::FilterValue, u"Scale", {0, 50, 0.01, 0})});
  add("TGR32_GausianBlurFilter", {slider(UiText::FilterRadius, u"Radius", {0, 100, 0.01, 0})});
  return pages;
}

TGR32_CoreFilter* targetOf(const FilterEditTarget& Target, const FilterControl& Control) {
  // The cast gives both arms of the conditional the same base pointer type.
  return Control.OnPhotoCorrection ? static_cast<TGR32_CoreFilter*>(Target.PhotoCorrection) : Target.Filter;
}

}  // namespace

const std::vector<FilterEditorPage>& FilterEditorPages() {
  // Built on the first call; later calls return the same vector, so page pointers from
  // FilterEditorPageOf stay valid.
  static const std::vector<FilterEditorPage> pages = makePages();
  return pages;
}

const FilterEditorPage* FilterEditorPageOf(const QString& ClassName) {
  for (const FilterEditorPage& page : FilterEditorPages())
    if (page.ClassName == ClassName) return &page;
  return nullptr;
}

double ReadControl(const FilterEditTarget& Target, const FilterControl& Control) {
  const TGR32_CoreFilter* filter = targetOf(Target, Control);
  // A missing filter or an unknown parameter name reads as 0.
  const int index = filter ? filter->ParameterIndex(QStringView(Control.Parameter)) : -1;
  return index >= 0 ? filter->Value(index) : 0;
}

void WriteControl(const FilterEditTarget& Target, const FilterControl& Control, double Value) {
  TGR32_CoreFilter* filter = targetOf(Target, Control);
  const int index = filter ? filter->ParameterIndex(QStringView(Control.Parameter)) : -1;
  if (index >= 0) filter->SetValue(index, Value);
}

FilterEditorTexts CurrentFilterEditorTexts() {
  return {windowText(UiText::FilterEditorTitle),  windowText(UiText::FilterGalleryTab),   windowText(UiText::FilterEditorTab),
          windowText(UiText::FilterCreatePreset), windowText(UiText::FilterChangePreset), windowText(UiText::FilterDeletePreset),
          windowText(UiText::FilterSavePreset),   windowText(UiText::FilterChooseColor),  windowText(UiText::FilterNoPresets),
          windowText(UiText::FilterNoSettings),   windowText(UiText::FilterSaveFailed),   windowText(UiText::FilterMenu),
          windowText(UiText::CommonOk),           windowText(UiText::CommonCancel)};
}

QString FilterControlCaption(const FilterControl& Control) { return windowText(Control.Caption); }

bool EditsPhotoCorrection(const QString& ClassName) {
  const FilterEditorPage* page = FilterEditorPageOf(ClassName);
  return page && !page->Controls.empty() && page->Controls.front().OnPhotoCorrection;
}

void WritePresetToCorrection(TGR32_BCSCorrectFilter& Correction, const TGR32_CoreFilter& Preset) {
  // Also returns for pages that do not edit the correction and for a preset without parameters, so
  // Value(0) below always has a parameter to read.
  if (!EditsPhotoCorrection(Preset.ClassName()) || Preset.Parameters().empty()) return;
  const FilterControl& control = FilterEditorPageOf(Preset.ClassName())->Controls.front();
  // Clamped to the slider's value range: on the contrast page, with map 0..100 and factor 1, a
  // preset value of 130 is written as 100.
  const double lowest = control.Map.ToValue(control.Map.Min), highest = control.Map.ToValue(control.Map.Max);
  WriteControl({nullptr, &Correction}, control, std::clamp(Preset.Value(0), lowest, highest));
}

void ApplyFilterPreset(const FilterEditTarget& Target, const TGR32_CoreFilter& Preset) {
  // Needs a target filter of the preset's own class; otherwise nothing changes.
  if (!Target.Filter || Preset.ClassName() != Target.Filter->ClassName()) return;
  if (!EditsPhotoCorrection(Preset.ClassName()))
    Target.Filter->Assign(Preset);
  else if (Target.PhotoCorrection)
    WritePresetToCorrection(*Target.PhotoCorrection, Preset);
}

}  // namespace larime::panels
