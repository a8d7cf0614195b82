/*
 * Small shared pieces for the property panels. addOkCancel adds dialog buttons, and makeTrackbar
 * with addTrackbarRow builds slider rows. ColorButton holds a 32-bit colour and runs chooseColor,
 * which stores the colour dialog's custom colours in the settings between runs. makeThumbnailList
 * and fillThumbnails show gallery pictures, keeping each item's path, origin and group in user
 * roles that thumbnailItem reads back. galleryDeleteMessage turns a delete outcome into text.
 */
#include "ui/panels/PanelWidgets.h"

#include <QTabWidget>

#include <QBoxLayout>
#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "base/LangTable.h"
#include "base/Numbers.h"
#include "base/Settings.h"
#include "base/WindowTexts.h"

namespace larime::ui {

// A Tab of -1 or past the last page leaves the current page showing.
void OpenOnTab(QTabWidget& Tabs, int Tab) {
  if (Tab >= 0 && Tab < Tabs.count()) Tabs.setCurrentIndex(Tab);
}

void addOkCancel(QDialog& Dialog, QBoxLayout& Layout, std::function<bool()> CanAccept) {
  auto* buttons = new QDialogButtonBox(&Dialog);
  QPushButton* ok = buttons->addButton(ui(UiText::CommonOk), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("WOk"));
  ok->setDefault(true);
  buttons->addButton(ui(UiText::CommonCancel), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("WCancel"));
  // An empty CanAccept lets OK always accept. One that returns false keeps the dialog open.
  QObject::connect(buttons, &QDialogButtonBox::accepted, &Dialog, [&Dialog, CanAccept = std::move(CanAccept)] {
    if (!CanAccept || CanAccept()) Dialog.accept();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &Dialog, &QDialog::reject);
  Layout.addWidget(buttons);
}

QSlider* makeTrackbar(const panels::ControlMap& Map, QWidget* Parent) {
  auto* slider = new QSlider(Qt::Horizontal, Parent);
  slider->setRange(Map.Min, Map.Max);
  slider->setMinimumWidth(160);
  return slider;
}

QDoubleSpinBox* makeAngleEdit(QWidget* Parent) {
  auto* edit = new QDoubleSpinBox(Parent);
  edit->setRange(0, 360);
  edit->setDecimals(1);
  edit->setSuffix(QStringLiteral("°"));
  return edit;
}

QLabel* addTrackbarRow(QGridLayout& Grid, int Row, const QString& Caption, QSlider* Trackbar) {
  auto* label = new QLabel(Caption, Trackbar->parentWidget());
  Grid.addWidget(label, Row, 0);
  Grid.addWidget(Trackbar, Row, 1);
  return label;
}

// Both directions copy the 32-bit value as it is, with alpha in the top byte, which the 0xFF000000
// masks used here rely on.
TColor32 toColor32(const QColor& Color) { return TColor32(Color.rgba()); }
QColor toQColor(TColor32 Color) { return QColor::fromRgba(QRgb(Color)); }

ColorButton::ColorButton(const QString& Caption, QWidget* Parent) : QPushButton(Caption, Parent) {
  SetColor(FColor);
  connect(this, &QPushButton::clicked, this, [this] { Choose(); });
}

void ColorButton::SetColor(TColor32 Value) {
  FColor = Value;
  QPixmap swatch(18, 18);
  // The swatch is drawn fully opaque, so even a transparent colour shows what it is.
  swatch.fill(toQColor(Value | 0xFF000000u));
  // The frame at 17 keeps its right and bottom edges inside the 18-pixel swatch.
  QPainter(&swatch).drawRect(0, 0, 17, 17);
  setIcon(QIcon(swatch));
}

bool ColorButton::Choose() {
  const QColor chosen = chooseColor(toQColor(FColor), this, text());
  if (!chosen.isValid()) return false;
  // Keep the old alpha: the dialogs pick colours, the panels keep their own transparency.
  const TColor32 value = (toColor32(chosen) & 0x00FFFFFFu) | (FColor & 0xFF000000u);
  SetColor(value);
  Q_EMIT ColorChosen(value);
  return true;
}

QColor chooseColor(const QColor& Start, QWidget* Parent, const QString& Title) {
  // The setting holds colours separated by commas, such as "$00FF00". A '$' is removed, the rest
  // is read as hex, an entry that does not parse leaves its slot as it was, and entries beyond the
  // dialog's slot count are ignored.
  const QStringList stored = readSettingString(QStringLiteral("CustomColors"), {}).split(QLatin1Char(','), Qt::SkipEmptyParts);
  for (int i = 0; i < stored.size() && i < QColorDialog::customCount(); ++i) {
    bool ok = false;
    const uint rgb = stored[i].trimmed().remove(QLatin1Char('$')).toUInt(&ok, 16);
    if (ok) QColorDialog::setCustomColor(i, QColor::fromRgb(rgb | 0xFF000000u));
  }
  const QColor chosen = QColorDialog::getColor(Start, Parent, Title);
  // A cancelled dialog leaves the setting as it was.
  if (!chosen.isValid()) return chosen;
  QStringList custom;
  // Every slot is saved as "$" and six upper-case hex digits of its RGB, with alpha dropped; pure
  // green is "$00FF00".
  for (int i = 0; i < QColorDialog::customCount(); ++i)
    custom << QStringLiteral("$") + QString::number(QColorDialog::customColor(i).rgb() & 0xFFFFFFu, 16).rightJustified(6, QLatin1Char('0')).toUpper();
  writeSettingString(QStringLiteral("CustomColors"), custom.join(QLatin1Char(',')));
  return chosen;
}

QListWidget* makeThumbnailList(QSize Size, QWidget* Parent) {
  auto* list = new QListWidget(Parent);
  list->setViewMode(QListView::IconMode);
  list->setIconSize(Size);
  list->setResizeMode(QListView::Adjust);
  list->setMovement(QListView::Static);
  list->setUniformItemSizes(true);
  list->setSpacing(4);
  list->setWordWrap(true);
  return list;
}

void fillThumbnails(QListWidget& List, const QList<panels::GalleryItem>& Items, QSize Size) {
  List.clear();
  for (const panels::GalleryItem& item : Items) {
    QImageReader reader(item.Path);
    reader.setAutoTransform(true);
    // Only pictures larger than Size are scaled, and the reader decodes them at the smaller size.
    // If the size cannot be read beforehand, the picture is read at full size.
    const QSize full = reader.size();
    if (full.isValid() && (full.width() > Size.width() || full.height() > Size.height()))
      reader.setScaledSize(full.scaled(Size, Qt::KeepAspectRatio));
    const QImage image = reader.read();
    if (image.isNull()) continue;  // a picture that cannot be read is left out
    // The caption is the file name without its last extension ("a.b.png" gives "a.b"), and the
    // item joins List through its constructor.
    auto* entry = new QListWidgetItem(QIcon(QPixmap::fromImage(image)), QFileInfo(item.Path).completeBaseName(), &List);
    entry->setData(Qt::UserRole, item.Path);
    entry->setData(Qt::UserRole + 1, int(item.Origin));
    // thumbnailItem reads the group back from UserRole + 2.
    entry->setData(Qt::UserRole + 2, item.Group);
    entry->setToolTip(item.Path);
  }
}

// Reads back the three roles that fillThumbnails sets.
panels::GalleryItem thumbnailItem(const QListWidgetItem& Entry) {
  return {Entry.data(Qt::UserRole).toString(), Entry.data(Qt::UserRole + 2).toString(),
          panels::ResourceOrigin(Entry.data(Qt::UserRole + 1).toInt())};
}

QString galleryDeleteMessage(const panels::GalleryDeleteResult& Result) {
  using R = panels::GalleryDeleteResult;
  // Allowed, Deleted and Nothing give the empty string.
  switch (Result.Outcome) {
    case R::InUse: return texts().get(Text::LANG_FILE_USES_FROM_PROJECT);
    case R::ProgramItem:
      return ui(UiText::GalleryProgramItem).arg(QFileInfo(Result.File).fileName());
    case R::Failed:
      return ui(UiText::GalleryDeleteFailed).arg(Result.File, Result.Error);
    case R::Allowed:
    case R::Deleted:
    case R::Nothing: break;
  }
  return {};
}

}  // namespace larime::ui
