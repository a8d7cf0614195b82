#pragma once
// What every layer render needs besides the layer's own values: plain data, copied into render
// jobs so that they run on any thread (the painting thread, a loader worker, a preview worker).
#include "engine/EngineTypes.h"
#include "engine/image/DecodeCache.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

namespace larime {

struct TRenderContext {
  TIntSize pageSize;                            // the page's current pixel size: photos are decoded no larger
  bool release = false;                         // output quality (release resampling)
  bool smooth = true;                           // the project's resampler filters (see Resampling.h)
  bool blankImage = false;                      // photos show the blank picture instead of their own
  QString placeholder;                          // resolved "Image/ImageNotFound.png" (empty: none)
  QString blankPicture;                         // resolved "Image/DrawBlank.png"
  std::shared_ptr<engine::TDecodeCache> cache;  // shared decodes of this paint (may be null)
  bool contentInBackground = false;             // the view: slow contents come later (ContentInBackground.h)

  engine::TDecodeCache* Cache() const { return cache.get(); }
};

// Where a content picture lies in its layer's whole content: a layer far larger than its page is
// made only for the part that can be seen. An empty whole: the picture is the whole content.
struct TContentPart {
  QSize whole;
  QPoint at;  // the picture's top-left in the whole content
};

// The content picture of a layer at its view size, built from plain values; a null picture means
// "nothing loaded" (image layers then show a square in their colour).
using TContentJob = std::function<QImage(const TRenderContext&)>;

// Composition format of every render target (page buffers, layers' final pictures): blending
// premultiplied pixels is about four times faster than straight ones on the same painter.
constexpr QImage::Format kRenderTargetFormat = QImage::Format_ARGB32_Premultiplied;

}  // namespace larime
