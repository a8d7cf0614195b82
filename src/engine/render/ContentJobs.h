#pragma once
// The first stage of the render of photos and cliparts as pure functions of plain values: they
// run on the painting thread or on a loader worker alike, and touch no document object.
#include "engine/FrameBitmap.h"
#include "engine/Filters.h"
#include "engine/Shape.h"
#include "engine/render/RenderContext.h"

#include <QImage>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <vector>

namespace larime {

struct TShadowSpec {
  bool enable = false;
  TColor32 color = 0xFF000000u;
  float angle = -45, length = 0.5f, smooth = 2;
  bool saveProportions = false;
};
// The soft shadow drawn into the picture (nothing when disabled).
void applyShadow(QImage& Image, const TShadowSpec& Shadow);

// A mask picture stretched over the whole content and applied to the content's window: its grey
// (or its alpha) lowers alpha. A mask that cannot be loaded is listed as missing and leaves the
// content alone.
void applyMaskFile(QImage& Content, const QString& MaskPath, bool MaskAlpha, engine::TDecodeCache* Cache,
                   TContentPart Part = {});

struct TPictureContentSpec {
  QString path;             // the photo
  QImage preloaded;         // the photo already decoded (a pan in progress); null: decode path
  QRectF crop{0, 0, 1, 1};  // fractions of the photo
  QPointF panOffset;        // fractions, the crop moves by minus this
  QSize viewSize;           // the content's size
  QRect part;               // when set, only this window of the content is made (a layer far larger than its page)
  int filterMargin = 0;     // a part is made this much larger on every side for the filters to read
  QSize decodeSize;         // the decoder must deliver at least this (the crop then covers viewSize)
  bool contourEnable = false;
  int contourLeft = 3, contourTop = 3, contourRight = 3, contourBottom = 3;  // hundredths of the shorter side
  TColor32 contourColor = 0xFFFFFFFFu;
  TShapeSnapshot shape;
  std::vector<TFilterPixelJob> filters;
  bool maskEnable = false;
  QString maskPath;
  bool maskAlpha = false;
  TFrameSpec frame;
  bool frameBeforeMask = false;
  TShadowSpec shadow;
};

// The photo's size the decoder must deliver so that the crop still covers the view size, never
// above the page size (photos are decoded no larger than the page).
QSize photoDecodeSize(QSize ViewSize, const QRectF& Crop, TIntSize PageSize);

// Whether a photo's content can be made a window at a time: crop, border, shape, mask, frame and
// shadow can (filters that need the whole picture are the caller's to rule out), a photo kept
// decoded for a pan is cropped whole.
bool buildsPictureParts(const TPictureContentSpec& Plan);

// Load (at the reduced size), crop, border and shape, filters, mask and frame in their order,
// shadow; with a part, only that window (filters then are the part jobs of the chain), made from
// the windows of the frame and the photo that it shows.
// Null when neither the photo nor the placeholder could be loaded.
QImage buildPictureContent(const TPictureContentSpec& Plan, const TRenderContext& Context);

struct TClipartContentSpec {
  QString path;
  QSize viewSize;
  bool maskEnable = false;
  QString maskPath;
  bool maskAlpha = false;
  TShadowSpec shadow;
  QRect part;  // when set, only this window of the content is made, without its shadow
};
// Whether a clipart's content can be made a window at a time (with a shadow too, from a window
// grown by the shadow's reach).
bool buildsClipartParts(const TClipartContentSpec& Plan);
QImage buildClipartContent(const TClipartContentSpec& Plan, const TRenderContext& Context);

}  // namespace larime
