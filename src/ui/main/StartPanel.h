#pragma once
// The start panel shown in place of the editor while no project is open: the three large
// commands, each with a hint, and the four most recent projects as links.
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;

namespace larime::ui {

class StartPanel : public QWidget {
  Q_OBJECT
 public:
  explicit StartPanel(QWidget* parent = nullptr);

  // Shows entries 0..3 (display texts); rows without an entry are emptied and hidden.
  void setRecent(const QStringList& displayTexts);
  QLabel* recentLabel(int index) const { return recent_[index]; }

 Q_SIGNALS:
  void createCollage();
  void createPhotobook();
  void openProject();
  void openRecent(int index);

 private:
  QLabel* recent_[4] = {};
};

}  // namespace larime::ui
