/*
 * Holds the registered resampler and kernel names as function-local statics, built once on first
 * call. Smooth or nearest drawing is decided from the resampler name alone.
 */
#include "engine/Resampling.h"

namespace larime {

const QStringList& ResamplerClassNames() {
  static const QStringList names{QStringLiteral("TNearestResampler"), QStringLiteral("TLinearResampler"),
                                 QStringLiteral("TDraftResampler"), QStringLiteral("TKernelResampler")};
  return names;
}

const QStringList& KernelClassNames() {
  static const QStringList names{
      QStringLiteral("TBoxKernel"),      QStringLiteral("TLinearKernel"),  QStringLiteral("TCosineKernel"),
      QStringLiteral("TSplineKernel"),   QStringLiteral("TCubicKernel"),   QStringLiteral("TMitchellKernel"),
      QStringLiteral("TAlbrechtKernel"), QStringLiteral("TLanczosKernel"), QStringLiteral("TGaussianKernel"),
      QStringLiteral("TBlackmanKernel"), QStringLiteral("THannKernel"),    QStringLiteral("THammingKernel"),
      QStringLiteral("TSinshKernel"),    QStringLiteral("THermiteKernel")};
  return names;
}

bool SmoothResampling(const TGR32_ResamplerSettings& Settings) {
  // Only an exact, case-sensitive TNearestResampler gives hard pixels. The kernel is ignored, and
  // any other name, including an empty one, is smooth.
  return Settings.Resampler != QLatin1String("TNearestResampler");
}

}  // namespace larime
