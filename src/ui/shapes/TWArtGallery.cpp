/*
 * Builds the clipart or shape gallery widget. Choosing a group calls fillItems, which lists the
 * ResourceGallery's items for that group with cached or blank icons and hands the uncached paths
 * to GalleryThumbnails. Its Ready signal then fills the icons in by row and stores them in a
 * process-wide cache. A double click, the add button and a drag turn the chosen items into files
 * through FilesOf and then into layers through AddArtLayers; a drag carries them as kArtMimeType
 * text that DropArt reads back. Deleting, importing a clipart and creating a shape each end in
 * Refresh. The list's rows and FItems share one order, so a row number is an index into FItems.
 */
#include "ui/shapes/TWArtGallery.h"

#include "base/AppPaths.h"
#include "base/FileOps.h"
#include "base/ManagerFolder.h"
#include "base/WindowTexts.h"
#include "panels/ProjectResources.h"
#include "ui/decor/DecorCatalog.h"
#include "ui/decor/GalleryThumbnails.h"
#include "ui/dialogs/OpenImageDialog.h"
#include "ui/panels/PanelWidgets.h"
#include "ui/shapes/TWEditorShape.h"
#include "ui/shell/MessageBox.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

namespace larime::ui {

namespace {

// One size serves the icons, the size thumbnails are decoded at, and the drag pixmap.
const QSize kThumb(72, 72);

// Thumbnails already made, by file and its modification time: a gallery shown again (or the same
// group in another gallery) does not decode its pictures twice.
QHash<QString, QImage>& thumbnailCache() {
  // A single cache for every gallery in the process. An edited file gets a new key, so its old
  // picture is never looked up again.
  static QHash<QString, QImage> cache;
  return cache;
}

// Key of a file plus its modification time in milliseconds, for example "x.png|12345": touching
// the file changes the key and forces a new decode.
QString cacheKey(const QString& File) {
  return File + u'|' + QString::number(QFileInfo(File).lastModified().toMSecsSinceEpoch());
}

// Written as the first line of a drag. DropArt reads "shape" back as Shape and anything else as
// Clipart.
QString kindName(ArtKind Kind) { return Kind == ArtKind::Clipart ? QStringLiteral("clipart") : QStringLiteral("shape"); }

// The list that starts a drag with the chosen items' files.
class ArtList : public QListWidget {
 public:
  ArtList(TWArtGallery& Gallery, QWidget* Parent) : QListWidget(Parent), FGallery(Gallery) {}

 protected:
  // The offered actions are ignored and the drag always copies. With no selection nothing starts.
  // The data reads, for example, "shape\n/g/a.son\n/g/b.son": the kind, then one file a line in
  // selection order.
  void startDrag(Qt::DropActions) override {
    QList<panels::GalleryItem> items;
    for (QListWidgetItem* entry : selectedItems()) items << thumbnailItem(*entry);
    if (items.isEmpty()) return;
    auto* mime = new QMimeData;
    mime->setData(QString::fromLatin1(kArtMimeType),
                  (QStringList{kindName(FGallery.Kind())} + FGallery.FilesOf(items)).join(u'\n').toUtf8());
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    if (QListWidgetItem* current = currentItem()) drag->setPixmap(current->icon().pixmap(kThumb));
    drag->exec(Qt::CopyAction);
  }

 private:
  // The list is a child widget of the gallery it refers to, so the gallery outlives it.
  TWArtGallery& FGallery;
};

}  // namespace

panels::GalleryLayout TWArtGallery::Layout(ArtKind Kind) {
  if (Kind == ArtKind::Clipart) return {QStringLiteral("Clipart"), true, {"png", "jpg", "jpeg", "bmp"}, {}, {}};
  return {QStringLiteral("Shape"), true, {"png", "jpg"}, QStringLiteral(".son"), {QStringLiteral(".son"), QStringLiteral(".texture")}};
}

// Only the widgets and connections are made here. Nothing is loaded until the host calls Refresh.
TWArtGallery::TWArtGallery(ArtKind Kind, ArtGalleryHost Host, QWidget* Parent)
    : QWidget(Parent), FKind(Kind), FHost(std::move(Host)), FGallery(managerFolder(), Layout(Kind)) {
  setObjectName(Kind == ArtKind::Clipart ? QStringLiteral("TWClipartGallery") : QStringLiteral("TWShapeGallery"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  // Each combo entry's data holds the group as ResourceGallery names it; its text is only the
  // shown caption.
  WGroups = new QComboBox(this);
  layout->addWidget(WGroups);
  WList = new ArtList(*this, this);
  WList->setViewMode(QListView::IconMode);
  WList->setIconSize(kThumb);
  WList->setResizeMode(QListView::Adjust);
  WList->setMovement(QListView::Static);
  WList->setUniformItemSizes(true);
  WList->setSpacing(4);
  WList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  WList->setDragEnabled(true);
  WList->setDragDropMode(QAbstractItemView::DragOnly);
  WList->setContextMenuPolicy(Qt::CustomContextMenu);
  layout->addWidget(WList, 1);
  auto* buttons = new QHBoxLayout;
  auto* add = new QPushButton(ui(UiText::ArtGalleryAdd), this);
  buttons->addWidget(add);
  if (Kind == ArtKind::Clipart) {
    auto* create = new QPushButton(ui(UiText::ArtGalleryNewClipart), this);
    buttons->addWidget(create);
    connect(create, &QPushButton::clicked, this, [this] {
      // An empty name means the dialog was cancelled; otherwise the picture is copied into the
      // user's "Misc" group.
      const QString file = OpenImageDialog::Execute(this, QString(), QString());
      if (!file.isEmpty()) ImportClipart(file);
    });
  } else {
    auto* create = new QPushButton(ui(UiText::ArtGalleryNewShape), this);
    create->setObjectName(QStringLiteral("WNewShape"));
    buttons->addWidget(create);
    connect(create, &QPushButton::clicked, this, [this] { CreateShape(); });
  }
  layout->addLayout(buttons);

  FThumbnails = new GalleryThumbnails(this);
  connect(FThumbnails, &GalleryThumbnails::Ready, this, [this](int index, const QImage& image) {
    // Guards against a result for a row that is no longer listed. A null image is neither cached
    // nor shown, so the file is decoded again on the next fill.
    if (index < 0 || index >= FItems.size() || image.isNull()) return;
    thumbnailCache().insert(cacheKey(FItems[index].Path), image);
    if (QListWidgetItem* entry = WList->item(index)) entry->setIcon(QIcon(QPixmap::fromImage(image)));
  });
  // Refresh blocks this signal while it rebuilds the combo, so a reload fills the list once
  // instead of once per added group.
  connect(WGroups, &QComboBox::currentIndexChanged, this, [this](int) { fillItems(); });
  // A double click adds just the clicked row; the add button adds every selected row, in row
  // order.
  connect(WList, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { AddItems({WList->row(item)}); });
  connect(add, &QPushButton::clicked, this, [this] { AddItems(selectedIndexes()); });
  connect(WList, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { popup(at); });
}

TWArtGallery::~TWArtGallery() = default;

QStringList TWArtGallery::GroupNames() const {
  QStringList names;
  for (int i = 0; i < WGroups->count(); ++i) names << WGroups->itemText(i);
  return names;
}

void TWArtGallery::ChooseGroup(int Index) { WGroups->setCurrentIndex(Index); }

void TWArtGallery::Refresh() {
  // The group is remembered by its data, not its index, so it stays chosen after a reload even
  // when groups before it appear or vanish.
  const QString chosen = WGroups->currentData().toString();
  FGroups = FGallery.Groups();
  {
    // Without the blocker, clear and each addItem would emit currentIndexChanged and refill the
    // list repeatedly.
    const QSignalBlocker block(WGroups);
    WGroups->clear();
    for (const QString& group : FGroups)
      WGroups->addItem(decorGroupName(FGallery.Layout().Folder + u'/' + group), group);
    int index = WGroups->findData(chosen);
    // Shapes open on their second group, as the gallery always has.
    if (index < 0) index = (FKind == ArtKind::Shape && FGroups.size() > 1) ? 1 : 0;
    WGroups->setCurrentIndex(index);
  }
  fillItems();
}

// Cancel comes first so decoding started for the previous group cannot deliver images onto the new
// rows.
void TWArtGallery::fillItems() {
  FThumbnails->Cancel();
  WList->clear();
  const QString group = WGroups->currentData().toString();
  FItems = group.isEmpty() ? QList<panels::GalleryItem>() : FGallery.Items(group);
  QStringList pending;
  QImage blank(kThumb, QImage::Format_ARGB32);
  // Filling an ARGB32 image with 0 makes it fully transparent: an empty square until the real
  // thumbnail arrives.
  blank.fill(0);
  for (const panels::GalleryItem& item : FItems) {
    const QImage cached = thumbnailCache().value(cacheKey(item.Path));
    auto* entry = new QListWidgetItem(QIcon(QPixmap::fromImage(cached.isNull() ? blank : cached)),
                                      QString(), WList);
    entry->setData(Qt::UserRole, item.Path);
    entry->setData(Qt::UserRole + 1, int(item.Origin));
    entry->setData(Qt::UserRole + 2, item.Group);
    entry->setToolTip(QFileInfo(item.Path).completeBaseName());
    // pending keeps one entry per row, empty when cached, so the indexes that Ready reports match
    // the list's rows.
    pending << (cached.isNull() ? item.Path : QString());
  }
  if (FItems.isEmpty()) {
    // The placeholder has no flags, so it cannot be selected or dragged. It is not in FItems, so
    // AddItems and DeleteItems drop its row as out of range.
    auto* empty = new QListWidgetItem(ui(UiText::ArtGalleryEmptyGroup), WList);
    empty->setFlags(Qt::NoItemFlags);
    return;
  }
  // Only what is not cached yet is decoded, first ones first; the empty names decode to nothing.
  FThumbnails->Start(pending, kThumb);
}

// Order is kept. For shapes, "g/x.png" becomes "g/x.son"; clipart paths pass through unchanged.
QStringList TWArtGallery::FilesOf(const QList<panels::GalleryItem>& Items) const {
  QStringList files;
  for (const panels::GalleryItem& item : Items)
    files << (FKind == ArtKind::Shape ? ShapeFileOfThumbnail(item.Path) : item.Path);
  return files;
}

QList<int> TWArtGallery::selectedIndexes() const {
  QList<int> rows;
  for (QListWidgetItem* entry : WList->selectedItems()) rows << WList->row(entry);
  // Sorted so layers are added in row order whatever order the items were selected in.
  std::sort(rows.begin(), rows.end());
  return rows;
}

// Returns 0 without touching the project when the host is busy, has no project callback, or
// returns no project. applied runs only when at least one layer was added.
int TWArtGallery::AddItems(const QList<int>& Indexes) {
  if ((FHost.busy && FHost.busy()) || !FHost.project) return 0;
  TGR32_CoreProject* project = FHost.project();
  if (!project) return 0;
  QList<panels::GalleryItem> items;
  for (int i : Indexes)
    if (i >= 0 && i < FItems.size()) items << FItems[i];
  const int added = AddArtLayers(*project, FKind, FilesOf(items), std::nullopt, FHost.prepareLayer);
  if (added > 0 && FHost.applied) FHost.applied();
  return added;
}

// Out-of-range indexes are skipped; none left means nothing is asked or deleted. The project's
// used files go to ResourceGallery.Delete, which decides the outcome. Any outcome but Deleted
// returns false without a refresh, and its message is shown only when Interactive.
bool TWArtGallery::DeleteItems(const QList<int>& Indexes, bool Interactive) {
  QList<panels::GalleryItem> items;
  for (int i : Indexes)
    if (i >= 0 && i < FItems.size()) items << FItems[i];
  if (items.isEmpty()) return false;
  if (Interactive && ShowMessageBox(ui(UiText::ArtGalleryDeleteAsk), QMessageBox::Yes | QMessageBox::No,
                            QMessageBox::Question) != QMessageBox::Yes)
    return false;
  const panels::GalleryDeleteResult result =
      FGallery.Delete(items, panels::ProjectUsedFiles(FHost.project ? FHost.project() : nullptr));
  if (result.Outcome != panels::GalleryDeleteResult::Deleted) {
    const QString message = galleryDeleteMessage(result);
    if (Interactive && !message.isEmpty()) ShowMessageBox(message, QMessageBox::Ok, QMessageBox::Information, QMessageBox::NoButton,
                                           commandMessageCaption());
    return false;
  }
  Refresh();
  return true;
}

QString TWArtGallery::ImportClipart(const QString& File) {
  // QImageReader reports an empty format when it cannot recognise the file's content as a picture.
  if (QImageReader(File).format().isEmpty()) {
    ShowMessageBox(ui(UiText::ArtGalleryNotPicture).arg(QFileInfo(File).fileName()), QMessageBox::Ok);
    return {};
  }
  // The user's own "Misc" group is where new pictures go; it is made on first use.
  const QString root = managerFolder().FAdvance.value(0, userDataFolder());
  const QString folder = QDir::cleanPath(root) + QStringLiteral("/Clipart/Misc/");
  // The name is the current time down to milliseconds plus the lowercased suffix, so "Photo.JPG"
  // is stored with ".jpg".
  const QString target = folder + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")) + u'.' +
                         QFileInfo(File).suffix().toLower();
  // QFile::copy does not overwrite, so a name already taken also ends here with the message and an
  // empty result.
  if (!QDir().mkpath(folder) || !QFile::copy(File, target)) {
    ShowMessageBox(ui(UiText::ArtGalleryCopyFailed).arg(folder), QMessageBox::Ok);
    return {};
  }
  Refresh();
  return target;
}

// Returns a path ending in "/" without creating it. With no group shown the group part is "Misc";
// cleanPath collapses doubled separators from the parts.
QString TWArtGallery::NewShapeFolder() const {
  const QString root = managerFolder().FAdvance.value(0, userDataFolder());
  QString group = WGroups->currentData().toString();
  if (group.isEmpty()) group = QStringLiteral("Misc");
  return QDir::cleanPath(root + u'/' + FGallery.Layout().Folder + u'/' + group) + u'/';
}

QString TWArtGallery::CreateShape() {
  TWEditorShape editor(this);
  const QString written = editor.ExecuteShow(NewShapeFolder());
  // The thumbnail is expected beside the written file: "a/b.son" leads to Reveal("a/b.png").
  if (!written.isEmpty()) Reveal(QFileInfo(written).path() + u'/' + QFileInfo(written).completeBaseName() + ".png");
  return written;
}

void TWArtGallery::Reveal(const QString& Picture) {
  Refresh();
  // Absolute paths are compared so a relative and an absolute spelling of the same file match.
  // When nothing matches, the list is only refreshed.
  const QString wanted = QFileInfo(Picture).absoluteFilePath();
  for (int i = 0; i < FItems.size(); ++i) {
    if (QFileInfo(FItems[i].Path).absoluteFilePath() != wanted) continue;
    WList->clearSelection();
    WList->setCurrentRow(i);
    WList->scrollToItem(WList->item(i));
    return;
  }
}

void TWArtGallery::popup(const QPoint& At) {
  QMenu menu(this);
  QAction* refresh = menu.addAction(ui(UiText::CommonRefresh));
  QAction* remove = menu.addAction(ui(UiText::CommonDelete));
  // Rows are read before the menu opens, so Delete acts on the selection as it was when the menu
  // appeared.
  const QList<int> rows = selectedIndexes();
  bool allUser = !rows.isEmpty();
  for (int i : rows) allUser &= i < FItems.size() && FItems[i].Origin == panels::ResourceOrigin::User;
  remove->setEnabled(allUser);  // the program's own items are never offered for deleting
  QAction* chosen = menu.exec(WList->viewport()->mapToGlobal(At));
  if (chosen == refresh) Refresh();
  if (chosen == remove) DeleteItems(rows);
}

// Returns true for gallery data even when Ready is false. In that case the event is recognised but
// left unaccepted.
bool AcceptArtDrag(QDragEnterEvent* Event, bool Ready) {
  if (!Event->mimeData()->hasFormat(QString::fromLatin1(kArtMimeType))) return false;
  if (Ready) {
    Event->setDropAction(Qt::CopyAction);
    Event->accept();
  }
  return true;
}

bool DropArt(QDropEvent* Event, TGR32_CoreProject& Project, std::optional<QPointF> ViewPoint,
             const std::function<void(TGR32_CoreLayer&)>& Prepare) {
  if (!Event->mimeData()->hasFormat(QString::fromLatin1(kArtMimeType))) return false;
  QStringList lines = QString::fromUtf8(Event->mimeData()->data(QString::fromLatin1(kArtMimeType))).split(u'\n');
  // Fewer than two lines means a kind with no files: the event counts as handled and nothing is
  // added.
  if (lines.size() < 2) return true;
  const ArtKind kind = lines.takeFirst() == QLatin1String("shape") ? ArtKind::Shape : ArtKind::Clipart;
  // The proposed action is accepted only when layers were made; the result is true either way
  // because the data was gallery data.
  if (AddArtLayers(Project, kind, lines, ViewPoint, Prepare) > 0) Event->acceptProposedAction();
  return true;
}

}  // namespace larime::ui
