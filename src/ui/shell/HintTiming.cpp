#include "ui/shell/HintTiming.h"

#include <QEvent>
#include <QTimer>
#include <QToolTip>

namespace larime::ui {

HintTiming::HintTiming(QObject* parent) : QObject(parent), hide_(new QTimer(this)) {
  hide_->setSingleShot(true);
  hide_->setInterval(kHideMs);
  connect(hide_, &QTimer::timeout, this, [] { QToolTip::hideText(); });
}

bool HintTiming::eventFilter(QObject* watched, QEvent* event) {
  // The hint appears while this event is handled; the count starts with it.
  if (event->type() == QEvent::ToolTip) hide_->start();
  return QObject::eventFilter(watched, event);
}

}  // namespace larime::ui
