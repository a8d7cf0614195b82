/*
 * Converts dash patterns to and from tag trees and whole files. Reading fills a copy and assigns
 * it to the caller's pattern only after every child has parsed, so a throw leaves the pattern
 * unchanged. loadStippleFile turns those throws, and a wrong root name, into a false return with a
 * message.
 */
#include "base/StippleFile.h"

#include "base/Errors.h"
#include "base/Numbers.h"
#include "base/SonFile.h"
#include "base/SonValues.h"

namespace larime {

namespace {
const QString kPattern = QStringLiteral("Pattern");
const QString kStep = QStringLiteral("Step");
const QString kCounter = QStringLiteral("Counter");
}  // namespace

void writeStippleTags(const StipplePattern& pattern, SonTag& parent) {
  // One Pattern tag per colour keeps the drawing order, and colorToText writes the C encoding that
  // son::ReadC reads back.
  for (std::uint32_t color : pattern.colors) parent.addChild(kPattern, colorToText(color));
  parent.addChild(kStep, floatToText(pattern.step));
  parent.addChild(kCounter, floatToText(pattern.counter));
}

void readStippleTags(const SonTag& parent, StipplePattern& pattern) {
  // Copying keeps step and counter at their current values when the tags lack them; only the
  // colour list starts empty.
  StipplePattern result = pattern;
  result.colors.clear();
  for (int i = 0; i < parent.childCount(); ++i) {
    const SonTag& tag = parent.child(i);
    if (tag.name() == kPattern) {
      // Checked before appending, so exactly kMaxStippleColors colours are allowed and the next
      // one throws.
      if (result.colors.size() >= kMaxStippleColors)
        throw EBadInput(QStringLiteral("dash pattern longer than %1 colours").arg(kMaxStippleColors));
      result.colors << son::ReadC(tag);
    } else if (tag.name() == kStep) {
      result.step = son::ReadFloat(tag);  // finite: the step divides outline lengths
    } else if (tag.name() == kCounter) {
      result.counter = son::ReadFloat(tag);
    }
  }
  pattern = result;
}

bool loadStippleFile(const QString& path, StipplePattern& pattern, QString* error) {
  SonTag root;
  if (!loadSonFile(path, root, error)) return false;
  if (root.name() != QLatin1String(kStippleRootTag)) {
    if (error) *error = QStringLiteral("%1 is not a dash pattern file").arg(path);
    return false;
  }
  try {
    readStippleTags(root, pattern);
  } catch (const LarimeError& e) {
    // The error text is the path followed by the exception's own message.
    if (error) *error = QStringLiteral("%1: %2").arg(path, e.message());
    return false;
  }
  return true;
}

bool saveStippleFile(const QString& path, const StipplePattern& pattern, QString* error) {
  SonTag root(QString::fromLatin1(kStippleRootTag));
  writeStippleTags(pattern, root);
  return saveSonFile(path, root, error);
}

}  // namespace larime
