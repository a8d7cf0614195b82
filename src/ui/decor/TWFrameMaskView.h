#pragma once
// The side-panel section "Эффекты и рамки": galleries of frames, masks and filters for photo
// layers. A double click applies the chosen frame or mask to the active photo (or to a new
// placeholder photo when no layer is active) and opens the filter editor on the chosen filter for
// the active photo; a pop-up reloads the frame and mask galleries or deletes the user's own items;
// new masks come from a picture file, new frames from the frame editor.
#include "ui/decor/DecorCatalog.h"
#include "ui/decor/FilterCatalog.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;

namespace larime {
class TGR32_CoreLayer;
class TGR32_CoreProject;
class TGR32_PictureLayer;
}  // namespace larime

namespace larime::ui {

class GalleryThumbnails;
class Prompts;

// What the section needs from the window that holds it.
// Dragging a thumbnail carries this type: the kind ("frame", "mask" or "filter") and what to apply
// (a frame's ".son", a mask's picture, a filter's class name), one per line.
inline constexpr char kDecorMimeType[] = "application/x-larime-decor";

struct DecorGalleryHost {
  std::function<TGR32_CoreProject&()> project;
  std::function<Prompts&()> prompts;
  std::function<bool()> busy;                             // the progress window shows: ignore
  std::function<void(TGR32_CoreLayer&)> prepareLayer;     // a new photo gets the shared handles
  std::function<void()> applied;                          // refresh the window, focus the view
  std::function<bool(const QString& folder)> editFrame;   // the frame editor; true when a frame was made
  // Adds (or reuses) a filter of that class on the photo and runs the filter editor on it.
  std::function<void(TGR32_PictureLayer& photo, const QString& className)> editFilter;
};

class TWFrameMaskView : public QWidget {
  Q_OBJECT
 public:
  enum Page { kFrames = 0, kMasks = 1, kFilters = 2 };

  TWFrameMaskView(DecorGalleryHost Host, QWidget* Parent = nullptr);
  ~TWFrameMaskView() override;

  // Fills the group lists and the galleries.
  void ExecuteInit();
  // Reloads the galleries (the groups and the pictures in them).
  void ExecuteRefresh();
  void ExecuteFree();
  void ShowPage(Page Which);

  // The items the gallery of that page shows, in order, and the selection (for tests and drags).
  QList<DecorItem> Items(Page Which) const;
  void Select(Page Which, int Index);
  // The double click's work on the item at Index.
  void ApplyItem(Page Which, int Index);
  // The filter gallery's items, and its double click's work: the filter editor on the active photo.
  QList<FilterItem> Filters() const { return FFilterItems; }
  void ApplyFilter(int Index);
  // The pop-up's "Удалить" on the selected items.
  void DeleteSelected(Page Which);
  // "Создать новую маску" / "Создать новую рамку".
  void CreateMask();
  void CreateFrame();

 private:
  struct Gallery {
    explicit Gallery(DecorKind Kind) : kind(Kind) {}
    DecorKind kind;
    QComboBox* groups = nullptr;
    QListWidget* list = nullptr;
    GalleryThumbnails* thumbnails = nullptr;
    QList<DecorItem> items;
  };
  QWidget* makePage(Gallery& g, const QString& createText);
  QWidget* makeFilterPage();
  void fillFilters();
  void fillGroups(Gallery& g);
  void fillItems(Gallery& g);
  Gallery& gallery(Page Which) { return Which == kFrames ? FFrames : FMasks; }
  const Gallery& gallery(Page Which) const { return Which == kFrames ? FFrames : FMasks; }
  void popup(Page Which, const QPoint& At);

  DecorGalleryHost FHost;
  QTabWidget* WPages = nullptr;
  Gallery FFrames{DecorKind::Frame};
  Gallery FMasks{DecorKind::Mask};
  QListWidget* WFilters = nullptr;
  GalleryThumbnails* FFilterThumbnails = nullptr;
  QList<FilterItem> FFilterItems;
};

}  // namespace larime::ui
