#pragma once
// A gallery of cliparts or of stored shapes, by group, as a widget any window can host (the main
// window's side dock, the text side frame): a group list, thumbnails decoded lazily at thumbnail
// size off the user-interface thread (and kept for the next showing), a double click or "Добавить
// на страницу" adding the chosen items as layers of the active page, dragging them onto the view,
// and a pop-up with "Обновить" and "Удалить" (the user's own items only, with every companion file).
//
// Embedding: construct with the kind and an ArtGalleryHost, put it in a layout, call Refresh() when
// it is shown. Drops onto the view carry kArtMimeType; hand them to AcceptArtDrag / DropArt.
#include "panels/ResourceGallery.h"
#include "ui/shapes/ArtOperations.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QDragEnterEvent;
class QDropEvent;
class QListWidget;
class QPushButton;

namespace larime {
class TGR32_CoreLayer;
class TGR32_CoreProject;
}  // namespace larime

namespace larime::ui {

class GalleryThumbnails;

// A drag from a gallery: the kind ("clipart" or "shape") on the first line, then one file a line
// (clipart pictures, or the shapes' ".son" files).
inline constexpr char kArtMimeType[] = "application/x-larime-art";

struct ArtGalleryHost {
  std::function<TGR32_CoreProject*()> project;
  std::function<bool()> busy;                          // the progress window shows: ignore
  std::function<void(TGR32_CoreLayer&)> prepareLayer;  // a new layer gets the shared handles
  std::function<void()> applied;                       // refresh the window, focus the view
};

class TWArtGallery : public QWidget {
  Q_OBJECT
 public:
  TWArtGallery(ArtKind Kind, ArtGalleryHost Host, QWidget* Parent = nullptr);
  ~TWArtGallery() override;

  ArtKind Kind() const { return FKind; }
  // Reloads the groups (keeping the chosen one) and the thumbnails.
  void Refresh();
  void ChooseGroup(int Index);
  QStringList GroupNames() const;
  QList<panels::GalleryItem> Items() const { return FItems; }
  // The files a layer is made from (shapes: the ".son" beside each thumbnail).
  QStringList FilesOf(const QList<panels::GalleryItem>& Items) const;
  // The double click's work: the items at these indexes become layers of the active page.
  int AddItems(const QList<int>& Indexes);
  // "Удалить" on the items at these indexes: Interactive asks first and tells why when refused
  // (used by the project, the program's own item, a file that would not go). Whether they went.
  bool DeleteItems(const QList<int>& Indexes, bool Interactive = true);
  // "Создать новый рисунок": a copy of File in the user's "Misc" group (made when missing).
  QString ImportClipart(const QString& File);
  // "Создать новую фигуру": the shape editor, storing into NewShapeFolder(); the new shape is then
  // shown and chosen. The written ".son", or empty.
  QString CreateShape();
  // The user's own folder of the group shown (made on first use when something is stored there).
  QString NewShapeFolder() const;
  // Reloads and chooses the item whose picture is Picture (when it is in the group shown).
  void Reveal(const QString& Picture);
  QListWidget* List() const { return WList; }

  static panels::GalleryLayout Layout(ArtKind Kind);

 private:
  void fillItems();
  void popup(const QPoint& At);
  QList<int> selectedIndexes() const;

  ArtKind FKind;
  ArtGalleryHost FHost;
  panels::ResourceGallery FGallery;
  QStringList FGroups;
  QList<panels::GalleryItem> FItems;
  QComboBox* WGroups = nullptr;
  QListWidget* WList = nullptr;
  GalleryThumbnails* FThumbnails = nullptr;
};

// The main window's drag and drop of gallery items onto the view: true when the event carried
// gallery items (accepted or not); Drop adds them at the point where they were dropped.
bool AcceptArtDrag(QDragEnterEvent* Event, bool Ready);
bool DropArt(QDropEvent* Event, TGR32_CoreProject& Project, std::optional<QPointF> ViewPoint,
             const std::function<void(TGR32_CoreLayer&)>& Prepare);

}  // namespace larime::ui
