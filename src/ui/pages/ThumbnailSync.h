#pragma once
// Brings the strip's thumbnails in line with the project's pages: one thumbnail per page that is
// not deleted, in the pages' order, captioned "Страница" and its number, and showing the page's
// latest preview once the project has rendered one.
class QImage;
class QPixmap;

namespace larime {
class TGR32_CoreProject;
}

namespace larime::ui {

class PageThumbnailList;

// Thumbnail height for the active page's proportions at the strip's fixed width (0 without one).
int ThumbnailHeightFor(const TGR32_CoreProject& Project);

// Removes thumbnails of pages that are gone or deleted, inserts those of new pages and moves the
// rest into the pages' order; then the captions. Unless OnlyCaptions, every fresh preview (one
// the project has named) replaces its page's thumbnail and is taken (its name cleared). Returns
// true when the order of the thumbnails changed.
bool SyncThumbnails(PageThumbnailList& List, TGR32_CoreProject& Project, bool OnlyCaptions);

// A thumbnail picture: the preview on white with a thin frame.
QPixmap ThumbnailPixmap(const QImage& Preview, int Width, int Height);

}  // namespace larime::ui
