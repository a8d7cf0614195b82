#pragma once
// How a bitmap is resampled when it is drawn scaled. Resamplers and kernels are named by the class
// names that stored settings use ("TDraftResampler", "TBoxKernel", ...); the renderer maps them to
// its own filters.
#include <QString>
#include <QStringList>

namespace larime {

enum TGR32_PixelAccessMode : quint8 { pamUnsafe, pamSafe, pamWrap, pamTransparentEdge };

struct TGR32_ResamplerSettings {
  QString Resampler = QStringLiteral("TDraftResampler");
  TGR32_PixelAccessMode PixelAccess = pamTransparentEdge;
  QString Kernel = QStringLiteral("TBoxKernel");
  friend bool operator==(const TGR32_ResamplerSettings&, const TGR32_ResamplerSettings&) = default;
};

// Registered names, in registration order; settings that name anything else are not applied.
const QStringList& ResamplerClassNames();
const QStringList& KernelClassNames();

inline TGR32_ResamplerSettings DesignedResampling() { return {}; }
inline TGR32_ResamplerSettings ReleaseResampling() {
  return {QStringLiteral("TKernelResampler"), pamTransparentEdge, QStringLiteral("TCubicKernel")};
}
inline TGR32_ResamplerSettings NearestResampling() {
  return {QStringLiteral("TNearestResampler"), pamTransparentEdge, QStringLiteral("TBoxKernel")};
}

}  // namespace larime
