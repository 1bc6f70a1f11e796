#ifndef OX_RENDCORE_MATH_OXMATHROUTINE_H
#define OX_RENDCORE_MATH_OXMATHROUTINE_H

class OxReArray;

/// Vector, matrix and search routines on plain arrays of doubles. Vectors are
/// three doubles; matrices are stored row by row with their shape passed
/// alongside. Stateless: every object equals every other. The operations are
/// virtual so that a caller can replace one (`vectorNormalization` calls
/// `vectorNorm` through its slot).
class OxMathRoutine {
public:
  OxMathRoutine() = default;
  OxMathRoutine(OxMathRoutine const&) = default;
  OxMathRoutine& operator=(OxMathRoutine const&) = default;
  virtual ~OxMathRoutine() = default;

  bool operator==(OxMathRoutine const&) const { return true; }

  /// A default object equals its copy.
  virtual bool selfTest() const;
  /// Writes the report of a failed routine to standard error and returns, so
  /// that the caller can hand its failure on.
  virtual void nrerror(char const* text) const;
  /// A block of doubles indexable from lo to hi (the block's address moved
  /// back by lo), from the C allocator. Null, reported through `nrerror`,
  /// when hi < lo or the allocation fails. To free it, pass `v + lo` to free.
  virtual double* mallocVector(unsigned int lo, unsigned int hi) const;
  /// A matrix indexable by [rlo .. rhi][clo .. chi]: row addresses moved back
  /// by clo, the row array moved back by rlo. Null, reported, when a range is
  /// empty or an allocation fails (whatever was allocated is freed). To free
  /// it, free each `m[r] + clo`, then `m + rlo`.
  virtual double** mallocMatrix(unsigned int rlo, unsigned int rhi, unsigned int clo, unsigned int chi) const;
  virtual void assignVector3(double* dst, double* src) const;
  virtual void assignVector3F(float* dst, float* src) const;
  /// out = a x b; out must not be a or b.
  virtual void vectorCross(double* out, double* a, double* b) const;
  /// out = a - b; out may be a or b.
  virtual void vectorSub(double* out, double* a, double* b) const;
  /// out = a + b; out may be a or b.
  virtual void vectorAdd(double* out, double* a, double* b) const;
  virtual double vectorNorm(double* a) const;
  virtual double vectorDot(double* a, double* b) const;
  /// out = k a; out may be a.
  virtual void vectorMultiply(double* out, double k, double* a) const;
  /// out = a / |a|; the zero vector when |a| is exactly 0. out may be a.
  virtual void vectorNormalization(double* out, double* a) const;
  /// out[4c + r] = a(r, c) for r, c < 4: a 4 x 4 array into the column-major
  /// order of OxTransformation. Entries that `a` lacks are left as they were.
  virtual void reArray2Trans(OxReArray const& a, double (&out)[16]) const;
  /// True when n is odd.
  virtual bool ifOdd(unsigned int n) const;
  /// out (cols x rows) = transpose of in (rows x cols); out apart from in.
  virtual void matrixTranspose(double* in, unsigned int rows, unsigned int cols, double* out) const;
  /// out (ra x cb) = a b. False, with nothing written, when ca != rb. out
  /// must be apart from a and b.
  virtual bool matrixMultiply(double const* a, unsigned int ra, unsigned int ca, double const* b,
                              unsigned int rb, unsigned int cb, double* out) const;
  /// Inverse of a 3 x 3 matrix. False, with out untouched, when the
  /// determinant is exactly 0.
  virtual bool matrixInv3(double* in, double* out) const;
  /// Rounds halves away from zero; beyond 32 bits gives the nearest end
  /// (INT_MIN or INT_MAX), NaN gives 0.
  virtual int rndToLong(double x) const;
  /// One-dimensional minimum search by successive parabolas through the
  /// bracketing triple x1 < x2 < x3 with values f1, f2, f3. Writes the best
  /// abscissa to *xBest and returns its value; returns -1, writing nothing,
  /// when a parabola is flat or its vertex leaves [lower, upper]. At most n
  /// evaluations of the function; n = 0 returns f2 at once.
  virtual float parabolicSearch(float x1, float x2, float x3, float f1, float f2, float f3,
                                float (*function)(float), float tolerance, float* xBest, float lower,
                                float upper, unsigned int n) const;
};

#endif
