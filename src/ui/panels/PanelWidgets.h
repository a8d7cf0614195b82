#pragma once
// Small widget pieces every property panel uses: trackbars with a caption, colour buttons showing
// a swatch (with the custom colours kept in the program's settings), signal-quiet refreshes and
// thumbnail lists filled from a resource gallery.
#include <QColor>

#include <functional>

#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QString>

#include "engine/EngineTypes.h"
#include "panels/ControlMaps.h"
#include "panels/ResourceGallery.h"

class QBoxLayout;
class QDialog;
class QDoubleSpinBox;
class QGridLayout;
class QLabel;
class QTabWidget;

namespace larime::ui {

// "ОК" (default) and "Отмена" at the foot of a dialog; OK accepts only while CanAccept says so.
void addOkCancel(QDialog& Dialog, QBoxLayout& Layout, std::function<bool()> CanAccept = {});

// A dialog opened on one of its pages: Tab when it names one, else the page it already shows.
void OpenOnTab(QTabWidget& Tabs, int Tab);

// A horizontal trackbar over the map's range.
QSlider* makeTrackbar(const panels::ControlMap& Map, QWidget* Parent);
// Adds "Caption" and the trackbar as a row of Grid; returns the caption label.
QLabel* addTrackbarRow(QGridLayout& Grid, int Row, const QString& Caption, QSlider* Trackbar);
// The number box beside a rotation trackbar: 0 .. 360 degrees to a tenth.
QDoubleSpinBox* makeAngleEdit(QWidget* Parent);

// A button whose icon is an opaque 18 x 18 swatch of its colour.
class ColorButton : public QPushButton {
  Q_OBJECT
 public:
  explicit ColorButton(const QString& Caption, QWidget* Parent = nullptr);
  TColor32 Color() const { return FColor; }
  void SetColor(TColor32 Value);  // no signal
  // Runs the colour dialog from the current colour; true and the new colour when confirmed.
  bool Choose();

 Q_SIGNALS:
  void ColorChosen(TColor32 Color);

 private:
  TColor32 FColor = 0xFF000000;
};

// The colour dialog with the custom colours of the "CustomColors" setting, saved back when the
// user confirms. Returns an invalid colour when cancelled.
QColor chooseColor(const QColor& Start, QWidget* Parent, const QString& Title = {});

TColor32 toColor32(const QColor& Color);
QColor toQColor(TColor32 Color);

// Fills List (icon mode) with the gallery items, thumbnails scaled down to Size while reading.
// Each entry keeps the item's path in Qt::UserRole and its origin in Qt::UserRole + 1. Pictures
// that cannot be read are left out.
void fillThumbnails(QListWidget& List, const QList<panels::GalleryItem>& Items, QSize Size);
QListWidget* makeThumbnailList(QSize Size, QWidget* Parent);
panels::GalleryItem thumbnailItem(const QListWidgetItem& Entry);

// The message for a refused or failed gallery delete; empty when it went through.
QString galleryDeleteMessage(const panels::GalleryDeleteResult& Result);

}  // namespace larime::ui
