#pragma once
// One recipe per part of the shipped data. Each writes below the stage folder (which holds Data/
// and Lang/) and returns false, after printing why, when it could not.
#include <QString>

namespace datagen {

bool generateFonts(const QString& stage);
bool generateIcons(const QString& stage);
// Lang/Russian.ini from the built-in text table, and Data/Language/Rus/Language.son.
bool generateLanguageIni(const QString& stage);
bool generateLanguageSon(const QString& stage);

}  // namespace datagen
