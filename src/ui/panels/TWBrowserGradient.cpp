/*
 * A gradient picker dialog with two tabs: a gallery of gradient thumbnails and an editor of one
 * working gradient, FGradient, which the dialog owns. ExecuteShow copies the caller's gradient in,
 * runs the dialog, and on OK lets LoadSelection replace it with the selected gallery entry before
 * copying it back out. Editor controls write straight into FGradient and redraw the preview. The
 * FRefreshing flag stops those writes while refreshEditor pushes the gradient's values into the
 * controls. FEditedName decides whether SaveToGallery overwrites an existing user entry or creates
 * a new one named by the clock.
 */
#include "ui/panels/TWBrowserGradient.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/AppPaths.h"
#include "base/FileOps.h"
#include "base/LangTable.h"
#include "base/ManagerFolder.h"
#include "base/WindowTexts.h"
#include "engine/Gradient.h"
#include "panels/ControlMaps.h"
#include "panels/ResourceGallery.h"
#include "ui/panels/PanelWidgets.h"

namespace larime::ui {

using namespace panels;

namespace {

const QSize kThumb(72, 72);
// The add-colour button does nothing once the gradient has this many colours.
constexpr int kMaxStops = 7;
// Side in pixels of the square picture that SaveToGallery writes next to each ".son" file.
constexpr int kPictureSide = 512;
// The combo box index is cast straight to TGR32_GradientStyle, and the style is cast back to an
// index, so the order of these 23 captions fixes which style each entry selects.
const UiText kStyleCaptions[] = {
    UiText::GradientStyle0, UiText::GradientStyle1, UiText::GradientStyle2, UiText::GradientStyle3,
    UiText::GradientStyle4, UiText::GradientStyle5, UiText::GradientStyle6, UiText::GradientStyle7,
    UiText::GradientStyle8, UiText::GradientStyle9, UiText::GradientStyle10, UiText::GradientStyle11,
    UiText::GradientStyle12, UiText::GradientStyle13, UiText::GradientStyle14, UiText::GradientStyle15,
    UiText::GradientStyle16, UiText::GradientStyle17, UiText::GradientStyle18, UiText::GradientStyle19,
    UiText::GradientStyle20, UiText::GradientStyle21, UiText::GradientStyle22};

// The gallery lists "png" pictures in "Gradient" folders, each paired with a ".son" file;
// EditSelected, LoadSelection and SaveToGallery rely on that pairing.
GalleryLayout gradientGallery() { return {QStringLiteral("Gradient"), false, {"png"}, QStringLiteral(".son"), {QStringLiteral(".son")}}; }

QString userGradientFolder() {
  // Takes the first FAdvance folder, or userDataFolder() when FAdvance is empty.
  const QString root = managerFolder().FAdvance.value(0, userDataFolder());
  // Ends with a slash, so SaveToGallery can append the file stem directly.
  return QDir::cleanPath(root) + QStringLiteral("/Gradient/");
}

}  // namespace

// FGradient is created before any widget, so every lambda connected below can dereference it.
TWBrowserGradient::TWBrowserGradient(QWidget* Owner) : QDialog(Owner), FGradient(std::make_unique<TGR32_Gradient>()) {
  setWindowTitle(ui(UiText::GradientBrowserTitle));
  resize(620, 520);
  auto* layout = new QVBoxLayout(this);
  WTabs = new QTabWidget(this);

  auto* gallery = new QWidget;
  auto* glayout = new QVBoxLayout(gallery);
  WGallery = makeThumbnailList(kThumb, gallery);
  WGallery->setSelectionMode(QAbstractItemView::SingleSelection);
  glayout->addWidget(WGallery, 1);
  auto* gbuttons = new QHBoxLayout;
  auto* create = new QPushButton(ui(UiText::GradientCreate), gallery);
  auto* edit = new QPushButton(ui(UiText::GradientEdit), gallery);
  auto* remove = new QPushButton(ui(UiText::CommonDelete), gallery);
  for (QPushButton* b : {create, edit, remove}) gbuttons->addWidget(b);
  gbuttons->addStretch(1);
  glayout->addLayout(gbuttons);
  WTabs->addTab(gallery, ui(UiText::GradientTabGallery));

  auto* editor = new QWidget;
  auto* egrid = new QGridLayout(editor);
  WStyle = new QComboBox(editor);
  for (UiText caption : kStyleCaptions) WStyle->addItem(ui(caption));
  WShift = makeTrackbar(maps::GradientShift, editor);
  WAngle = makeTrackbar(maps::GradientAngle, editor);
  WReverse = new QCheckBox(ui(UiText::GradientReverse), editor);
  WPreview = new QLabel(editor);
  WPreview->setFixedSize(200, 200);
  WPreview->setFrameShape(QFrame::Box);
  egrid->addWidget(new QLabel(ui(UiText::GradientType), editor), 0, 0);
  egrid->addWidget(WStyle, 0, 1);
  addTrackbarRow(*egrid, 1, ui(UiText::GradientShift), WShift);
  addTrackbarRow(*egrid, 2, ui(UiText::PanelAngle), WAngle);
  egrid->addWidget(WReverse, 3, 0, 1, 2);
  FStopsBox = new QWidget(editor);
  FStops = new QVBoxLayout(FStopsBox);
  FStops->setContentsMargins(0, 0, 0, 0);
  egrid->addWidget(new QLabel(ui(UiText::GradientColours), editor), 4, 0);
  egrid->addWidget(FStopsBox, 4, 1);
  auto* addStop = new QPushButton(ui(UiText::GradientAddColour), editor);
  egrid->addWidget(addStop, 5, 1);
  // The preview sits in column 2 and spans rows 0 to 4, beside the style, sliders, reverse box and
  // colour list.
  egrid->addWidget(WPreview, 0, 2, 5, 1);
  auto* save = new QPushButton(ui(UiText::GradientSaveToGallery), editor);
  egrid->addWidget(save, 6, 2);
  egrid->setRowStretch(7, 1);
  WTabs->addTab(editor, ui(UiText::GradientTabEditor));
  layout->addWidget(WTabs, 1);

  addOkCancel(*this, *layout);

  // A double click only accepts; ExecuteShow then loads the clicked entry through LoadSelection.
  connect(WGallery, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
  connect(create, &QPushButton::clicked, this, [this] { CreateNew(); });
  connect(edit, &QPushButton::clicked, this, [this] { EditSelected(); });
  connect(remove, &QPushButton::clicked, this, [this] { DeleteSelected(); });
  connect(save, &QPushButton::clicked, this, [this] {
    // An empty return is SaveToGallery's only failure signal.
    if (SaveToGallery().isEmpty())
      QMessageBox::information(this, texts().get(Text::LANG_WARNING), ui(UiText::GradientNotSaved));
  });
  connect(addStop, &QPushButton::clicked, this, [this] {
    QVector<TColor32> colors = FGradient->Colors();
    // Stops at kMaxStops (7); the colour is not added.
    if (colors.size() >= kMaxStops) return;
    // The new colour has the same 0xFF000000u top byte that chosen colours are forced to have.
    colors.append(0xFF000000u);
    FGradient->SetColors(colors);
    rebuildStops();
    updatePreview();
  });
  connect(WStyle, &QComboBox::currentIndexChanged, this, [this](int i) {
    // An index of -1 occurs when the combo box has no current item; it has no matching style.
    if (FRefreshing || i < 0) return;
    FGradient->SetStyle(TGR32_GradientStyle(i));
    updatePreview();
  });
  connect(WShift, &QSlider::valueChanged, this, [this](int v) {
    if (FRefreshing) return;
    FGradient->SetShift(float(maps::GradientShift.ToValue(v)));
    updatePreview();
  });
  connect(WAngle, &QSlider::valueChanged, this, [this](int v) {
    if (FRefreshing) return;
    FGradient->SetAngle(float(v));
    updatePreview();
  });
  connect(WReverse, &QCheckBox::toggled, this, [this](bool on) {
    if (FRefreshing) return;
    FGradient->SetReverse(on);
    updatePreview();
  });
}

TWBrowserGradient::~TWBrowserGradient() = default;

// Rebuilds the whole list each time, so a save or delete shows up only after this runs.
void TWBrowserGradient::ReloadGallery() {
  fillThumbnails(*WGallery, ResourceGallery(managerFolder(), gradientGallery()).Items(), kThumb);
}

void TWBrowserGradient::CreateNew() {
  // The editor keeps the current working gradient's values, so a new gradient starts as a copy of
  // whatever is being edited.
  FEditedName.clear();  // saving adds a new entry
  refreshEditor();
  WTabs->setCurrentIndex(1);
}

bool TWBrowserGradient::EditSelected() {
  QListWidgetItem* entry = WGallery->currentItem();
  if (!entry) return false;
  const QString file = ResourceGallery::CompanionPath(thumbnailItem(*entry), QStringLiteral(".son"));
  // Loading into a temporary means an unreadable file leaves FGradient and FEditedName untouched.
  TGR32_Gradient loaded;
  if (!loaded.LoadSon(file)) {
    QMessageBox::information(this, texts().get(Text::LANG_WARNING), ui(UiText::GradientNotRead).arg(file));
    return false;
  }
  FGradient->Assign(loaded);
  // A program gradient is saved as a new user gradient: the program's files stay as shipped.
  FEditedName = thumbnailItem(*entry).Origin == ResourceOrigin::User ? QFileInfo(file).completeBaseName() : QString();
  refreshEditor();
  WTabs->setCurrentIndex(1);
  return true;
}

void TWBrowserGradient::DeleteSelected() {
  QListWidgetItem* entry = WGallery->currentItem();
  if (!entry) return;
  const GalleryItem item = thumbnailItem(*entry);
  const ResourceGallery gallery(managerFolder(), gradientGallery());
  // Without SetUsedFiles the list is empty, and no gradient counts as in use.
  const QStringList used = FUsedFiles ? FUsedFiles() : QStringList();
  GalleryDeleteResult result;
  // Program gradients and gradients in use only produce a message. Only an unused user gradient
  // reaches the confirmation and the actual delete. The list is reloaded on every path except a
  // declined confirmation.
  if (item.Origin != ResourceOrigin::User) {
    result.Outcome = GalleryDeleteResult::ProgramItem;
    result.File = item.Path;
  } else if (gallery.IsUsed(item, used)) {
    result.Outcome = GalleryDeleteResult::InUse;
  } else {
    if (QMessageBox::question(this, texts().get(Text::LANG_WARNING), texts().get(Text::LANG_DELETE_FILES)) != QMessageBox::Yes)
      return;
    result = gallery.Delete({item}, used);
  }
  if (const QString message = galleryDeleteMessage(result); !message.isEmpty())
    QMessageBox::information(this, texts().get(Text::LANG_WARNING), message);
  ReloadGallery();
}

QString TWBrowserGradient::SaveToGallery() {
  const QString folder = userGradientFolder();
  if (!createFolder(folder)) return {};
  const QString stem =
      FEditedName.isEmpty() ? QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")) : FEditedName;
  const QString son = folder + stem + QStringLiteral(".son");
  const QString png = folder + stem + QStringLiteral(".png");
  QImage picture(kPictureSide, kPictureSide, QImage::Format_ARGB32);
  picture.fill(Qt::transparent);
  FGradient->Draw(picture, {0, 0, kPictureSide, kPictureSide});
  // The picture first: a gradient file without its picture would not show in the gallery.
  const QString pngTemp = png + QStringLiteral(".part.png");
  if (!picture.save(pngTemp, "PNG") || !renameReplacing(pngTemp, png)) {
    deleteFile(pngTemp);
    return {};
  }
  // Whatever SaveSon does to the name, the working gradient keeps its own.
  const QString keepName = FGradient->Name();
  const bool saved = FGradient->SaveSon(son);
  FGradient->SetName(keepName);
  if (!saved) {
    // A new entry's picture is removed so it does not show in the gallery without a gradient file.
    // When an existing entry was edited, its picture has already been replaced and is left in
    // place.
    if (FEditedName.isEmpty()) deleteFile(png);
    return {};
  }
  // Later saves in this session overwrite this same entry instead of adding another.
  FEditedName = stem;
  ReloadGallery();
  WTabs->setCurrentIndex(0);
  // Thumbnail items hold their picture path as UserRole data, so matching against png selects the
  // entry just written.
  for (int i = 0; i < WGallery->count(); ++i)
    if (WGallery->item(i)->data(Qt::UserRole).toString() == png) WGallery->setCurrentRow(i);
  return son;
}

void TWBrowserGradient::LoadSelection() {
  // On the editor tab, OK keeps the edited working gradient as it is. An unselected current item
  // or an unreadable file also leaves it unchanged, without a message.
  if (WTabs->currentIndex() != 0) return;
  QListWidgetItem* entry = WGallery->currentItem();
  if (!entry || !entry->isSelected()) return;
  TGR32_Gradient loaded;
  if (loaded.LoadSon(ResourceGallery::CompanionPath(thumbnailItem(*entry), QStringLiteral(".son"))))
    FGradient->Assign(loaded);
}

void TWBrowserGradient::refreshEditor() {
  // The flag makes the control handlers return early, so setting a control here does not write a
  // value back into the gradient.
  FRefreshing = true;
  WStyle->setCurrentIndex(int(FGradient->Style()));
  WShift->setValue(maps::GradientShift.ToPosition(FGradient->Shift()));
  WAngle->setValue(maps::GradientAngle.ToPosition(FGradient->Angle()));
  WReverse->setChecked(FGradient->Reverse());
  FRefreshing = false;
  // Run after the flag is cleared; neither depends on it.
  rebuildStops();
  updatePreview();
}

void TWBrowserGradient::rebuildStops() {
  // takeAt(0) returns null once the layout is empty, which ends the loop after every old row and
  // its widgets are deleted.
  while (QLayoutItem* item = FStops->takeAt(0)) {
    delete item->widget();
    delete item->layout();
    delete item;
  }
  const QVector<TColor32> colors = FGradient->Colors();
  for (int i = 0; i < colors.size(); ++i) {
    auto* row = new QWidget(FStopsBox);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(new QLabel(QStringLiteral("№%1").arg(i + 1), row));
    auto* swatch = new ColorButton(ui(UiText::GradientEdit), row);
    swatch->SetColor(colors[i]);
    auto* remove = new QPushButton(QStringLiteral("✕"), row);
    remove->setToolTip(ui(UiText::GradientRemoveColour));
    remove->setEnabled(colors.size() > 2);  // a gradient needs two colours
    h->addWidget(swatch);
    h->addWidget(remove);
    FStops->addWidget(row);
    // Each row captures its index i. The handlers re-read the colour list and check the index
    // against its current size before using it.
    connect(swatch, &ColorButton::ColorChosen, this, [this, i](TColor32 c) {
      QVector<TColor32> list = FGradient->Colors();
      if (i >= list.size()) return;
      list[i] = c | 0xFF000000u;
      FGradient->SetColors(list);
      updatePreview();
    });
    connect(remove, &QPushButton::clicked, this, [this, i] {
      QVector<TColor32> list = FGradient->Colors();
      if (i >= list.size() || list.size() <= 2) return;
      list.removeAt(i);
      FGradient->SetColors(list);
      // The rebuild is queued because the clicked button lives in a row that rebuildStops deletes.
      // Deleting it synchronously would destroy the sender while its clicked signal is still being
      // emitted.
      QMetaObject::invokeMethod(this, [this] { rebuildStops(); updatePreview(); }, Qt::QueuedConnection);
    });
  }
}

void TWBrowserGradient::updatePreview() {
  // Drawn at the label's fixed 200×200 size on white.
  QImage image(WPreview->size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  FGradient->Draw(image, {0, 0, image.width(), image.height()});
  WPreview->setPixmap(QPixmap::fromImage(image));
}

bool TWBrowserGradient::ExecuteShow(TGR32_Gradient& Gradient) {
  FGradient->Assign(Gradient);
  // A save in this session creates a new entry unless EditSelected is used first.
  FEditedName.clear();
  ReloadGallery();
  refreshEditor();
  WTabs->setCurrentIndex(0);
  // On cancel the caller's gradient is left untouched.
  if (exec() != QDialog::Accepted) return false;
  LoadSelection();
  Gradient.Assign(*FGradient);
  return true;
}

}  // namespace larime::ui
