#pragma once
// Page-format presets: the named page sizes ("A4", a photo print, a screen) of one preset file,
// with the unit, resolution and orientation entries the formats refer to by caption. The files
// live in the language folder ("Preset.son", "BookPreset.son", "PrintPreset.son") and users may
// edit their copies, so reading refuses what would break the program later and says what it left
// out instead of stopping.
#include "engine/PageFormat.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace larime {
class SonTag;
}

namespace larime::presets {

struct TManagerPagePreset {
  int FGroup = 0;  // kept for the file's sake, not otherwise used
  QString FCaption;
  QString FWidth, FHeight;  // numbers as text, in the preset's unit
  QString FUnits, FQuality, FOrientation;  // captions of the entries below
};

struct TManagerUnitsPreset {
  QString FCaption;
  TGR32_PageFormatUnits FValue = pfuPx;
};

struct TManagerQualityPreset {
  QString FCaption;
  float FValue = 72;  // pixels per inch, always positive
};

struct TManagerOrientationPreset {
  QString FCaption;
  TGR32_PageFormatOrientation FValue = pfoLandscape;
};

// What LoadSon found. A file that is missing or not a preset file is no problem: the lists stay
// empty. Entries with a malformed number, an unknown unit or orientation, or a resolution that is
// not positive are left out, and problem names the first of them.
struct PresetReadResult {
  bool fileRead = false;
  int skipped = 0;
  QString problem;
};

class TManagerPreset {
 public:
  // The file that SaveSon writes to and LoadSon reads when given no name: the one last asked for,
  // also when it was missing, so that saving never writes these formats into another file.
  QString FName;
  std::vector<TManagerPagePreset> FPage;
  std::vector<TManagerUnitsPreset> FUnits;
  std::vector<TManagerQualityPreset> FQuality;
  std::vector<TManagerOrientationPreset> FOrientation;

  void Clear();
  PresetReadResult LoadSon(const QString& Name = {});
  bool SaveSon(const QString& Name = {}, QString* error = nullptr) const;

  // The stored form; FromTag clears the lists first and reads a root named "ManagerPreset" only.
  SonTag ToTag() const;
  PresetReadResult FromTag(const SonTag& Root);

  // Entries that another manager has and this one lacks (compared by caption), appended in that
  // manager's order: how a damaged user file gets back what it lost from the shipped copy.
  void AddMissingFrom(const TManagerPreset& Other);

  QStringList PageCaptions() const;
  QStringList UnitCaptions() const;
  QStringList QualityCaptions() const;
  QStringList OrientationCaptions() const;

  // Entries by caption: the last exact (case-sensitive) match, or null.
  const TManagerUnitsPreset* UnitByCaption(const QString& Caption) const;
  const TManagerQualityPreset* QualityByCaption(const QString& Caption) const;
  const TManagerOrientationPreset* OrientationByCaption(const QString& Caption) const;
  // The first page preset whose caption equals Caption ignoring case, or null.
  const TManagerPagePreset* PageByCaptionIgnoreCase(const QString& Caption) const;
};

// A number typed with "." or ","; throws EConvertError when the text is not one.
double ParseFloatText(const QString& Text);

// Puts Preset into Format with one rebuild at the end. Units, resolution and orientation come from
// the entries whose captions equal the preset's (case-sensitive, the last match wins); a caption
// that matches nothing leaves that value of the format as it was. Throws EConvertError when the
// width or height is not a number.
void ReadPageFormat(const TManagerPreset& Manager, const TManagerPagePreset& Preset, TGR32_PageFormat& Format);

// Whether two sizes give the same pixels: each with its own unit and resolution, then both at the
// preset's resolution, then both at the current one. Captions are matched ignoring case; an
// unknown unit counts as pixels and an unknown resolution as 72 pixels per inch. Orientation is
// not compared and the sides are not exchanged. Sizes that are not numbers never match.
bool IsSamePageSize(const TManagerPreset& Manager, const QString& PresetWidth, const QString& PresetHeight,
                    const QString& PresetUnits, const QString& PresetQuality, const QString& Width,
                    const QString& Height, const QString& Units, const QString& Quality);

}  // namespace larime::presets
