#include "geometry/shapes/oxSurfaceRevision.h"

#include <atomic>

namespace {

// Models are used by one thread at a time but several models may live on
// several threads: the count is shared and atomic. Relaxed order suffices,
// since a model and the values resolved from it belong to one thread.
std::atomic<std::uint64_t> theRevision{1};

}  // namespace

std::uint64_t OxSurfaceRevision::current() { return theRevision.load(std::memory_order_relaxed); }

void OxSurfaceRevision::advance() { theRevision.fetch_add(1, std::memory_order_relaxed); }
