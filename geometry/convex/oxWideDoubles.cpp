/*
 * Asks the processor once, during static initialisation, whether it supports AVX.
 */
#include "geometry/convex/oxWideDoubles.h"

namespace {

bool detect() {
#if OX_HAS_WIDE_DOUBLES
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx");
#else
  return false;
#endif
}

}  // namespace

bool const OxWideDoubles::available = detect();
