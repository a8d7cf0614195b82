/*
 * Implements the photo layer: recorded crop, order, mask, border and pan settings, bitmaps for
 * photo, mask, frame and cut-out mask, and the render jobs built from them. ContentSpec gathers
 * current values into a plain plan, and the job closures capture it by value. A pan runs
 * SetSubMoveModeMoving(true), then offset steps without history, then SaveSubMoveOffsetInHistory
 * for one undo step. SetSubMoveMode(false) drops the photo kept decoded for panning. With auto
 * crop, PrepareContent refits the crop to the location before content is built.
 */
#include "engine/layers/PictureLayer.h"

#include "engine/Geometry.h"
#include "engine/LayerCollection.h"
#include "engine/Page.h"
#include "engine/Project.h"
#include "engine/StoredNames.h"
#include "engine/image/PictureLoader.h"

#include <QFileInfo>

#include <cmath>

namespace larime {

namespace {

// The crop pushed back inside the unit square, keeping its size.
TFloatRect insideUnitSquare(TFloatRect r) {
  // Slides one axis back inside 0..1. Example: Left -0.1, Right 0.5 becomes 0..0.6; Left 0.7,
  // Right 1.2 becomes 0.5..1.
  auto shift = [](float& a, float& b) {
    if (a < 0) {
      b -= a;
      a = 0;
    }
    if (b > 1) {
      a -= b - 1;
      b = 1;
    }
    // A crop wider than the square cannot fit. Example: 0..1.4 becomes -0.4..1 after the second
    // test, then this clamp gives 0..1, the whole side.
    a = std::max(a, 0.0f);
  };
  shift(r.Left, r.Right);
  shift(r.Top, r.Bottom);
  return r;
}

}  // namespace

template <class T>
using PProp = TRecordedProperty<TGR32_PictureLayer, T>;
const PProp<TGR32_PictureLayerOrder> TGR32_PictureLayer::kOrder{u".Order", &TGR32_PictureLayer::FOrder,
                                                                "LayerPicture.Order"};
const PProp<bool> TGR32_PictureLayer::kAutoCrop{u".AutoCrop", &TGR32_PictureLayer::FAutoCrop, "LayerPicture.AutoCrop"};
const PProp<bool> TGR32_PictureLayer::kMaskEnable{u".MaskEnable", &TGR32_PictureLayer::FMaskEnable,
                                                  "LayerPicture.MaskEnable"};
const PProp<bool> TGR32_PictureLayer::kContureEnable{u".ContureEnable", &TGR32_PictureLayer::FContureEnable,
                                                     "LayerPicture.ContureEnable"};
const PProp<TFloatRect> TGR32_PictureLayer::kCropRect{u".CropRect", &TGR32_PictureLayer::FCropRect,
                                                      "LayerPicture.CropRect"};
const PProp<TIntRect> TGR32_PictureLayer::kContureSize{u".ContureSize", &TGR32_PictureLayer::FContureSize,
                                                       "LayerPicture.ContureSize"};
const PProp<TColor32> TGR32_PictureLayer::kContureColor{u".ContureColor", &TGR32_PictureLayer::FContureColor,
                                                        "LayerPicture.ContureColor"};
const PProp<TFloatPoint> TGR32_PictureLayer::kSubMoveOffset{u".SubMoveOffset", &TGR32_PictureLayer::FSubMoveOffset,
                                                            "LayerPicture.SubMoveOffset"};

const PProp<int> TGR32_PictureLayer::kLastFigureCutInstrument{
    u".LastFigureCutInstrument", &TGR32_PictureLayer::FLastFigureCutInstrument, "LayerPicture.LastFigureCutInstrument"};

TGR32_PictureLayer::TGR32_PictureLayer(TGR32_LayerCollection* Collection)
    : TGR32_ImageLayer(Collection),
      FPicture(std::make_unique<TGR32_Bitmap>(History())),
      FMask(std::make_unique<TGR32_Bitmap>(History())),
      FFrame(std::make_unique<TGR32_FrameBitmap>(History())) {
  // A layer in a project takes the project's auto-crop choice; otherwise the field keeps its
  // default.
  if (TGR32_CoreProject* project = Project()) FAutoCrop = project->LayerPictureAutoCrop();
  // Every bitmap reports its rebuilds to this layer. The frame uses its own event key, so
  // listeners can tell it apart from photo and mask.
  FPicture->SetUpdateOwner(this);
  FPicture->SetOnRebuild([this] { bitmapChanged("PictureLayer.BitmapRebuild"); });
  FMask->SetUpdateOwner(this);
  FMask->SetOnRebuild([this] { bitmapChanged("PictureLayer.BitmapRebuild"); });
  FFrame->SetUpdateOwner(this);
  FFrame->SetOnRebuild([this] { bitmapChanged("PictureLayer.FrameBitmapRebuild"); });
  // Every photo carries its own brightness/contrast/saturation filter, neutral at first.
  Filters().Create<TGR32_BCSCorrectFilter>()->InitValues(0, 0, 0);
}

// Rebuilds the layer first, then announces the rebuild under the given key.
void TGR32_PictureLayer::bitmapChanged(const char* Key) {
  Rebuild();
  RebuildEvent(QString::fromLatin1(Key));
}

// Every setter goes through its recorded property. These are the same properties that HistoryEvent
// restores on undo and redo.
void TGR32_PictureLayer::SetOrder(TGR32_PictureLayerOrder Value) { SetRecorded(kOrder, Value); }
void TGR32_PictureLayer::SetAutoCrop(bool Value) { SetRecorded(kAutoCrop, Value); }
void TGR32_PictureLayer::SetCropRect(const TFloatRect& Value) { SetRecorded(kCropRect, Value); }
void TGR32_PictureLayer::SetMaskEnable(bool Value) { SetRecorded(kMaskEnable, Value); }
void TGR32_PictureLayer::SetContureEnable(bool Value) { SetRecorded(kContureEnable, Value); }
void TGR32_PictureLayer::SetContureSize(const TIntRect& Value) { SetRecorded(kContureSize, Value); }
void TGR32_PictureLayer::SetContureColor(TColor32 Value) { SetRecorded(kContureColor, Value); }

void TGR32_PictureLayer::SetLastFigureCutInstrument(int Value) { SetRecorded(kLastFigureCutInstrument, Value); }

// An empty name is never blank-checked and never cached.
bool TGR32_PictureLayer::SubMoveHasPicture() const {
  const QString& name = FPicture->Name();
  if (name.isEmpty()) return false;
  // The check is cached per name, so the file system is asked again only when the picture's name
  // changes.
  if (name != FBlankCheckedName) {
    FBlankCheckedName = name;
    const QString blank = BlankPictureShortName();
    const QString resolved = engine::baseResourcePath(blank);
    // The name counts as the placeholder if it matches the short name, ignoring case. It also
    // counts if it resolves to the same canonical file as the resolved resource path; that
    // comparison is skipped when no path was resolved.
    FBlankChecked = name.compare(blank, Qt::CaseInsensitive) == 0 ||
                    (!resolved.isEmpty() && QFileInfo(name).canonicalFilePath() == QFileInfo(resolved).canonicalFilePath());
  }
  return !FBlankChecked;
}

// True is ignored. False ends any pan and frees the kept photo, so the next pan decodes it again.
void TGR32_PictureLayer::SetSubMoveMode(bool Value) {
  if (Value) return;  // the photo is decoded when a pan starts, not on selection
  SetSubMoveModeMoving(false);
  // Kept between pans of the same selection; a layer that is no longer held lets it go.
  FSubMovePicture = QImage();
  FSubMovePictureName.clear();
}

void TGR32_PictureLayer::SetSubMoveModeMoving(bool Value) {
  // A repeated true returns here, so the pan's starting offset is not overwritten mid-pan.
  if (FSubMoveMode == Value) return;
  FSubMoveMode = Value;
  // Remembered as the pan's start; SaveSubMoveOffsetInHistory records the change from here.
  if (Value) FOldSubMoveOffset = FSubMoveOffset;
}

void TGR32_PictureLayer::SetSubMoveOffset(TFloatPoint Value) {
  if (FSubMoveOffset == Value) return;
  if (FSubMoveMode) {
    // Intermediate pan steps are not undo steps, but the view shows each of them.
    TProjectUpdateScope update(Project());
    FSubMoveOffset = Value;
    Rebuild();
    RebuildEvent(QStringLiteral("LayerPicture.SubMoveOffset"));
    return;
  }
  // Outside a pan, each change of offset is a recorded step.
  SetRecorded(kSubMoveOffset, Value);
}

void TGR32_PictureLayer::SubMoveSetZeroOffset() { SetSubMoveOffset({0, 0}); }

// Records a whole pan as one step. Example: the pan started at (0,0) and ended at (12,-5). The
// field is set back to (0,0), then the recorded change takes it to (12,-5).
void TGR32_PictureLayer::SaveSubMoveOffsetInHistory() {
  // Nothing moved since the start, so nothing is recorded.
  if (FOldSubMoveOffset == FSubMoveOffset) return;
  const TFloatPoint now = FSubMoveOffset;
  FSubMoveOffset = FOldSubMoveOffset;
  const bool panning = FSubMoveMode;
  // The moving flag is off while the change is recorded, then put back as it was.
  FSubMoveMode = false;
  SetRecorded(kSubMoveOffset, now);
  FSubMoveMode = panning;
  // The end becomes the new start, so a second call without further motion returns early.
  FOldSubMoveOffset = now;
}

void TGR32_PictureLayer::Assign(const TGR32_CoreLayer& Source) {
  TGR32_HistoryChange change(History(), this);
  TGR32_ImageLayer::Assign(Source);
  // From any other layer type only the image-layer values are copied.
  const auto* photo = dynamic_cast<const TGR32_PictureLayer*>(&Source);
  if (!photo) return;
  SetOrder(photo->FOrder);
  SetAutoCrop(photo->FAutoCrop);
  SetCropRect(photo->FCropRect);
  FPicture->Assign(*photo->FPicture);
  SetMaskEnable(photo->FMaskEnable);
  FMask->Assign(*photo->FMask);
  FFrame->Assign(*photo->FFrame);
  SetContureEnable(photo->FContureEnable);
  SetContureSize(photo->FContureSize);
  SetContureColor(photo->FContureColor);
  // If this layer is in the middle of a pan, this stores the offset without history.
  SetSubMoveOffset(photo->FSubMoveOffset);
  // Group, text and the cut-out's feather and rectangle are plain copies with no history step of
  // their own.
  FGroupID = photo->FGroupID;
  OriginalText = photo->OriginalText;
  FFigureCutMask->Assign(*photo->FFigureCutMask);
  FFigureCutMaskSelectionFeather = photo->FFigureCutMaskSelectionFeather;
  FFigureCutRect = photo->FFigureCutRect;
  SetLastFigureCutInstrument(photo->FLastFigureCutInstrument);
  // The const_cast is there because Filters() and Shape() are reached only through a non-const
  // layer.
  Filters().Assign(const_cast<TGR32_PictureLayer*>(photo)->Filters());
  Shape().Assign(const_cast<TGR32_PictureLayer*>(photo)->Shape());
}

TIntSize TGR32_PictureLayer::CachedImageSize() {
  const QString& name = FPicture->Name();
  // The file's header is read again only when the picture's name changes.
  if (name != FCachedImageName) {
    FCachedImageName = name;
    FCachedImageSize = TGR32_Bitmap::LoadImageEnSize(name);
  }
  return FCachedImageSize;
}

void TGR32_PictureLayer::UpdateCrop(TGR32_PictureLayerUpdateCropMode Mode) {
  const TIntSize photo = CachedImageSize();
  // A photo with no known size leaves both crop and location alone.
  if (photo.Width <= 0 || photo.Height <= 0) return;
  const TFloatRect location = Location();
  const float lw = std::abs(location.width()), lh = std::abs(location.height());
  if (Mode == plucCenterCrop) {
    // The negated tests also catch NaN sizes.
    if (!(lw > 0) || !(lh > 0)) return;
    // Example: a 4000 x 3000 photo and a 200 x 100 location give a fit of 4000 x 2000. That is w =
    // 1 and h = 2/3, so about a centre of 0.5 the crop runs from 0.167 to 0.833 vertically.
    const TFloatPoint fit = FitSizeF({float(photo.Width), float(photo.Height)}, 0, {lw, lh});
    const float w = fit.X / float(photo.Width), h = fit.Y / float(photo.Height);
    const TFloatPoint c = FCropRect.center();
    const TFloatRect crop = insideUnitSquare({c.X - w / 2, c.Y - h / 2, c.X + w / 2, c.Y + h / 2});
    // Part of rendering: not an undo step of its own, but the content must follow. A move leaves
    // the size alone but for float noise, which must not cost a new decode of the photo.
    const auto same = [](float a, float b) { return std::abs(a - b) < 1e-5f; };
    if (!(same(crop.Left, FCropRect.Left) && same(crop.Top, FCropRect.Top) && same(crop.Right, FCropRect.Right) &&
          same(crop.Bottom, FCropRect.Bottom))) {
      FCropRect = crop;
      // Written without history, so an automatic refit never becomes an undo step.
      MarkContentStale();
    }
    return;
  }
  // The crop's size in photo pixels, the proportions the location must take.
  const float cw = std::abs(FCropRect.width()) * float(photo.Width),
              ch = std::abs(FCropRect.height()) * float(photo.Height);
  if (!(cw > 0) || !(ch > 0) || !(lw > 0) || !(lh > 0)) return;
  // Example: location (100,100)-(300,200) and a whole 4000 x 3000 crop. The 4:3 shape fitted into
  // 200 x 100 is 133.3 x 100, giving (133.3,100)-(266.7,200).
  const TFloatPoint fit = FitSizeF({lw, lh}, 0, {cw, ch});
  const TFloatPoint c = location.center();
  // The signs keep a mirrored location mirrored after it is resized.
  const float sx = location.width() < 0 ? -1.0f : 1.0f, sy = location.height() < 0 ? -1.0f : 1.0f;
  SetLocation({c.X - sx * fit.X / 2, c.Y - sy * fit.Y / 2, c.X + sx * fit.X / 2, c.Y + sy * fit.Y / 2});
}

void TGR32_PictureLayer::DeleteImages() {
  FPicture->Delete();
  // The photo kept for panning is freed too, so the next pan decodes it again.
  FSubMovePicture = QImage();
  ReleaseRender();
}

TGR32_BCSCorrectFilter* TGR32_PictureLayer::GetBCSFilter() const {
  // Found by class name and cast statically, so the name is all that identifies the type.
  return static_cast<TGR32_BCSCorrectFilter*>(
      const_cast<TGR32_PictureLayer*>(this)->Filters().GetFilterByClass(QStringLiteral("TGR32_BCSCorrectFilter")));
}

void TGR32_PictureLayer::LocationDefault(float& X, float& Y) {
  const TGR32_CorePage* page = Page();
  // Without a page, or with a page of zero size, a 500 x 500 page is assumed.
  const int w = page && page->Width() > 0 ? page->Width() : 500;
  const int h = page && page->Height() > 0 ? page->Height() : 500;
  const TIntSize file = CachedImageSize();
  // Without a known photo size, the base's default applies, and the base also handles X and Y.
  if (file.Width <= 0 || file.Height <= 0) return TGR32_ImageLayer::LocationDefault(X, Y);
  // Example: a 1000 x 800 page and a 4000 x 3000 photo give a fit of 1000 x 750. The location is
  // half of that, 500 x 375, centred on (X,Y).
  const TIntSize fit = FitSize({w, h}, 0, file);
  SetLocation(
      {X - float(fit.Width) / 4, Y - float(fit.Height) / 4, X + float(fit.Width) / 4, Y + float(fit.Height) / 4});
  // The caller's point moves on by a tenth of the page each way, here 100 and 80.
  X += float(w) / 10;
  Y += float(h) / 10;
}

void TGR32_PictureLayer::GetUsesFile(QList<TUsedFile>& List) {
  TGR32_ImageLayer::GetUsesFile(List);
  // While a template is written its photos are blank placeholders: nothing to pack.
  const TGR32_CorePage* page = Page();
  // Only the photo is affected by the template's blank-image flag; mask, frame and cut-out mask
  // are always listed.
  FPicture->GetUsesFile(List, page && (page->PaintToFlag() & pptfBlankImage));
  FMask->GetUsesFile(List);
  FFrame->GetUsesFile(List);
  FFigureCutMask->GetUsesFile(List);
}

void TGR32_PictureLayer::PrepareContent() {
  if (FAutoCrop) UpdateCrop(plucCenterCrop);
}

TPictureContentSpec TGR32_PictureLayer::ContentSpec(const TRenderContext& Context, QSize ViewSize) {
  TPictureContentSpec plan;
  plan.path = FPicture->Name();
  plan.crop = QRectF(QPointF(FCropRect.Left, FCropRect.Top), QPointF(FCropRect.Right, FCropRect.Bottom));
  // The offset is stored in percent and handed on as a fraction, so 25 becomes 0.25.
  plan.panOffset = QPointF(FSubMoveOffset.X / 100.0, FSubMoveOffset.Y / 100.0);
  plan.viewSize = ViewSize;
  // The decode size is bounded by the page here; ContentPartJob drops that bound.
  plan.decodeSize = photoDecodeSize(ViewSize, plan.crop, Context.pageSize);
  plan.contourEnable = FContureEnable;
  plan.contourLeft = FContureSize.Left;
  plan.contourTop = FContureSize.Top;
  plan.contourRight = FContureSize.Right;
  plan.contourBottom = FContureSize.Bottom;
  plan.contourColor = FContureColor;
  plan.shape = Shape().Snapshot();
  plan.filters = Filters().PixelJobs(Context.release);
  // An enabled mask with no file counts as no mask.
  plan.maskEnable = FMaskEnable && !FMask->Name().isEmpty();
  plan.maskPath = FMask->Name();
  plan.maskAlpha = FMask->ExtractAlphaChannel();
  plan.frame = FFrame->Plan();
  // Frame goes before mask only for ploPictureFrameMask; the default order masks first.
  plan.frameBeforeMask = FOrder == ploPictureFrameMask;
  plan.shadow = ShadowSpec(false);
  return plan;
}

bool TGR32_PictureLayer::BuildsContentParts() {
  // A probe with an empty context and a 1 x 1 size. It asks whether the picture and its filters
  // can both be built in parts; an empty optional from PartJobs counts as no.
  return ContentInBackground() && buildsPictureParts(ContentSpec(TRenderContext(), QSize(1, 1))) &&
         Filters().PartJobs(false, QSize(1, 1));
}

TContentJob TGR32_PictureLayer::ContentPartJob(const TRenderContext& Context, QSize Whole, const QRect& Window) {
  TPictureContentSpec plan = ContentSpec(Context, Whole);
  // Any of these refusals returns an empty job.
  if (!ContentInBackground() || !buildsPictureParts(plan)) return {};
  std::optional<TGR32_FilterCollection::TPartJobs> filters = Filters().PartJobs(Context.release, Whole);
  if (!filters) return {};
  // The whole-content filters are swapped for the part jobs, with the margin the window needs for
  // them.
  plan.filters = std::move(filters->jobs);
  plan.filterMargin = filters->margin;
  plan.part = Window;
  // The window shows the photo at the whole's scale: it is decoded up to what that needs (its own
  // size at most), not bounded by the page, or the part would be as soft as a stretched whole.
  plan.decodeSize = photoDecodeSize(Whole, plan.crop, TIntSize{});
  // The plan is captured by copy, so the job keeps working if the layer changes afterwards.
  return [plan](const TRenderContext& context) { return buildPictureContent(plan, context); };
}

TContentJob TGR32_PictureLayer::ContentJob(const TRenderContext& Context, QSize ViewSize) {
  TPictureContentSpec plan = ContentSpec(Context, ViewSize);
  // While panning the whole photo stays decoded, so each step only crops again; the view keeps
  // using it after the pan (the release only crops too) until the layer is left. Output paints
  // decode at their own size.
  const bool keptForView = !Context.release && !FSubMovePicture.isNull() && FSubMovePictureName == plan.path;
  // A blank-image render never uses the kept photo.
  if ((FSubMoveMode || keptForView) && !Context.blankImage) {
    // Decoded again only when nothing is kept or the path has changed, at least as large as the
    // page.
    if (FSubMovePicture.isNull() || FSubMovePictureName != plan.path) {
      engine::PictureRequest request;
      request.path = plan.path;
      request.atLeast = QSize(Context.pageSize.Width, Context.pageSize.Height);
      request.placeholder = Context.placeholder;
      FSubMovePicture = engine::loadPicture(request, Context.Cache()).image;
      FSubMovePictureName = plan.path;
    }
    plan.preloaded = FSubMovePicture;
  }
  return [plan](const TRenderContext& context) { return buildPictureContent(plan, context); };
}

TLayerPaintJob TGR32_PictureLayer::PaintJob(const TRenderContext& Context, TFloatPoint Scale, TFloatPoint Shift, const QRect& Clip) {
  TLayerPaintJob job = TGR32_ImageLayer::PaintJob(Context, Scale, Shift, Clip);
  // Picture layers ask for prefetch on top of the job their base builds.
  job.prefetch = true;
  return job;
}

bool TGR32_PictureLayer::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  const bool result = TGR32_ImageLayer::HistoryEvent(Note, Mode);
  // Only undo and redo restore these, after both bases have handled the note.
  if (Mode == hnmUndo || Mode == hnmRedo) {
    Restore(Note, kOrder);
    Restore(Note, kAutoCrop);
    Restore(Note, kCropRect);
    Restore(Note, kMaskEnable);
    Restore(Note, kContureEnable);
    Restore(Note, kContureSize);
    Restore(Note, kContureColor);
    Restore(Note, kSubMoveOffset);
    Restore(Note, kLastFigureCutInstrument);
  }
  return result;
}

}  // namespace larime
