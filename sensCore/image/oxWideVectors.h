#ifndef OX_SENSCORE_OXWIDEVECTORS_H
#define OX_SENSCORE_OXWIDEVECTORS_H

// The image kernels take 256-bit vector paths only where the processor has
// them: the library is built for the baseline instruction set.

namespace OxWideVectors {

#if defined(__x86_64__)
/// True when the processor runs AVX2 instructions (asked once).
inline bool available() {
  static bool const wide = __builtin_cpu_supports("avx2");
  return wide;
}
#endif

}  // namespace OxWideVectors

#endif
