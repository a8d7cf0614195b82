/*
 * Keeps a strip of page thumbnails in step with the project's pages that are not deleted. Each
 * list item is tied to its page only by the page's HistoryName, stored under kPageRole.
 * SyncThumbnails builds the wanted order of names, then deletes items whose page is gone, moves or
 * creates items until the list matches that order, renumbers every caption, and finally swaps in
 * fresh previews. ThumbnailPixmap draws both the placeholders of new pages and the previews, at
 * the width fixed by the strip and the height ThumbnailHeightFor works out.
 */
#include "ui/pages/ThumbnailSync.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>

#include "base/LangTable.h"
#include "base/Numbers.h"
#include "engine/Project.h"
#include "ui/pages/PageThumbnailList.h"

namespace larime::ui {

namespace {

// Items are matched to pages by this name alone, so two pages with the same name could not be told
// apart.
QString pageName(const QListWidgetItem* Item) { return Item->data(PageThumbnailList::kPageRole).toString(); }

// The selection shows on the caption; the picture stays as it is rather than tinted.
QIcon thumbnailIcon(const QPixmap& Pixmap) {
  QIcon icon;
  icon.addPixmap(Pixmap, QIcon::Normal);
  icon.addPixmap(Pixmap, QIcon::Selected);
  return icon;
}

// Until the project renders a preview, a new thumbnail is a plain block of the page's solid fill
// colour.
QIcon placeholder(const TGR32_CorePage& Page, int Width, int Height) {
  QImage image(Width, Height, QImage::Format_ARGB32);
  image.fill(QColor::fromRgba(Page.FillSolidColor()));
  return thumbnailIcon(ThumbnailPixmap(image, Width, Height));
}

}  // namespace

// The height keeps the active page's proportions at the fixed width: a 2000 x 1000 page gives half
// the width, rounded half-to-even, and never less than 1.
int ThumbnailHeightFor(const TGR32_CoreProject& Project) {
  const TGR32_CorePage* page = Project.ActivePage();
  if (!page) return 0;
  int w = 0, h = 0;
  page->PageFormat().OriginalSize(w, h);
  // A page without a usable size gets a square thumbnail.
  if (w <= 0 || h <= 0) return PageThumbnailList::kThumbnailWidth;
  return std::max<int>(1, int(roundHalfEven(PageThumbnailList::kThumbnailWidth / (double(w) / h))));
}

QPixmap ThumbnailPixmap(const QImage& Preview, int Width, int Height) {
  QPixmap pixmap(Width, Height);
  // The white fill shows through any transparent parts of the preview.
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(QRect(0, 0, Width, Height), Preview);
  painter.setPen(QColor(0, 0, 0, 110));
  // The frame is drawn at Width - 1 and Height - 1 so that its right and bottom edges stay inside
  // the pixmap.
  painter.drawRect(0, 0, Width - 1, Height - 1);
  return pixmap;
}

bool SyncThumbnails(PageThumbnailList& List, TGR32_CoreProject& Project, bool OnlyCaptions) {
  const TGR32_PageCollection& pages = Project.Pages();
  const int count = pages.GetActivePagesCount();
  QStringList names;
  for (int i = 0; i < count; ++i) names << pages.ActivePage(i)->HistoryName();
  const int width = PageThumbnailList::kThumbnailWidth;
  const int height = List.ThumbnailHeight();

  bool reordered = false;
  const QSignalBlocker quiet(&List);  // selecting a thumbnail here must not activate its page
  // Walking backwards keeps the indices still to be visited valid while items are taken out.
  for (int i = List.count() - 1; i >= 0; --i)
    if (!names.contains(pageName(List.item(i)))) {
      delete List.takeItem(i);
      reordered = true;
    }
  // After this pass, item i carries names[i]. For example, a list A, C, B with pages A, B, C: at i
  // = 1 C is not B, B is found at 2 and moved to 1, which leaves A, B, C.
  for (int i = 0; i < count; ++i) {
    if (i < List.count() && pageName(List.item(i)) == names[i]) continue;
    reordered = true;
    int found = -1;
    for (int j = i + 1; j < List.count() && found < 0; ++j)
      if (pageName(List.item(j)) == names[i]) found = j;
    if (found >= 0) {
      List.insertItem(i, List.takeItem(found));
    } else {
      auto* item = new QListWidgetItem();
      item->setData(PageThumbnailList::kPageRole, names[i]);
      item->setIcon(placeholder(*pages.ActivePage(i), width, height));
      item->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
      List.insertItem(i, item);
    }
  }
  // Captions are rewritten on every call, because a move or delete changes the page numbers.
  const QString caption = texts().get(Text::LANG_PAGE) + QLatin1Char(' ');
  for (int i = 0; i < count; ++i) List.item(i)->setText(caption + QString::number(i + 1));

  if (!OnlyCaptions) {
    for (int i = 0; i < count; ++i) {
      // Only previews the project has named are fresh; clearing the name afterwards stops the same
      // preview from being applied again, even when its bitmap was null.
      if (Project.PreviewName(i).isEmpty()) continue;
      const QImage& preview = Project.PreviewBitmap(i);
      if (!preview.isNull()) List.item(i)->setIcon(thumbnailIcon(ThumbnailPixmap(preview, width, height)));
      Project.ClearPreviewName(i);
    }
  }
  // Deletions and insertions also count as a change of order.
  return reordered;
}

}  // namespace larime::ui
