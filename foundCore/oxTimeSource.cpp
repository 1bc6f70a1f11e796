/*
 * Reads time through one atomic function pointer, with the steady clock as the fallback for null.
 */
#include "foundCore/oxTimeSource.h"

#include <atomic>

namespace {

std::atomic<OxTimeSource::Function> g_source{nullptr};

}  // namespace

OxTimeSource::Clock::time_point OxTimeSource::now() {
  // Loaded once, so a concurrent set cannot make the tested pointer null before the call.
  Function const source = g_source.load(std::memory_order_acquire);
  return source != nullptr ? source() : Clock::now();
}

void OxTimeSource::set(Function source) { g_source.store(source, std::memory_order_release); }
