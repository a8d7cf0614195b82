#pragma once
// The main window's collapsible gallery on the left: one section open at a time (background,
// frames and masks, texts and decorations...). A section's frame is made the first time the
// section is opened and then kept, so opening is instant afterwards and a frame keeps its state.
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QToolBox;

namespace larime::ui {

class SideGallery : public QWidget {
  Q_OBJECT
 public:
  using FrameFactory = std::function<QWidget*(QWidget* Parent)>;

  explicit SideGallery(QWidget* Parent = nullptr);

  // Sections show in the order they are added. Key names the section for Open and Frame.
  void AddSection(const QString& Key, const QString& Caption, FrameFactory Make);
  // Opens the section, making its frame on first use; the frame (nullptr for an unknown key).
  QWidget* Open(const QString& Key);
  // The frame of a section, nullptr while it has not been made.
  QWidget* Frame(const QString& Key) const;
  QString OpenKey() const;

 Q_SIGNALS:
  // A section was opened (by the user or by Open) and its frame is there.
  void SectionOpened(const QString& Key, QWidget* Frame);

 protected:
  // The section open when the gallery first shows is made then, not at start-up.
  void showEvent(QShowEvent* Event) override;

 private:
  struct Section {
    QString key;
    FrameFactory make;
    QWidget* holder = nullptr;
    QWidget* frame = nullptr;
  };
  QWidget* ensureFrame(Section& S);
  void onCurrentChanged(int Index);

  QToolBox* WSections = nullptr;
  std::vector<Section> FSections;
};

}  // namespace larime::ui
