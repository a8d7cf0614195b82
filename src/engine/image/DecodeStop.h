#pragma once
// Calling off the decodes of a paint that is no longer wanted (an export the user cancelled): the
// painting thread and the loader workers name the paint's stop flag for what they decode on their
// own thread, and a JPEG decode looks at it between rows, so a cancel does not wait for a
// camera-sized photo to be decoded to its end. A decode that stopped is a failure that says
// nothing about its file: it is neither kept nor reported missing.
#include <atomic>

namespace larime::engine {

class DecodeStopScope {
 public:
  // stop may be null (nothing to look at); the previous flag of this thread comes back at the end.
  explicit DecodeStopScope(const std::atomic<bool>* stop);
  ~DecodeStopScope();
  DecodeStopScope(const DecodeStopScope&) = delete;
  DecodeStopScope& operator=(const DecodeStopScope&) = delete;

 private:
  const std::atomic<bool>* previous_;
};

// Whether the flag named for this thread is set.
bool decodeStopRequested();

}  // namespace larime::engine
