#pragma once
// The base of every layer on a page: location, rotation, opacity, visibility, lock, caption and
// logical deletion, with their undo. The layer classes that draw content (photos, cliparts, text,
// shapes, curves, the crop overlay) derive from it and arrive with the layer work; so do the
// two-stage render, bitmap hit testing, default placement and ordering commands.
#include "engine/Bitmap.h"
#include "engine/BitmapHandle.h"
#include "engine/BitmapStripple.h"
#include "engine/ClassNames.h"
#include "engine/EngineTypes.h"
#include "engine/Recordable.h"
#include "engine/SoftShadow.h"
#include "engine/StoreTypes.h"

#include <memory>

namespace larime {

class TGR32_CoreProject;
class TGR32_CorePage;
class TGR32_LayerCollection;
class SonTag;

// Layer option bits of the positioned-layer model; stored as one integer.
enum : quint32 { kLayerOptionVisible = 0x80000000u, kLayerOptionMouseEvents = 0x20000000u };

enum TGR32_CoreLayerHandle : quint8 { clhTLCorner = 1, clhTRCorner = 2, clhBLCorner = 4, clhBRCorner = 8 };
enum TGR32_CoreLayerHighlight : quint8 { hlContour = 1, hlHeight = 2, hlWidth = 4 };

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

  // Rebuild requests: counted here, honoured by the next paint.
  void Rebuild() { ++FRebuildCount; }
  int RebuildCount() const { return FRebuildCount; }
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
  // The layer's files for the archive. Layer classes with photos substitute the blank placeholder
  // while their page carries pptfBlankImage, through the bitmap's Blank argument (never its flag).
  virtual void GetUsesFile(TGR32_UsesFileList& List);
  // The picture a summary names for this layer (a photo, a clipart); none for the base layer.
  virtual TGR32_Bitmap* PictureBitmap() { return nullptr; }

 protected:
  TGR32_CoreProject* UpdateProject() const override { return Project(); }
  void PropertyChanged(const char* RefreshKey) override;
  // Photo layers drop their decoded pictures when they are hidden by undo or redo.
  virtual void ReleasePictures() {}

 private:
  static const TRecordedProperty<TGR32_CoreLayer, QString> kCaption;
  static const TRecordedProperty<TGR32_CoreLayer, bool> kLock;
  static const TRecordedProperty<TGR32_CoreLayer, float> kAngle;
  static const TRecordedProperty<TGR32_CoreLayer, quint8> kMasterAlpha, kMasterAlphaQuiet;
  static const TRecordedProperty<TGR32_CoreLayer, quint32> kLayerOptions;
  static const TRecordedProperty<TGR32_CoreLayer, TFloatRect> kLocation;

  void setVisibleBit(bool Value);
  void leaveSelection();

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
  TFloatPoint FLocationTLPoint, FLocationTRPoint, FLocationBRPoint, FLocationBLPoint;
  TFloatRect FBoundSize;
};

}  // namespace larime
