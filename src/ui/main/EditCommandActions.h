#pragma once
// The main window's actions of the editing and layer commands, by command: one command may have
// several (the menu item, the button, the button's drop-down entry). Applying the computed states
// sets what each binding asked for: enabled, checked, shown.
#include <QList>
#include <array>

#include "ui/main/CommandState.h"

class QAction;
class QMenu;
class QToolButton;

namespace larime::ui {

class EditCommandActions {
 public:
  enum Role : unsigned { Enable = 1, Check = 2, Show = 4 };

  void Bind(Cmd Command, QAction* Action, unsigned Roles = Enable);
  void Apply(const CommandStates& States);
  // The first action bound to the command (the main menu's).
  QAction* Action(Cmd Command) const;

  QMenu* SkinMenu = nullptr;
  QMenu* MarkerMenu = nullptr;
  QToolButton* LockButton = nullptr;

 private:
  struct Binding {
    QAction* action;
    unsigned roles;
  };
  std::array<QList<Binding>, kCmdCount> FBindings;
};

}  // namespace larime::ui
