#ifndef OX_GEOMETRY_OXWIDEDOUBLES_H
#define OX_GEOMETRY_OXWIDEDOUBLES_H

// The proximity kernels of most arithmetic (the polytope's face solve, the
// rigid-box supports, the box-box test and the distance of boxes apart) are
// built twice: for the baseline instruction set and, marked OX_WIDE, for
// processors with AVX; OxWideDoubles::available picks one at run time (the
// contact model's four-point ring check asks the same flag). AVX
// holds no fused multiply-add, so both builds round every product and sum in
// the same order and give the same bits; the AVX build's three-operand
// encoding saves the register copies of the baseline's two. gcc is kept to
// 128-bit vectors: the kernels' pairs of doubles fill them, and 256-bit
// arithmetic slows the clock of some processors.
#if defined(__x86_64__) && defined(__clang__)
#define OX_HAS_WIDE_DOUBLES 1
#define OX_WIDE __attribute__((target("avx")))
#elif defined(__x86_64__) && defined(__GNUC__)
#define OX_HAS_WIDE_DOUBLES 1
#define OX_WIDE __attribute__((target("avx,prefer-vector-width=128")))
#else
#define OX_HAS_WIDE_DOUBLES 0
#define OX_WIDE
#endif

namespace OxWideDoubles {
/// True when the processor runs AVX, asked when the library loads (false
/// before, which only takes the baseline build: the answers are the same).
extern bool const available;
}  // namespace OxWideDoubles

#endif
