/*
 * Implements the base manipulator by handing everything to the owning stack: stack order, project,
 * look, view mapping and repaint requests all go through FOwner, which is held by reference and so
 * must outlive the manipulator.
 */
#include "engine/manip/Manipulator.h"

#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/manip/ProjectManipulators.h"

namespace larime {

TGR32_Manipulator::TGR32_Manipulator(TGR32_ProjectManipulators& Owner) : FOwner(Owner) {}

void TGR32_Manipulator::SetVisible(bool Value) {
  // Setting the current value again returns early and asks for no repaint.
  if (FVisible == Value) return;
  FVisible = Value;
  Changed();
}

// The stack is bottom first, so +1 moves this manipulator one place toward the top.
void TGR32_Manipulator::Up() { FOwner.MoveInStack(this, +1); }
void TGR32_Manipulator::Down() { FOwner.MoveInStack(this, -1); }
void TGR32_Manipulator::BringToFront() { FOwner.BringToFront(this); }

TGR32_CoreProject& TGR32_Manipulator::Project() const { return FOwner.Project(); }

TGR32_CorePage* TGR32_Manipulator::ActivePage() const { return FOwner.Project().ActivePage(); }

const TGR32_ManipulatorLook& TGR32_Manipulator::Look() const { return FOwner.Look(); }

TViewMapping TGR32_Manipulator::View() const { return FOwner.View(); }

void TGR32_Manipulator::Changed() const { FOwner.Repaint(); }

}  // namespace larime
