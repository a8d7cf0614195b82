#pragma once
#include <QProxyStyle>

namespace larime::ui {

// Fusion with the program's hint timing: hints appear after 200 ms (their hiding after 2500 ms is
// HintTiming's).
class LarimeStyle : public QProxyStyle {
  Q_OBJECT
 public:
  LarimeStyle();
  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
};

}  // namespace larime::ui
