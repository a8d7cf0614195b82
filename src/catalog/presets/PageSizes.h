#pragma once
// Page sizes as the preset dialogs handle them: texts in a unit, checked and corrected against the
// sizes the program can work with, and applied to every page of a project at once.
#include "catalog/presets/ManagerPreset.h"

#include <QString>

namespace larime {
class TGR32_CoreProject;
}

namespace larime::presets {

// Smallest and largest page side the dialogs accept, in pixels at the chosen resolution.
inline constexpr float kMinSidePx = 100;
inline constexpr float kMaxSidePx = 10000;

// A number with Decimals places after a "," (the program's separator), e.g. "210,00".
QString sizeText(double Value, int Decimals);

// Text converted from one unit to another at Quality, shown with two decimals. A text that is not
// a number is returned as it is.
QString convertSizeText(const QString& Text, TGR32_PageFormatUnits From, TGR32_PageFormatUnits To, float Quality);

// Whether a side typed in Units lies within [kMinSidePx, kMaxSidePx] pixels at Quality; false for
// anything that is not a number.
bool sideInRange(const QString& Text, TGR32_PageFormatUnits Units, float Quality);

// The side put into range: unchanged when it is, else the nearest limit converted back to Units
// with two decimals (a text that is not a number becomes the smallest side). corrected says
// whether anything changed.
QString correctedSide(const QString& Text, TGR32_PageFormatUnits Units, float Quality, bool* corrected);

// The caption "Новый формат" gets in the editor: Base, a blank and one more than the greatest
// number already used that way (from 1000 down to 0), or 0 when none is.
QString newPresetCaption(const TManagerPreset& Manager, const QString& Base);

// A new 10 x 15 format: the third unit and resolution entries and the first orientation. A file
// with fewer entries gives the last one there is (or none), so that the editor never reads past
// its lists.
TManagerPagePreset newPagePreset(const TManagerPreset& Manager, const QString& Caption);

struct PageFormatValues {
  float Width = 0, Height = 0;
  TGR32_PageFormatUnits Units = pfuMm;
  float Quality = 300;
  TGR32_PageFormatOrientation Orientation = pfoPortrait;
};

// Every page of Project takes these values, as one undoable change. Pages share one format, so it
// is set once, on the first page, and the project passes it on: each page re-formats once, however
// many pages there are. Returns false (and changes nothing) when the project has no page.
bool applyPageFormat(TGR32_CoreProject& Project, const PageFormatValues& Values);

}  // namespace larime::presets
