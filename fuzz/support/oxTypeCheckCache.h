#ifndef OX_FUZZ_SUPPORT_OXTYPECHECKCACHE_H
#define OX_FUZZ_SUPPORT_OXTYPECHECKCACHE_H

// UndefinedBehaviorSanitizer checks the dynamic type behind a polymorphic
// pointer through a small cache that every check looks up and fills. Whether
// a check finds its type there decides the edge it takes, and those edges
// carry coverage counters like the code's own: left as earlier inputs filled
// it, the cache makes an input's coverage depend on what ran before it, and
// libFuzzer keeps inputs for edges the input did not choose. (A simulation
// made fresh for each input took one of 81 coverage patterns in 3,000 inputs
// of the demo-model target; with the cache emptied first, one.) Emptied
// before each input, the checks still run in full and an input's coverage
// follows from the input.

#include <cstddef>
#include <cstdint>
#include <cstring>

/// The sanitizer runtime's cache: absent in a build without the type check.
extern "C" __attribute__((weak)) std::uintptr_t __ubsan_vptr_type_cache[];

namespace OxFuzz {

/// The cache's slots, as the compiler indexes them.
inline constexpr std::size_t theTypeCheckCacheSlots = 128;

/// Empties the type-check cache; nothing in a build without the check.
inline void forgetTypeChecks() {
  std::uintptr_t* const cache = __ubsan_vptr_type_cache;
  if (cache != nullptr) std::memset(cache, 0, theTypeCheckCacheSlots * sizeof(std::uintptr_t));
}

}  // namespace OxFuzz

#endif
