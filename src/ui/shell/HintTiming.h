#pragma once
// Hints (tool tips) hide kHideMs after they appear, whatever their length: Qt would keep a long
// one up for seconds more. An application-wide event filter notes every hint request and hides
// the hint when that time has passed since the last one.
#include <QObject>

class QTimer;

namespace larime::ui {

class HintTiming : public QObject {
  Q_OBJECT
 public:
  static constexpr int kShowMs = 200;
  static constexpr int kHideMs = 2500;

  explicit HintTiming(QObject* parent = nullptr);
  bool eventFilter(QObject* watched, QEvent* event) override;
  const QTimer& hideTimer() const { return *hide_; }

 private:
  QTimer* hide_;
};

}  // namespace larime::ui
