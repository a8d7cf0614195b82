/*
 * Builds one shared manipulator look from a marker set and gives layers its corner pictures and
 * transform-layer stipple. Load fills a fresh look with every picture in both states and every
 * stipple, then copies the four corner pictures into bitmaps the layers point at. Attach reads the
 * look as Load last left it.
 */
#include "ui/main/SharedMarkers.h"

#include "engine/Layer.h"
#include "engine/Page.h"
#include "ui/shell/MarkerSet.h"

namespace larime::ui {

namespace {

// Corner pictures in TL, TR, BR, BL order, the same order as the layer handles in Attach and as
// FCornerEnabled and FCornerDisabled.
constexpr look::MarkerPicture kCorners[4] = {
    look::MarkerPicture::TransformLayerCornerTL, look::MarkerPicture::TransformLayerCornerTR,
    look::MarkerPicture::TransformLayerCornerBR, look::MarkerPicture::TransformLayerCornerBL};

}  // namespace

void SharedMarkers::Load(const QString& requested) {
  const MarkerSet set = MarkerSet::load(requested);
  FFolder = set.folder();
  auto look = std::make_shared<TGR32_ManipulatorLook>();
  for (int i = 0; i < look::kMarkerPictureCount; ++i) {
    look->Enabled[size_t(i)] = set.picture(look::MarkerPicture(i), true);
    look->Disabled[size_t(i)] = set.picture(look::MarkerPicture(i), false);
  }
  for (int i = 0; i < look::kMarkerStippleCount; ++i) look->Stipples[size_t(i)] = set.stipple(look::MarkerStipple(i));
  // The look is replaced whole, so a manipulator still holding the previous shared_ptr keeps using
  // the old pictures.
  FLook = std::move(look);
  for (size_t i = 0; i < 4; ++i) {
    // The bitmaps keep their addresses and only their images change, so layers attached earlier
    // show the new corners without being attached again.
    FCornerEnabled[i].Image() = FLook->Picture(kCorners[i], true);
    FCornerDisabled[i].Image() = FLook->Picture(kCorners[i], false);
  }
}

void SharedMarkers::Attach(TGR32_CoreLayer& Layer) {
  TGR32_BitmapHandle* handles[4] = {&Layer.TLCornerHandle(), &Layer.TRCornerHandle(), &Layer.BRCornerHandle(),
                                    &Layer.BLCornerHandle()};
  for (size_t i = 0; i < 4; ++i) {
    handles[i]->SetBitmapEnabled(&FCornerEnabled[i]);
    handles[i]->SetBitmapDisabled(&FCornerDisabled[i]);
  }
  const StipplePattern& pattern = FLook->Stipple(look::MarkerStipple::TransformLayer);
  // The stipple's colours are turned into the QVector the layer's stipple takes; step and counter
  // are then set to match.
  QVector<TColor32> colors(pattern.colors.begin(), pattern.colors.end());
  Layer.Stipple().SetPattern(colors);
  Layer.Stipple().SetStep(pattern.step);
  Layer.Stipple().SetCounter(pattern.counter);
}

void SharedMarkers::AttachPage(TGR32_CorePage& Page) {
  for (int i = 0; i < Page.Layers().Count(); ++i) Attach(*Page.Layers().Item(i));
}

}  // namespace larime::ui
