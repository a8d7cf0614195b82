#pragma once
// Contact sheets of the shipped look, drawn from the files through the program's own loaders.
#include <QImage>
#include <QString>

namespace looksheet {

QImage iconSheet();
// Every picture of each marker set, enabled and disabled, at 1x and 4x, and a framed example.
QImage markerSheet();
// Every cursor at both sizes on light and dark ground, the hot spot marked in red.
QImage cursorSheet();

}  // namespace looksheet
