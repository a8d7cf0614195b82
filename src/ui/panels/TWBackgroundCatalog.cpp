/*
 * A modal picker with categories on the left and a thumbnail grid on the right. Each category row
 * keeps its key in Qt::UserRole. Changing the current row refills the grid through itemsOf, which
 * turns the key into a ResourceGallery query. ExecuteShow selects a category and picture, runs the
 * dialog, and on OK copies out the file, category and picture type. OK stays refused while no
 * picture is selected.
 */
#include "ui/panels/TWBackgroundCatalog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/LangTable.h"
#include "base/LookFolders.h"
#include "base/ManagerFolder.h"
#include "base/WindowTexts.h"
#include "panels/ResourceGallery.h"
#include "ui/panels/PanelWidgets.h"

namespace larime::ui {

using namespace panels;

namespace {

// The icon size the grid shows and reads the pictures at.
const QSize kThumb(128, 96);
const QString kAll = QStringLiteral("*");
const QString kTextures = QStringLiteral("Texture");
const QString kRoot = QStringLiteral("Background");
const QString kCatalog = QStringLiteral("Background/Catalog");
const QStringList kPictures{"jpg", "jpeg", "png", "bmp"};

// "*" gives every catalogue sub-folder's pictures followed by those at the root of "Background". A
// "Background/Catalog/..." key gives that one group. Any other key, "Texture" and "Background"
// among them, gives the pictures of that folder.
QList<GalleryItem> itemsOf(const QString& Key) {
  const TManagerFolder& folders = managerFolder();
  if (Key == kAll) {
    QList<GalleryItem> all = ResourceGallery(folders, {kCatalog, true, kPictures, {}, {}}).AllItems();
    all += ResourceGallery(folders, {kRoot, false, kPictures, {}, {}}).Items();
    return all;
  }
  if (Key.startsWith(kCatalog + QLatin1Char('/')))
    return ResourceGallery(folders, {kCatalog, true, kPictures, {}, {}}).Items(Key.mid(kCatalog.size() + 1));
  return ResourceGallery(folders, {Key, false, kPictures, {}, {}}).Items();
}

}  // namespace

TWBackgroundCatalog::TWBackgroundCatalog(QWidget* Owner) : QDialog(Owner) {
  setWindowTitle(ui(UiText::BackgroundCatalogTitle));
  resize(860, 560);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  WCategories = new QListWidget(this);
  WCategories->setMaximumWidth(200);
  WPictures = makeThumbnailList(kThumb, this);
  WPictures->setSelectionMode(QAbstractItemView::SingleSelection);
  row->addWidget(WCategories);
  row->addWidget(WPictures, 1);
  layout->addLayout(row, 1);
  // OK is refused while SelectedFile is empty.
  addOkCancel(*this, *layout, [this] { return !SelectedFile().isEmpty(); });
  connect(WCategories, &QListWidget::currentRowChanged, this, [this] { fillPictures(); });
  // A double-click accepts at once, with the clicked picture as the current item.
  connect(WPictures, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
  fillCategories();
}

void TWBackgroundCatalog::fillCategories() {
  WCategories->clear();
  // The order of the add calls here is the order CategoryKeys reports.
  auto add = [this](const QString& caption, const QString& key) {
    auto* item = new QListWidgetItem(caption, WCategories);
    item->setData(Qt::UserRole, key);
  };
  add(texts().get(Text::CAPTION_BROWSER_TEXTURE_ALL_BACKGROUNDS), kAll);
  for (const QString& group : ResourceGallery(managerFolder(), {kCatalog, true, kPictures, {}, {}}).Groups())
    add(lookFolderDisplayName(kCatalog + QLatin1Char('/') + group), kCatalog + QLatin1Char('/') + group);
  add(texts().get(Text::LANG_TEXTURES), kTextures);
  add(lookFolderDisplayName(kRoot), kRoot);
}

void TWBackgroundCatalog::fillPictures() { fillThumbnails(*WPictures, itemsOf(SelectedCategory()), kThumb); }

QStringList TWBackgroundCatalog::CategoryKeys() const {
  QStringList keys;
  for (int i = 0; i < WCategories->count(); ++i) keys << WCategories->item(i)->data(Qt::UserRole).toString();
  return keys;
}

void TWBackgroundCatalog::SelectCategory(const QString& Key) {
  // An unknown key falls back to row 0, "*".
  const int row = CategoryKeys().indexOf(Key);
  WCategories->setCurrentRow(row >= 0 ? row : 0);
  // When the row was already current, setting it emits no change, so the empty grid is filled
  // here.
  if (WPictures->count() == 0 && WCategories->currentRow() >= 0) fillPictures();
}

bool TWBackgroundCatalog::SelectImage(const QString& File) {
  for (int i = 0; i < WPictures->count(); ++i) {
    // A picture matches by its stored path or by that path expanded, ignoring case either way.
    if (WPictures->item(i)->data(Qt::UserRole).toString().compare(File, Qt::CaseInsensitive) == 0 ||
        managerFolder().PathExpand(WPictures->item(i)->data(Qt::UserRole).toString(), mffBase | mffAdvance)
                .compare(File, Qt::CaseInsensitive) == 0) {
      WPictures->setCurrentRow(i);
      WPictures->scrollToItem(WPictures->item(i));
      return true;
    }
  }
  return false;
}

QString TWBackgroundCatalog::SelectedFile() const {
  const QListWidgetItem* item = WPictures->currentItem();
  // A current item that is not selected does not count as a choice.
  return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

QString TWBackgroundCatalog::SelectedCategory() const {
  const QListWidgetItem* item = WCategories->currentItem();
  // With no current category, "*" is reported.
  return item ? item->data(Qt::UserRole).toString() : kAll;
}

CatalogPictureType TWBackgroundCatalog::SelectedType() const {
  // Only the "Texture" category yields a texture; every other category yields a placed picture.
  return SelectedCategory() == kTextures ? CatalogPictureType::Texture : CatalogPictureType::Picture;
}

bool TWBackgroundCatalog::ExecuteShow(QString& Name, CatalogPictureType& Type, const QString& ImageToSelect,
                                      QString& Category) {
  // An empty category opens on "*".
  SelectCategory(Category.isEmpty() ? kAll : Category);
  if (!ImageToSelect.isEmpty()) SelectImage(ImageToSelect);
  // On cancel, or with nothing selected, false is returned and the output arguments keep their
  // values.
  if (exec() != QDialog::Accepted || SelectedFile().isEmpty()) return false;
  Name = SelectedFile();
  Type = SelectedType();
  Category = SelectedCategory();
  return true;
}

}  // namespace larime::ui
