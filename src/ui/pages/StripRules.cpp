#include "ui/pages/StripRules.h"

namespace larime::ui {

StripCommandStates StripCommandStatesFor(int Thumbnails, int Selected, int ActivePages) {
  StripCommandStates s;
  s.DeleteEnabled = ActivePages > 1;
  // Moving means something only with two thumbnails or more.
  s.MoveUpVisible = Thumbnails > 1;
  s.MoveDownVisible = Thumbnails > 1;
  s.MoveUpEnabled = Selected > 0 && Selected < Thumbnails;
  s.MoveDownEnabled = Selected >= 0 && Selected < Thumbnails - 1;
  return s;
}

}  // namespace larime::ui
