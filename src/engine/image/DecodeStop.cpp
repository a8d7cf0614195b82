/*
 * Each thread holds a pointer to its current stop flag. A scope swaps its own flag in and puts the
 * previous one back, so scopes can nest.
 */
#include "engine/image/DecodeStop.h"

namespace larime::engine {

namespace {
thread_local const std::atomic<bool>* t_stop = nullptr;
}  // namespace

DecodeStopScope::DecodeStopScope(const std::atomic<bool>* stop) : previous_(t_stop) { t_stop = stop; }

DecodeStopScope::~DecodeStopScope() { t_stop = previous_; }

bool decodeStopRequested() { return t_stop && t_stop->load(std::memory_order_relaxed); }

}  // namespace larime::engine
