#pragma once
// The setter protocol shared by every engine object that records history:
//   - a setter given the value already stored returns at once (floats compared exactly);
//   - otherwise, inside the project's update bracket and one history change, the old and the new
//     value are recorded under the object's history name + the property suffix (".Width"),
//     the value is stored, and the object announces the change (a refresh key such as
//     "Page.FillType" on the project's notifier, or its own rebuild event);
//   - the history's rebuild at the end of the change marks the project modified;
//   - an exception inside the change aborts it, and the whole change is rolled back.
// Each class describes a recorded property once, as a TRecordedProperty constant, and uses it both
// in its setter (SetRecorded) and in its undo/redo handler (Restore), so the names that a handler
// reads back are exactly those its setters write.
#include "engine/EngineTypes.h"
#include "engine/History.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <type_traits>

namespace larime {

class TGR32_CoreProject;

// How a property type is written into a note: scalars under one name, rectangles as ".Left",
// ".Top", ".Right", ".Bottom" and points as ".X", ".Y" below the property's name.
template <class T, class = void>
struct THistoryCodec {
  static THistoryValue ToValue(const T& v) { return THistoryValue(v); }
  static bool FromValue(const THistoryValue& v, T& out) {
    if (const T* p = std::get_if<T>(&v)) {
      out = *p;
      return true;
    }
    return false;
  }
  static void Write(TGR32_HistoryNote& note, const QString& name, const T& newValue, const T& oldValue) {
    note.SetValue(name, ToValue(newValue), ToValue(oldValue));
  }
  static bool Read(const TGR32_HistoryNote& note, const QString& name, T& value) {
    THistoryValue v;
    return note.GetValue(name, v) && FromValue(v, value);
  }
};

// Integers, colours and enumerations travel as 32-bit integers.
template <class T>
struct THistoryCodec<T, std::enable_if_t<(std::is_integral_v<T> && !std::is_same_v<T, bool>) || std::is_enum_v<T>>> {
  static void Write(TGR32_HistoryNote& note, const QString& name, const T& newValue, const T& oldValue) {
    note.SetValue(name, THistoryValue(static_cast<qint32>(newValue)), THistoryValue(static_cast<qint32>(oldValue)));
  }
  static bool Read(const TGR32_HistoryNote& note, const QString& name, T& value) {
    THistoryValue v;
    if (!note.GetValue(name, v)) return false;
    const qint32* p = std::get_if<qint32>(&v);
    if (!p) return false;
    value = static_cast<T>(*p);
    return true;
  }
};

template <class Rect, class Part>
struct TRectHistoryCodec {
  static void Write(TGR32_HistoryNote& note, const QString& name, const Rect& n, const Rect& o) {
    THistoryCodec<Part>::Write(note, name + QLatin1String(".Left"), n.Left, o.Left);
    THistoryCodec<Part>::Write(note, name + QLatin1String(".Top"), n.Top, o.Top);
    THistoryCodec<Part>::Write(note, name + QLatin1String(".Right"), n.Right, o.Right);
    THistoryCodec<Part>::Write(note, name + QLatin1String(".Bottom"), n.Bottom, o.Bottom);
  }
  // Edges that were not recorded keep their current value.
  static bool Read(const TGR32_HistoryNote& note, const QString& name, Rect& value) {
    bool any = THistoryCodec<Part>::Read(note, name + QLatin1String(".Left"), value.Left);
    any |= THistoryCodec<Part>::Read(note, name + QLatin1String(".Top"), value.Top);
    any |= THistoryCodec<Part>::Read(note, name + QLatin1String(".Right"), value.Right);
    any |= THistoryCodec<Part>::Read(note, name + QLatin1String(".Bottom"), value.Bottom);
    return any;
  }
};
template <>
struct THistoryCodec<TFloatRect> : TRectHistoryCodec<TFloatRect, float> {};
template <>
struct THistoryCodec<TIntRect> : TRectHistoryCodec<TIntRect, qint32> {};

template <>
struct THistoryCodec<TFloatPoint> {
  static void Write(TGR32_HistoryNote& note, const QString& name, const TFloatPoint& n, const TFloatPoint& o) {
    THistoryCodec<float>::Write(note, name + QLatin1String(".X"), n.X, o.X);
    THistoryCodec<float>::Write(note, name + QLatin1String(".Y"), n.Y, o.Y);
  }
  static bool Read(const TGR32_HistoryNote& note, const QString& name, TFloatPoint& value) {
    bool any = THistoryCodec<float>::Read(note, name + QLatin1String(".X"), value.X);
    any |= THistoryCodec<float>::Read(note, name + QLatin1String(".Y"), value.Y);
    return any;
  }
};

// One recorded property of class Owner: its history suffix, its field and its refresh key
// (nullptr when the owner's rebuild event is the only announcement).
template <class Owner, class T>
struct TRecordedProperty {
  const char16_t* Suffix;
  T Owner::*Field;
  const char* RefreshKey;
};

// Keeps the project's update bracket open for a scope (nothing without a project), so that the
// view refreshes once, after the change and its consequences.
class TProjectUpdateScope {
 public:
  explicit TProjectUpdateScope(TGR32_CoreProject* Project);
  ~TProjectUpdateScope();
  TProjectUpdateScope(const TProjectUpdateScope&) = delete;
  TProjectUpdateScope& operator=(const TProjectUpdateScope&) = delete;

 private:
  TGR32_CoreProject* FProject;
};

class TGR32_Recordable : public TGR32_HistoryTarget {
 public:
  // With a history the object draws its history name; without one it records nothing.
  explicit TGR32_Recordable(TGR32_History* History);
  // A destroyed object leaves every note of its history.
  ~TGR32_Recordable() override;
  TGR32_Recordable(const TGR32_Recordable&) = delete;
  TGR32_Recordable& operator=(const TGR32_Recordable&) = delete;

  TGR32_History* History() const { return FHistory.data(); }
  const QString& HistoryName() const { return FHistoryName; }
  // Full value name of a property of this object, e.g. "17.Location.Left".
  QString ValueName(QStringView Suffix) const {
    QString name;
    name.reserve(FHistoryName.size() + Suffix.size());
    name.append(FHistoryName).append(Suffix);
    return name;
  }

  bool RebuildEnable() const { return FRebuildEnable; }
  void SetRebuildEnable(bool Value) { FRebuildEnable = Value; }
  void SetOnRebuild(std::function<void()> Value) { FOnRebuild = std::move(Value); }
  // The object this one is part of; it must outlive this one (parts are their owner's members).
  void SetUpdateOwner(const TGR32_Recordable* Owner) { FUpdateOwner = Owner; }
  bool HasOnRebuild() const { return bool(FOnRebuild); }
  void DoOnRebuild();

  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;

 protected:
  // For the project, whose history is created after this base.
  void AttachHistory(TGR32_History* History);
  // Records under another object's history name (a shape's builder records as part of its shape).
  void ShareHistoryName(const TGR32_Recordable& Owner) { FHistoryName = Owner.FHistoryName; }
  // The project whose update bracket surrounds this object's changes: by default its owner's (a
  // layer's shadow, a shape's gradient), so that an editor changing a part on its own still
  // refreshes the view; none for an object on its own.
  virtual TGR32_CoreProject* UpdateProject() const { return FUpdateOwner ? FUpdateOwner->UpdateProject() : nullptr; }
  // Announces a stored change: by default the object's rebuild event.
  virtual void PropertyChanged(const char* RefreshKey);

  // The setter protocol for one property. Returns false when the value was unchanged.
  template <class Owner, class T>
  bool SetRecorded(const TRecordedProperty<Owner, T>& Property, const T& Value) {
    T& field = static_cast<Owner&>(*this).*(Property.Field);
    if (field == Value) return false;
    TProjectUpdateScope update(UpdateProject());
    TGR32_HistoryChange change(History(), this);
    if (change.Recording()) THistoryCodec<T>::Write(*change.Note(), ValueName(Property.Suffix), Value, field);
    field = Value;
    PropertyChanged(Property.RefreshKey);
    return true;
  }

  // Records one value without storing anything (markers such as ".Create", or values whose
  // storing is the caller's own business). Joins the open change or makes one of its own.
  template <class T>
  void Record(QStringView Suffix, const T& NewValue, const T& OldValue) {
    TGR32_HistoryChange change(History(), this);
    if (change.Recording()) THistoryCodec<T>::Write(*change.Note(), ValueName(Suffix), NewValue, OldValue);
  }

  // Undo/redo: writes the recorded value straight into the field. True when it was recorded.
  template <class Owner, class T>
  bool Restore(const TGR32_HistoryNote& Note, const TRecordedProperty<Owner, T>& Property) {
    return THistoryCodec<T>::Read(Note, ValueName(Property.Suffix), static_cast<Owner&>(*this).*(Property.Field));
  }

  // Undo/redo through a setter (for values with side effects). True when it was recorded.
  template <class Owner, class T, class Setter>
  bool RestoreWith(const TGR32_HistoryNote& Note, const TRecordedProperty<Owner, T>& Property, Setter&& setter) {
    T value = static_cast<Owner&>(*this).*(Property.Field);
    if (!THistoryCodec<T>::Read(Note, ValueName(Property.Suffix), value)) return false;
    setter(value);
    return true;
  }

  bool Recorded(const TGR32_HistoryNote& Note, QStringView Suffix) const { return Note.HasValue(ValueName(Suffix)); }

 private:
  QPointer<TGR32_History> FHistory;
  QString FHistoryName;
  bool FRebuildEnable = true;
  std::function<void()> FOnRebuild;
  const TGR32_Recordable* FUpdateOwner = nullptr;
};

}  // namespace larime
