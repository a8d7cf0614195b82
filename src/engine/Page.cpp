/*
 * Implements a page: its recorded background and outline properties, its fill parts (gradient,
 * bitmaps, picture filters, frame), its layer collection and its place in the page collection. The
 * property setters go through SetRecorded with a Prop descriptor that pairs a stored name, a field
 * and a refresh key, and HistoryEvent reads those notes back on undo and redo, restoring the
 * deleted flag and the page order. Part rebuilds and background property changes raise
 * FRebuildCount and forward a keyed Rebuild to the collection. Format changes rescale layer
 * locations by the ratio of the new pixel size to the stored FWidth/FHeight base.
 */
#include "engine/Page.h"

#include "engine/EngineTexts.h"
#include "engine/PageCollection.h"
#include "engine/Project.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace larime {

namespace {

// Process-wide and never reset, so caption numbers keep rising across every page and collection in
// one run.
std::atomic<int> pageCounter{0};

TGR32_History* historyOf(TGR32_PageCollection* collection) { return collection ? collection->History() : nullptr; }

// The next number of the process-wide counter that no page of the collection has as its caption.
// Pages read from a file keep their stored captions, which may be ahead of this run's counter,
// and the active page is found again by its caption.
QString nextPageCaption(const TGR32_PageCollection* collection) {
  // Example: with captions ending in 1 and 2 already in the collection (read from a file) and the
  // counter at 0, the loop skips 1 and 2, returns the prefix plus 3 and leaves the counter at 3.
  const QString prefix = EngineTexts().DefaultPageCaption;
  while (true) {
    const QString caption = prefix + QString::number(++pageCounter);
    bool taken = false;
    // A null collection takes the first number the counter gives.
    for (int i = 0; collection && i < collection->GetCount() && !taken; ++i)
      taken = collection->Page(i)->Caption() == caption;
    if (!taken) return caption;
  }
}

// Runs a closing call when a scope ends, also by an exception.
template <class F>
struct OnExit {
  F f;
  ~OnExit() { f(); }
};
template <class F>
OnExit(F) -> OnExit<F>;

}  // namespace

// Defines kName as a Prop whose stored name is "." plus the property name, bound to the matching F
// field and to the refresh key that PropertyChanged compares against.
#define PAGE_PROP(Type, Name, Key) \
  const TGR32_CorePage::Prop<Type> TGR32_CorePage::k##Name { u"." #Name, &TGR32_CorePage::F##Name, Key }

PAGE_PROP(QString, Caption, "Page.Caption");
PAGE_PROP(QString, FillPictureCategory, "Page.FillPictureCategory");
PAGE_PROP(QString, FillTextureCategory, "Page.FillTextureCategory");
PAGE_PROP(TGR32_PageFillType, FillType, "Page.FillType");
PAGE_PROP(TColor32, FillSolidColor, "Page.FillSolidColor");
PAGE_PROP(TColor32, ContureColor, "Page.ContureColor");
PAGE_PROP(qint32, FillTextureScale, "Page.FillTextureScale");
PAGE_PROP(TGR32_PageFillPictureType, FillPictureType, "Page.FillPictureType");
PAGE_PROP(TGR32_PageFillPictureType, FillPictureFromFileType, "Page.FillPictureFromFileType");
PAGE_PROP(float, FillPictureGaussianBlurValue, "Page.FillPictureGaussianBlurValue");
PAGE_PROP(bool, FillPictureGrayScaleFilterValue, "Page.FillPictureGrayScaleFilterValue");
PAGE_PROP(bool, ContureEnable, "Page.ContureEnable");
PAGE_PROP(bool, FrameAndContureDrawOnForeground, "Page.FrameAndContureDrawOnForeground");
PAGE_PROP(TIntRect, ContureSize, "Page.ContureSize");
PAGE_PROP(QStringList, ReservedPictureLayers, "Page.ReservedPictureLayers");
#undef PAGE_PROP
// This one is stored (and recorded) with the field's own "F" prefix.
const TGR32_CorePage::Prop<qint32> TGR32_CorePage::kFillPictureLightnessOrDarknessValue{
    u".FFillPictureLightnessOrDarknessValue", &TGR32_CorePage::FFillPictureLightnessOrDarknessValue,
    "Page.FFillPictureLightnessOrDarknessValue"};

TGR32_CorePage::TGR32_CorePage(TGR32_PageCollection* Collection)
    : TGR32_Recordable(historyOf(Collection)),
      FPages(Collection),
      FCaption(nextPageCaption(Collection)) {
  TGR32_History* history = History();
  {
    // The parts start in their default state; only the page's own creation is recorded.
    TGR32_HistorySuspend suspend(history);
    FPageFormat = std::make_unique<TGR32_PageFormat>(history);
    FPageFormat->SetUpdateOwner(this);
    FPageFormat->SetOnRebuild([this] { OnFormatChanged(); });
    // FWidth/FHeight start at the current size, the base ReformatLayers later scales layers from;
    // with no collection this is the format's original size.
    const TIntSize size = GetSize();
    FWidth = size.Width;
    FHeight = size.Height;

    // Makes one callback per key: a part's rebuild counts as a background change and passes its
    // key on.
    const auto backgroundChanged = [this](const char* key) {
      return [this, key] {
        ++FRebuildCount;
        Rebuild(QString::fromLatin1(key));
      };
    };
    FFillGradient = std::make_unique<TGR32_Gradient>(history);
    FFillGradient->SetUpdateOwner(this);
    FFillGradient->SetOnRebuild(backgroundChanged("Page.FillGradientRebuild"));
    FFillTexture = std::make_unique<TGR32_Bitmap>(history);
    FFillPicture = std::make_unique<TGR32_Bitmap>(history);
    FFillPictureFromFile = std::make_unique<TGR32_Bitmap>(history);
    for (TGR32_Bitmap* bitmap : {FFillTexture.get(), FFillPicture.get(), FFillPictureFromFile.get()}) {
      bitmap->SetUpdateOwner(this);
      bitmap->SetOnRebuild(backgroundChanged("Page.BitmapRebuild"));
    }

    FFillPictureLightnessFilter = std::make_unique<TGR32_LightnessFilter>(history);
    FFillPictureDarknessFilter = std::make_unique<TGR32_DarknessFilter>(history);
    // The darkness, blur and gray-scale filters start disabled; SyncBackgroundFilters later
    // derives every enable flag from the page's three values.
    FFillPictureDarknessFilter->SetEnable(false);
    FFillPictureGaussianBlur = std::make_unique<TGR32_GausianBlurFilter>(history);
    FFillPictureGaussianBlur->SetEnable(false);
    FFillPictureGaussianBlur->SetRadius(0);
    FFillPictureGrayScaleFilter = std::make_unique<TGR32_GrayScaleFilter>(history);
    FFillPictureGrayScaleFilter->SetEnable(false);

    FFrame = std::make_unique<TGR32_FrameBitmap>(history);
    FFrame->SetSize(4);
    FFrame->SetUpdateOwner(this);
    FFrame->SetOnRebuild(backgroundChanged("Page.BitmapRebuild"));
    FBitmap = std::make_unique<TGR32_Bitmap>(history);
    FBitmapPostFrameConture = std::make_unique<TGR32_Bitmap>(history);
    FLayers = std::make_unique<TGR32_LayerCollection>(this);
  }
  // Undo of this note flags the page deleted, redo restores it, discarding the redo side frees it.
  Record<qint32>(u".Create", 0, 0);
}

TGR32_CorePage::~TGR32_CorePage() {
  // Cleared before the layers are freed, so the active layer never points at a layer being
  // destroyed.
  FActiveLayer = nullptr;
  // Layers go first, while the page they report to is still whole.
  FLayers.reset();
  if (FPages) FPages->PageDestroyed(this);
}

TGR32_CoreProject* TGR32_CorePage::Project() const { return FPages ? FPages->Project() : nullptr; }

int TGR32_CorePage::GetIndex() const { return FPages ? FPages->IndexOf(this) : -1; }

void TGR32_CorePage::SetIndex(int Value) {
  if (!FPages || FPages->GetCount() == 0) return;
  // Example: with 4 pages, SetIndex(10) moves the page to index 3. A page missing from the
  // collection, or already in place, records nothing.
  Value = std::clamp(Value, 0, FPages->GetCount() - 1);
  const int old = GetIndex();
  if (old < 0 || old == Value) return;
  TProjectUpdateScope update(Project());
  TGR32_HistoryChange change(History(), this);
  // The old and new order strings are both recorded, so undo and redo put back the whole order
  // through HistoryEvent instead of repeating the move.
  const QString oldOrder = FPages->Order();
  FPages->MoveRaw(old, Value);
  Record<QString>(u".Index", FPages->Order(), oldOrder);
  PropertyChanged("Page.Index");
}

TIntSize TGR32_CorePage::GetSize() const {
  int w = 0, h = 0;
  // No collection gives the format's original size, and a collection without a project gives zero.
  // A designed project gives the design size at its design quality.
  if (!FPages) {
    FPageFormat->OriginalSize(w, h);
    return {w, h};
  }
  const TGR32_CoreProject* project = FPages->Project();
  if (!project) return {0, 0};
  if (project->Designed())
    FPageFormat->DisignSize(w, h, project->DesignQuality());
  else
    FPageFormat->OriginalSize(w, h);
  return {w, h};
}

void TGR32_CorePage::Delete() {
  if (FDeleted) return;
  TProjectUpdateScope update(Project());
  TGR32_HistoryChange change(History(), this);
  // Only flags and notes the page; freeing it is left to ReleaseFromHistory.
  Record<qint32>(u".Delete", 0, 0);
  FDeleted = true;
  Rebuild(QStringLiteral("Page.Delete"));
}

void TGR32_CorePage::SetCaption(const QString& Value) { SetRecorded(kCaption, Value); }
void TGR32_CorePage::SetFillType(TGR32_PageFillType Value) { SetRecorded(kFillType, Value); }
void TGR32_CorePage::SetFillSolidColor(TColor32 Value) { SetRecorded(kFillSolidColor, Value); }
void TGR32_CorePage::SetFillTextureScale(qint32 Value) { SetRecorded(kFillTextureScale, Value); }
void TGR32_CorePage::SetFillPictureType(TGR32_PageFillPictureType Value) { SetRecorded(kFillPictureType, Value); }
void TGR32_CorePage::SetFillPictureFromFileType(TGR32_PageFillPictureType Value) {
  SetRecorded(kFillPictureFromFileType, Value);
}
void TGR32_CorePage::SetFillPictureCategory(const QString& Value) { SetRecorded(kFillPictureCategory, Value); }
void TGR32_CorePage::SetFillTextureCategory(const QString& Value) { SetRecorded(kFillTextureCategory, Value); }
void TGR32_CorePage::SetContureEnable(bool Value) { SetRecorded(kContureEnable, Value); }
void TGR32_CorePage::SetContureSize(const TIntRect& Value) { SetRecorded(kContureSize, Value); }
void TGR32_CorePage::SetContureColor(TColor32 Value) { SetRecorded(kContureColor, Value); }
void TGR32_CorePage::SetFrameAndContureDrawOnForeground(bool Value) {
  SetRecorded(kFrameAndContureDrawOnForeground, Value);
}
void TGR32_CorePage::SetReservedPictureLayers(const QStringList& Value) { SetRecorded(kReservedPictureLayers, Value); }

void TGR32_CorePage::SetFillPictureLightnessOrDarknessValue(qint32 Value) {
  // The filters are re-synced only when SetRecorded returns true.
  if (SetRecorded(kFillPictureLightnessOrDarknessValue, Value)) SyncBackgroundFilters();
}

void TGR32_CorePage::SetFillPictureGaussianBlurValue(float Value) {
  if (SetRecorded(kFillPictureGaussianBlurValue, Value)) SyncBackgroundFilters();
}

void TGR32_CorePage::SetFillPictureGrayScaleFilterValue(bool Value) {
  if (SetRecorded(kFillPictureGrayScaleFilterValue, Value)) SyncBackgroundFilters();
}

void TGR32_CorePage::SyncBackgroundFilters() {
  // The page's three values are what is recorded and stored; the filters follow them.
  TGR32_HistorySuspend suspend(History());
  // Example: v = 30 enables only the lightness filter with amount 30, and v = -30 enables only the
  // darkness filter with amount 30. v = 0 disables both and leaves their amounts as they were.
  const qint32 v = FFillPictureLightnessOrDarknessValue;
  FFillPictureLightnessFilter->SetEnable(v > 0);
  FFillPictureDarknessFilter->SetEnable(v < 0);
  if (v > 0) FFillPictureLightnessFilter->SetAmount(v);
  if (v < 0) FFillPictureDarknessFilter->SetAmount(-v);
  // The radius is set even when the blur ends up disabled.
  FFillPictureGaussianBlur->SetRadius(FFillPictureGaussianBlurValue);
  FFillPictureGaussianBlur->SetEnable(FFillPictureGaussianBlurValue > 0);
  FFillPictureGrayScaleFilter->SetEnable(FFillPictureGrayScaleFilterValue);
}

void TGR32_CorePage::PropertyChanged(const char* RefreshKey) {
  // Everything but the caption and the placeholder list shows in the background.
  const bool background = RefreshKey && std::strcmp(RefreshKey, kCaption.RefreshKey) != 0 &&
                          std::strcmp(RefreshKey, kReservedPictureLayers.RefreshKey) != 0;
  if (background) ++FRebuildCount;
  if (RefreshKey) Rebuild(QString::fromLatin1(RefreshKey));
}

void TGR32_CorePage::Rebuild(const QString& Key) {
  if (FPages) FPages->Rebuild(Key);
}

void TGR32_CorePage::Changing() {
  if (FPages) FPages->Changing();
}

void TGR32_CorePage::Changed() {
  if (FPages) FPages->Changed();
}

// Copies background fields only; the caption, categories, layers, frame, conture settings and
// placeholder list are left as they are.
void TGR32_CorePage::copyBackground(const TGR32_CorePage& Source) {
  SetFillType(Source.FFillType);
  SetFillSolidColor(Source.FFillSolidColor);
  SetFillTextureScale(Source.FFillTextureScale);
  SetFillPictureType(Source.FFillPictureType);
  SetFillPictureFromFileType(Source.FFillPictureFromFileType);
  FPageFormat->Assign(Source.FPageFormat.get());
  FFillGradient->Assign(*Source.FFillGradient);
  FFillTexture->Assign(*Source.FFillTexture);
  FFillPicture->Assign(*Source.FFillPicture);
  FFillPictureFromFile->Assign(*Source.FFillPictureFromFile);
  // Set through the setters, so the background filters follow the copied values.
  SetFillPictureLightnessOrDarknessValue(Source.FFillPictureLightnessOrDarknessValue);
  SetFillPictureGaussianBlurValue(Source.FFillPictureGaussianBlurValue);
  SetFillPictureGrayScaleFilterValue(Source.FFillPictureGrayScaleFilterValue);
  SetFrameAndContureDrawOnForeground(Source.FFrameAndContureDrawOnForeground);
}

void TGR32_CorePage::Assign(const TGR32_CorePage& Source) {
  if (&Source == this) return;
  TProjectUpdateScope update(Project());
  TGR32_HistoryChange change(History(), this);
  SetCaption(Source.FCaption);
  copyBackground(Source);
  // The layer copy runs inside this page's history change and project update.
  FLayers->Assign(*Source.FLayers);
  FFrame->Assign(*Source.FFrame);
  SetContureEnable(Source.FContureEnable);
  SetContureSize(Source.FContureSize);
  SetContureColor(Source.FContureColor);
}

void TGR32_CorePage::Copy(const TGR32_CorePage& Source) {
  if (&Source == this) return;
  TProjectUpdateScope update(Project());
  TGR32_HistoryChange change(History(), this);
  // Unlike Assign, only the background is taken; the caption and layers stay.
  copyBackground(Source);
}

void TGR32_CorePage::SetActiveLayer(TGR32_CoreLayer* Layer) {
  TGR32_CoreProject* project = Project();
  TGR32_ProjectSurface* surface = project ? project->Surface() : nullptr;
  // While a manipulator is dragging, the active layer cannot change and the call is ignored.
  if (surface && surface->ManipulatorDragging()) return;
  if (Layer == FActiveLayer) return;
  FActiveLayer = Layer;
  Rebuild(QStringLiteral("Page.ActiveLayer"));
  // Only the project's active page informs the surface, and selecting a non-null layer there also
  // dissolves the project's group.
  if (project && project->ActivePage() == this) {
    if (surface) surface->ActiveLayerChanged(this, Layer);
    if (Layer) project->DissolveGroup();
  }
}

void TGR32_CorePage::OnLayerChanged(TGR32_CoreLayer* Layer) {
  TGR32_CoreProject* project = Project();
  if (project && project->ActivePage() == this && project->Surface()) project->Surface()->LayerChanged(Layer);
}

void TGR32_CorePage::RebuildLayers(bool Repaint) {
  Changing();
  // Changed runs even if a layer's rebuild throws, so Changing and Changed stay paired.
  OnExit closing{[this] { Changed(); }};
  for (int i = 0; i < FLayers->Count(); ++i) {
    TGR32_CoreLayer* layer = FLayers->Item(i);
    // Repaint fires each layer's rebuild event and then rebuilds it; otherwise only its geometry
    // is updated.
    if (Repaint) {
      layer->RebuildEvent(QStringLiteral("Page.RebuildLayers"));
      layer->Rebuild();
    } else {
      layer->UpdateGeometry();
    }
  }
}

// Returns the lowest layer with a pending rebuild count, or nullptr when none has one.
TGR32_CoreLayer* TGR32_CorePage::GetRebuildLayers() const {
  for (int i = 0; i < FLayers->Count(); ++i)
    if (FLayers->Item(i)->RebuildCount() > 0) return FLayers->Item(i);
  return nullptr;
}

void TGR32_CorePage::OnFormatChanged() {
  Changing();
  OnExit closing{[this] { Changed(); }};
  // The project is handed this page's index first; this page's layers are rescaled after that.
  if (TGR32_CoreProject* project = Project()) {
    const int index = GetIndex();
    if (index >= 0) project->SetPagesFormatFromPage(index);
  }
  ReformatLayers();
}

void TGR32_CorePage::ReformatLayers() {
  // Rescaling is not recorded: layer locations follow the format, which carries its own history.
  TGR32_HistorySuspend suspend(History());
  const TIntSize size = GetSize();
  // A zero-sized format is ignored and the old base is kept, so a later valid size still scales
  // from it.
  if (size.Width <= 0 || size.Height <= 0) return;
  if (size.Width == FWidth && size.Height == FHeight) return;
  // Example: base 800x600 and new size 1600x900 scale layers by 2 and 1.5. With no valid base yet,
  // the size only becomes the new base.
  if (FWidth > 0 && FHeight > 0) {
    const double sx = double(size.Width) / FWidth;
    const double sy = double(size.Height) / FHeight;
    for (int i = 0; i < FLayers->Count(); ++i) {
      TGR32_CoreLayer* layer = FLayers->Item(i);
      layer->ScaleLocation(sx, sy);
      OnLayerChanged(layer);
    }
  }
  FWidth = size.Width;
  FHeight = size.Height;
}

void TGR32_CorePage::ResizeLayersFromPageformat() {
  TGR32_HistorySuspend suspend(History());
  const TIntSize size = GetSize();
  if (size.Width <= 0 || size.Height <= 0 || FWidth <= 0 || FHeight <= 0) return;
  // Inverse ratio to ReformatLayers, with FWidth/FHeight left unchanged. Example: base 800x600
  // against a current 1600x1200 scales layers by 0.5.
  const double sx = double(FWidth) / size.Width;
  const double sy = double(FHeight) / size.Height;
  for (int i = 0; i < FLayers->Count(); ++i) {
    FLayers->Item(i)->ScaleLocation(sx, sy);
    OnLayerChanged(FLayers->Item(i));
  }
}

bool TGR32_CorePage::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  const bool created = Recorded(Note, u".Create");
  const bool deleted = Recorded(Note, u".Delete");
  // hnmApply answers whether the note deleted the page, and hnmAbout whether it created it. Any
  // other mode besides undo and redo returns false.
  switch (Mode) {
    case hnmApply:
      return deleted;
    case hnmAbout:
      return created;
    case hnmUndo:
    case hnmRedo:
      break;
    default:
      return false;
  }
  // A note that both created and deleted the page leaves it deleted either way.
  if (Mode == hnmUndo) {
    // Undo reverses the note: undoing a creation flags the page deleted, and undoing a deletion
    // brings it back.
    if (created)
      FDeleted = true;
    else if (deleted)
      FDeleted = false;
  } else {
    if (deleted)
      FDeleted = true;
    else if (created)
      FDeleted = false;
  }
  QString order;
  // Order notes carry the whole page order, so it is restored in one step.
  if (THistoryCodec<QString>::Read(Note, ValueName(u".Index"), order) && FPages) FPages->RestoreOrder(order);
  Restore(Note, kCaption);
  Restore(Note, kFillType);
  Restore(Note, kFillSolidColor);
  Restore(Note, kFillTextureScale);
  Restore(Note, kFillPictureType);
  Restore(Note, kFillPictureFromFileType);
  Restore(Note, kFillPictureCategory);
  Restore(Note, kFillTextureCategory);
  Restore(Note, kFillPictureLightnessOrDarknessValue);
  Restore(Note, kFillPictureGaussianBlurValue);
  Restore(Note, kFillPictureGrayScaleFilterValue);
  Restore(Note, kContureEnable);
  Restore(Note, kContureSize);
  Restore(Note, kContureColor);
  Restore(Note, kFrameAndContureDrawOnForeground);
  Restore(Note, kReservedPictureLayers);
  // Restored values bypass the setters, so the filters are re-synced here and a background rebuild
  // is forced.
  SyncBackgroundFilters();
  ++FRebuildCount;
  Rebuild(QStringLiteral("Page.History"));
  return false;
}

void TGR32_CorePage::ReleaseFromHistory() {
  if (FPages) FPages->Destroy(this);
}

void TGR32_CorePage::LayerDestroyed(TGR32_CoreLayer* Layer) {
  // The active layer is cleared if it is the one going, and the project is told in turn.
  if (FActiveLayer == Layer) FActiveLayer = nullptr;
  if (TGR32_CoreProject* project = Project()) project->LayerDestroyed(Layer);
}

}  // namespace larime
