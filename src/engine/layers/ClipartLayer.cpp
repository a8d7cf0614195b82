/*
 * Clipart layer holding a picture bitmap, a mask bitmap and a recorded mask flag; a rebuild of
 * either bitmap rebuilds the layer. Render work is taken from a TClipartContentSpec copied out of
 * the layer, so the jobs hold the spec rather than reading the layer when they run. Window jobs go
 * through shadowedWindowJob, which decides which window of the content to make.
 */
#include "engine/layers/ClipartLayer.h"

#include "engine/Geometry.h"
#include "engine/Page.h"
#include "engine/render/ShadowedContent.h"

namespace larime {

const TRecordedProperty<TGR32_ClipartLayer, bool> TGR32_ClipartLayer::kMaskEnable{
    u".MaskEnable", &TGR32_ClipartLayer::FMaskEnable, "LayerClipart.MaskEnable"};

TGR32_ClipartLayer::TGR32_ClipartLayer(TGR32_LayerCollection* Collection)
    : TGR32_ImageLayer(Collection),
      FPicture(std::make_unique<TGR32_Bitmap>(History())),
      FMask(std::make_unique<TGR32_Bitmap>(History())) {
  // One callback for both bitmaps: a change of picture or mask rebuilds the layer and raises the
  // same event.
  const auto changed = [this] {
    Rebuild();
    RebuildEvent(QStringLiteral("ClipartLayer.BitmapRebuild"));
  };
  FPicture->SetUpdateOwner(this);
  FPicture->SetOnRebuild(changed);
  FMask->SetUpdateOwner(this);
  FMask->SetOnRebuild(changed);
}

void TGR32_ClipartLayer::SetMaskEnable(bool Value) { SetRecorded(kMaskEnable, Value); }

void TGR32_ClipartLayer::Assign(const TGR32_CoreLayer& Source) {
  TGR32_HistoryChange change(History(), this);
  TGR32_ImageLayer::Assign(Source);
  if (const auto* clipart = dynamic_cast<const TGR32_ClipartLayer*>(&Source)) {
    FPicture->Assign(*clipart->FPicture);
    // Set through SetMaskEnable, inside the history change opened above, so copying the flag is
    // recorded like an edit.
    SetMaskEnable(clipart->FMaskEnable);
    FMask->Assign(*clipart->FMask);
  }
}

void TGR32_ClipartLayer::LocationDefault(float& X, float& Y) {
  const TGR32_CorePage* page = Page();
  // Without a page, or with a page of zero size, 500 is used for each side.
  const int w = page && page->Width() > 0 ? page->Width() : 500;
  const int h = page && page->Height() > 0 ? page->Height() : 500;
  const TIntSize file = TGR32_Bitmap::LoadImageEnSize(FPicture->Name());
  // When the file's size cannot be read, the base layer's placement is used instead.
  if (file.Width <= 0 || file.Height <= 0) return TGR32_ImageLayer::LocationDefault(X, Y);
  const TIntSize fit = FitSize({w, h}, 0, file);
  // The box is half the fitted size, centred on (X, Y); the next default point then moves by a
  // tenth of the page on each axis.
  SetLocation(
      {X - float(fit.Width) / 4, Y - float(fit.Height) / 4, X + float(fit.Width) / 4, Y + float(fit.Height) / 4});
  X += float(w) / 10;
  Y += float(h) / 10;
}

void TGR32_ClipartLayer::GetUsesFile(QList<TUsedFile>& List) {
  TGR32_ImageLayer::GetUsesFile(List);
  FPicture->GetUsesFile(List);
  FMask->GetUsesFile(List);
}

TClipartContentSpec TGR32_ClipartLayer::ContentSpec(QSize ViewSize) {
  TClipartContentSpec plan;
  plan.path = FPicture->Name();
  plan.viewSize = ViewSize;
  // The mask is used only when its flag is set and the mask bitmap has a name.
  plan.maskEnable = FMaskEnable && !FMask->Name().isEmpty();
  plan.maskPath = FMask->Name();
  plan.maskAlpha = FMask->ExtractAlphaChannel();
  plan.shadow = ShadowSpec(false);
  return plan;
}

TContentJob TGR32_ClipartLayer::ContentJob(const TRenderContext&, QSize ViewSize) {
  // The spec is captured by value, so the job runs on its own copy.
  return [plan = ContentSpec(ViewSize)](const TRenderContext& context) { return buildClipartContent(plan, context); };
}

// A 1×1 spec is built only to ask whether this clipart can be made in windows.
bool TGR32_ClipartLayer::BuildsContentParts() { return buildsClipartParts(ContentSpec(QSize(1, 1))); }

TContentJob TGR32_ClipartLayer::ContentPartJob(const TRenderContext&, QSize Whole, const QRect& Window) {
  const TClipartContentSpec plan = ContentSpec(Whole);
  if (!buildsClipartParts(plan)) return {};
  // Each job made for a window copies the spec and sets its part to the window Made that
  // shadowedWindowJob asks for.
  return shadowedWindowJob(plan.shadow, Whole, Window, [&](const QRect& Made) -> TContentJob {
    TClipartContentSpec part = plan;
    part.part = Made;
    return [part](const TRenderContext& context) { return buildClipartContent(part, context); };
  });
}

bool TGR32_ClipartLayer::HistoryEvent(TGR32_HistoryNote& Note, TGR32_HistoryNoteMode Mode) {
  const bool result = TGR32_ImageLayer::HistoryEvent(Note, Mode);
  // The base handles the note first; on undo and redo the mask flag is also restored from it.
  if (Mode == hnmUndo || Mode == hnmRedo) Restore(Note, kMaskEnable);
  return result;
}

}  // namespace larime
