/*
 * Keeps the table of reader checks and finds a check by name; run wraps a check so that an
 * escaping exception becomes its failure message instead of ending the process.
 */
#include "ReaderChecks.h"

#include <exception>

namespace larime::checks {

const std::vector<ReaderCheck>& readerChecks() {
  static const std::vector<ReaderCheck> all = {
      {"filter_presets", CheckFilterPresets}, {"shape_polygons", CheckShapePolygons},
      {"text_styles", CheckTextStyles},       {"page_presets", CheckPagePresets},
      {"language_file", CheckLanguageFile},   {"frame_entry", CheckFrameEntry},
      {"settings_store", CheckSettingsStore},
  };
  return all;
}

QString ReaderCheck::run(const QByteArray& Input) const {
  try {
    return check(Input);
  } catch (const std::exception& e) {
    return QStringLiteral("the reader threw: %1").arg(QString::fromUtf8(e.what()));
  } catch (...) {
    return QStringLiteral("the reader threw something that is no exception");
  }
}

// Compares Name with each entry's Latin-1 name in table order; an unknown name gives nullptr,
// which the caller must test.
const ReaderCheck* findReaderCheck(const QString& Name) {
  for (const ReaderCheck& check : readerChecks())
    if (Name == QLatin1String(check.name)) return &check;
  return nullptr;
}

}  // namespace larime::checks
