#pragma once
// The notice shown when the user opens the properties of a locked layer: it says the layer is
// locked and offers the lock button itself; pressing it unlocks the active layer of the active
// page (one undo step) and closes the notice.
#include <QDialog>

class QToolButton;

namespace larime {
class TGR32_CoreProject;
}

namespace larime::ui {

class TFormCheckLock : public QDialog {
  Q_OBJECT
 public:
  TFormCheckLock(TGR32_CoreProject& Project, QWidget* Owner);
  QToolButton* LockButton() const { return WLock; }

 private:
  void unlock();

  TGR32_CoreProject& FProject;
  QToolButton* WLock = nullptr;
};

}  // namespace larime::ui
