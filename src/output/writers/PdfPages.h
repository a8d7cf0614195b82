#pragma once
// Pages as one PDF. Each page is a picture that covers the whole paper; the paper is exactly the
// page's size (never snapped to a nearby named paper size) and the picture is stored losslessly
// (Flate with the PNG "Up" row predictor), not re-encoded as JPEG. The file is written front to
// back as the pages come, each picture compressed row by row straight into the file: memory does
// not grow with the number of pages, and no RGB or compressed copy of a page is ever held. (Qt's
// PDF writer held both, and compressed at zlib's default level, about three times the time.)
#include <QImage>
#include <QIODevice>
#include <QList>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <functional>

namespace larime {

// Produces the picture of page index (0 .. pageCount-1, asked in order). A null image stops the
// PDF as failed: the page could not be made or the user cancelled.
using PageImageSource = std::function<QImage(int index)>;

// The paper of a page of sizeMm, in whole points as PDF page boxes are written (halves to even).
QSize pdfPaperPoints(QSizeF sizeMm);

// Writes pageCount pages into device; each page's paper is pageSizeMm (width x height as given,
// no orientation swap) and dpi (> 0) is the pages' resolution (checked; the file itself needs only
// the paper and the picture's pixels). False with a message on failure.
bool writePdfPages(QIODevice& device, int pageCount, const PageImageSource& pageImage, QSizeF pageSizeMm, int dpi,
                   QString* error);

// The same into the file at path, atomically (see AtomicFile.h): a failed or cancelled PDF leaves
// an existing file as it was.
bool savePdfFile(const QString& path, int pageCount, const PageImageSource& pageImage, QSizeF pageSizeMm, int dpi,
                 QString* error);
bool savePdfFile(const QString& path, const QList<QImage>& pages, QSizeF pageSizeMm, int dpi, QString* error);

}  // namespace larime
