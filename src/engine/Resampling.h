#pragma once
// How a bitmap is resampled when it is drawn scaled. Resamplers and kernels are named by the class
// names that stored settings use ("TDraftResampler", "TBoxKernel", ...); the renderer maps them to
// its own filters.
#include <QString>
#include <QStringList>
#include <Qt>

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

// How a resampling setting is carried out. Qt has two filters, and every named resampler and
// kernel maps onto one of them (no kernel module of our own: it would need a hand-written
// resampler for every scaled and turned draw, for a difference in sharpness that neither the
// view nor a print shows):
// - TNearestResampler: nearest neighbour (Qt::FastTransformation, no SmoothPixmapTransform), the
//   hard pixels that masks need;
// - TLinearResampler, TDraftResampler and TKernelResampler with any kernel (box, cubic, Lanczos,
//   Mitchell, ...): Qt's smooth filter (Qt::SmoothTransformation, SmoothPixmapTransform), an
//   area average when reducing, as the box and draft filters do, and bilinear when enlarging;
// - an unknown name: smooth.
// Pixel access modes are kept and stored; drawing always reads pixels outside a picture as
// transparent (pamTransparentEdge, the mode every default setting uses).
bool SmoothResampling(const TGR32_ResamplerSettings& Settings);
inline Qt::TransformationMode TransformationMode(const TGR32_ResamplerSettings& Settings) {
  return SmoothResampling(Settings) ? Qt::SmoothTransformation : Qt::FastTransformation;
}

}  // namespace larime
