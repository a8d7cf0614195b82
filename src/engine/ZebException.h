#pragma once
// The engine's own exception: raised for broken invariants and for environment failures such as a
// temporary folder that cannot be created. The error report filters exceptions by class name.
#include "base/Errors.h"

namespace larime {

class EGR32_ZebException : public LarimeError {
 public:
  using LarimeError::LarimeError;
  QString className() const override { return QStringLiteral("EGR32_ZebException"); }
};

}  // namespace larime
