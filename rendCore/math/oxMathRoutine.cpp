/*
 * Does small vector and matrix arithmetic, offset-indexed allocation, rounding and a parabolic
 * minimum search on plain C arrays. The routines keep no state, and array lengths are not checked:
 * the caller vouches for them. Most results go to an output array that is filled while the inputs
 * are still being read, so whether it may overlap an input depends on the routine. Failure comes
 * back as a null pointer, false or -1, and the allocators also report theirs through nrerror.
 */
#include "rendCore/math/oxMathRoutine.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "foundCore/oxMath.h"
#include "matrixUtilities/oxReArray.h"

bool OxMathRoutine::selfTest() const {
  OxMathRoutine first;
  OxMathRoutine second(first);
  return first == second;
}

// The printed text speaks of exiting, but control goes back to the caller, which must still return
// its own failure value.
void OxMathRoutine::nrerror(char const* text) const {
  std::fputs("Math Routine run-time error...\n", stderr);
  std::fprintf(stderr, "%s\n", text);
  std::fputs("...now exiting to system...\n", stderr);
}

double* OxMathRoutine::mallocVector(unsigned int lo, unsigned int hi) const {
  // For lo = 1 and hi = 3 this allocates three doubles, and the pointer returned is moved back by
  // one so that v[1] is the first of them. Widening hi before the subtraction keeps the + 1 from
  // wrapping in 32 bits where size_t is wider.
  void* block = hi < lo ? nullptr : std::malloc((static_cast<size_t>(hi) - lo + 1) * sizeof(double));
  if (block == nullptr) {
    nrerror("allocation failure in vector()");
    return nullptr;
  }
  return static_cast<double*>(block) - lo;
}

double** OxMathRoutine::mallocMatrix(unsigned int rlo, unsigned int rhi, unsigned int clo,
                                     unsigned int chi) const {
  void* rowBlock = rhi < rlo ? nullptr : std::malloc((static_cast<size_t>(rhi) - rlo + 1) * sizeof(double*));
  if (rowBlock == nullptr) {
    nrerror("allocation failure 1 in matrix()");
    return nullptr;
  }
  double** rows = static_cast<double**>(rowBlock);
  // Computed after the range check, because rhi < rlo would wrap to a huge count.
  size_t const rowCount = static_cast<size_t>(rhi) - rlo + 1;
  // An empty column range becomes 0 here, which the loop treats as a failed allocation of its
  // first row.
  size_t const columnCount = chi < clo ? 0 : static_cast<size_t>(chi) - clo + 1;
  for (size_t r = 0; r < rowCount; ++r) {
    void* row = columnCount == 0 ? nullptr : std::malloc(columnCount * sizeof(double));
    if (row == nullptr) {
      nrerror("allocation failure 2 in matrix()");
      // The stored row addresses are already moved back by clo, so it is added again to get what
      // malloc returned; the row array itself has not been moved yet.
      for (size_t done = 0; done < r; ++done) std::free(rows[done] + clo);
      std::free(rows);
      return nullptr;
    }
    rows[r] = static_cast<double*>(row) - clo;
  }
  return rows - rlo;
}

void OxMathRoutine::assignVector3(double* dst, double* src) const {
  for (int i = 0; i < 3; ++i) dst[i] = src[i];
}

void OxMathRoutine::assignVector3F(float* dst, float* src) const {
  for (int i = 0; i < 3; ++i) dst[i] = src[i];
}

void OxMathRoutine::vectorCross(double* out, double* a, double* b) const {
  // With out the same array as a, the next line would read the new a[0] instead of the old one,
  // hence the ban on overlap.
  out[0] = a[1] * b[2] - a[2] * b[1];
  out[1] = a[2] * b[0] - a[0] * b[2];
  out[2] = a[0] * b[1] - a[1] * b[0];
}

void OxMathRoutine::vectorSub(double* out, double* a, double* b) const {
  for (int i = 0; i < 3; ++i) out[i] = a[i] - b[i];
}

void OxMathRoutine::vectorAdd(double* out, double* a, double* b) const {
  for (int i = 0; i < 3; ++i) out[i] = a[i] + b[i];
}

double OxMathRoutine::vectorNorm(double* a) const {
  return OxMath::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
}

double OxMathRoutine::vectorDot(double* a, double* b) const {
  return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void OxMathRoutine::vectorMultiply(double* out, double k, double* a) const {
  for (int i = 0; i < 3; ++i) out[i] = k * a[i];
}

void OxMathRoutine::vectorNormalization(double* out, double* a) const {
  double const norm = vectorNorm(a);
  // The test is exact and prevents a division by zero. The squares in the norm can underflow, so a
  // vector with components near 1e-170 counts as zero as well.
  if (norm == 0.0) {
    out[0] = out[1] = out[2] = 0.0;
    return;
  }
  for (int i = 0; i < 3; ++i) out[i] = a[i] / norm;
}

void OxMathRoutine::reArray2Trans(OxReArray const& a, double (&out)[16]) const {
  // The column index moves in steps of four, so a(0, 3), the x translation, lands in out[12]. The
  // size tests let a smaller or ragged array through.
  for (size_t r = 0; r < 4 && r < a.size(); ++r)
    for (size_t c = 0; c < 4 && c < a[r].size(); ++c) out[4 * c + r] = a[r][c];
}

bool OxMathRoutine::ifOdd(unsigned int n) const { return (n & 1u) != 0u; }

void OxMathRoutine::matrixTranspose(double* in, unsigned int rows, unsigned int cols, double* out) const {
  // For a 2 x 3 input, entry (0, 2) moves from in[2] to out[4].
  for (unsigned int r = 0; r < rows; ++r)
    for (unsigned int c = 0; c < cols; ++c) out[c * rows + r] = in[r * cols + c];
}

bool OxMathRoutine::matrixMultiply(double const* a, unsigned int ra, unsigned int ca, double const* b,
                                   unsigned int rb, unsigned int cb, double* out) const {
  if (ca != rb) return false;
  for (unsigned int i = 0; i < ra; ++i)
    for (unsigned int j = 0; j < cb; ++j) {
      double sum = 0.0;
      for (unsigned int k = 0; k < ca; ++k) sum += a[i * ca + k] * b[k * cb + j];
      out[i * cb + j] = sum;
    }
  return true;
}

bool OxMathRoutine::matrixInv3(double* in, double* out) const {
  // The entries are read from in while out is being written, so out must be a different array.
  auto a = [in](int r, int c) { return in[3 * r + c]; };
  double const det = a(0, 0) * a(1, 1) * a(2, 2) + a(2, 1) * a(1, 0) * a(0, 2) + a(1, 2) * a(0, 1) * a(2, 0) -
                     a(2, 0) * a(0, 2) * a(1, 1) - a(0, 1) * a(1, 0) * a(2, 2) - a(0, 0) * a(2, 1) * a(1, 2);
  if (det == 0.0) return false;
  // Entry (r, c) of the inverse is the cofactor of a(c, r) over det.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      // Taking the next two indices cyclically builds the cofactor's sign into the order of the
      // products. For r = 0, c = 1 the numerator is a(2, 1) a(0, 2) - a(2, 2) a(0, 1), already
      // negated.
      int const r0 = (r + 1) % 3, r1 = (r + 2) % 3;
      int const c0 = (c + 1) % 3, c1 = (c + 2) % 3;
      out[3 * r + c] = (a(c0, r0) * a(c1, r1) - a(c0, r1) * a(c1, r0)) / det;
    }
  return true;
}

int OxMathRoutine::rndToLong(double x) const {
  // The cast below drops the fraction, so half a unit is added away from zero first: 2.5 becomes
  // 3.0 and gives 3, -2.5 becomes -3.0 and gives -3.
  double const shifted = x < 0.0 ? x - 0.5 : x + 0.5;
  // Converting what truncates outside 32 bits, or NaN, would be undefined.
  if (!(shifted > -2147483649.0)) return std::isnan(x) ? 0 : INT_MIN;
  if (!(shifted < 2147483648.0)) return INT_MAX;
  return static_cast<int>(shifted);
}

float OxMathRoutine::parabolicSearch(float x1, float x2, float x3, float f1, float f2, float f3,
                                     float (*function)(float), float tolerance, float* xBest, float lower,
                                     float upper, unsigned int n) const {
  // Coinciding points do not define a parabola, and a bracket already within the tolerance needs
  // no evaluation, so the middle point is the answer.
  if (n == 0 || x2 == x1 || x2 == x3 || tolerance >= x3 - x1) {
    *xBest = x2;
    return f2;
  }
  for (unsigned int iteration = 1;; ++iteration) {
    // The new abscissa is the vertex of the parabola through the three points. For points 0, 2, 3
    // with values 1, 1, 4, d is -6 and the step is 1, which gives x = 1, the minimum of (x - 1)^2.
    double const left = static_cast<double>(x2) - x1;
    double const right = static_cast<double>(x2) - x3;
    double const d = left * (static_cast<double>(f2) - f3) - right * (static_cast<double>(f2) - f1);
    // The negated comparison catches a NaN as well as three points that lie nearly on a line.
    if (!(std::fabs(d) > 1e-10)) return -1.0f;
    float const step = static_cast<float>(
        ((static_cast<double>(f2) - f3) * left * left - (static_cast<double>(f2) - f1) * right * right) *
        0.5 / d);
    float const x = x2 - step;
    if (x > upper || x < lower) return -1.0f;
    float const fx = function(x);
    // The better point becomes the middle and the old middle closes the bracket on the other side;
    // a worse point just pulls in the end on its own side. On a tie the new point wins, so a
    // vertex that falls on x2 makes x3 equal x2 and ends the search.
    if (fx <= f2) {
      if (x2 < x) {
        x1 = x2;
        f1 = f2;
      } else {
        x3 = x2;
        f3 = f2;
      }
      x2 = x;
      f2 = fx;
    } else if (x2 < x) {
      x3 = x;
      f3 = fx;
    } else {
      x1 = x;
      f1 = fx;
    }
    if (iteration >= n || x2 == x1 || x2 == x3 || tolerance >= x3 - x1) {
      *xBest = x2;
      return f2;
    }
  }
}
