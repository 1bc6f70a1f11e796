#include "bench/oxAllocationCounter.h"

#include <cstdlib>
#include <new>

bool OxBench::countAllocations = false;
std::size_t OxBench::allocationCount = 0;

// These replace the global forms, so malloc and free pair up; GCC cannot
// see that.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  if (OxBench::countAllocations) ++OxBench::allocationCount;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
