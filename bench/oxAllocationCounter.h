#ifndef OX_BENCH_OXALLOCATIONCOUNTER_H
#define OX_BENCH_OXALLOCATIONCOUNTER_H

#include <cstddef>

// Heap allocations of a benchmark program, counted while `countAllocations`
// is set: benchmarks check that their warm queries allocate nothing. A
// program links bench/oxAllocationCounter.cpp, which replaces the global
// operator new and delete.
namespace OxBench {
extern bool countAllocations;
extern std::size_t allocationCount;
}  // namespace OxBench

#endif
