/*
 * Fusion wrapped in a proxy that changes only the hint wake-up delay and passes every other style
 * hint through.
 */
#include "ui/shell/LarimeStyle.h"

#include "ui/shell/HintTiming.h"

#include <QStyleFactory>

namespace larime::ui {

LarimeStyle::LarimeStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int LarimeStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const {
  if (hint == SH_ToolTip_WakeUpDelay) return HintTiming::kShowMs;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace larime::ui
