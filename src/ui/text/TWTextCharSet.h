#pragma once
// "Языки": the pop-up that chooses which fonts the font lists offer (all, or only those that
// write Russian). The choice is process-wide; font lists reload when it changes.
#include <QFrame>
#include <QStringList>

class QRadioButton;

namespace larime::ui {

// The fonts the text panels' font lists offer, and the signal that they changed.
class TextFontList : public QObject {
  Q_OBJECT
 public:
  static TextFontList& instance();
  const QStringList& Families();
  bool RussianOnly() const { return FRussianOnly; }
  void SetRussianOnly(bool Value);

 Q_SIGNALS:
  void Changed();

 private:
  bool FRussianOnly = true;
  QStringList FFamilies;
};

class TWTextCharSet : public QFrame {
  Q_OBJECT
 public:
  explicit TWTextCharSet(QWidget* Parent = nullptr);
  // Shows itself just above Owner; it hides once it loses the focus (a pop-up).
  void ExecuteShow(QWidget* Owner);

  QRadioButton* WAll = nullptr;
  QRadioButton* WRussian = nullptr;
};

}  // namespace larime::ui
