#pragma once
// A skin's colours ("Palette.son"): a tag tree whose root "Palette" holds one tag per colour role,
// named as Qt names the role ("Window", "WindowText", "Highlight", ...), with the colour in the
// stored form "$AARRGGBB". These apply to every colour group. Optional group tags "Active",
// "Inactive" and "Disabled" hold roles that differ in that group. Roles the file leaves out are
// derived from its "Button" and "Window" colours the way Qt derives a palette from two colours.
// Unknown tag names are ignored, so a newer file still reads; a malformed colour fails the file.
#include "base/SonTree.h"

#include <QPalette>
#include <QString>

namespace larime {

inline constexpr char kPaletteRootTag[] = "Palette";

bool paletteFromTags(const SonTag& root, QPalette* palette, QString* error = nullptr);
// Every role of the active group at the root, then the groups' differences from it.
SonTag paletteToTags(const QPalette& palette);

// Bounded like every tag file; palette is left unchanged on failure.
bool loadPaletteFile(const QString& path, QPalette* palette, QString* error = nullptr);
bool savePaletteFile(const QString& path, const QPalette& palette, QString* error = nullptr);

}  // namespace larime
