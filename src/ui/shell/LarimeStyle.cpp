#include "ui/shell/LarimeStyle.h"

#include <QStyleFactory>

namespace larime::ui {

LarimeStyle::LarimeStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

int LarimeStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                           QStyleHintReturn* returnData) const {
  if (hint == SH_ToolTip_WakeUpDelay) return 200;
  if (hint == SH_ToolTip_FallAsleepDelay) return 2500;
  return QProxyStyle::styleHint(hint, option, widget, returnData);
}

}  // namespace larime::ui
