#pragma once
// Which of the page strip's commands can be used, from what the strip shows.
namespace larime::ui {

struct StripCommandStates {
  bool DeleteEnabled = false;  // "Удалить страницу" and the menu's "Удалить"
  bool MoveUpVisible = false;
  bool MoveUpEnabled = false;
  bool MoveDownVisible = false;
  bool MoveDownEnabled = false;
  bool operator==(const StripCommandStates&) const = default;
};

// Thumbnails: how many the strip shows; Selected: the selected one (-1 none); ActivePages: the
// project's pages that are not deleted.
StripCommandStates StripCommandStatesFor(int Thumbnails, int Selected, int ActivePages);

}  // namespace larime::ui
