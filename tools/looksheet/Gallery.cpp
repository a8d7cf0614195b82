/*
 * Builds a mock main window with the controls the program uses, styled by a skin applied to the
 * whole application, and returns a picture of it for people to judge the skin. skinGallery applies
 * the skin, builds the menu bar, tool bar, form, workspace, list and status bar, and grabs the
 * shown window. It then pops up the edit menu, which the menu bar and a split tool button share,
 * and grabs it too. Both shots go side by side on a grey sheet with a caption giving the skin
 * folder and any fallback problems. Workspace paints the skin background with a white page on it.
 */
#include "Gallery.h"

#include "base/LookFiles.h"
#include "ui/shell/IconSet.h"
#include "ui/shell/Skins.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

namespace looksheet {

using namespace larime;
using look::CommandIcon;

namespace {

// The workspace: the skin's background with a white page on it.
class Workspace : public QWidget {
 public:
  // This minimum is raised to 520 x 420 in skinGallery.
  explicit Workspace(QImage background) : background_(std::move(background)) { setMinimumSize(360, 260); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // Without a background image the palette's Dark colour is used. A QBrush made from an image
    // tiles it over the whole widget.
    if (background_.isNull()) p.fillRect(rect(), palette().color(QPalette::Dark));
    else p.fillRect(rect(), QBrush(background_));
    // The page is inset 60 pixels left and right and 30 top and bottom. Its shadow is drawn first,
    // offset by 4, so only a 4-pixel strip shows on the right and bottom.
    const QRect page = rect().adjusted(60, 30, -60, -30);
    p.fillRect(page.translated(4, 4), QColor(0, 0, 0, 70));
    p.fillRect(page, Qt::white);
  }

 private:
  QImage background_;
};

// The menu is owned by parent. Its entries show the states a skin must draw: icons with shortcuts,
// a disabled item, a checked item, separators and a submenu.
QMenu* editMenu(QWidget* parent, const ui::IconSet& icons) {
  auto* menu = new QMenu(QStringLiteral("Правка"), parent);
  // addAction returns the new QAction, so the shortcut is set on the item just added.
  menu->addAction(icons.icon(CommandIcon::Undo), QStringLiteral("Отменить"))->setShortcut(QKeySequence("Ctrl+Z"));
  menu->addAction(icons.icon(CommandIcon::Redo), QStringLiteral("Вернуть"))->setEnabled(false);
  menu->addSeparator();
  menu->addAction(icons.icon(CommandIcon::Cut), QStringLiteral("Вырезать"))->setShortcut(QKeySequence("Ctrl+X"));
  menu->addAction(icons.icon(CommandIcon::Copy), QStringLiteral("Копировать"))->setShortcut(QKeySequence("Ctrl+C"));
  menu->addAction(icons.icon(CommandIcon::Paste), QStringLiteral("Вставить"))->setShortcut(QKeySequence("Ctrl+V"));
  menu->addSeparator();
  QAction* magnet = menu->addAction(QStringLiteral("Примагничивание по размеру"));
  magnet->setCheckable(true);
  magnet->setChecked(true);
  QMenu* sub = menu->addMenu(QStringLiteral("Отразить"));
  sub->addAction(icons.icon(CommandIcon::FlipHorizontal), QStringLiteral("По горизонтали"));
  menu->addAction(icons.icon(CommandIcon::Delete), QStringLiteral("Удалить"))->setShortcut(QKeySequence::Delete);
  return menu;
}

}  // namespace

QImage skinGallery(QApplication& app, const QString& skinFolder) {
  // The skin is applied to the application before any widget is created here.
  const ui::AppliedSkin skin = ui::applySkin(app, skinFolder);
  // The icons come from the default icon set, whatever the skin.
  const ui::IconSet icons(QString::fromLatin1(look::kDefaultIconSet));

  QMainWindow window;
  window.setWindowTitle(skinFolder);
  // This single menu is added to the menu bar and also attached to the split tool button further
  // down.
  QMenu* edit = editMenu(&window, icons);
  window.menuBar()->addMenu(QStringLiteral("Файл"));
  window.menuBar()->addMenu(edit);
  window.menuBar()->addMenu(QStringLiteral("Слой"));
  window.menuBar()->addMenu(QStringLiteral("Настройки"));

  QToolBar* bar = window.addToolBar(QStringLiteral("main"));
  bar->setIconSize(QSize(24, 24));
  for (CommandIcon c : {CommandIcon::New, CommandIcon::Open, CommandIcon::Save, CommandIcon::Print})
    bar->addAction(icons.icon(c), look::commandIconName(c));
  bar->addSeparator();
  bar->addAction(icons.icon(CommandIcon::Undo), QStringLiteral("Undo"));
  bar->addAction(icons.icon(CommandIcon::Redo), QStringLiteral("Redo"))->setEnabled(false);
  bar->addSeparator();
  for (CommandIcon c : {CommandIcon::LayerUp, CommandIcon::LayerDown, CommandIcon::RotateLeft, CommandIcon::RotateRight,
                        CommandIcon::FlipHorizontal, CommandIcon::Crop, CommandIcon::Properties})
    bar->addAction(icons.icon(c), look::commandIconName(c));
  QAction* lock = bar->addAction(icons.icon(CommandIcon::Lock), QStringLiteral("Lock"));
  lock->setCheckable(true);
  lock->setChecked(true);
  auto* addPage = new QToolButton(bar);
  addPage->setIcon(icons.icon(CommandIcon::PageAdd));
  addPage->setText(QStringLiteral("Новая страница"));
  addPage->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // MenuButtonPopup draws the button split, with a separate arrow that opens the edit menu.
  addPage->setPopupMode(QToolButton::MenuButtonPopup);
  addPage->setMenu(edit);
  bar->addWidget(addPage);

  auto* central = new QWidget;
  auto* grid = new QGridLayout(central);
  auto* tabs = new QTabWidget;
  auto* page = new QWidget;
  auto* form = new QGridLayout(page);
  form->addWidget(new QLabel(QStringLiteral("Название:")), 0, 0);
  auto* name = new QLineEdit(QStringLiteral("Новый проект"));
  // Selecting all the text shows the skin's selection colours in the shot.
  name->selectAll();
  form->addWidget(name, 0, 1);
  form->addWidget(new QLabel(QStringLiteral("Формат:")), 1, 0);
  auto* combo = new QComboBox;
  combo->addItems({QStringLiteral("A4 (210 x 297 мм)"), QStringLiteral("10 x 15 см")});
  form->addWidget(combo, 1, 1);
  form->addWidget(new QLabel(QStringLiteral("Разрешение:")), 2, 0);
  auto* spin = new QSpinBox;
  spin->setRange(72, 600);
  spin->setValue(300);
  form->addWidget(spin, 2, 1);
  auto* check = new QCheckBox(QStringLiteral("Фикс. пропорции"));
  check->setChecked(true);
  form->addWidget(check, 3, 0, 1, 2);
  auto* radioBox = new QGroupBox(QStringLiteral("Ориентация"));
  auto* radios = new QHBoxLayout(radioBox);
  auto* portrait = new QRadioButton(QStringLiteral("Книжная"));
  portrait->setChecked(true);
  radios->addWidget(portrait);
  radios->addWidget(new QRadioButton(QStringLiteral("Альбомная")));
  auto* disabledCheck = new QCheckBox(QStringLiteral("Недоступно"));
  disabledCheck->setEnabled(false);
  radios->addWidget(disabledCheck);
  form->addWidget(radioBox, 4, 0, 1, 2);
  auto* slider = new QSlider(Qt::Horizontal);
  slider->setRange(0, 100);
  slider->setValue(60);
  form->addWidget(new QLabel(QStringLiteral("Качество:")), 5, 0);
  form->addWidget(slider, 5, 1);
  auto* progress = new QProgressBar;
  progress->setValue(45);
  form->addWidget(progress, 6, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("ОК"));
  ok->setDefault(true);
  buttons->addWidget(ok);
  buttons->addWidget(new QPushButton(QStringLiteral("Отмена")));
  auto* off = new QPushButton(QStringLiteral("Применить"));
  off->setEnabled(false);
  buttons->addWidget(off);
  form->addLayout(buttons, 7, 0, 1, 2);
  tabs->addTab(page, QStringLiteral("Страница"));
  tabs->addTab(new QWidget, QStringLiteral("Фон"));
  tabs->addTab(new QWidget, QStringLiteral("Рамка"));
  grid->addWidget(tabs, 0, 0, 2, 1);

  auto* scroll = new QScrollArea;
  // The workspace gets the skin's own background image, which is null when the skin has none.
  auto* workspace = new Workspace(skin.background);
  workspace->setMinimumSize(520, 420);
  scroll->setWidget(workspace);
  scroll->setMinimumSize(380, 300);
  grid->addWidget(scroll, 0, 1);
  auto* list = new QListWidget;
  for (const char* item : {"Свадьба", "День рождения", "Дети", "Семья", "Путешествия", "Праздники", "Мои шаблоны"})
    list->addItem(QString::fromUtf8(item));
  list->setCurrentRow(2);
  list->setMaximumHeight(110);
  grid->addWidget(list, 1, 1);
  window.setCentralWidget(central);

  // Each string becomes its own status bar panel, including the empty last one.
  const char* panels[] = {"Проект: Новый проект", "Канва: 1500 x 1000", "Слои: 3", "Отрисованно раз: 12", ""};
  for (const char* text : panels) window.statusBar()->addWidget(new QLabel(QString::fromUtf8(text)));

  window.resize(980, 560);
  window.show();
  // Pending layout and paint events are processed so the grab shows the finished window.
  QApplication::processEvents();
  const QImage shot = window.grab().toImage();

  // The open menu beside the window, with its first item hovered.
  edit->popup(QPoint(0, 0));
  // Index 3 counts the separator as an action: Undo is 0, Redo 1, the separator 2, so Cut is the
  // one hovered.
  edit->setActiveAction(edit->actions().at(3));
  QApplication::processEvents();
  const QImage menu = edit->grab().toImage();
  edit->hide();

  // The sheet width leaves a 12-pixel gap before the menu and 12 after it. The extra 20 rows hold
  // the caption under the window shot.
  QImage sheet(shot.width() + menu.width() + 24, std::max(shot.height(), menu.height()) + 20, QImage::Format_ARGB32);
  sheet.fill(QColor(128, 128, 128));
  QPainter p(&sheet);
  p.drawImage(0, 0, shot);
  p.drawImage(shot.width() + 12, 30, menu);
  p.setPen(Qt::white);
  p.drawText(QRect(0, shot.height(), sheet.width(), 20), Qt::AlignCenter,
             skin.folder + (skin.fellBack() ? QStringLiteral("  (fell back: ") + skin.problems.join(", ") + ")" : QString()));
  return sheet;
}

}  // namespace looksheet
