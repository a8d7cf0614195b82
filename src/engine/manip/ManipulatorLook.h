#pragma once
// The handle pictures and dash patterns the manipulators draw with, shared by all of them. The
// program fills it from the chosen marker set; a picture left null is a handle without a picture
// (4-pixel hit square, nothing drawn) and an empty pattern draws plain lines.
#include <QImage>
#include <array>

#include "base/LookFiles.h"
#include "base/StippleFile.h"

namespace larime {

struct TGR32_ManipulatorLook {
  std::array<QImage, look::kMarkerPictureCount> Enabled;
  std::array<QImage, look::kMarkerPictureCount> Disabled;
  std::array<StipplePattern, look::kMarkerStippleCount> Stipples;

  const QImage& Picture(look::MarkerPicture Which, bool IsEnabled) const {
    return (IsEnabled ? Enabled : Disabled)[size_t(Which)];
  }
  const StipplePattern& Stipple(look::MarkerStipple Which) const { return Stipples[size_t(Which)]; }
};

}  // namespace larime
