#pragma once
// The call stack at one moment, as return addresses: cheap to take (no names are looked up), so
// every exception of ours takes one where it is made, and the error report names the frames only
// when it is written.
#include <QString>

#include <array>

namespace larime {

class StackTrace {
 public:
  // The stack of the caller (skip drops this many innermost frames besides capture itself).
  static StackTrace capture(int skip = 0) noexcept;
  bool empty() const { return depth_ == 0; }
  int depth() const { return depth_; }
  // One frame a line, innermost first: "#0 function+offset (binary) [address]", function names
  // demangled where the binary exports them; empty where the platform gives no stack.
  QString text() const;

 private:
  std::array<void*, 48> frames_{};
  int depth_ = 0;
};

}  // namespace larime
