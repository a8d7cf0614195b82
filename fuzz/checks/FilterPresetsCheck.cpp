// Filter presets ("Filter/<class>.son"): the user's file as the gallery reads it. Loading never
// writes the file; every preset read is written and read back to the same tags; a preset saved
// as the user's comes back from the file with the same values.
#include "ReaderChecks.h"
#include "ScratchFolder.h"

#include "base/ManagerFolder.h"
#include "base/SonFile.h"
#include "engine/FilterCollection.h"
#include "panels/FilterPresets.h"

#include <exception>

namespace larime::checks {

namespace {

// The class whose file the input is: the first entry's, when that is a filter class.
QString presetClass(const QByteArray& Input) {
  const QStringList classes = FilterClasses().ClassNames();
  SonTag root;
  if (parseSon(Input, root) && root.childCount() > 0 && classes.contains(root.child(0).name()))
    return root.child(0).name();
  return classes.value(0);
}

SonTag stored(const TGR32_CoreFilter& Filter) {
  SonTag tag(Filter.ClassName());
  Filter.SaveSonTags(tag);
  return tag;
}

QString checkRoundTrip(const TGR32_CoreFilter& Preset) {
  const SonTag first = stored(Preset);
  TGR32_FilterCollection chain(nullptr);
  TGR32_CoreFilter* again = chain.CreateByClassName(Preset.ClassName());
  if (!again) return QStringLiteral("a preset's class cannot be made again");
  try {
    again->LoadSonTags(first);
  } catch (const std::exception& e) {
    return QStringLiteral("a preset's own tags are refused: %1").arg(QString::fromUtf8(e.what()));
  }
  if (!(stored(*again) == first)) return QStringLiteral("a preset changes when written and read again");
  return {};
}

}  // namespace

QString CheckFilterPresets(const QByteArray& Input) {
  const QString className = presetClass(Input);
  const QString root = scratchFolder();
  const QString file = writeScratchFile(QStringLiteral("user/Filter/%1.son").arg(className), Input);
  if (file.isEmpty()) return QStringLiteral("the scratch file cannot be written");
  TManagerFolder folders;
  folders.FBase = {root + QStringLiteral("program/")};
  folders.FAdvance = {root + QStringLiteral("user/")};
  panels::FilterPresets presets(className);
  presets.Load(folders);
  if (readScratchFile(file) != Input) return QStringLiteral("loading the presets changed the file");
  for (int i = 0; i < presets.Count(); ++i) {
    if (presets.Preset(i).ClassName() != className) return QStringLiteral("a preset of another class is offered");
    if (const QString broken = checkRoundTrip(presets.Preset(i)); !broken.isEmpty()) return broken;
  }
  if (presets.Count() == 0) return {};

  // Saving the first preset as a new user preset writes a file that gives it back.
  const SonTag values = stored(presets.Preset(0));
  const int before = presets.Count();
  if (!presets.Save(presets.Preset(0), -1)) return {};  // a refused write is reported, not checked here
  panels::FilterPresets reread(className);
  reread.Load(folders);
  if (reread.Count() != before + 1) return QStringLiteral("a saved preset is not read back");
  SonTag back = stored(reread.Preset(reread.Count() - 1));
  SonTag expected = values;
  // The saved preset's caption is made free of the others; the rest must be as saved.
  for (SonTag* tag : {&back, &expected})
    if (SonTag* caption = tag->find(QStringLiteral("Caption"))) caption->setValue(QString());
  if (!(back == expected)) return QStringLiteral("a saved preset reads back with other values");
  return {};
}

}  // namespace larime::checks
