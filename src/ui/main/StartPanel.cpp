/*
 * Builds the start panel as a centred column, at most 460 pixels wide, holding three command
 * boxes, a recent-projects caption and four link labels. Each click becomes one of the panel's
 * signals. setRecent fills or hides the four links from display texts, and a link click reports
 * the row index fixed at construction.
 */
#include "ui/main/StartPanel.h"
#include "base/WindowTexts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace larime::ui {

namespace {

// Makes a box with a large button (44 px high, font 1.3 times the default) above a hint label; the
// callback runs on each click.
QWidget* command(QWidget* parent, const QString& objectName, const QString& caption, const QString& hint,
                 std::function<void()> run) {
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* button = new QPushButton(caption, box);
  button->setObjectName(objectName);
  button->setMinimumHeight(44);
  QFont font = button->font();
  font.setPointSizeF(font.pointSizeF() * 1.3);
  button->setFont(font);
  auto* note = new QLabel(hint, box);
  layout->addWidget(button);
  layout->addWidget(note);
  // The box is the context object, so the connection ends when the box is destroyed.
  QObject::connect(button, &QPushButton::clicked, box, [run = std::move(run)] { run(); });
  return box;
}

}  // namespace

StartPanel::StartPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("WActionPanel"));
  setAutoFillBackground(true);
  auto* outer = new QVBoxLayout(this);
  outer->addStretch(1);
  auto* column = new QWidget(this);
  column->setMaximumWidth(460);
  auto* layout = new QVBoxLayout(column);
  layout->addWidget(command(column, QStringLiteral("WActionCreate"), ui(UiText::MainNewCollage),
                            ui(UiText::StartNewCollageHint), [this] { Q_EMIT createCollage(); }));
  layout->addWidget(command(column, QStringLiteral("WActionCreateBook"), ui(UiText::MainNewPhotobook),
                            ui(UiText::StartNewPhotobookHint),
                            [this] { Q_EMIT createPhotobook(); }));
  layout->addWidget(command(column, QStringLiteral("WActionOpen"), ui(UiText::MainOpenProject),
                            ui(UiText::StartOpenHint),
                            [this] { Q_EMIT openProject(); }));
  layout->addSpacing(16);
  layout->addWidget(new QLabel(ui(UiText::StartRecentProjects) + u' ', column));
  for (int i = 0; i < 4; ++i) {
    auto* link = new QLabel(column);
    // Object names run from WActionProjectLast_01 to _04: the index plus one, padded to two
    // digits.
    link->setObjectName(QStringLiteral("WActionProjectLast_%1").arg(i + 1, 2, 10, QLatin1Char('0')));
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    link->setCursor(Qt::PointingHandCursor);
    // The slot ignores the link's href and emits the row index i, so the displayed text never
    // decides which entry opens.
    connect(link, &QLabel::linkActivated, this, [this, i] { Q_EMIT openRecent(i); });
    recent_[i] = link;
    layout->addWidget(link);
  }
  // Stretches on both sides centre the column horizontally; the stretch below is twice the one
  // above, so the column sits above the middle.
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  row->addWidget(column);
  row->addStretch(1);
  outer->addLayout(row);
  outer->addStretch(2);
}

void StartPanel::setRecent(const QStringList& displayTexts) {
  for (int i = 0; i < 4; ++i) {
    if (i < displayTexts.size()) {
      // The text is HTML-escaped so characters such as < or & in a name show as written instead of
      // breaking the rich-text link.
      recent_[i]->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(i).arg(displayTexts[i].toHtmlEscaped()));
      recent_[i]->show();
    } else {
      // Rows past the list are cleared as well as hidden, so a shorter list leaves no stale names
      // behind.
      recent_[i]->clear();
      recent_[i]->hide();
    }
  }
}

}  // namespace larime::ui
