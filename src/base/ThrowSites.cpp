// Wraps the C++ runtime's __cxa_throw (the executable's definition comes first in symbol lookup,
// so every throw of the program lands here) and hands over to the runtime's own.
#include "base/ThrowSites.h"

#include <array>
#include <mutex>

#include <dlfcn.h>

namespace larime {

namespace {

struct ThrowSite {
  const void* object = nullptr;
  StackTrace trace;
};

// The last throws of all threads; older ones are overwritten (their reports are long done).
struct ThrowSiteRing {
  std::mutex mutex;
  std::array<ThrowSite, 32> sites;
  size_t next = 0;
};

ThrowSiteRing& ring() {
  static ThrowSiteRing instance;
  return instance;
}

void recordThrow(const void* object) noexcept {
  StackTrace trace = StackTrace::capture(2);  // without this function and the wrapper
  ThrowSiteRing& r = ring();
  std::lock_guard guard(r.mutex);
  r.sites[r.next] = {object, trace};
  r.next = (r.next + 1) % r.sites.size();
}

}  // namespace

std::optional<StackTrace> throwSiteOf(const void* object) {
  ThrowSiteRing& r = ring();
  std::lock_guard guard(r.mutex);
  // Newest first: an address reused by a later exception finds the later one.
  for (size_t i = 0; i < r.sites.size(); ++i) {
    const ThrowSite& site = r.sites[(r.next + r.sites.size() - 1 - i) % r.sites.size()];
    if (site.object == object && object) return site.trace;
  }
  return std::nullopt;
}

}  // namespace larime

#if defined(__GLIBCXX__) && defined(__linux__)
namespace {
using CxaThrow = void (*)(void*, void*, void (*)(void*));
}

extern "C" [[noreturn]] void __cxa_throw(void* object, void* type, void (*destroy)(void*)) {
  static const CxaThrow runtime = reinterpret_cast<CxaThrow>(dlsym(RTLD_NEXT, "__cxa_throw"));
  if (!runtime) __builtin_trap();
  larime::recordThrow(object);
  runtime(object, type, destroy);
  __builtin_unreachable();
}
#endif
