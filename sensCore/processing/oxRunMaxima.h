#ifndef OX_SENSCORE_PROCESSING_OXRUNMAXIMA_H
#define OX_SENSCORE_PROCESSING_OXRUNMAXIMA_H

#include <cstddef>

/// Byte maxima across runs that lie a fixed stride apart, the steps of a
/// separable dilation: rows of a window (stride one row) or pixels of a row
/// (stride one pixel).
namespace OxRunMaxima {

/// out[b] = max of first[b + i stride] over i < count, for b < n (count >=
/// 1). `out` must not overlap the runs.
void ofRuns(unsigned char const* first, std::size_t stride, std::size_t count, std::size_t n,
            unsigned char* out);

}  // namespace OxRunMaxima

#endif
