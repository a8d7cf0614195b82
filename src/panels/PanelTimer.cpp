/*
 * Wraps an owned single-shot QTimer behind the PanelTimer interface: each timeout calls Fire,
 * which runs whatever SetOnTimeout installed, and the factory hands it out as the base type.
 */
#include "panels/PanelTimer.h"

#include <QTimer>

namespace larime::panels {

QtPanelTimer::QtPanelTimer() : FTimer(std::make_unique<QTimer>()) {
  FTimer->setSingleShot(true);
  QObject::connect(FTimer.get(), &QTimer::timeout, [this] { Fire(); });
}

QtPanelTimer::~QtPanelTimer() = default;

void QtPanelTimer::Start(int Milliseconds) { FTimer->start(Milliseconds); }
void QtPanelTimer::Stop() { FTimer->stop(); }
bool QtPanelTimer::Active() const { return FTimer->isActive(); }

std::unique_ptr<PanelTimer> MakeQtPanelTimer() { return std::make_unique<QtPanelTimer>(); }

}  // namespace larime::panels
