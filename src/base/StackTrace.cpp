/*
 * Captures raw return addresses with execinfo's backtrace where that header exists, and turns them
 * into readable lines only when text() is called, through backtrace_symbols and the C++ ABI
 * demangler. Without execinfo, capture returns an empty trace and text() returns an empty string.
 */
#include "base/StackTrace.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>

#if __has_include(<execinfo.h>)
#include <execinfo.h>
#define LARIME_HAS_EXECINFO 1
#endif

namespace larime {

namespace {

// "binary(mangled+0x1f) [0x55d…]" -> "#n demangled+0x1f (binary) [0x55d…]".
QString describeFrame(int index, const char* symbol) {
  const QString raw = QString::fromLocal8Bit(symbol);
  const int open = raw.indexOf(QLatin1Char('('));
  const int close = raw.indexOf(QLatin1Char(')'), open + 1);
  if (open < 0 || close < 0) return QStringLiteral("#%1 %2").arg(index).arg(raw);
  const QString binary = raw.left(open);
  const QString inside = raw.mid(open + 1, close - open - 1);
  const QString address = raw.mid(close + 1).trimmed();
  const int plus = inside.lastIndexOf(QLatin1Char('+'));
  QString function = plus >= 0 ? inside.left(plus) : inside;
  const QString offset = plus >= 0 ? inside.mid(plus) : QString();
  if (!function.isEmpty()) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(function.toLatin1().constData(), nullptr, nullptr, &status), std::free);
    if (status == 0 && name) function = QString::fromLatin1(name.get());
  }
  return QStringLiteral("#%1 %2%3 (%4) %5").arg(index).arg(function.isEmpty() ? QStringLiteral("??") : function,
                                                           offset, binary, address);
}

}  // namespace

StackTrace StackTrace::capture(int skip) noexcept {
  StackTrace trace;
#ifdef LARIME_HAS_EXECINFO
  // The eight slots beyond frames_'s 48 leave room for the dropped innermost frames, so that up to
  // 48 can still be kept after skipping.
  std::array<void*, 48 + 8> frames{};
  const int got = ::backtrace(frames.data(), int(frames.size()));
  // With skip 2 and 20 frames captured, first is 3 and depth is 17; when the skip reaches past the
  // captured frames, first equals got and depth is 0.
  const int first = std::min(got, 1 + std::max(skip, 0));  // capture itself is never shown
  trace.depth_ = std::min(got - first, int(trace.frames_.size()));
  for (int i = 0; i < trace.depth_; ++i) trace.frames_[i] = frames[first + i];
#else
  (void)skip;
#endif
  return trace;
}

QString StackTrace::text() const {
#ifdef LARIME_HAS_EXECINFO
  if (depth_ == 0) return {};
  // backtrace_symbols returns one allocated block holding all the strings, and the unique_ptr
  // frees it as a whole.
  std::unique_ptr<char*, void (*)(void*)> symbols(::backtrace_symbols(frames_.data(), depth_), std::free);
  if (!symbols) return {};
  QStringList lines;
  for (int i = 0; i < depth_; ++i) lines << describeFrame(i, symbols.get()[i]);
  return lines.join(QLatin1Char('\n'));
#else
  return {};
#endif
}

}  // namespace larime
