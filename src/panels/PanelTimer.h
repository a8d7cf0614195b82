#pragma once
// The single-shot timer a panel's scheduler waits on. Injected, so tests step time by hand and
// never sleep.
#include <QObject>

#include <functional>
#include <memory>

class QTimer;

namespace larime::panels {

class PanelTimer {
 public:
  virtual ~PanelTimer() = default;
  virtual void Start(int Milliseconds) = 0;  // (re)starts; a running countdown begins again
  virtual void Stop() = 0;
  virtual bool Active() const = 0;
  void SetOnTimeout(std::function<void()> Work) { FOnTimeout = std::move(Work); }

 protected:
  void Fire() {
    if (FOnTimeout) FOnTimeout();
  }

 private:
  std::function<void()> FOnTimeout;
};

// The real one: a single-shot QTimer on the thread that made it.
class QtPanelTimer : public PanelTimer {
 public:
  QtPanelTimer();
  ~QtPanelTimer() override;
  void Start(int Milliseconds) override;
  void Stop() override;
  bool Active() const override;

 private:
  std::unique_ptr<QTimer> FTimer;
};

std::unique_ptr<PanelTimer> MakeQtPanelTimer();

}  // namespace larime::panels
