/*
 * Does dense matrix arithmetic directly on a vector of row vectors. The matrix and vector products
 * and the transpose that return a value start from an empty result and hand it to the form with an
 * output argument, which does the work. Outputs are shaped before they are filled: by setToZeros()
 * where a sum builds up in place, by resizeArray() where each entry is simply written. rows() and
 * columns() bound the loops, and since columns() is the shortest row, the raw row pointers stay
 * inside every row even when rows differ in length.
 */
#include "matrixUtilities/oxReArray.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "foundCore/oxPrint.h"
#include "foundCore/oxVector.h"

namespace {

/// The values OxMath::unifRand() gives after srand(seed), drawn from a state
/// of its own with the C library's same generator: the process-wide state is
/// shared by every thread, so samples built on two threads at once would
/// take each other's draws.
class CLibraryDraws {
public:
  // m_state is already cleared by its member initialiser when this body runs; initstate_r then
  // fills m_table from the seed and ties the state to it.
  explicit CLibraryDraws(unsigned int seed) { initstate_r(seed, m_table, sizeof(m_table), &m_state); }
  // The state keeps pointers into m_table, so a copied object would go on drawing from the table
  // of its source.
  CLibraryDraws(const CLibraryDraws&) = delete;
  CLibraryDraws& operator=(const CLibraryDraws&) = delete;

  double unifRand() {
    std::int32_t draw = 0;
    random_r(&m_state, &draw);
    // Adding 1 to the divisor keeps the result in [0, 1), the largest draw included. The
    // conversion to double comes first because RAND_MAX + 1 can overflow an int.
    return static_cast<double>(draw) / (static_cast<double>(RAND_MAX) + 1.0);
  }

private:
  // The size of the process-wide table, which selects the same kind of
  // generator (initstate_r needs a cleared state).
  random_data m_state = {};
  char m_table[128];
};

// The size test comes first, so a[0] is not read for an array without rows.
bool isScalar(const OxReArray& a) { return a.size() == 1 && a[0].size() == 1; }

// out becomes the rows of a, each row as long as a's own, scaled by s.
void assignScaled(OxReArray& out, const std::vector<std::vector<double> >& a, double s) {
  out.resize(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::vector<double>& src = a[i];
    std::vector<double>& dst = out[i];
    dst.resize(src.size());
    for (std::size_t j = 0; j < src.size(); ++j) dst[j] = s * src[j];
  }
}

// out becomes n x 1 holding s v.
void assignScaledColumn(OxReArray& out, const std::vector<double>& v, double s) {
  const unsigned int n = static_cast<unsigned int>(v.size());
  out.resizeArray(n, 1);
  for (unsigned int i = 0; i < n; ++i) out[i][0] = s * v[i];
}

// out becomes the transpose of a (columns() x rows()) scaled by s.
void assignScaledTranspose(OxReArray& out, const OxReArray& a, double s) {
  const unsigned int r = a.rows();
  const unsigned int c = a.columns();
  // Old entries survive this call, which does no harm because the loops below write all c x r of
  // them.
  out.resizeArray(c, r);
  for (unsigned int i = 0; i < r; ++i) {
    const double* src = a[i].data();
    for (unsigned int j = 0; j < c; ++j) out[j][i] = s * src[j];
  }
}

// Smallest pivot magnitude of a column-pivoting elimination of a 3 x 3 array,
// the same test of singularity to working precision as invertSquareMatrix's.
double smallestPivot3(const OxReArray& a) {
  // The elimination works on a copy, so a keeps its entries. For [[0, 2, 0], [1, 0, 0], [0, 0, 4]]
  // the first step exchanges columns 0 and 1, the pivots are 2, 1 and 4, and the result is 1.
  double m[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) m[i][j] = a[i][j];
  double smallest = std::numeric_limits<double>::infinity();
  for (int i = 0; i < 3; ++i) {
    int q = i;
    // The pivot is sought along row i, among the columns not yet used; the strict comparison keeps
    // the leftmost of equal magnitudes.
    for (int j = i + 1; j < 3; ++j)
      if (std::fabs(m[i][j]) > std::fabs(m[i][q])) q = j;
    if (q != i)
      for (int r = 0; r < 3; ++r) std::swap(m[r][i], m[r][q]);
    const double pivot = m[i][i];
    smallest = std::min(smallest, std::fabs(pivot));
    // Leaves before the division below. After the exchange a zero pivot means that the rest of row
    // i is zero as well, so the array is singular.
    if (pivot == 0.0) return 0.0;
    for (int r = i + 1; r < 3; ++r) {
      const double f = m[r][i] / pivot;
      for (int j = i + 1; j < 3; ++j) m[r][j] -= f * m[i][j];
    }
  }
  return smallest;
}

// out[j] = sum over i < n of a(j, i) v[i] for every row j, each sum
// accumulated in increasing i. Four rows at a time give four independent
// chains of additions instead of one.
void rowDotProducts(const OxReArray& a, const double* v, unsigned int n, double* out) {
  // Needs n entries in v and in every row, and a.size() entries in out. With 6 rows the first loop
  // serves rows 0 to 3 in one pass and the last loop rows 4 and 5; both add in the same order, so
  // a row's sum does not depend on which loop handles it.
  const std::size_t r = a.size();
  std::size_t j = 0;
  for (; j + 4 <= r; j += 4) {
    const double* a0 = a[j].data();
    const double* a1 = a[j + 1].data();
    const double* a2 = a[j + 2].data();
    const double* a3 = a[j + 3].data();
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    for (unsigned int i = 0; i < n; ++i) {
      const double vi = v[i];
      s0 += a0[i] * vi;
      s1 += a1[i] * vi;
      s2 += a2[i] * vi;
      s3 += a3[i] * vi;
    }
    out[j] = s0;
    out[j + 1] = s1;
    out[j + 2] = s2;
    out[j + 3] = s3;
  }
  for (; j < r; ++j) {
    const double* aj = a[j].data();
    double s = 0.0;
    for (unsigned int i = 0; i < n; ++i) s += aj[i] * v[i];
    out[j] = s;
  }
}

// The function is a template parameter so that each lambda can be inlined into the loop. Entries
// beyond the shortest row are left out of the result.
template <class F>
void applyElementwise(const OxReArray& a, OxReArray& out, F f) {
  const unsigned int r = a.rows();
  const unsigned int c = a.columns();
  out.resizeArray(r, c);
  for (unsigned int i = 0; i < r; ++i) {
    const double* src = a[i].data();
    double* dst = out[i].data();
    for (unsigned int j = 0; j < c; ++j) dst[j] = f(src[j]);
  }
}

}  // namespace

OxReArray::OxReArray() = default;

OxReArray::OxReArray(unsigned int rows, unsigned int columns)
    : std::vector<std::vector<double> >(rows, std::vector<double>(columns, 0.0)) {}

// Copies the base alone: m_work starts null and the new array makes its own storage when it needs
// it.
OxReArray::OxReArray(const OxReArray& b) : std::vector<std::vector<double> >(b) {}

OxReArray::~OxReArray() = default;

OxReArray::Work& OxReArray::work() const {
  // Allowed in a const method because m_work is mutable. Later calls return the same object, so
  // its vectors keep their capacity between operations.
  if (!m_work) m_work = std::make_unique<Work>();
  return *m_work;
}

// Assigning through the base leaves m_work alone; a defaulted operator would not compile, since a
// unique_ptr cannot be copied.
OxReArray& OxReArray::operator=(const OxReArray& b) {
  if (this != &b) std::vector<std::vector<double> >::operator=(b);
  return *this;
}

OxReArray& OxReArray::operator=(const std::vector<double>& v) {
  const unsigned int n = static_cast<unsigned int>(v.size());
  resizeArray(n, 1);
  for (unsigned int i = 0; i < n; ++i) (*this)[i][0] = v[i];
  return *this;
}

// The result has the smaller row count and, per row, the smaller length: a 2 x 3 plus a 3 x 2
// array gives 2 x 2.
OxReArray OxReArray::operator+(const OxReArray& b) const {
  OxReArray out;
  const std::size_t r = std::min(size(), b.size());
  out.resize(r);
  for (std::size_t i = 0; i < r; ++i) {
    const std::size_t c = std::min((*this)[i].size(), b[i].size());
    out[i].resize(c);
    for (std::size_t j = 0; j < c; ++j) out[i][j] = (*this)[i][j] + b[i][j];
  }
  return out;
}

OxReArray OxReArray::operator-(const OxReArray& b) const {
  OxReArray out;
  const std::size_t r = std::min(size(), b.size());
  out.resize(r);
  for (std::size_t i = 0; i < r; ++i) {
    const std::size_t c = std::min((*this)[i].size(), b[i].size());
    out[i].resize(c);
    for (std::size_t j = 0; j < c; ++j) out[i][j] = (*this)[i][j] - b[i][j];
  }
  return out;
}

// Works in place and keeps this array's shape; entries without a partner in b stay as they are.
OxReArray& OxReArray::operator+=(const OxReArray& b) {
  const std::size_t r = std::min(size(), b.size());
  for (std::size_t i = 0; i < r; ++i) {
    const std::size_t c = std::min((*this)[i].size(), b[i].size());
    for (std::size_t j = 0; j < c; ++j) (*this)[i][j] += b[i][j];
  }
  return *this;
}

OxReArray& OxReArray::operator-=(const OxReArray& b) {
  const std::size_t r = std::min(size(), b.size());
  for (std::size_t i = 0; i < r; ++i) {
    const std::size_t c = std::min((*this)[i].size(), b[i].size());
    for (std::size_t j = 0; j < c; ++j) (*this)[i][j] -= b[i][j];
  }
  return *this;
}

OxReArray OxReArray::operator*(double s) const {
  OxReArray out;
  assignScaled(out, *this, s);
  return out;
}

OxReArray& OxReArray::operator*=(double s) {
  for (std::vector<double>& row : *this)
    for (double& x : row) x *= s;
  return *this;
}

OxReArray operator-(const OxReArray& a) { return a * -1.0; }

bool OxReArray::operator==(const OxReArray& b) const {
  if (size() != b.size()) return false;
  for (std::size_t i = 0; i < size(); ++i) {
    const std::vector<double>& x = (*this)[i];
    const std::vector<double>& y = b[i];
    if (x.size() != y.size()) return false;
    // The negated equality makes a NaN count as a difference, even against itself; 0.0 and -0.0
    // compare equal.
    for (std::size_t j = 0; j < x.size(); ++j)
      if (!(x[j] == y[j])) return false;
  }
  return true;
}

// Shapes are compared row by row, so ragged arrays must match in each length. Two equal infinities
// pass, because their difference is NaN and exceeds nothing.
bool OxReArray::approxEq(const OxReArray& b, double tol) const {
  if (size() != b.size()) return false;
  for (std::size_t i = 0; i < size(); ++i) {
    const std::vector<double>& x = (*this)[i];
    const std::vector<double>& y = b[i];
    if (x.size() != y.size()) return false;
    // Written as two "exceeds" tests so that a NaN never counts as a difference.
    for (std::size_t j = 0; j < x.size(); ++j)
      if (x[j] - y[j] > tol || y[j] - x[j] > tol) return false;
  }
  return true;
}

double OxReArray::trace() const {
  const unsigned int r = rows();
  // When the row count equals the shortest row length, each row has its diagonal entry, so the
  // loop needs no further check.
  if (r == 0 || r != columns()) return 0.0;
  double t = 0.0;
  for (unsigned int i = 0; i < r; ++i) t += (*this)[i][i];
  return t;
}

double OxReArray::infinityNorm() const {
  double norm = 0.0;
  // Sums whole rows, including entries past columns().
  for (const std::vector<double>& row : *this) {
    double s = 0.0;
    for (double x : row) s += std::fabs(x);
    if (s > norm) norm = s;
  }
  return norm;
}

unsigned int OxReArray::rows() const { return static_cast<unsigned int>(size()); }

unsigned int OxReArray::columns() const {
  if (empty()) return 0;
  std::size_t c = front().size();
  // Asked a few times a control step of arrays of a few rows: two rows a
  // pass halve the loop's tests.
#pragma GCC unroll 2
  for (const std::vector<double>& row : *this) c = std::min(c, row.size());
  return static_cast<unsigned int>(c);
}

void OxReArray::resizeArray(unsigned int r, unsigned int c) {
  // Makes repeated calls with a settled shape cheap. The old entries stay, so a caller must either
  // write every entry afterwards or use setToZeros(), as the methods that accumulate into their
  // output do.
  if (rows() == r && columns() == c) return;
  resize(r);
  for (std::vector<double>& row : *this) row.resize(c, 0.0);
}

void OxReArray::setToZeros(unsigned int r, unsigned int c) {
  // assign() keeps each row's storage, so an unchanged shape allocates nothing.
  resize(r);
  for (std::vector<double>& row : *this) row.assign(c, 0.0);
}

void OxReArray::setToIdentity(unsigned int r, unsigned int c) {
  setToZeros(r, c);
  // An array that is not square gets ones as far as its shorter side: 2 x 3 has them at (0, 0) and
  // (1, 1).
  const unsigned int n = std::min(r, c);
  for (unsigned int i = 0; i < n; ++i) (*this)[i][i] = 1.0;
}

void OxReArray::setToDiagonal(const std::vector<double>& d) {
  const unsigned int n = static_cast<unsigned int>(d.size());
  setToZeros(n, n);
  for (unsigned int i = 0; i < n; ++i) (*this)[i][i] = d[i];
}

void OxReArray::copyEntriesOf(const OxReArray& b) {
  const unsigned int br = b.rows();
  const unsigned int bc = b.columns();
  // A 3 x 3 array taking a 2 x 2 one keeps its last row and column. A 2 x 2 array taking a 3 x 2
  // one cannot hold it and becomes 3 x 2, losing its own entries.
  if (rows() >= br && columns() >= bc) {
    for (unsigned int i = 0; i < br; ++i) std::copy(b[i].begin(), b[i].begin() + bc, (*this)[i].begin());
  } else {
    *this = b;
  }
}

void OxReArray::assignColumnTo(unsigned int j, std::vector<double>& v) const {
  // Rows too short for column j are skipped, not padded, so v can end up shorter than rows() and
  // its index need not be the row index. getColumn() keeps the two equal.
  v.clear();
  for (const std::vector<double>& row : *this)
    if (j < row.size()) v.push_back(row[j]);
}

void OxReArray::assignRowTo(unsigned int i, std::vector<double>& v) const {
  // A bad index leaves v as it was.
  if (i >= rows()) {
    Ox::Print::instance().write(4, "OxReArray::assignRowTo(): row %u is past the %u rows\n", i, rows());
    return;
  }
  const unsigned int c = columns();
  v.resize(c);
  std::copy((*this)[i].begin(), (*this)[i].begin() + c, v.begin());
}

void OxReArray::getColumn(std::vector<double>& v, unsigned int j) const {
  const unsigned int r = rows();
  // Sized before the index check, so v has rows() entries even after a bad index; those it already
  // had keep their values and new ones are 0.
  v.resize(r, 0.0);
  if (j >= columns()) {
    Ox::Print::instance().write(4, "column index exceed matrix dimension. /n");
    return;
  }
  for (unsigned int i = 0; i < r; ++i) v[i] = (*this)[i][j];
}

bool OxReArray::selfTest() const { return true; }

// ---------------------------------------------------------------------------
// Products. Each checks, in order: a 1 x 1 left operand, a 1 x 1 (or size-1)
// right operand where it applies, an empty operand (output untouched), then
// the general sum in increasing index order.

OxReArray OxReArray::operator*(const OxReArray& b) const {
  // Starts without rows, so when transform() leaves its output untouched for an empty operand, the
  // result is an empty array.
  OxReArray out;
  transform(b, out);
  return out;
}

void OxReArray::transform(const OxReArray& b, OxReArray& out) const {
  if (isScalar(*this)) return assignScaled(out, b, (*this)[0][0]);
  if (isScalar(b)) return assignScaled(out, *this, b[0][0]);
  if (empty() || b.empty()) return;
  const unsigned int r = rows();
  const unsigned int inner = std::min(columns(), b.rows());
  const unsigned int bc = b.columns();
  assert(columns() == b.rows() && "OxReArray::transform: inner dimensions differ");
  // The zeros are needed because the loops below add into out.
  out.setToZeros(r, bc);
  // Row k of the result is built as a sum of rows of b, which reads and writes along contiguous
  // rows. For the row [1, 2] and b = [[3, 4], [5, 6]] it holds [3, 4] after i = 0 and [13, 16]
  // after i = 1.
  for (unsigned int k = 0; k < r; ++k) {
    const double* a = (*this)[k].data();
    double* o = out[k].data();
    for (unsigned int i = 0; i < inner; ++i) {
      const double aki = a[i];
      const double* bi = b[i].data();
      for (unsigned int l = 0; l < bc; ++l) o[l] += aki * bi[l];
    }
  }
}

std::vector<double> OxReArray::operator*(const std::vector<double>& v) const {
  std::vector<double> out;
  transform(v, out);
  return out;
}

void OxReArray::transform(const std::vector<double>& v, std::vector<double>& out) const {
  if (isScalar(*this)) {
    const double s = (*this)[0][0];
    out.resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) out[i] = s * v[i];
    return;
  }
  if (empty() || v.empty()) return;
  const unsigned int r = rows();
  const unsigned int inner = std::min<unsigned int>(columns(), v.size());
  assert(columns() == v.size() && "OxReArray::transform: vector size differs from the columns");
  // No zeroing is needed: rowDotProducts() writes each of the r entries from its own sums.
  out.resize(r);
  rowDotProducts(*this, v.data(), inner, out.data());
}

void OxReArray::transform(const std::vector<double>& v, OxReArray& out) const {
  if (isScalar(*this)) return assignScaledColumn(out, v, (*this)[0][0]);
  // A one-entry v counts as a scalar here and out takes the full shape of this: a 3 x 2 array with
  // v = {2} gives 3 x 2. The overload with a vector output has no such case.
  if (v.size() == 1) return assignScaled(out, *this, v[0]);
  if (empty() || v.empty()) return;
  const unsigned int r = rows();
  const unsigned int inner = std::min<unsigned int>(columns(), v.size());
  assert(columns() == v.size() && "OxReArray::transform: vector size differs from the columns");
  out.resizeArray(r, 1);
  for (unsigned int j = 0; j < r; ++j) {
    const double* a = (*this)[j].data();
    double s = 0.0;
    for (unsigned int i = 0; i < inner; ++i) s += a[i] * v[i];
    out[j][0] = s;
  }
}

void OxReArray::transposeTransform(const std::vector<double>& v, std::vector<double>& out) const {
  if (isScalar(*this)) {
    const double s = (*this)[0][0];
    out.resize(v.size());
    for (std::size_t i = 0; i < v.size(); ++i) out[i] = s * v[i];
    return;
  }
  if (empty() || v.empty()) return;
  const unsigned int c = columns();
  const unsigned int inner = std::min<unsigned int>(rows(), v.size());
  assert(rows() == v.size() && "OxReArray::transposeTransform: vector size differs from the rows");
  // The result is accumulated over the rows, each scaled by its v[i], so the array is read along
  // its rows and not down its columns. Hence the zero fill.
  out.assign(c, 0.0);
  double* o = out.data();
  for (unsigned int i = 0; i < inner; ++i) {
    const double vi = v[i];
    const double* a = (*this)[i].data();
    for (unsigned int j = 0; j < c; ++j) o[j] += vi * a[j];
  }
}

void OxReArray::leftTransposeTransform(const OxReArray& b, OxReArray& out) const {
  // A 1 x 1 array is its own transpose, so plain scaling is enough.
  if (isScalar(*this)) return assignScaled(out, b, (*this)[0][0]);
  if (isScalar(b)) return assignScaledTranspose(out, *this, b[0][0]);
  if (empty() || b.empty()) return;
  const unsigned int c = columns();
  // Compares addresses, not contents: an equal copy of this array takes the general path below.
  if (&b == this) {
    // this-transposed x this: the lower triangle and the diagonal, mirrored,
    // so that the result is exactly symmetric.
    out.setToZeros(c, c);
    // For the rows [1, 2] and [3, 4] the diagonal sums to 10 and 20 and entry (1, 0) to 2 + 12 =
    // 14, which the last loop copies to (0, 1).
    for (const std::vector<double>& rowK : *this) {
      const double* a = rowK.data();
      for (unsigned int i = 0; i < c; ++i) {
        const double aki = a[i];
        // A zero factor adds nothing to row i, so its inner loop is skipped; arrays with many
        // zeros gain most.
        if (aki == 0.0) continue;
        double* o = out[i].data();
        for (unsigned int j = 0; j < i; ++j) o[j] += aki * a[j];
        o[i] += aki * aki;
      }
    }
    for (unsigned int i = 0; i < c; ++i)
      for (unsigned int j = 0; j < i; ++j) out[j][i] = out[i][j];
    return;
  }
  const unsigned int inner = std::min(rows(), b.rows());
  const unsigned int bc = b.columns();
  assert(rows() == b.rows() && "OxReArray::leftTransposeTransform: row counts differ");
  out.setToZeros(c, bc);
  for (unsigned int k = 0; k < inner; ++k) {
    const double* a = (*this)[k].data();
    const double* bk = b[k].data();
    for (unsigned int i = 0; i < c; ++i) {
      const double aki = a[i];
      // Skipping a zero also means that an infinity or NaN in row k of b does not reach out[i]
      // through it, whereas transform() multiplies by zeros too and would give NaN.
      if (aki == 0.0) continue;
      double* o = out[i].data();
      for (unsigned int l = 0; l < bc; ++l) o[l] += aki * bk[l];
    }
  }
}

void OxReArray::leftTransposeTransform(const std::vector<double>& v, OxReArray& out) const {
  if (isScalar(*this)) return assignScaledColumn(out, v, (*this)[0][0]);
  // As in transform(), a single entry acts as a scalar, so out becomes the whole transpose scaled,
  // not one column.
  if (v.size() == 1) return assignScaledTranspose(out, *this, v[0]);
  if (empty() || v.empty()) return;
  const unsigned int c = columns();
  const unsigned int inner = std::min<unsigned int>(rows(), v.size());
  assert(rows() == v.size() && "OxReArray::leftTransposeTransform: vector size differs from the rows");
  out.resizeArray(c, 1);
  // Gives the same sums as transposeTransform(), but finishes one output entry at a time, so each
  // can be written once and no zero fill is needed.
  for (unsigned int j = 0; j < c; ++j) {
    double s = 0.0;
    for (unsigned int i = 0; i < inner; ++i) s += v[i] * (*this)[i][j];
    out[j][0] = s;
  }
}

OxVector OxReArray::operator*(const OxVector& v) const {
  if (rows() < 3 || columns() < 3) return OxVector();
  const OxReArray& a = *this;
  return OxVector(a[0][0] * v.x + a[0][1] * v.y + a[0][2] * v.z,
                  a[1][0] * v.x + a[1][1] * v.y + a[1][2] * v.z,
                  a[2][0] * v.x + a[2][1] * v.y + a[2][2] * v.z);
}

// The same product as leftTransposeTransform() of an array with itself, but summed in the upper
// triangle and without skipping zeros.
bool OxReArray::overconstrainedNormal(OxReArray& out) const {
  const unsigned int c = columns();
  out.setToZeros(c, c);
  for (const std::vector<double>& rowK : *this) {
    const double* a = rowK.data();
    for (unsigned int i = 0; i < c; ++i) {
      const double aki = a[i];
      double* o = out[i].data();
      for (unsigned int j = i; j < c; ++j) o[j] += aki * a[j];
    }
  }
  // Copying the finished triangle halves the summing and makes the symmetry exact.
  for (unsigned int i = 0; i < c; ++i)
    for (unsigned int j = 0; j < i; ++j) out[i][j] = out[j][i];
  return true;
}

bool OxReArray::underconstrainedNormal(OxReArray& out) const {
  const unsigned int r = rows();
  out.setToZeros(r, r);
  // The output is already 0 x 0 here, so there is nothing left to sum.
  if (r == 0) return true;
  const unsigned int c = columns();
  // Entry (i, j) is the dot product of rows i and j, computed for j >= i and mirrored afterwards.
  // The rows [1, 2] and [3, 4] give [[5, 11], [11, 25]].
  for (unsigned int i = 0; i < r; ++i) {
    const double* a = (*this)[i].data();
    for (unsigned int j = i; j < r; ++j) {
      const double* b = (*this)[j].data();
      double s = 0.0;
      for (unsigned int l = 0; l < c; ++l) s += a[l] * b[l];
      out[i][j] = s;
    }
  }
  for (unsigned int i = 0; i < r; ++i)
    for (unsigned int j = 0; j < i; ++j) out[i][j] = out[j][i];
  return true;
}

void OxReArray::addSelfOuterProduct(const std::vector<double>& v) {
  const unsigned int n = static_cast<unsigned int>(v.size());
  // Clipping to the overlap lets v differ in size from the array: a v of 2 entries updates just
  // the top-left 2 x 2 block of a 3 x 3 array.
  const unsigned int r = std::min(rows(), n);
  const unsigned int c = std::min(columns(), n);
  for (unsigned int j = 0; j < r; ++j) {
    double* row = (*this)[j].data();
    for (unsigned int i = 0; i < c; ++i) row[i] += v[j] * v[i];
  }
}

void OxReArray::addWeightedSelfOuterProduct(const std::vector<double>& v, double w) {
  const unsigned int n = static_cast<unsigned int>(v.size());
  const unsigned int r = std::min(rows(), n);
  const unsigned int c = std::min(columns(), n);
  for (unsigned int j = 0; j < r; ++j) {
    double* row = (*this)[j].data();
    // Evaluated as (w v[j]) v[i], so entries (j, i) and (i, j) can round differently; without the
    // weight the two products are identical.
    for (unsigned int i = 0; i < c; ++i) row[i] += w * v[j] * v[i];
  }
}

OxReArray OxReArray::transpose() const {
  OxReArray out;
  transpose(out);
  return out;
}

// Multiplying by 1.0 leaves each value unchanged, so the scaling helper serves as a plain
// transpose.
void OxReArray::transpose(OxReArray& out) const { assignScaledTranspose(out, *this, 1.0); }

bool OxReArray::inv3(OxReArray& out) const {
  if (rows() != 3 || columns() != 3) return false;
  const OxReArray& a = *this;
  const double det = a[0][0] * a[1][1] * a[2][2] + a[0][2] * a[1][0] * a[2][1] + a[0][1] * a[2][0] * a[1][2] -
                     a[2][0] * a[1][1] * a[0][2] - a[2][2] * a[1][0] * a[0][1] - a[1][2] * a[0][0] * a[2][1];
  // Comes before the determinant test, so out is already 3 x 3 when a zero determinant returns
  // false.
  out.resizeArray(3, 3);
  if (det == 0.0) return false;
  const double inv = 1.0 / det;
  // Entry (i, j) of the inverse is the cofactor of (j, i) over the determinant, with the sign
  // worked into the order of the two products. The entries of a are still read while out is being
  // written, so out must be another array.
  out[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
  out[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
  out[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
  out[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
  out[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
  out[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
  out[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
  out[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
  out[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
  // The determinant is no measure of singularity, as it shrinks with the cube of the scale: 1e-5
  // times the identity has determinant 1e-15 but inverts well. Its smallest pivot and its norm are
  // both 1e-5, far above the limit of about 6.7e-16 times the norm, so this gives true.
  return smallestPivot3(a) > 3.0 * std::numeric_limits<double>::epsilon() * infinityNorm();
}

// With IEEE arithmetic a zero entry gives an infinity of the same sign.
void OxReArray::elementInverse(OxReArray& out) const {
  applyElementwise(*this, out, [](double x) { return 1.0 / x; });
}

void OxReArray::elementCosine(OxReArray& out) const {
  applyElementwise(*this, out, [](double x) { return std::cos(x); });
}

void OxReArray::elementSine(OxReArray& out) const {
  applyElementwise(*this, out, [](double x) { return std::sin(x); });
}

void OxReArray::elementLog(OxReArray& out) const {
  applyElementwise(*this, out, [](double x) { return std::log(x); });
}

void OxReArray::elementLogN(OxReArray& out, double base) const {
  // Computed once and captured, since it is the same for each entry. For base 2 an entry 8 gives
  // log 8 / log 2 = 3, up to rounding.
  const double logBase = std::log(base);
  applyElementwise(*this, out, [logBase](double x) { return std::log(x) / logBase; });
}

void OxReArray::elementPow(OxReArray& out, double p) const {
  applyElementwise(*this, out, [p](double x) { return std::pow(x, p); });
}

OxReArray OxReArray::nullObject() { return OxReArray(); }

// Symmetric and positive definite, with determinant 3 and eigenvalues 1 and 3, which makes results
// easy to check by hand.
OxReArray OxReArray::testObject() {
  OxReArray a(2, 2);
  a[0][0] = 2.0;
  a[0][1] = 1.0;
  a[1][0] = 1.0;
  a[1][1] = 2.0;
  return a;
}

OxReArray OxReArray::testObject2() {
  // A fresh generator with a fixed seed makes each call return the same array, whatever else the
  // program has drawn.
  CLibraryDraws draws(0);
  OxReArray a(50, 60);
  for (std::vector<double>& row : a)
    for (double& x : row) x = draws.unifRand();
  return a;
}

OxReArray OxReArray::testObject3() {
  CLibraryDraws draws(0);
  OxReArray a(40, 70);
  for (unsigned int i = 0; i < 40; ++i) {
    // The skipped entries keep the 0.0 from the constructor and use up no draws, so row 1
    // continues with draw 51. In all 10 x 50 + 30 x 70 = 2600 numbers are drawn; drawing for the
    // zeros too would change every later entry.
    const unsigned int drawn = i < 10 ? 50 : 70;
    for (unsigned int j = 0; j < drawn; ++j) a[i][j] = draws.unifRand();
  }
  return a;
}
