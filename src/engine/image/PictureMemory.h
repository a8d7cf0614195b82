#pragma once
// Memory for large pictures (a page at print size, a camera photo decoded at full size): taken
// from the system directly rather than from malloc's heap, for two reasons measured on exports.
// Freed, such a picture goes back to the system at once, so a long PDF or print run does not grow
// by what glibc keeps in its arenas after its adaptive mmap threshold has risen. And it is marked
// for transparent huge pages, so first touching a 35 MB page costs a few dozen faults instead of
// thousands of 4 KiB ones. Small pictures (icons, thumbnails) stay with malloc.
#include <QImage>
#include <QSize>

namespace larime::engine {

// Pictures of at least this many bytes are given memory of their own.
constexpr qsizetype kLargePictureBytes = qsizetype(4) << 20;

// A picture of size and format (its bytes uninitialised); null when no memory is left. Large ones
// as above, others as QImage allocates them.
QImage newPicture(QSize size, QImage::Format format);

}  // namespace larime::engine
