#pragma once
// Where exceptions were thrown. Every throw in the program passes through the C++ runtime's throw
// entry, which is wrapped here to note the thrown object and the stack at that moment (addresses
// only, cheap). The error report asks for the stack of the exception it reports, by the
// object's address, so it names the throw site even for exceptions of libraries and of the
// standard library, and across threads (an exception handed from a worker keeps its object).
#include "base/StackTrace.h"

#include <optional>

namespace larime {

// The stack where the exception object at `object` was thrown, while it is among the most recent
// throws kept.
std::optional<StackTrace> throwSiteOf(const void* object);

}  // namespace larime
