// The page-format preset files (Preset.son, BookPreset.son, PrintPreset.son; the last one is the
// print dialog's stored paper sizes). An entry the program cannot use is left out and named;
// what is kept has a known unit and orientation and a positive resolution, writes and reads back
// the same, and puts into a page format either a capped size or a conversion error.
#include "ReaderChecks.h"
#include "ScratchFolder.h"

#include "base/Errors.h"
#include "base/SonTree.h"
#include "catalog/presets/ManagerPreset.h"

#include <cmath>

namespace larime::checks {

namespace {

using presets::TManagerPreset;

QString checkKept(const TManagerPreset& Manager) {
  for (const auto& unit : Manager.FUnits)
    if (unit.FValue > pfuInch) return QStringLiteral("a unit preset holds an unknown unit");
  for (const auto& quality : Manager.FQuality)
    if (!std::isfinite(quality.FValue) || quality.FValue <= 0) return QStringLiteral("a resolution preset is not positive");
  for (const auto& orientation : Manager.FOrientation)
    if (orientation.FValue > pfoPortrait) return QStringLiteral("an orientation preset holds an unknown orientation");
  return {};
}

QString checkPageFormats(const TManagerPreset& Manager) {
  constexpr size_t kTried = 16;  // enough to reach every kind of entry; a format costs a rebuild
  for (size_t i = 0; i < Manager.FPage.size() && i < kTried; ++i) {
    TGR32_PageFormat format;
    try {
      presets::ReadPageFormat(Manager, Manager.FPage[i], format);
    } catch (const EConvertError&) {
      continue;  // the dialog shows the number as wrong
    }
    int w = 0, h = 0;
    format.OriginalSize(w, h);
    if (w < 0 || h < 0 || w > TGR32_PageFormat::kMaxPixelSide || h > TGR32_PageFormat::kMaxPixelSide ||
        qint64(w) * h > TGR32_PageFormat::kMaxPixelArea)
      return QStringLiteral("a page preset gives a page of %1 x %2 pixels").arg(w).arg(h);
  }
  return {};
}

QString checkPresets(const QByteArray& Input) {
  const QString file = writeScratchFile(QStringLiteral("presets/Preset.son"), Input);
  if (file.isEmpty()) return QStringLiteral("the scratch file cannot be written");
  TManagerPreset manager;
  const presets::PresetReadResult read = manager.LoadSon(file);
  if (readScratchFile(file) != Input) return QStringLiteral("reading the presets changed the file");
  if (read.skipped > 0 && read.problem.isEmpty()) return QStringLiteral("left-out entries are not named");
  if (const QString broken = checkKept(manager); !broken.isEmpty()) return broken;

  const SonTag first = manager.ToTag();
  TManagerPreset again;
  const presets::PresetReadResult reread = again.FromTag(first);
  if (reread.skipped != 0) return QStringLiteral("the presets refuse their own entries: %1").arg(reread.problem);
  if (!(again.ToTag() == first)) return QStringLiteral("the presets change when written and read again");

  const QString copy = scratchFolder() + QStringLiteral("presets/Copy.son");
  QString error;
  if (manager.SaveSon(copy, &error)) {
    TManagerPreset fromFile;
    fromFile.LoadSon(copy);
    if (!(fromFile.ToTag() == first)) return QStringLiteral("the presets written to a file read back otherwise");
  }
  return checkPageFormats(manager);
}

}  // namespace

QString CheckPagePresets(const QByteArray& Input) { return checkPresets(Input); }

}  // namespace larime::checks
