#ifndef OX_SENSCORE_IMAGE_OXROWCOPY_H
#define OX_SENSCORE_IMAGE_OXROWCOPY_H

#include <cstddef>

/// Copies of image rows, a few KiB each, that do not overlap. The C
/// library copies such runs with a string instruction that some processors
/// run at a fraction of the speed of plain vector moves; these use the
/// moves where the processor has 256-bit vectors.
namespace OxRowCopy {

void copy(unsigned char* to, unsigned char const* from, std::size_t n);

}  // namespace OxRowCopy

#endif
