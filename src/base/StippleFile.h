#pragma once
// Dash patterns of frame lines as stored in "Stripple" tag files (the marker sets ship them):
// one "Pattern" tag per colour in drawing order, then "Step" and "Counter". The colours are cycled
// along a line, advancing by Step per pixel and starting at Counter.
#include "base/SonTree.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace larime {

inline constexpr char kStippleRootTag[] = "Stripple";
// A pattern longer than this is refused when read: no real dash needs it, and every outline of
// every selected layer walks it.
inline constexpr int kMaxStippleColors = 1024;

struct StipplePattern {
  QList<std::uint32_t> colors;  // ARGB, not premultiplied
  float step = 1;
  float counter = 0;
  bool operator==(const StipplePattern&) const = default;
};

// Appends "Pattern"..., "Step", "Counter" to parent.
void writeStippleTags(const StipplePattern& pattern, SonTag& parent);
// Reads parent's children in order: the pattern is emptied first and each "Pattern" adds a
// colour; other names are ignored. A malformed number throws EConvertError; a pattern over the
// limit throws EBadInput.
void readStippleTags(const SonTag& parent, StipplePattern& pattern);

// Whole files. Loading a file whose root is not "Stripple" reads nothing and returns false, as does
// a malformed file; the pattern is left unchanged then.
bool loadStippleFile(const QString& path, StipplePattern& pattern, QString* error = nullptr);
bool saveStippleFile(const QString& path, const StipplePattern& pattern, QString* error = nullptr);

}  // namespace larime
