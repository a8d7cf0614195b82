#include "base/Errors.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace larime {

QString exceptionClassName(const std::exception& e) {
  if (auto* ours = dynamic_cast<const LarimeError*>(&e)) return ours->className();
  // Foreign exceptions are only named in the report, never stored, so the demangled type will do.
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                              std::free);
  return QString::fromLatin1(status == 0 && name ? name.get() : typeid(e).name());
}

QString exceptionMessage(const std::exception& e) {
  if (auto* ours = dynamic_cast<const LarimeError*>(&e)) return ours->message();
  return QString::fromUtf8(e.what());
}

}  // namespace larime
