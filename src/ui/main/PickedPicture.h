#pragma once
// Picture files the user picked, from the open-image dialog or dropped on the window: whether a
// file can become a photo's picture, and why not. Headless, so that the rules are checked without
// a window.
#include <QString>

namespace larime::ui {

// A regular, readable file whose content a picture reader recognises, within the sizes the
// engine decodes (a picture decoded whole above its pixel limit is refused with that reason).
// why (when given) receives the user's words for a refusal.
bool isUsablePictureFile(const QString& file, QString* why = nullptr);

}  // namespace larime::ui
