#pragma once
// The base of every layer on a page: location, rotation, opacity, visibility, lock, caption and
// logical deletion with their undo; default placement, ordering and hit tests; and the frame of
// the two-stage render. The layer classes that draw content (engine/layers/) build their content
// picture through a render job (ContentJob: plain values, any thread); the final picture
// (FBitmap) is that content scaled, mirrored and turned into view pixels, ready to be blitted.
//
// The view keeps both stages per layer and rebuilds only what changed: a move or a turn re-uses
// the content picture while its view size stays the same. Output painting (Page::PaintTo) builds
// the same jobs at the output scale and never touches these caches.
#include "engine/Bitmap.h"
#include "engine/BitmapHandle.h"
#include "engine/BitmapStripple.h"
#include "engine/ClassNames.h"
#include "engine/EngineTypes.h"
#include "engine/FilterCollection.h"
#include "engine/KeptTags.h"
#include "engine/Recordable.h"
#include "engine/Shape.h"
#include "engine/SoftShadow.h"
#include "engine/StoreTypes.h"
#include "engine/render/ContentJobs.h"
#include "engine/render/LayerPicture.h"
#include "engine/render/RenderContext.h"

#include <QPoint>
#include <QRect>

#include <memory>

class QPainter;

namespace larime {

class TGR32_CoreProject;
class TGR32_CorePage;
class TContentTicket;
class TGR32_LayerCollection;
class SonTag;

// Layer option bits of the positioned-layer model; stored as one integer.
enum : quint32 { kLayerOptionVisible = 0x80000000u, kLayerOptionMouseEvents = 0x20000000u };

enum TGR32_CoreLayerHandle : quint8 { clhTLCorner = 1, clhTRCorner = 2, clhBLCorner = 4, clhBRCorner = 8 };
enum TGR32_CoreLayerHighlight : quint8 { hlContour = 1, hlHeight = 2, hlWidth = 4 };
enum TGR32_CoreLayerCenteredMode : quint8 { clcmVertical, clcmHorizontal, clcmAbsolute };

// What an output paint needs of one layer: its content job, where it goes, and for the crop
// overlay a paint of its own. Plain values only.
struct TLayerPaintJob {
  TContentJob content;  // null: the layer draws no picture
  bool hasPicture = false;
  TLayerPlacement placement;
  TContentPart part;  // where the content's picture lies in the whole (a layer far larger than its page)
  quint8 opacity = 255;
  bool prefetch = false;  // a photo: worth decoding ahead on a loader worker
  std::function<void(QPainter&, const QRect& Target, TFloatPoint Scale, TFloatPoint Shift)> overlay;
};

class TGR32_CoreLayer : public TGR32_Recordable {
 public:
  // Created by its collection (TGR32_LayerCollection::Add), which owns it. Records ".Create".
  explicit TGR32_CoreLayer(TGR32_LayerCollection* Collection);
  ~TGR32_CoreLayer() override;

  QString ClassName() const override { return classname::CoreLayer; }
  // Photo layers answer true (selection by photo only, project-wide auto-crop).
  virtual bool IsPictureLayer() const { return false; }

  TGR32_LayerCollection* Collection() const { return FCollection; }
  TGR32_CorePage* Page() const;
  TGR32_CoreProject* Project() const;

  // Copies caption, lock, angle, location, options and opacity (inside one history change).
  virtual void Assign(const TGR32_CoreLayer& Source);

  // Records ".Delete" and ".Visible", hides the layer and drops it from the selection. The object
  // stays in its collection until the history frees it.
  void Delete();
  bool Deleted() const { return FDeleted; }

  const QString& Caption() const { return FCaption; }
  void SetCaption(const QString& Value);  // ignored when locked
  bool Lock() const { return FLock; }
  void SetLock(bool Value);
  float Angle() const { return FAngle; }
  void SetAngle(float Value);  // ignored when locked
  quint8 MasterAlpha() const { return FMasterAlpha; }
  void SetMasterAlpha(quint8 Value);
  quint32 LayerOptions() const { return FLayerOptions; }
  void SetLayerOptions(quint32 Value);
  bool Visible() const { return FLayerOptions & kLayerOptionVisible; }
  void SetVisible(bool Value);
  // In the page's current pixel coordinates; Left > Right or Top > Bottom mirrors the layer.
  const TFloatRect& Location() const { return FLocation; }
  void SetLocation(const TFloatRect& Value);  // ignored when locked
  int Index() const;
  void SetIndex(int Value);  // clamped to the collection

  quint8 Handles() const { return FHandles; }
  void SetHandles(quint8 Value) { FHandles = Value; }
  bool AlphaHit() const { return FAlphaHit; }
  void SetAlphaHit(bool Value) { FAlphaHit = Value; }
  int AlphaHitSize() const { return FAlphaHitSize; }
  void SetAlphaHitSize(int Value) { FAlphaHitSize = Value; }
  bool FastRebuild() const { return FFastRebuild; }
  void SetFastRebuild(bool Value) { FFastRebuild = Value; }
  quint8 Highlight() const { return FHighlight; }
  void SetHighlight(quint8 Value) { FHighlight = Value; }
  // For photo layers: follow the project's auto-crop default.
  virtual void ApplyProjectAutoCrop(bool Value) { (void)Value; }

  // Rebuild requests: counted here, honoured by the next paint. Rebuild also renews the content
  // picture; RebuildGeometry (moves, turns, flips, opacity) keeps it while its size fits.
  void Rebuild() {
    ++FRebuildCount;
    FContentStale = true;
  }
  void RebuildGeometry() { ++FRebuildCount; }
  int RebuildCount() const { return FRebuildCount; }
  bool ContentStale() const { return FContentStale; }
  // How many times the content picture was built for the view (tests and benchmarks).
  int ContentBuilds() const { return FContentBuilds; }
  // Raises Key on the project's refresh notifier.
  void RebuildEvent(const QString& Key) const;

  // Page re-formatting: scales the location by (Sx, Sy), whatever the lock; not recorded.
  void ScaleLocation(double Sx, double Sy);

  // Rotated corners (page coordinates), their bounding box, and the corner handle points in view
  // pixels through the collection's viewport.
  void UpdateGeometry();
  TFloatPoint LocationTLPoint() const { return FLocationTLPoint; }
  TFloatPoint LocationTRPoint() const { return FLocationTRPoint; }
  TFloatPoint LocationBRPoint() const { return FLocationBRPoint; }
  TFloatPoint LocationBLPoint() const { return FLocationBLPoint; }
  const TFloatRect& BoundSize() const { return FBoundSize; }
  // Inside the quadrilateral of the four handle points (view pixels), edges included.
  bool HitTestLocation(float X, float Y) const;
  // Any corner of Rect (view pixels) inside.
  bool HitTestLocation(const TIntRect& Rect) const;
  // Some pixel of the final picture within AlphaHitSize of the point has alpha above 0 (pixels
  // outside the picture are transparent).
  bool HitTestBitmap(float X, float Y) const;
  bool HitTestBitmap(const TIntRect& Rect) const;
  // The mouse test: visible, inside the location, and with AlphaHit on some pixel nearby. A layer
  // not rendered yet has no pixels to look at and is tested by its location only.
  bool HitTest(float X, float Y) const;

  // Default placement in the page's pixel coordinates (500 x 500 without a page).
  void LocationFull();
  void LocationDefault();
  // A rectangle of half the page's sides centred on (X, Y); X and Y then advance by a twentieth of
  // the page so that successive layers cascade. Photos and cliparts size it from their file.
  virtual void LocationDefault(float& X, float& Y);
  void Centered(TGR32_CoreLayerCenteredMode Mode);
  // A size below the minimum is enlarged about the centre (mirroring kept), unless flipping.
  static TFloatRect OnResize(const TFloatRect& NewLocation, bool Flipping, TFloatPoint MinSize);
  virtual void OnRotate() {}

  // One step up or down, passing over deleted layers.
  void Up();
  void Down();
  bool UpEnable() const;
  bool DownEnable() const;
  bool BringToFrontEnable() const { return UpEnable(); }
  bool SendToBackEnable() const { return DownEnable(); }
  // Held by the single-layer manipulator or a member of the group.
  bool IsEnable() const;

  // Files this layer's pictures come from, with their names inside a project.
  virtual void GetUsesFile(QList<TUsedFile>& List);

  TGR32_FilterCollection& Filters() { return *FFilters; }
  // The clipping and border shape of the layer (a rectangle by default).
  TGR32_MultiShape& Shape() { return *FShape; }

  // Render. Document-thread preparation before a content job (photos re-centre an automatic crop).
  virtual void PrepareContent() {}
  // The content picture's job at that view size; null for layers without content.
  virtual TContentJob ContentJob(const TRenderContext& Context, QSize ViewSize);
  virtual bool HasPicture() const { return false; }
  // Whether the view may build the content on a loader worker and show it when it arrives (a
  // photo: decoding is slow); layers that draw in a moment answer false and are built at once.
  virtual bool ContentInBackground() const { return false; }
  // A content of the view is on its way from a loader worker.
  bool ContentPending() const { return FPendingContent != nullptr; }
  virtual TLayerPlacement Placement() const;
  // A layer far larger than its page is made only for the window of its content that can be seen,
  // at full sharpness, when nothing in its content depends on the whole picture; the others are
  // made whole at a bounded size (contentSizeFor) and stretched.
  virtual bool BuildsContentParts() { return false; }
  // The job making that window of the content had it been made at Whole; null when not possible.
  virtual TContentJob ContentPartJob(const TRenderContext& Context, QSize Whole, const QRect& Window) {
    (void)Context, (void)Whole, (void)Window;
    return {};
  }
  // The output paint's view of this layer at that scale, for a destination of Clip.
  virtual TLayerPaintJob PaintJob(const TRenderContext& Context, TFloatPoint Scale, TFloatPoint Shift, const QRect& Clip);
  // The view's paint: rebuilds what is stale, then blits the final picture with the layer's
  // opacity.
  void Paint(QPainter& Buffer, const TRenderContext& Context, const QRect& Clip);
  // Selection outline and handle glyphs (the view only).
  // Buffer holds the control from Origin on.
  void PaintDecoration(QImage& Buffer, QPoint Origin = {}) const;
  // Frees the content and final pictures (they are rebuilt when next painted).
  void ReleaseRender();
  const TGR32_Bitmap& Image() const { return *FImage; }
  TGR32_Bitmap& Image() { return *FImage; }
  QPoint BitmapTopLeft() const { return FBitmapTopLeft; }

  TGR32_Bitmap& Bitmap() { return *FBitmap; }
  TGR32_SoftShadow& Shadow() { return *FShadow; }
  TGR32_BitmapStripple& Stipple() { return FStipple; }
  TGR32_BitmapHandle& TLCornerHandle() { return FTLCornerHandle; }
  TGR32_BitmapHandle& TRCornerHandle() { return FTRCornerHandle; }
  TGR32_BitmapHandle& BRCornerHandle() { return FBRCornerHandle; }
  TGR32_BitmapHandle& BLCornerHandle() { return FBLCornerHandle; }

  float SaveAngle() const { return FSaveAngle; }
  const TFloatRect& SaveLocation() const { return FSaveLocation; }
  void SetSaveState(float Angle, const TFloatRect& Location) {
    FSaveAngle = Angle;
    FSaveLocation = Location;
  }

  bool HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) override;
  void ReleaseFromHistory() override;

  // Stored form (LayerTags.cpp): the base tags in table order ("Location" as fractions of the
  // page's current pixel size), then the hook, where each layer class appends its own tags after
  // calling the inherited hook. Reading runs inside one update of the project, closed with a
  // change notification also when a tag throws.
  void SaveSonTags(SonTag& Parent);
  void LoadSonTags(const SonTag& Parent);
  virtual void SaveSonTagsUnknown(SonTag& Parent) { (void)Parent; }
  virtual void LoadSonTagsUnknown(const SonTag& Tag) { (void)Tag; }
  // Whether a layer class reads a tag that reaches LoadSonTagsUnknown (a derived class asks its
  // base too); the others are kept as read and written back.
  virtual bool ReadsStoredTag(const QString& Name) const {
    (void)Name;
    return false;
  }
  // The picture a summary names for this layer (a photo, a clipart); none for the base layer.
  virtual TGR32_Bitmap* PictureBitmap() { return nullptr; }

 protected:
  TGR32_CoreProject* UpdateProject() const override { return Project(); }
  void PropertyChanged(const char* RefreshKey) override;
  // Photo layers drop their decoded pictures when they are hidden by undo or redo.
  virtual void ReleasePictures() { ReleaseRender(); }
  // Geometry, then (for layers with a picture) the content when stale and the final picture.
  virtual void DoRebuild(const TRenderContext& Context, const QRect& Clip);
  // Paints over the buffer after the picture (the crop overlay); Target is the page's rectangle.
  virtual void PaintOverlay(QPainter& Buffer, const QRect& Target, TFloatPoint Scale, TFloatPoint Shift) {
    (void)Buffer, (void)Target, (void)Scale, (void)Shift;
  }
  // A stale content is rebuilt at the next paint.
  void MarkContentStale() { FContentStale = true; }

 private:
  static const TRecordedProperty<TGR32_CoreLayer, QString> kCaption;
  static const TRecordedProperty<TGR32_CoreLayer, bool> kLock;
  static const TRecordedProperty<TGR32_CoreLayer, float> kAngle;
  static const TRecordedProperty<TGR32_CoreLayer, quint8> kMasterAlpha, kMasterAlphaQuiet;
  static const TRecordedProperty<TGR32_CoreLayer, quint32> kLayerOptions;
  static const TRecordedProperty<TGR32_CoreLayer, TFloatRect> kLocation;

  void setVisibleBit(bool Value);
  void leaveSelection();
  // Builds the view's content of that size (only Window of it, when set) at once, or starts it on
  // a loader worker.
  void BuildViewContent(const TRenderContext& Context, QSize ViewSize, const QRect& Window);
  void ContentArrived(QImage Content, QSize ViewSize, const QRect& Window);
  // The size and window (null: whole) the view's content should have for that scale and clip.
  std::pair<QSize, QRect> ViewContentWanted(const TRenderContext& Context, TFloatPoint Scale, TFloatPoint Shift,
                                            const QRect& Clip);
  void CancelPendingContent();

  TGR32_LayerCollection* FCollection;
  bool FDeleted = false;
  QString FCaption;
  bool FLock = false;
  float FAngle = 0;
  quint8 FMasterAlpha = 255;
  quint32 FLayerOptions = kLayerOptionVisible | kLayerOptionMouseEvents;
  TFloatRect FLocation;
  float FSaveAngle = 0;
  TFloatRect FSaveLocation;
  quint8 FHandles = 0;
  quint8 FHighlight = 0;
  TGR32_BitmapStripple FStipple;
  TGR32_BitmapHandle FTLCornerHandle, FTRCornerHandle, FBRCornerHandle, FBLCornerHandle;
  std::unique_ptr<TGR32_Bitmap> FBitmap;
  std::unique_ptr<TGR32_SoftShadow> FShadow;
  bool FAlphaHit = true;
  int FAlphaHitSize = 10;
  bool FFastRebuild = false;
  int FRebuildCount = 1;
  bool FContentStale = true;
  int FContentBuilds = 0;
  std::unique_ptr<TGR32_Bitmap> FImage;
  QSize FImageViewSize;
  QRect FImageWindow;  // the part of the whole content FImage holds; null: all of it
  std::shared_ptr<TContentTicket> FPendingContent;  // the content on its way, its size and window
  QSize FPendingViewSize;
  QRect FPendingWindow;
  TFloatPoint FBuiltScale{0, 0};
  TFloatPoint FBuiltShift{0, 0};
  QRect FBuiltClip;
  bool FBitmapClipped = false;
  QPoint FBitmapTopLeft;
  std::unique_ptr<TGR32_FilterCollection> FFilters;
  std::unique_ptr<TGR32_MultiShape> FShape;
  TKeptTags FKeptTags;  // tags of a newer program, written back as read
  TFloatPoint FLocationTLPoint, FLocationTRPoint, FLocationBRPoint, FLocationBLPoint;
  TFloatRect FBoundSize;
};

}  // namespace larime
