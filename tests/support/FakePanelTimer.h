#pragma once
// A panel timer stepped by hand: Fire() is the interval running out.
#include "panels/PanelTimer.h"

namespace larime::test {

class FakePanelTimer : public panels::PanelTimer {
 public:
  void Start(int Milliseconds) override {
    active = true;
    lastInterval = Milliseconds;
    ++starts;
  }
  void Stop() override { active = false; }
  bool Active() const override { return active; }
  // The countdown ran out (does nothing when the timer is off, as a real one would).
  void Elapse() {
    if (!active) return;
    active = false;
    Fire();
  }
  bool active = false;
  int lastInterval = 0;
  int starts = 0;
};

}  // namespace larime::test
