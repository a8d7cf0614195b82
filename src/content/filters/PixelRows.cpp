#include "content/filters/PixelRows.h"

#include <atomic>

namespace larime::content {

namespace {
std::atomic<int> threadLimit{2};
// Below this a second thread costs more than it saves.
constexpr qint64 kPixelsPerExtraThread = 256 * 1024;
}  // namespace

int filterThreadsFor(qint64 pixels) { return pixels >= kPixelsPerExtraThread ? threadLimit.load() : 1; }

void setFilterThreadLimit(int threads) { threadLimit = std::clamp(threads, 1, 2); }

}  // namespace larime::content
