#pragma once
// One recipe per part of the shipped data. Each writes below the stage folder (which holds Data/
// and Lang/) and returns false, after printing why, when it could not.
#include <QString>

namespace datagen {

bool generateFonts(const QString& stage);
bool generateIcons(const QString& stage);
// The look: skins (style sheet, palette, workspace background), the command icon set, the marker
// sets (handle pictures and dash patterns) and the cursor set.
bool generateSkins(const QString& stage);
bool generateCommandIcons(const QString& stage);
bool generateMarkers(const QString& stage);
bool generateCursors(const QString& stage);
// Lang/Russian.ini and Lang/English.ini from the built-in text tables, and each language
// folder's Language.son (Data/Language/Rus, Data/Language/Eng).
bool generateLanguageIni(const QString& stage);
bool generateLanguageSon(const QString& stage);
// Data/Image: the missing-picture placeholder, the blank photo and the template-preview photo.
bool generatePictures(const QString& stage);

// Data/Config/Env.son (editor environment, rubber band on) and Data/Config/Projects.son.
bool generateConfig(const QString& stage);

// Data/LayerShape: photo shape thumbnails with their stored shapes.
bool generateLayerShapes(const QString& stage);
// The catalog art: page backgrounds in categories and tileable textures; photo masks; photo and
// page frames with their pieces, and the frame editor's pictures.
bool generateBackgrounds(const QString& stage);
bool generateMasks(const QString& stage);
bool generateFrames(const QString& stage);
// Data/Text: the shipped text styles (Text.son) and the textures of their fills (Images).
bool generateTextStyles(const QString& stage);

// Data/Filter: a thumbnail and the presets of each filter class, the editor's preview picture and
// the old-photo filter's paper textures.
bool generateFilterArt(const QString& stage);

// Data/Language/<language>/Preset.son, BookPreset.son and PrintPreset.son.
bool generatePresets(const QString& stage);

// Data/Clipart groups, Data/Shape (the shape gallery) and Data/Gradient (the gradient gallery).
bool generateCliparts(const QString& stage);
bool generateShapeGallery(const QString& stage);
bool generateGradients(const QString& stage);

}  // namespace datagen
