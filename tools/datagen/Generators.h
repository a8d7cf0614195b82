#pragma once
// One recipe per part of the shipped data. Each writes below the stage folder (which holds Data/
// and Lang/) and returns false, after printing why, when it could not.
#include <QString>

namespace datagen {

bool generateFonts(const QString& stage);
bool generateIcons(const QString& stage);

}  // namespace datagen
