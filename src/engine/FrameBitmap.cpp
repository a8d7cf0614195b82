/*
 * Frames a content in one of two forms: a full frame picture with two masks stretched over the
 * content, or an extensible frame drawn from one tile sized by a layout. The free functions work
 * on a TFrameSpec copy of the values and decode pieces through loadPicture, with an optional
 * decode cache. drawFrame frames a whole content, and loadFrameWindow cuts the pieces to one
 * window of a larger content. TGR32_FrameBitmap keeps the values as recorded properties beside
 * three bitmaps and builds the spec in Plan. Its Reload must run at the content's size before
 * Draw, which only draws what Reload left.
 */
#include "engine/FrameBitmap.h"

#include "base/Numbers.h"
#include "engine/FrameWindow.h"
#include "engine/image/FrameGeometry.h"
#include "engine/image/PictureLoader.h"

#include <QPainter>

namespace larime {

namespace {

// Frame pieces show no placeholder: a stand-in picture stretched over the photo is worse than
// no frame. The failure is still listed.
engine::PictureLoad loadPiece(const QString& path, QSize exact, QSize atLeast, bool smooth,
                              engine::TDecodeCache* cache) {
  // An empty path gives a default load with a null image. A null frame later makes drawLoaded
  // leave the content unframed, and a null mask is simply passed on.
  if (path.isEmpty()) return {};
  engine::PictureRequest request;
  request.path = path;
  request.exactSize = exact;
  request.atLeast = atLeast;
  request.smooth = smooth;
  return engine::loadPicture(request, cache);
}

// A mask whose alpha is the mask, read from a file without alpha (a grey ".mask" JPEG), gets its
// grey back as alpha.
QImage maskImage(const engine::PictureLoad& load, bool alpha) {
  QImage image = load.image;
  // Grey becomes alpha only when the spec says alpha is the mask and the decoded file had none; a
  // file with its own alpha is kept as decoded.
  if (alpha && !load.hasAlpha) restoreMaskAlpha(image);
  return image;
}

void drawLoaded(QImage& content, const TFrameSpec& plan, const QImage& frame, const QImage& maskA,
                const QImage& maskB) {
  // A missing frame picture leaves the content untouched, whatever the masks hold.
  if (content.isNull() || frame.isNull()) return;
  // The extensible path uses only the tile and plan.size; masks and the window fraction are not
  // used.
  if (plan.types == fbtExt) {
    content = engine::drawExtensibleFrame(content, frame, plan.size);
    return;
  }
  content = engine::drawFullFrame(content, frame, {maskA, plan.maskAAlpha}, {maskB, plan.maskBAlpha}, plan.window);
}

}  // namespace

void drawFrame(QImage& Content, const TFrameSpec& Plan, engine::TDecodeCache* Cache) {
  // Nothing happens when the spec is disabled, has no frame file, or the content is null.
  if (!Plan.drawable() || Content.isNull()) return;
  const QSize size = Content.size();
  if (Plan.types == fbtExt) {
    const engine::ExtensibleFrameLayout layout = engine::extensibleFrameLayout(size, Plan.size);
    // When the layout cannot be drawn for this content size, no tile is decoded and the content
    // stays unframed.
    if (!layout.drawable()) return;
    // The tile is decoded at least corner by corner: a layout with corner 40 asks for no less than
    // 40x40 pixels, smoothed.
    drawLoaded(Content, Plan, loadPiece(Plan.frame, {}, QSize(layout.corner, layout.corner), true, Cache).image, {}, {});
    return;
  }
  // Full frame pieces are decoded at exactly the content size. Masks are not smoothed, matching
  // the nearest resampling the constructor gives the mask bitmaps.
  const QImage frame = loadPiece(Plan.frame, size, {}, true, Cache).image;
  const QImage maskA = maskImage(loadPiece(Plan.maskA, size, {}, false, Cache), Plan.maskAAlpha);
  const QImage maskB = maskImage(loadPiece(Plan.maskB, size, {}, false, Cache), Plan.maskBAlpha);
  drawLoaded(Content, Plan, frame, maskA, maskB);
}

namespace {

// A piece as stretched over a content of `whole`, only its `window` (smooth, or nearest as masks
// are stretched).
QImage pieceWindow(const QImage& piece, QSize whole, const QRect& window, bool smooth) {
  if (piece.isNull()) return {};
  QImage out(window.size(), QImage::Format_ARGB32);
  // A failed allocation returns the null image, so the window is later treated as undrawable.
  if (out.isNull()) return out;
  out.fill(Qt::transparent);
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
  // Source mode copies the piece's pixels with their alpha instead of blending them over the
  // transparent fill.
  p.setCompositionMode(QPainter::CompositionMode_Source);
  // The piece covers a rectangle of the whole size shifted by minus the window's corner, so only
  // the window's slice lands in out. For whole 4000x3000 and a window at (1000,500) sized 800x600,
  // the piece spans (-1000,-500) to (3000,2500), and the 800x600 part inside is kept.
  p.drawImage(QRectF(QPointF(-window.topLeft()), QSizeF(whole)), piece);
  return out;
}

}  // namespace

TFrameWindow loadFrameWindow(const TFrameSpec& Plan, QSize Whole, const QRect& Window, engine::TDecodeCache* Cache) {
  TFrameWindow w;
  w.plan = Plan;
  w.whole = Whole;
  w.window = Window;
  // The plan, whole and window are stored even when nothing is loaded, so contentWindow still
  // answers for an unframed window.
  if (!Plan.drawable() || Whole.isEmpty()) return w;
  if (Plan.types == fbtExt) {
    const engine::ExtensibleFrameLayout layout = engine::extensibleFrameLayout(Whole, Plan.size);
    if (layout.drawable())
      w.tile = loadPiece(Plan.frame, {}, QSize(layout.corner, layout.corner), true, Cache).image;
    return w;
  }
  // The pieces are decoded at their own size (no larger than the whole) and only the window is stretched.
  w.frame = pieceWindow(loadPiece(Plan.frame, {}, Whole, true, Cache).image, Whole, Window, true);
  w.maskA = {pieceWindow(maskImage(loadPiece(Plan.maskA, {}, Whole, false, Cache), Plan.maskAAlpha), Whole, Window, false),
             Plan.maskAAlpha};
  w.maskB = {pieceWindow(maskImage(loadPiece(Plan.maskB, {}, Whole, false, Cache), Plan.maskBAlpha), Whole, Window, false),
             Plan.maskBAlpha};
  return w;
}

bool TFrameWindow::drawable() const {
  if (plan.types == fbtExt) return !tile.isNull();
  // A full frame needs its picture and at least one of the two masks.
  return !frame.isNull() && !(maskA.image.isNull() && maskB.image.isNull());
}

QRect TFrameWindow::contentWindow() const {
  // Without pieces the content is shown unframed, so its window is the frame's window itself.
  if (!drawable()) return window;
  if (plan.types == fbtExt) return engine::extensibleFrameContentWindow(whole, plan.size, window);
  return engine::fullFrameContentWindow(whole, plan.window, window);
}

QImage TFrameWindow::draw(const QImage& content, QPoint contentAt) const {
  if (plan.types == fbtExt)
    return engine::drawExtensibleFrameWindow(content, contentAt, whole, tile, plan.size, window);
  return engine::drawFullFrameWindow(content, contentAt, whole, frame, maskA, maskB, plan.window, window);
}

TIntRect frameCenterRect(const TFrameSpec& Plan, TIntSize Size) {
  // Full frames have no inset, so they get an empty rectangle.
  if (Plan.types != fbtExt) return {};
  const engine::ExtensibleFrameLayout l = engine::extensibleFrameLayout(QSize(Size.Width, Size.Height), Plan.size);
  // An undrawable layout leaves the whole content as the center.
  if (!l.drawable()) return {0, 0, Size.Width, Size.Height};
  auto rnd = [](double v) { return qint32(roundHalfEven(v)); };
  // Each edge is inset by stepX or stepY and rounded half to even. With width 1000 and stepX 12.5,
  // the edges become 12 and round(987.5) = 988.
  return {rnd(l.stepX), rnd(l.stepY), rnd(Size.Width - l.stepX), rnd(Size.Height - l.stepY)};
}

// These are the four properties that the setters record and HistoryEvent restores; each pairs its
// name with its field.
const TRecordedProperty<TGR32_FrameBitmap, TGR32_FrameBitmapType> TGR32_FrameBitmap::kTypes{
    u".Types", &TGR32_FrameBitmap::FTypes, nullptr};
const TRecordedProperty<TGR32_FrameBitmap, bool> TGR32_FrameBitmap::kEnable{u".Enable", &TGR32_FrameBitmap::FEnable,
                                                                            nullptr};
const TRecordedProperty<TGR32_FrameBitmap, TFloatRect> TGR32_FrameBitmap::kRect{u".Rect", &TGR32_FrameBitmap::FRect,
                                                                                nullptr};
const TRecordedProperty<TGR32_FrameBitmap, float> TGR32_FrameBitmap::kSize{u".Size", &TGR32_FrameBitmap::FSize,
                                                                           nullptr};

TGR32_FrameBitmap::TGR32_FrameBitmap(TGR32_History* History)
    : TGR32_Recordable(History),
      FFrame(std::make_unique<TGR32_Bitmap>(History)),
      FMaskA(std::make_unique<TGR32_Bitmap>(History)),
      FMaskB(std::make_unique<TGR32_Bitmap>(History)) {
  FFrame->SetGenExt(QStringLiteral(".frame"));
  FMaskA->SetGenExt(QStringLiteral(".mask"));
  FMaskB->SetGenExt(QStringLiteral(".mask"));
  // Masks are resampled nearest by default, as pieceWindow also cuts masks without smoothing.
  FMaskA->ApplyResampler(NearestResampling());
  FMaskB->ApplyResampler(NearestResampling());
  // A new piece means the frame must be drawn again.
  for (TGR32_Bitmap* piece : {FFrame.get(), FMaskA.get(), FMaskB.get()}) {
    piece->SetUpdateOwner(this);
    // A rebuilt piece triggers this frame's rebuild, and each piece reports updates to this frame.
    piece->SetOnRebuild([this] { DoOnRebuild(); });
  }
}

void TGR32_FrameBitmap::SetTypes(TGR32_FrameBitmapType Value) { SetRecorded(kTypes, Value); }
void TGR32_FrameBitmap::SetEnable(bool Value) { SetRecorded(kEnable, Value); }
void TGR32_FrameBitmap::SetRect(const TFloatRect& Value) { SetRecorded(kRect, Value); }
void TGR32_FrameBitmap::SetSize(float Value) { SetRecorded(kSize, Value); }

void TGR32_FrameBitmap::Assign(const TGR32_FrameBitmap& Source) {
  // Self-assignment is skipped.
  if (&Source == this) return;
  // While this object lives, the four setters and the piece assignments below form one history
  // change.
  TGR32_HistoryChange change(History(), this);
  SetTypes(Source.FTypes);
  SetEnable(Source.FEnable);
  SetRect(Source.FRect);
  SetSize(Source.FSize);
  FFrame->Assign(*Source.FFrame);
  FMaskA->Assign(*Source.FMaskA);
  FMaskB->Assign(*Source.FMaskB);
}

void TGR32_FrameBitmap::ApplyResampler(const TGR32_ResamplerSettings& Value) {
  FFrame->ApplyResampler(Value);
  FMaskA->ApplyResampler(Value);
  FMaskB->ApplyResampler(Value);
}

void TGR32_FrameBitmap::ApplyResampler(const QString& Resampler) {
  for (TGR32_Bitmap* piece : {FFrame.get(), FMaskA.get(), FMaskB.get()}) piece->ApplyResampler(Resampler);
}

void TGR32_FrameBitmap::ApplyResampler(TGR32_PixelAccessMode PixelAccess) {
  for (TGR32_Bitmap* piece : {FFrame.get(), FMaskA.get(), FMaskB.get()}) piece->ApplyResampler(PixelAccess);
}

void TGR32_FrameBitmap::ApplyKernel(const QString& Kernel) {
  for (TGR32_Bitmap* piece : {FFrame.get(), FMaskA.get(), FMaskB.get()}) piece->ApplyKernel(Kernel);
}

void TGR32_FrameBitmap::ApplyResampler(const QString& Resampler, TGR32_PixelAccessMode PixelAccess) {
  for (TGR32_Bitmap* piece : {FFrame.get(), FMaskA.get(), FMaskB.get()}) piece->ApplyResampler(Resampler, PixelAccess);
}

void TGR32_FrameBitmap::FreeResource() {
  // SaveSon also calls this after writing, so pieces must be loaded again before drawing.
  FFrame->Delete();
  FMaskA->Delete();
  FMaskB->Delete();
}

TFrameSpec TGR32_FrameBitmap::Plan() const {
  TFrameSpec plan;
  plan.enable = FEnable;
  plan.types = FTypes;
  plan.frame = FFrame->Name();
  plan.maskA = FMaskA->Name();
  plan.maskB = FMaskB->Name();
  plan.maskAAlpha = FMaskA->ExtractAlphaChannel();
  plan.maskBAlpha = FMaskB->ExtractAlphaChannel();
  // FRect holds left, top, right and bottom fractions; the window is built from its two corners.
  plan.window = QRectF(QPointF(FRect.Left, FRect.Top), QPointF(FRect.Right, FRect.Bottom));
  plan.size = FSize;
  return plan;
}

void TGR32_FrameBitmap::Reload(TIntSize Scale, TIntSize Size) {
  (void)Scale;  // pieces are decoded for the size they are drawn at, which is never above the page
  // Scale is not used, and a disabled frame or an empty size loads nothing.
  if (!FEnable || Size.Width <= 0 || Size.Height <= 0) return;
  const QSize size(Size.Width, Size.Height);
  const TFrameSpec plan = Plan();
  if (FTypes == fbtExt) {
    const engine::ExtensibleFrameLayout layout = engine::extensibleFrameLayout(size, FSize);
    // The tile is decoded without a cache on every call. Unlike the full frame below, its current
    // size is not checked first.
    FFrame->LoadFromImage(loadPiece(plan.frame, {}, QSize(layout.corner, layout.corner), true, nullptr).image, true);
    return;
  }
  // Only the frame picture's size is compared; the masks are reloaded or kept together with it.
  if (FFrame->Image().size() == size) return;
  // Here each piece smooths according to its own bitmap's resampling, whereas drawFrame fixes
  // smoothing on for the frame and off for the masks.
  FFrame->LoadFromImage(loadPiece(plan.frame, size, {}, FFrame->SmoothResampling(), nullptr).image, true);
  FMaskA->LoadFromImage(maskImage(loadPiece(plan.maskA, size, {}, FMaskA->SmoothResampling(), nullptr), plan.maskAAlpha), true);
  FMaskB->LoadFromImage(maskImage(loadPiece(plan.maskB, size, {}, FMaskB->SmoothResampling(), nullptr), plan.maskBAlpha), true);
}

void TGR32_FrameBitmap::Draw(QImage& Image) const {
  if (!FEnable) return;
  // Nothing is loaded here: Reload at this image's size must come first.
  drawLoaded(Image, Plan(), FFrame->Image(), FMaskA->Image(), FMaskB->Image());
}

void TGR32_FrameBitmap::GetCenterSize(TIntSize Size, TIntRect& Rect) const { Rect = frameCenterRect(Plan(), Size); }

void TGR32_FrameBitmap::GetUsesFile(QList<TUsedFile>& List) {
  FFrame->GetUsesFile(List);
  FMaskA->GetUsesFile(List);
  FMaskB->GetUsesFile(List);
}

bool TGR32_FrameBitmap::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  // Only undo and redo notes are handled here.
  if (Mode != hnmUndo && Mode != hnmRedo) return false;
  bool any = Restore(Note, kTypes);
  any |= Restore(Note, kEnable);
  any |= Restore(Note, kRect);
  any |= Restore(Note, kSize);
  // One rebuild follows when any of the four properties was restored.
  if (any) DoOnRebuild();
  // The result is false whether or not anything was restored.
  return false;
}

}  // namespace larime
