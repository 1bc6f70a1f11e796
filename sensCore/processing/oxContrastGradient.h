#ifndef OX_SENSCORE_PROCESSING_OXCONTRASTGRADIENT_H
#define OX_SENSCORE_PROCESSING_OXCONTRASTGRADIENT_H

/// The contrast-normalised gradient of one row of a plane of sample values
/// (each at most 765): the six samples of a Sobel kernel without its middle
/// line, `offset` columns (along x) or rows (along y) away, weighted and
/// divided by their sum, the sum floored at 324. Columns [x0, x1) of row y
/// go to g[x]; the samples read must lie inside the plane.
namespace OxContrastGradient {

void row(unsigned short const* values, long long width, long long y, long long x0, long long x1, bool alongX,
         long long offset, float* g);

/// The Sobel edge strengths of n pixels from both gradients: where m = |gx| +
/// |gy| exceeds 0.04, out[k] = floor(128 m) up to 255; elsewhere 0. Answers
/// the number of edge pixels.
unsigned int strengths(float const* gx, float const* gy, long long n, unsigned char* out);

}  // namespace OxContrastGradient

#endif
