#pragma once
// Coalescing change notifier: setters raise keys such as "Page.FillType"; the notifier fires once
// for all keys raised since it last fired, and handlers ask IsKey to learn what changed.
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

namespace larime {

class TGR32_RebuildEvent {
 public:
  using Handler = std::function<void(TGR32_RebuildEvent& sender)>;

  // Adds Key when not yet raised and counts the raise.
  void Rebuild(const QString& Key);
  // During a firing: whether Key is among the keys being fired. Otherwise: whether Key was raised
  // since the last firing. Keys compare without regard to case.
  bool IsKey(const QString& Key) const;
  // Fires once when enabled and something was raised. The pending keys are taken before the
  // handler runs, so keys raised by the handler itself wait for the next firing.
  void DoRebuild();

  bool Enable() const { return FEnable; }
  void SetEnable(bool Value) { FEnable = Value; }
  void SetEvent(Handler Value) { FEvent = std::move(Value); }
  // The keys being fired during a firing, else the keys raised since the last one.
  const QStringList& Keys() const { return FFiring ? FFiring->keys : FKey; }
  int Count() const { return FCount; }
  bool IsFiring() const { return FFiring != nullptr; }

 private:
  struct KeySet {
    QStringList keys;
    QSet<QString> folded;
  };
  bool FEnable = true;
  Handler FEvent;
  QStringList FKey;
  QSet<QString> FFolded;
  int FCount = 0;
  const KeySet* FFiring = nullptr;
};

}  // namespace larime
