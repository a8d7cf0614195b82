/*
 * Keeps, per command, the actions bound to it with the roles each binding asked for, and pushes
 * computed command states onto them. Bind makes an action checkable when it takes the Check role.
 * Apply then sets only what each binding's roles name, so a command's menu item and button may be
 * driven differently.
 */
#include "ui/main/EditCommandActions.h"

#include <QAction>

namespace larime::ui {

void EditCommandActions::Bind(Cmd Command, QAction* Action, unsigned Roles) {
  if (Roles & Check) Action->setCheckable(true);
  FBindings[size_t(Command)].append({Action, Roles});
}

void EditCommandActions::Apply(const CommandStates& States) {
  for (size_t i = 0; i < kCmdCount; ++i) {
    const CommandState& state = States[Cmd(i)];
    for (const Binding& b : FBindings[i]) {
      if (b.roles & Enable) b.action->setEnabled(state.enabled);
      if (b.roles & Check) b.action->setChecked(state.checked);
      if (b.roles & Show) b.action->setVisible(state.visible);
    }
  }
}

QAction* EditCommandActions::Action(Cmd Command) const {
  const auto& list = FBindings[size_t(Command)];
  return list.isEmpty() ? nullptr : list.first().action;
}

}  // namespace larime::ui
