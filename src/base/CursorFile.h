#pragma once
// Cursor files (".cur"): the icon container with type 2, whose directory entries carry the hot
// spot where an icon has its plane and bit counts. Qt's image reader decodes the pixels but drops
// the hot spot, so the directory is read here. Cursor files come from user folders too, so the
// reader checks every size and offset against the file before anything is decoded.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

namespace larime {

struct CursorLimits {
  qint64 maxFileBytes = 4 * 1024 * 1024;
  int maxEntries = 32;
};

// One picture of a cursor with its hot spot in that picture's pixels.
struct CursorImage {
  QImage image;
  QPoint hotspot;
};

// One directory entry, checked against the file: its data lies inside the file and holds a
// bitmap or PNG whose size is the entry's. A hot spot outside the picture is clamped onto its
// edge (the system would otherwise refuse or misplace the cursor).
struct CursorEntry {
  QSize size;
  QPoint hotspot;
  qint64 offset = 0;
  qint64 length = 0;
  bool png = false;
};

// Reads the directory; false with a reason when the bytes are not a well-formed cursor file.
bool parseCursorDirectory(const QByteArray& bytes, QList<CursorEntry>* entries, QString* error = nullptr,
                          const CursorLimits& limits = {});

// Reads the directory and decodes every picture (as ARGB32), in directory order.
bool decodeCursor(const QByteArray& bytes, QList<CursorImage>* images, QString* error = nullptr,
                  const CursorLimits& limits = {});
bool readCursorFile(const QString& path, QList<CursorImage>* images, QString* error = nullptr,
                    const CursorLimits& limits = {});

// Writes a cursor file with one 32-bit bitmap entry per picture (alpha plus the AND mask that
// older readers want). Pictures must be 1..256 pixels on a side with the hot spot inside; an
// empty result means the input was refused.
QByteArray encodeCursor(const QList<CursorImage>& images, QString* error = nullptr);

// Index of the picture to show for a nominal size: the smallest at least that wide, else the
// largest; -1 for an empty list.
int bestCursorImage(const QList<CursorImage>& images, int size);

}  // namespace larime
