#pragma once
// The pictures of the alignment buttons: lines of text flush left, centred or flush right.
#include <QIcon>

namespace larime::ui {

QIcon textAlignIcon(int Align);  // 0 left, 1 centre, 2 right

}  // namespace larime::ui
