#pragma once
#include <QProxyStyle>

namespace larime::ui {

// Fusion with the program's hint timing: hints appear after 200 ms and hide after 2500 ms.
class LarimeStyle : public QProxyStyle {
 public:
  LarimeStyle();
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace larime::ui
