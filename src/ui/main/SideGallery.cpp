/*
 * Wraps a QToolBox whose sections build their content lazily. AddSection stores a factory together
 * with an empty holder widget, and ensureFrame calls that factory once per section, placing the
 * frame in the holder's layout. Open, the user picking a section, and the first show all end in
 * SectionOpened with the frame.
 */
#include "ui/main/SideGallery.h"

#include <QToolBox>
#include <QVBoxLayout>

namespace larime::ui {

SideGallery::SideGallery(QWidget* Parent) : QWidget(Parent) {
  setObjectName(QStringLiteral("WGallery"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  WSections = new QToolBox(this);
  layout->addWidget(WSections);
  connect(WSections, &QToolBox::currentChanged, this, &SideGallery::onCurrentChanged);
}

void SideGallery::AddSection(const QString& Key, const QString& Caption, FrameFactory Make) {
  // The holder becomes the tool box page that the tool box owns; the frame stays null until the
  // section is first opened.
  Section section{Key, std::move(Make), new QWidget, nullptr};
  section.holder->setObjectName(Key);
  auto* layout = new QVBoxLayout(section.holder);
  layout->setContentsMargins(0, 0, 0, 0);
  FSections.push_back(section);
  // Adding the first section makes it current; its frame waits until someone opens it.
  const QSignalBlocker quiet(WSections);
  // With signals blocked, currentChanged cannot build the first frame during start-up; showEvent
  // builds it later.
  WSections->addItem(section.holder, Caption);
}

QWidget* SideGallery::ensureFrame(Section& S) {
  if (!S.frame) {
    S.frame = S.make(S.holder);
    S.holder->layout()->addWidget(S.frame);
  }
  return S.frame;
}

QWidget* SideGallery::Open(const QString& Key) {
  for (size_t i = 0; i < FSections.size(); ++i) {
    if (FSections[i].key != Key) continue;
    QWidget* frame = ensureFrame(FSections[i]);
    // When the section is already current, setCurrentIndex emits nothing, so the signal is sent
    // directly instead.
    if (WSections->currentIndex() != int(i)) {
      WSections->setCurrentIndex(int(i));  // reports the opening through onCurrentChanged
    } else {
      Q_EMIT SectionOpened(Key, frame);
    }
    return frame;
  }
  return nullptr;
}

QWidget* SideGallery::Frame(const QString& Key) const {
  for (const Section& section : FSections)
    if (section.key == Key) return section.frame;
  return nullptr;
}

QString SideGallery::OpenKey() const {
  const int index = WSections->currentIndex();
  return index >= 0 && index < int(FSections.size()) ? FSections[size_t(index)].key : QString();
}

void SideGallery::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  const int index = WSections->currentIndex();
  // Only when the current frame is still missing, so showing the gallery again does not repeat
  // SectionOpened.
  if (index >= 0 && index < int(FSections.size()) && !FSections[size_t(index)].frame) onCurrentChanged(index);
}

void SideGallery::onCurrentChanged(int Index) {
  if (Index < 0 || Index >= int(FSections.size())) return;
  Section& section = FSections[size_t(Index)];
  Q_EMIT SectionOpened(section.key, ensureFrame(section));
}

}  // namespace larime::ui
