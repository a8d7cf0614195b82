/*
 * Builds the decor panel's three tabs: frame and mask galleries, each with a group chooser, an
 * icon list and a create button, and a filter gallery. Each list gets blank icons at once, and a
 * GalleryThumbnails per list makes the pictures off the interface thread, its Ready results
 * filling rows by index. Double clicks and drags apply an item: frames and masks through
 * ApplyFrameFile and ApplyMaskFile on the host project's active layer, filters through the host's
 * editFilter on an active photo layer. Context menus refresh or delete items; the create buttons
 * add a grey mask picture or open the host's frame editor, then refill the gallery.
 */
#include "ui/decor/TWFrameMaskView.h"
#include "ui/panels/PanelWidgets.h"

#include "base/LangTable.h"
#include "base/WindowTexts.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/layers/PictureLayer.h"
#include "content/ColorFilters.h"
#include "ui/decor/DecorOperations.h"
#include "ui/decor/GalleryThumbnails.h"
#include "ui/shell/Prompts.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace larime::ui {

namespace {

// The icon size of every gallery; thumbnails are made to fit it and centred on a transparent
// pixmap of this size.
const QSize kThumb(104, 78);

// A gallery list whose drag carries what the row applies, for a drop on the editor view.
class DragList : public QListWidget {
 public:
  // Payload maps a row to the drag's text, or to empty when that row carries nothing.
  DragList(std::function<QString(int Row)> Payload, QWidget* Parent) : QListWidget(Parent), FPayload(std::move(Payload)) {}

 protected:
  // Only the first chosen row is dragged; with no row or an empty payload no data is returned, so
  // no drag starts.
  QMimeData* mimeData(const QList<QListWidgetItem*>& Chosen) const override {
    if (Chosen.isEmpty()) return nullptr;
    const QString text = FPayload(row(Chosen.first()));
    if (text.isEmpty()) return nullptr;
    auto* data = new QMimeData;
    // The text travels as UTF-8 under the decor MIME type: a kind word, a line break, then the
    // file or class name.
    data->setData(QString::fromLatin1(kDecorMimeType), text.toUtf8());
    return data;
  }

 private:
  std::function<QString(int)> FPayload;
};

// A static icon grid: items cannot be rearranged, only dragged out.
void setUpGalleryList(QListWidget* List, QSize Grid) {
  List->setViewMode(QListView::IconMode);
  List->setIconSize(kThumb);
  List->setGridSize(Grid);
  List->setResizeMode(QListView::Adjust);
  List->setMovement(QListView::Static);
  List->setUniformItemSizes(true);
  List->setDragEnabled(true);
  List->setDragDropMode(QAbstractItemView::DragOnly);
}

// A finished thumbnail into its row; a picture that cannot be read drops its row from the gallery
// (hidden, so the indexes of the others hold).
void showThumbnail(QListWidget* List, int Index, const QImage& Image) {
  // An index with no row is dropped.
  QListWidgetItem* item = List->item(Index);
  if (!item) return;
  if (Image.isNull()) {
    item->setHidden(true);
    return;
  }
  QPixmap pixmap(kThumb);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  // Example: a 104×60 thumbnail is drawn at (0, 9), centred in the 104×78 icon.
  p.drawImage((kThumb.width() - Image.width()) / 2, (kThumb.height() - Image.height()) / 2, Image);
  p.end();
  item->setIcon(QIcon(pixmap));
}

QPixmap emptyThumbnail() {
  QPixmap empty(kThumb);
  empty.fill(Qt::transparent);
  return empty;
}

// Null when there is no active page or the page has no active layer; the apply calls then get a
// null target.
TGR32_CoreLayer* activeLayer(TGR32_CoreProject& project) {
  TGR32_CorePage* page = project.ActivePage();
  return page ? page->ActiveLayer() : nullptr;
}

}  // namespace

// ShowPage passes a Page straight to setCurrentIndex, so the tabs are added as frames, masks,
// filters.
TWFrameMaskView::TWFrameMaskView(DecorGalleryHost Host, QWidget* Parent) : QWidget(Parent), FHost(std::move(Host)) {
  setObjectName(QStringLiteral("TWFrameMaskView"));
  WPages = new QTabWidget(this);
  WPages->setObjectName(QStringLiteral("WPages"));
  WPages->addTab(makePage(FFrames, ui(UiText::DecorCreateFrame)), ui(UiText::DecorFramesTab));
  WPages->addTab(makePage(FMasks, ui(UiText::DecorCreateMask)), ui(UiText::DecorMasksTab));
  WPages->addTab(makeFilterPage(), ui(UiText::DecorFiltersTab));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(WPages);
}

// Stops every thumbnail run, waiting for its workers.
TWFrameMaskView::~TWFrameMaskView() { ExecuteFree(); }

// g is a member of this view captured by reference, so the lambdas that use it stay valid as long
// as the view lives.
QWidget* TWFrameMaskView::makePage(Gallery& g, const QString& createText) {
  const bool frames = g.kind == DecorKind::Frame;
  const Page which = frames ? kFrames : kMasks;
  auto* page = new QWidget(this);
  g.groups = new QComboBox(page);
  g.groups->setObjectName(frames ? QStringLiteral("WFrameGroups") : QStringLiteral("WMaskGroups"));
  g.list = new DragList(
      [&g](int row) -> QString {
        if (row < 0 || row >= g.items.size()) return {};
        const DecorItem& item = g.items[row];
        return g.kind == DecorKind::Frame ? QStringLiteral("frame\n") + item.frameFile : QStringLiteral("mask\n") + item.picture;
      },
      page);
  g.list->setObjectName(frames ? QStringLiteral("WFrameList") : QStringLiteral("WMaskList"));
  setUpGalleryList(g.list, kThumb + QSize(12, 12));
  g.list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  g.list->setContextMenuPolicy(Qt::CustomContextMenu);
  g.thumbnails = new GalleryThumbnails(this);
  auto* create = new QPushButton(createText, page);
  create->setObjectName(frames ? QStringLiteral("WCreateFrame") : QStringLiteral("WCreateMask"));

  connect(g.groups, &QComboBox::currentIndexChanged, this, [this, &g] { fillItems(g); });
  connect(g.list, &QListWidget::itemDoubleClicked, this,
          [this, which](QListWidgetItem* item) { ApplyItem(which, gallery(which).list->row(item)); });
  connect(g.list, &QListWidget::customContextMenuRequested, this,
          [this, which](const QPoint& at) { popup(which, at); });
  // Ready fills rows by index; fillItems cancels the run before clearing the list, so results of
  // an earlier list are not delivered.
  connect(g.thumbnails, &GalleryThumbnails::Ready, this,
          [&g](int index, const QImage& image) { showThumbnail(g.list, index, image); });
  connect(create, &QPushButton::clicked, this, [this, frames] { frames ? CreateFrame() : CreateMask(); });

  auto* layout = new QVBoxLayout(page);
  layout->addWidget(g.groups);
  layout->addWidget(g.list, 1);
  layout->addWidget(create);
  return page;
}

QWidget* TWFrameMaskView::makeFilterPage() {
  auto* page = new QWidget(this);
  WFilters = new DragList(
      [this](int row) {
        return row >= 0 && row < FFilterItems.size() ? QStringLiteral("filter\n") + FFilterItems[row].className : QString();
      },
      page);
  WFilters->setObjectName(QStringLiteral("WFilterList"));
  // Room for the filter's name under its picture.
  setUpGalleryList(WFilters, kThumb + QSize(16, 2 * fontMetrics().height() + 12));
  WFilters->setWordWrap(true);
  WFilters->setSelectionMode(QAbstractItemView::SingleSelection);
  FFilterThumbnails = new GalleryThumbnails(this);
  auto* hint = new QLabel(ui(UiText::DecorFilterHint), page);
  hint->setWordWrap(true);
  connect(WFilters, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { ApplyFilter(WFilters->row(item)); });
  connect(FFilterThumbnails, &GalleryThumbnails::Ready, this,
          [this](int index, const QImage& image) { showThumbnail(WFilters, index, image); });
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(WFilters, 1);
  layout->addWidget(hint);
  return page;
}

// Refills all three galleries; the group choosers keep their group where it still exists.
void TWFrameMaskView::ExecuteInit() {
  fillGroups(FFrames);
  fillGroups(FMasks);
  fillFilters();
}

// Rows are made in filterItems order with blank icons, so row i matches FFilterItems[i] and file i
// of the thumbnail run.
void TWFrameMaskView::fillFilters() {
  FFilterThumbnails->Cancel();
  WFilters->clear();
  FFilterItems = filterItems();
  QStringList files;
  for (const FilterItem& item : FFilterItems) {
    new QListWidgetItem(QIcon(emptyThumbnail()), item.caption, WFilters);
    files << item.picture;
  }
  FFilterThumbnails->Start(files, kThumb);
}

void TWFrameMaskView::ExecuteRefresh() { ExecuteInit(); }

void TWFrameMaskView::ExecuteFree() {
  for (Gallery* g : {&FFrames, &FMasks})
    if (g->thumbnails) g->thumbnails->Cancel();
  if (FFilterThumbnails) FFilterThumbnails->Cancel();
}

void TWFrameMaskView::ShowPage(Page Which) { WPages->setCurrentIndex(Which); }

// The current group is remembered by its data and the combo's signals are blocked while it is
// rebuilt, so fillItems runs once at the end; a group that is gone falls back to the first.
void TWFrameMaskView::fillGroups(Gallery& g) {
  const QString current = g.groups->currentData().toString();
  const QSignalBlocker quiet(g.groups);
  g.groups->clear();
  for (const QString& group : decorGroups(g.kind)) g.groups->addItem(decorGroupName(group), group);
  const int keep = g.groups->findData(current);
  g.groups->setCurrentIndex(keep >= 0 ? keep : 0);
  fillItems(g);
}

void TWFrameMaskView::fillItems(Gallery& g) {
  g.thumbnails->Cancel();
  g.list->clear();
  // With no groups the index is -1 and the gallery stays empty.
  g.items = g.groups->currentIndex() >= 0 ? decorItems(g.kind, g.groups->currentData().toString()) : QList<DecorItem>();
  QStringList files;
  for (const DecorItem& item : g.items) {
    auto* row = new QListWidgetItem(QIcon(emptyThumbnail()), QString(), g.list);
    const QString name = QFileInfo(item.picture).completeBaseName();
    // User items get a marked tooltip; others show just the picture's base name.
    row->setToolTip(item.user ? ui(UiText::DecorUserItem).arg(name) : name);
    files << item.picture;
  }
  g.thumbnails->Start(files, kThumb);
}

QList<DecorItem> TWFrameMaskView::Items(Page Which) const { return gallery(Which).items; }

// An index with no row only clears the selection.
void TWFrameMaskView::Select(Page Which, int Index) {
  QListWidget* list = gallery(Which).list;
  list->clearSelection();
  if (QListWidgetItem* item = list->item(Index)) item->setSelected(true);
}

// A busy host, an index out of range or no active page does nothing; otherwise the active layer,
// or null when there is none, is the target.
void TWFrameMaskView::ApplyItem(Page Which, int Index) {
  const Gallery& g = gallery(Which);
  if (FHost.busy() || Index < 0 || Index >= g.items.size()) return;
  TGR32_CoreProject& project = FHost.project();
  if (!project.ActivePage()) return;
  const DecorItem& item = g.items[Index];
  TGR32_CoreLayer* target = activeLayer(project);
  const DecorApply result = Which == kFrames ? ApplyFrameFile(project, target, item.frameFile, FHost.prepareLayer)
                                             : ApplyMaskFile(project, target, item.picture, FHost.prepareLayer);
  // The warning names the item's picture file, for frames too; an ignored apply stays silent, and
  // only applied or created results notify the host.
  if (result == DecorApply::Failed)
    FHost.prompts().Message(ui(UiText::DecorLoadFailed).arg(QFileInfo(item.picture).fileName()),
                            QMessageBox::Ok, QMessageBox::Warning);
  if (result == DecorApply::Applied || result == DecorApply::Created) FHost.applied();
}

void TWFrameMaskView::ApplyFilter(int Index) {
  // Without an editFilter callback from the host, filters cannot be applied.
  if (FHost.busy() || Index < 0 || Index >= FFilterItems.size() || !FHost.editFilter) return;
  TGR32_CoreProject& project = FHost.project();
  // Filters go only onto a photo, never onto a new placeholder.
  auto* photo = project.ActivePage() ? dynamic_cast<TGR32_PictureLayer*>(activeLayer(project)) : nullptr;
  // A locked photo is left alone.
  if (!photo || photo->Lock()) return;
  FHost.editFilter(*photo, FFilterItems[Index].className);
  FHost.applied();
}

// Delete acts on the list's whole selection, not only the row under the cursor; Refresh reloads
// all three galleries.
void TWFrameMaskView::popup(Page Which, const QPoint& At) {
  QMenu menu(this);
  menu.addAction(ui(UiText::CommonRefresh), this, [this] { ExecuteRefresh(); });
  menu.addAction(ui(UiText::CommonDelete), this, [this, Which] { DeleteSelected(Which); });
  menu.exec(gallery(Which).list->viewport()->mapToGlobal(At));
}

// Selected rows are mapped to items; checkDecorDelete may refuse, with an optional message, before
// the user is asked. After deleting, the list is refilled and the result's message, if any, shows
// as a warning.
void TWFrameMaskView::DeleteSelected(Page Which) {
  Gallery& g = gallery(Which);
  if (FHost.busy()) return;
  QList<DecorItem> chosen;
  for (QListWidgetItem* item : g.list->selectedItems()) {
    const int row = g.list->row(item);
    if (row >= 0 && row < g.items.size()) chosen << g.items[row];
  }
  Prompts& prompts = FHost.prompts();
  const panels::GalleryDeleteResult check = checkDecorDelete(chosen, &FHost.project());
  if (check.Outcome != panels::GalleryDeleteResult::Allowed) {
    if (const QString message = galleryDeleteMessage(check); !message.isEmpty())
      prompts.Message(message, QMessageBox::Ok, QMessageBox::Information);
    return;
  }
  if (prompts.Message(texts().get(Text::LANG_DELETE_FILES), QMessageBox::Yes | QMessageBox::No, QMessageBox::Question,
                      QMessageBox::No) != QMessageBox::Yes)
    return;
  const panels::GalleryDeleteResult result = deleteDecorItems(chosen, &FHost.project());
  fillItems(g);
  if (const QString message = galleryDeleteMessage(result); !message.isEmpty())
    prompts.Message(message, QMessageBox::Ok, QMessageBox::Warning);
}

void TWFrameMaskView::CreateMask() {
  // Nothing happens without a mask group.
  if (FHost.busy() || FMasks.groups->count() == 0) return;
  const QString file = FHost.prompts().OpenImageFile(QString(), QString());
  if (file.isEmpty()) return;
  // New masks go to the last group, in the user's folder.
  FMasks.groups->setCurrentIndex(FMasks.groups->count() - 1);
  const QString folder = decorUserFolder(FMasks.groups->currentData().toString());
  QImageReader reader(file);
  reader.setAutoTransform(true);
  QImage picture = reader.read().convertToFormat(QImage::Format_ARGB32);
  // The picture is read with its stored orientation applied, turned grey, and written as a JPEG at
  // quality 95 without alpha.
  if (!picture.isNull()) content::applyGrayScale(picture);
  // Named after the current local time down to milliseconds.
  const QString target = folder + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")) +
                         QStringLiteral(".jpg");
  // An unreadable picture, no user folder or a failed write each lead to the same warning naming
  // the chosen file.
  if (picture.isNull() || folder.isEmpty() ||
      !picture.convertToFormat(QImage::Format_RGB32).save(target, "JPG", 95)) {
    FHost.prompts().Message(ui(UiText::DecorMaskFailed).arg(QFileInfo(file).fileName()),
                            QMessageBox::Ok, QMessageBox::Warning);
    return;
  }
  fillItems(FMasks);
}

// The editor gets the current group's user folder; the gallery is refilled only when the host
// reports a frame was written.
void TWFrameMaskView::CreateFrame() {
  if (FHost.busy() || FFrames.groups->count() == 0 || !FHost.editFrame) return;
  const QString folder = decorUserFolder(FFrames.groups->currentData().toString());
  if (folder.isEmpty()) return;
  if (FHost.editFrame(folder)) fillItems(FFrames);
}

}  // namespace larime::ui
