/*
 * A texture picker with two tabs. The gallery tab is filled once, in the constructor. The file tab
 * has a folder tree that shows directories only; clicking a folder calls ShowFolder, which fills
 * the second thumbnail list. SelectedFile reads whichever list belongs to the current tab, and it
 * is also the test that enables OK. ExecuteShow can preselect a gallery picture and reports which
 * tab the result came from.
 */
#include "ui/panels/TWBrowserTexture.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include "base/ManagerFolder.h"
#include "base/WindowTexts.h"
#include "panels/ResourceGallery.h"
#include "ui/panels/PanelWidgets.h"

namespace larime::ui {

using namespace panels;

namespace {
const QSize kThumb(96, 96);
const QStringList kPictures{"jpg", "jpeg", "png", "bmp", "gif", "tif", "tiff"};
// A folder of thousands of photos would stall the dialog: the first ones are shown.
constexpr int kMaxFolderPictures = 400;
}  // namespace

TWBrowserTexture::TWBrowserTexture(QWidget* Owner) : QDialog(Owner) {
  setWindowTitle(ui(UiText::TextureBrowserTitle));
  resize(760, 520);
  auto* layout = new QVBoxLayout(this);
  WTabs = new QTabWidget(this);
  WGallery = makeThumbnailList(kThumb, this);
  WTabs->addTab(WGallery, ui(UiText::TextureBrowserGallery));
  auto* files = new QWidget;
  auto* row = new QHBoxLayout(files);
  FModel = new QFileSystemModel(this);
  FModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
  FModel->setRootPath(QDir::rootPath());
  WFolders = new QTreeView(files);
  WFolders->setModel(FModel);
  // Keeps only the name column; QFileSystemModel's other columns (size, type, date) are hidden.
  for (int c = 1; c < FModel->columnCount(); ++c) WFolders->hideColumn(c);
  WFolders->setHeaderHidden(true);
  WFiles = makeThumbnailList(kThumb, files);
  row->addWidget(WFolders, 1);
  row->addWidget(WFiles, 2);
  WTabs->addTab(files, ui(UiText::TextureBrowserFromFile));
  layout->addWidget(WTabs, 1);
  addOkCancel(*this, *layout, [this] { return !SelectedFile().isEmpty(); });
  connect(WGallery, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
  connect(WFiles, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
  connect(WFolders, &QTreeView::clicked, this, [this](const QModelIndex& index) { ShowFolder(FModel->filePath(index)); });
  fillThumbnails(*WGallery, ResourceGallery(managerFolder(), {QStringLiteral("Texture"), false, kPictures, {}, {}}).Items(),
                 kThumb);
}

void TWBrowserTexture::ShowFolder(const QString& Folder) {
  QList<GalleryItem> items;
  const QDir dir(Folder);
  QStringList filters;
  for (const QString& s : kPictures) filters << QStringLiteral("*.") + s;
  // Sorted by name, ignoring case. With kMaxFolderPictures at 400, a folder of 1000 pictures shows
  // its first 400 by name.
  const QStringList names = dir.entryList(filters, QDir::Files | QDir::Readable, QDir::Name | QDir::IgnoreCase);
  for (const QString& name : names.mid(0, kMaxFolderPictures)) items.append({dir.filePath(name), {}, ResourceOrigin::User});
  fillThumbnails(*WFiles, items, kThumb);
  // Keeps the tree's selection in step when ShowFolder is called directly rather than from a
  // click.
  WFolders->setCurrentIndex(FModel->index(Folder));
}

QString TWBrowserTexture::SelectedFile() const {
  const QListWidget* list = WTabs->currentIndex() == 0 ? WGallery : WFiles;
  const QListWidgetItem* item = list->currentItem();
  // The item must be selected, not merely current; otherwise the result is empty and OK stays
  // disabled.
  return item && item->isSelected() ? item->data(Qt::UserRole).toString() : QString();
}

bool TWBrowserTexture::ExecuteShow(QString& FileName, bool& FromGallery, const QString& ImageToSelect) {
  // An empty ImageToSelect selects nothing. If several items share the path, the last one stays
  // selected.
  for (int i = 0; i < WGallery->count(); ++i)
    if (!ImageToSelect.isEmpty() && WGallery->item(i)->data(Qt::UserRole).toString() == ImageToSelect)
      WGallery->setCurrentRow(i);
  if (exec() != QDialog::Accepted) return false;
  FileName = SelectedFile();
  FromGallery = WTabs->currentIndex() == 0;
  // Accepting with nothing selected still returns false.
  return !FileName.isEmpty();
}

}  // namespace larime::ui
