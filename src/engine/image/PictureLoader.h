#pragma once
// Loading a picture file for the engine, with the missing-picture rules: a file that is missing,
// truncated, undecodable or too large is listed once in the missing-files list and the placeholder
// picture is loaded in its place, once (a missing placeholder leaves the picture empty; it is
// never retried in a loop). Pure and thread-safe: the placeholder's path is resolved beforehand on
// the document thread.
#include "engine/image/DecodeCache.h"

#include <QImage>
#include <QSize>
#include <QString>

namespace larime::engine {

struct PictureLoad {
  QImage image;              // ARGB32, not premultiplied; null when nothing could be loaded
  bool hasAlpha = false;     // the file carries an alpha channel
  bool fromFile = false;     // the pixels are the requested file's (not the placeholder's)
  bool placeholder = false;  // the placeholder stands in for a failed file
};

struct PictureRequest {
  QString path;
  QSize atLeast;        // decode at least this size (smallest JPEG reduction that covers it); invalid: full
  QSize exactSize;      // when valid, the result is stretched to exactly this size (aspect not kept)
  bool smooth = true;   // resampling of the stretch: smooth, or nearest neighbour (masks)
  QString placeholder;  // the stand-in for a failed file; empty: none
};

PictureLoad loadPicture(const PictureRequest& request, TDecodeCache* cache = nullptr);

// "Image/ImageNotFound.png" of the first base resource folder that has it; empty when none has.
// Reads the resource folders: call on the document thread.
QString placeholderPicturePath();
// The base resource folder's file of that relative name, or empty.
QString baseResourcePath(const QString& relative);

}  // namespace larime::engine
