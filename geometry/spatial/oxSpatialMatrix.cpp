/*
 * Implements a 3 x 3 real matrix stored as three row vectors that are also its XML components.
 * Products, transposes and rotations are built from row combinations and end in setRows(), which
 * replaces the whole matrix. On top of these stand a Cholesky factorization with the inverse
 * derived from it, and an eigensolver for symmetric matrices. The eigensolver takes starting
 * values from the characteristic cubic, builds axes from them, and hands both to a Jacobi
 * iteration that refines and orders them. Several methods write their result through reference
 * arguments, so aliasing between these and the matrix matters.
 */
#include "geometry/spatial/oxSpatialMatrix.h"

#include <cmath>
#include <string>
#include <typeinfo>
#include <utility>

#include "foundCore/oxMath.h"
#include "manipulator/oxManipTokens.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

/// The symmetric matrix given by an upper triangle (a b c / d e / f).
struct Symmetric3 {
  // The diagonal is a, d, f; b, c and e are the entries (0,1), (0,2) and (1,2), each standing for
  // its mirror entry too.
  double a, b, c, d, e, f;

  /// lambda v - M v.
  OxVector shiftedApply(double lambda, OxVector const& v) const {
    // An eigenvector belonging to lambda is mapped to zero, so applying this removes that
    // eigenvector's share from v. The eigensolver relies on it to isolate the remaining
    // directions.
    return OxVector(lambda * v.x - (a * v.x + b * v.y + c * v.z),
                    lambda * v.y - (b * v.x + d * v.y + e * v.z),
                    lambda * v.z - (c * v.x + e * v.y + f * v.z));
  }
  /// M v.
  OxVector apply(OxVector const& v) const {
    return OxVector(a * v.x + b * v.y + c * v.z, b * v.x + d * v.y + e * v.z, c * v.x + e * v.y + f * v.z);
  }
};

/// Polishes an approximate orthonormal eigenbasis of m by Jacobi rotations of
/// the matrix that m is in that basis, and sets the values from its diagonal.
/// The closed-form roots of the characteristic cubic lose half their digits
/// at a double root (the polynomial is flat there), and so do the axes built
/// from them; a rotation step never needs the roots, so the basis comes out
/// accurate to rounding whatever the gaps between the values. A basis that is
/// not orthonormal (degenerate closed-form axes) is replaced by the
/// coordinate axes first.
void polishEigensystem(Symmetric3 const& m, OxVector* axes[3], OxVector& values) {
  // The loop tests the three lengths and, through (i + 1) % 3, the pairs (0,1), (1,2) and (2,0). A
  // zero axis, which unit() returns for a zero candidate, fails the length test.
  bool orthonormal = true;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(axes[i]->magSquared() - 1.0) > 1e-6) orthonormal = false;
    if (std::fabs(axes[i]->dot(*axes[(i + 1) % 3])) > 1e-6) orthonormal = false;
  }
  // The coordinate axes are a valid start for any symmetric matrix: in that basis the matrix is m
  // itself, and the rotations then do the whole diagonalization instead of a small correction.
  if (!orthonormal) {
    *axes[0] = OxVector(1.0, 0.0, 0.0);
    *axes[1] = OxVector(0.0, 1.0, 0.0);
    *axes[2] = OxVector(0.0, 0.0, 1.0);
  } else {
    // Near a double root the closed form leaves the basis off orthogonal by
    // about the root's error (1e-8); the rotations below keep whatever
    // skew they start from, so square the basis up first.
    *axes[0] = axes[0]->unitVector();
    *axes[1] = (*axes[1] - *axes[0] * axes[0]->dot(*axes[1])).unitVector();
    *axes[2] = axes[0]->cross(*axes[1]) * (axes[0]->cross(*axes[1]).dot(*axes[2]) < 0.0 ? -1.0 : 1.0);
  }
  // The three off-diagonal positions, which are the couplings the rotations have to bring to zero.
  int const pairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
  // Each step zeroes the largest coupling; a handful of steps reach rounding.
  for (int step = 0;; ++step) {
    // axes[i] dot image[j] is entry (i, j) of the matrix in the current basis. The images are
    // recomputed from m at each step, so rounding does not build up in a working copy.
    OxVector const image[3] = {m.apply(*axes[0]), m.apply(*axes[1]), m.apply(*axes[2])};
    // The diagonal entries are taken before the exit test, so on leaving the loop the values
    // belong to the final axes.
    for (int i = 0; i < 3; ++i) values[i] = axes[i]->dot(image[i]);
    int worst = 0;
    double worstCoupling = 0.0;
    for (int k = 0; k < 3; ++k) {
      double const coupling = std::fabs(axes[pairs[k][0]]->dot(image[pairs[k][1]]));
      if (coupling > worstCoupling) {
        worstCoupling = coupling;
        worst = k;
      }
    }
    // The sum of the absolute values makes the test relative to the size of the matrix. The
    // comparison has to be <= so that a zero matrix, with coupling and scale both 0, stops at
    // once.
    double const scale = std::fabs(values[0]) + std::fabs(values[1]) + std::fabs(values[2]);
    // At most ten rotations are made; the cap ends the loop even if the coupling stays just above
    // the rounding limit.
    if (step == 10 || worstCoupling <= 4e-16 * scale) break;
    int const p = pairs[worst][0];
    int const q = pairs[worst][1];
    double const coupling = axes[p]->dot(image[q]);
    // This angle makes the new coupling zero: tan(2 angle) = 2 coupling / (values[q] - values[p]).
    // atan2 also copes with equal values: for 2 and 2 with coupling 1 it gives 45 degrees, and the
    // values become 1 on axis p and 3 on axis q. Axis p receives the smaller value of the pair,
    // which is one reason why the sort below is needed.
    double const angle = 0.5 * std::atan2(2.0 * coupling, values[q] - values[p]);
    double const c = std::cos(angle);
    double const s = std::sin(angle);
    // Both new axes are mixed from both old ones, so the old pair is copied before either is
    // overwritten. Turning the pair within its own plane keeps the basis orthonormal.
    OxVector const ep = *axes[p];
    OxVector const eq = *axes[q];
    *axes[p] = ep * c - eq * s;
    *axes[q] = ep * s + eq * c;
  }
  // Descending values, each axis with its value, and a right-handed frame.
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2 - i; ++j)
      if (values[j + 1] > values[j]) {
        std::swap(values[j], values[j + 1]);
        std::swap(*axes[j], *axes[j + 1]);
      }
  // Exchanging two axes reverses the handedness. Flipping the last axis restores it and does no
  // harm, because the negative of an eigenvector is an eigenvector for the same value.
  if (axes[0]->cross(*axes[1]).dot(*axes[2]) < 0.0) *axes[2] = -*axes[2];
}

/// v made unit length; the zero vector stays zero. The inputs here are
/// products of matrix entries, far from the overflow range, so no scaling.
inline OxVector unit(OxVector const& v) {
  double const m2 = v.magSquared();
  return m2 > 0.0 ? v * (1.0 / std::sqrt(m2)) : OxVector();
}

inline OxVector cross(OxVector const& a, OxVector const& b) {
  return OxVector(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

/// Index of the longest of three candidates: the first when strictly longer
/// than both others, the second when not shorter than the first and strictly
/// longer than the third, else the third (ties go to the later one).
inline int longestOf(OxVector const& a, OxVector const& b, OxVector const& c) {
  // Squared lengths order the candidates just as lengths would, without the roots.
  double const la = a.magSquared();
  double const lb = b.magSquared();
  double const lc = c.magSquared();
  if (la > lb && la > lc) return 0;
  if (lb >= la && lb > lc) return 1;
  return 2;
}

}  // namespace

// The arguments run row by row: m01 is row 0, column 1.
OxSpatialMatrix::OxSpatialMatrix(double m00, double m01, double m02, double m10, double m11, double m12,
                                 double m20, double m21, double m22)
    : m_row0(OxVector(m00, m01, m02)), m_row1(OxVector(m10, m11, m12)), m_row2(OxVector(m20, m21, m22)) {}

OxSpatialMatrix::OxSpatialMatrix(OxSpatialMatrix const& other)
    : OxXmlCompoundType(other), m_row0(other.m_row0), m_row1(other.m_row1), m_row2(other.m_row2) {}

OxSpatialMatrix::~OxSpatialMatrix() = default;

OxSpatialMatrix& OxSpatialMatrix::operator=(OxSpatialMatrix const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_row0 = other.m_row0;
    m_row1 = other.m_row1;
    m_row2 = other.m_row2;
  }
  return *this;
}

OxXmlObject* OxSpatialMatrix::clone() const { return new OxSpatialMatrix(*this); }

OxXmlObject* OxSpatialMatrix::newObject() const { return new OxSpatialMatrix(); }

// The type check comes before the cast; null and objects of another exact type are unequal.
bool OxSpatialMatrix::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSpatialMatrix const*>(other);
}

// Works on local matrices, not on this object's contents. Each check is evaluated before "&&
// result", so one failure does not skip the checks after it.
bool OxSpatialMatrix::selfTest() const {
  double const tight = 1e-12;
  bool result = OxXml::roundTripSelfTest(testObject(), "OxSpatialMatrix.xml", OxManip::OxSpatialMatrixToken);
  OxSpatialMatrix const zero;

  // Element-wise arithmetic.
  OxSpatialMatrix a(3, 2, -5, 3, 1, 4, -2, 4, -1);
  OxSpatialMatrix b = a + a;
  a *= 2.0;
  result = b.approxEq(a, tight) && result;
  OxSpatialMatrix c = b;
  c += b;
  b *= 2.0;
  result = b.approxEq(c, tight) && result;
  a = OxSpatialMatrix(3, -2, -5, 3, -1, 4, 2, -4, -1);
  b = a;
  c = b - a;
  result = c.approxEq(nullObject(), tight) && result;
  b -= a;
  result = b.approxEq(zero, tight) && result;
  b = OxSpatialMatrix(OxVector::zVector(1), OxVector::zVector(2), OxVector::zVector(3));
  c = ((a + b) - a) - b;
  result = c.approxEq(zero, tight) && result;
  a = OxSpatialMatrix(OxVector::xVector(3), OxVector::yVector(-2), OxVector::zVector(1));
  result = !(a == b) && result;

  // Rows.
  b = OxSpatialMatrix(a.row0(), a.row1(), a.row2());
  result = a == b && result;
  result = a[0] == a.row0() && result;
  result = a[1] == a.row1() && result;
  result = a[2] == a.row2() && result;

  // Rotation matrices of a quaternion that is not of unit length.
  OxOrientation const q1(1, 2, 3, 4);
  a.setToDcm(q1);
  b.setToDcm(q1.inverse());
  c = a * b;
  result = c.approxEq(identity(), tight) && result;
  OxVector u(1, 5, -10);
  result = (q1 * u).approxEq(a * u, tight) && result;
  b = OxSpatialMatrix(8, -5, -2, 7, 4, 1, -6, 3, -1);
  // Builds R M R^T by hand as the reference for transformBy().
  c = (a * b) * a.transpose();
  b.transformBy(q1);
  result = c.approxEq(b, tight) && result;

  // Products.
  OxSpatialMatrix const left(1, 2, 3, 1, 3, 4, -2, 4, 1);
  a = left;
  b = OxSpatialMatrix(2, 1, -1, 3, -2, 4, 1, 1, 2);
  // The product worked out by hand; its first entry is 1 * 2 + 2 * 3 + 3 * 1 = 11.
  c = OxSpatialMatrix(11, 0, 13, 15, -1, 19, 9, -9, 20);
  result = c.approxEq(a * b, tight) && result;
  a.multiplyOnRightBy(b);
  result = a.approxEq(c, tight) && result;
  a = left;
  b.multiplyOnLeftBy(a);
  result = b.approxEq(c, tight) && result;
  b = identity();
  b *= 5.0;
  c = b * a;
  a *= 5.0;
  result = a.approxEq(c, tight) && result;

  // Cross-product matrices.
  OxVector const v(2, 4, -7);
  OxVector const w(1, 2, 3);
  a.setToCrossProductMatrix(v);
  result = v.cross(w).approxEq(a * w, tight) && result;
  b = crossProductMatrix(v);
  result = a == b && result;
  b = OxSpatialMatrix(1, 4, 3, 1, 3, 5, -2, 1, 1);
  c = b * a;
  b.multiplyOnRightByCrossProductMatrix(v);
  result = b.approxEq(c, tight) && result;
  b = OxSpatialMatrix(9, 1, -33, 1, 3, 5, -2, 1, 1);
  c = a * b;
  b.multiplyOnLeftByCrossProductMatrix(v);
  result = b.approxEq(c, tight) && result;

  // Transposes.
  a = OxSpatialMatrix(9, -1, -3, 1, 3, 8, -2, 4, 2);
  b = a.transpose();
  a.setToTranspose();
  result = a == b && result;
  b = a.transpose();
  // The rows of b are the columns of a, so setColumns() has to reproduce a.
  c.setColumns(b.row0(), b.row1(), b.row2());
  result = a == c && result;
  u = OxVector(1, 5, 10);
  // Exact comparison is possible here because the entries and products are small whole numbers,
  // which doubles hold without rounding.
  result = a.transpose() * u == a.transposeTimes(u) && result;

  // A symmetric positive definite matrix: Cholesky factor and inverse.
  OxSpatialMatrix const spd(19, -1, -3, -1, 13, 1, -3, 1, 20);
  a = spd;
  a.choleskyDecomposition(b);
  c = b * b.transpose();
  result = a.approxEq(c, tight) && result;
  a = spd;
  a.getSymmetricPositiveDefiniteInverse(b);
  c = a * b;
  result = c.approxEq(identity(), 1e-8) && result;

  // Symmetric eigensystems: values in descending order, and the matrix
  // rebuilt from them; a triple value must give the coordinate axes in order,
  // which the plain product D E^T checks.
  OxVector values, e1, e2, e3;
  auto sortDescending = [&values] {
    if (values.y > values.x) std::swap(values.x, values.y);
    if (values.z > values.x) std::swap(values.x, values.z);
    if (values.z > values.y) std::swap(values.y, values.z);
  };
  auto valuesMatrix = [&values] { return OxSpatialMatrix(values.x, 0, 0, 0, values.y, 0, 0, 0, values.z); };
  // With the axes as the rows of e, E^T D E is the sum of value times axis times axis^T. This
  // holds whatever the signs of the axes.
  auto rebuilt = [&] {
    OxSpatialMatrix const e(e1, e2, e3);
    return (e.transpose() * valuesMatrix()) * e;
  };
  auto rotated = [](OxOrientation const& q, OxSpatialMatrix const& g) {
    OxSpatialMatrix r;
    r.setToDcm(q);
    return (r.transpose() * g) * r;
  };
  a = identity();
  a.getSymmetricEigensystem(values, e1, e2, e3);
  result = values.approxEq(OxVector(1, 1, 1), 1e-10) && result;
  result = a.approxEq(valuesMatrix() * OxSpatialMatrix(e1, e2, e3).transpose(), 1e-9) && result;
  OxSpatialMatrix r;
  // A 120 degree turn; R^T R is the identity up to rounding, so this repeats the triple-value case
  // with entries that come from a computation.
  r.setToDcm(OxOrientation(0.5, 0.5, 0.5, 0.5));
  a = r.transpose() * r;
  a.getSymmetricEigensystem(values, e1, e2, e3);
  result = values.approxEq(OxVector(1, 1, 1), 1e-10) && result;
  result = a.approxEq(valuesMatrix() * OxSpatialMatrix(e1, e2, e3).transpose(), 1e-9) && result;
  struct Case {
    OxOrientation q;
    OxVector diagonal;
    OxVector expected;
    double valueTolerance;
    double rebuildTolerance;
  };
  // Covers a double largest value, a double smallest one, three distinct values including zero,
  // and three values only 1e-9 apart. For the last case the wide tolerance also makes the order of
  // the expected values irrelevant.
  Case const cases[] = {
      {OxOrientation(0.5, -0.5, 0.5, 0.5), OxVector(1, 2, 2), OxVector(2, 2, 1), 1e-10, 1e-9},
      {OxOrientation(1, 0, 0, 0), OxVector(-3, 5, -3), OxVector(5, -3, -3), 1e-10, 1e-9},
      {OxOrientation(0.2, -0.1, -0.4, -0.3), OxVector(-1, 0, 3), OxVector(3, 0, -1), 1e-10, 1e-9},
      {OxOrientation(-0.1, -0.2, -0.3, -0.4), OxVector(0.999999999, 1, 1.000000001),
       OxVector(0.999999999, 1, 1.000000001), 1e-5, 0.01},
  };
  for (Case const& k : cases) {
    a = rotated(k.q, diagonal(k.diagonal.x, k.diagonal.y, k.diagonal.z));
    a.getSymmetricEigensystem(values, e1, e2, e3);
    sortDescending();
    result = values.approxEq(k.expected, k.valueTolerance) && result;
    result = a.approxEq(rebuilt(), k.rebuildTolerance) && result;
  }
  // The determinant is -80 and the trace 16, so exactly one eigenvalue is negative: the solver
  // must not depend on positive values.
  a = OxSpatialMatrix(1, 2, 3, 2, 5, -3, 3, -3, 10);
  a.getSymmetricEigensystem(values, e1, e2, e3);
  result = a.approxEq(rebuilt(), 1e-9) && result;
  b.setFromSymmetricEigensystem(values, e1, e2, e3);
  result = a.approxEq(b, 1e-9) && result;

  // Outer products.
  u = OxVector(1, 2, 3);
  a.setToZeros();
  a.addSelfOuterProduct(u);
  result = a.row0().approxEq(OxVector(1, 2, 3), 1e-8) && a.row1().approxEq(OxVector(2, 4, 6), 1e-8) &&
           a.row2().approxEq(OxVector(3, 6, 9), 1e-8) && result;
  // Weight -1 takes away what addSelfOuterProduct() added, which should leave zero.
  a.addWeightedSelfOuterProduct(u, -1.0);
  return a.approxEq(zero, 1e-8) && result;
}

bool OxSpatialMatrix::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxSpatialMatrix::read(OxXmlReader& reader) { return OxXmlCompoundType::read(reader); }

bool OxSpatialMatrix::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

void OxSpatialMatrix::registerComponents() {
  registerComponent(OxManip::OxRow0Token, &m_row0);
  registerComponent(OxManip::OxRow1Token, &m_row1);
  registerComponent(OxManip::OxRow2Token, &m_row2);
}

OxSpatialMatrix OxSpatialMatrix::diagonal(double a, double b, double c) {
  return OxSpatialMatrix(a, 0.0, 0.0, 0.0, b, 0.0, 0.0, 0.0, c);
}

// Multiplying the result by w gives v x w. For v = (2, 4, -7) the rows are (0, 7, 4), (-7, 0, -2),
// (-4, 2, 0), and w = (1, 2, 3) yields (26, -13, 0).
OxSpatialMatrix OxSpatialMatrix::crossProductMatrix(OxVector const& v) {
  return OxSpatialMatrix(0.0, -v.z, v.y, v.z, 0.0, -v.x, -v.y, v.x, 0.0);
}

// Adds up the rows weighted by the components of v, which equals transpose() * v without building
// the transpose.
OxVector OxSpatialMatrix::transposeTimes(OxVector const& v) const {
  return row0() * v.x + row1() * v.y + row2() * v.z;
}

// The rows are written one after another, so an argument must not refer to a row of this matrix
// that an earlier call here overwrites. Callers in this class pass freshly computed vectors or
// rows of another matrix.
void OxSpatialMatrix::setRows(OxVector const& r0, OxVector const& r1, OxVector const& r2) {
  setRow0(r0);
  setRow1(r1);
  setRow2(r2);
}

// The three new rows are complete temporaries before setRows() stores the first, so the arguments
// may be rows of this matrix.
void OxSpatialMatrix::setColumns(OxVector const& c0, OxVector const& c1, OxVector const& c2) {
  setRows(OxVector(c0.x, c1.x, c2.x), OxVector(c0.y, c1.y, c2.y), OxVector(c0.z, c1.z, c2.z));
}

void OxSpatialMatrix::setToZeros() { setRows(OxVector(), OxVector(), OxVector()); }

// The rows are arranged so that this matrix times u equals q * u.
void OxSpatialMatrix::setToDcm(OxOrientation const& q) {
  OxVector r0, r1, r2;
  q.getDcmRows(r0, r1, r2);
  setRows(r0, r1, r2);
}

OxSpatialMatrix OxSpatialMatrix::transpose() const {
  OxVector const& r0 = row0();
  OxVector const& r1 = row1();
  OxVector const& r2 = row2();
  return OxSpatialMatrix(r0.x, r1.x, r2.x, r0.y, r1.y, r2.y, r0.z, r1.z, r2.z);
}

// Goes through a separate matrix, since storing the first new row would destroy entries that the
// other two still need.
void OxSpatialMatrix::setToTranspose() {
  OxSpatialMatrix const t = transpose();
  setRows(t.row0(), t.row1(), t.row2());
}

void OxSpatialMatrix::setToCrossProductMatrix(OxVector const& v) {
  setRows(OxVector(0.0, -v.z, v.y), OxVector(v.z, 0.0, -v.x), OxVector(-v.y, v.x, 0.0));
}

// Row i of the product is the sum of n's rows weighted by row i of this matrix: (1, 2, 3) with
// rows (2, 1, -1), (3, -2, 4), (1, 1, 2) gives (11, 0, 13). n is passed by value so that a matrix
// can be multiplied by itself; the references to the old rows are fine because all sums are formed
// before setRows() writes.
void OxSpatialMatrix::multiplyOnRightBy(OxSpatialMatrix n) {
  OxVector const& a0 = row0();
  OxVector const& a1 = row1();
  OxVector const& a2 = row2();
  OxVector const& n0 = n.row0();
  OxVector const& n1 = n.row1();
  OxVector const& n2 = n.row2();
  setRows(n0 * a0.x + n1 * a0.y + n2 * a0.z, n0 * a1.x + n1 * a1.y + n2 * a1.z,
          n0 * a2.x + n1 * a2.y + n2 * a2.z);
}

// Here the roles are reversed: this matrix's rows are combined with weights from the rows of n,
// giving n times this matrix.
void OxSpatialMatrix::multiplyOnLeftBy(OxSpatialMatrix n) {
  OxVector const a0 = row0();
  OxVector const a1 = row1();
  OxVector const a2 = row2();
  OxVector const& n0 = n.row0();
  OxVector const& n1 = n.row1();
  OxVector const& n2 = n.row2();
  setRows(a0 * n0.x + a1 * n0.y + a2 * n0.z, a0 * n1.x + a1 * n1.y + a2 * n1.z,
          a0 * n2.x + a1 * n2.y + a2 * n2.z);
}

// Treats v as a row vector and yields v^T M. The sum is complete before out is assigned, so out
// may be v itself.
void OxSpatialMatrix::multiplyOnLeftBy(OxVector const& v, OxVector& out) const { out = transposeTimes(v); }

// Needs no matrix for v: a row r times the cross-product matrix of v is r x v.
void OxSpatialMatrix::multiplyOnRightByCrossProductMatrix(OxVector const& v) {
  setRows(row0().cross(v), row1().cross(v), row2().cross(v));
}

// The left product acts on columns, so v is crossed with each column. The columns are copied out
// as temporaries before setColumns() stores anything.
void OxSpatialMatrix::multiplyOnLeftByCrossProductMatrix(OxVector const& v) {
  OxVector const& r0 = row0();
  OxVector const& r1 = row1();
  OxVector const& r2 = row2();
  setColumns(v.cross(OxVector(r0.x, r1.x, r2.x)), v.cross(OxVector(r0.y, r1.y, r2.y)),
             v.cross(OxVector(r0.z, r1.z, r2.z)));
}

// Adds v v^T: row i grows by v times component i of v, which keeps a symmetric matrix symmetric. v
// must not be row 0 or row 1 of this matrix, as that row changes before the later components of v
// are read.
void OxSpatialMatrix::addSelfOuterProduct(OxVector const& v) {
  row0() += v * v.x;
  row1() += v * v.y;
  row2() += v * v.z;
}

// Adds w v v^T; with v = (1, 2, 3) and w = -1, row 1 changes by (-2, -4, -6). The same rule about
// v and this matrix's own rows applies.
void OxSpatialMatrix::addWeightedSelfOuterProduct(OxVector const& v, double w) {
  OxVector const wv = v * w;
  row0() += wv * v.x;
  row1() += wv * v.y;
  row2() += wv * v.z;
}

// Computes R M R^T, which re-expresses the matrix in the frame rotated by q. Both factors are
// needed; a symmetric matrix stays symmetric up to rounding.
OxSpatialMatrix& OxSpatialMatrix::transformBy(OxOrientation const& q) {
  OxSpatialMatrix r;
  r.setToDcm(q);
  multiplyOnRightBy(r.transpose());
  multiplyOnLeftBy(r);
  return *this;
}

// The tolerance applies to each row separately, not to the matrix as a whole.
bool OxSpatialMatrix::approxEq(OxSpatialMatrix const& n, double tolerance) const {
  return row0().approxEq(n.row0(), tolerance) && row1().approxEq(n.row1(), tolerance) &&
         row2().approxEq(n.row2(), tolerance);
}

void OxSpatialMatrix::getArray(OxReArray& a) const {
  a.resizeArray(3, 3);
  for (unsigned int i = 0; i < 3; ++i)
    for (unsigned int j = 0; j < 3; ++j) a[i][j] = (*this)[i][j];
}

// Finds the lower triangular l with l l^T equal to this matrix, reading only the lower triangle
// and the diagonal. Rows (4, 2, 0), (2, 5, 2), (0, 2, 5) give l rows (2, 0, 0), (1, 2, 0), (0, 1,
// 2). The matrix must be symmetric positive definite; the return value is true in every case and
// does not report whether it was.
bool OxSpatialMatrix::choleskyDecomposition(OxSpatialMatrix& l) const {
  OxVector const& m0 = row0();
  OxVector const& m1 = row1();
  OxVector const& m2 = row2();
  // Clears l while m0 to m2 still refer to this matrix, so l has to be a different object.
  l.setToZeros();
  double const l00 = OxMath::sqrt(m0.x);
  double const l10 = m1.x / OxMath::nonZeroPos(l00);
  double const l11 = OxMath::sqrt(m1.y - l10 * l10);
  double const l20 = m2.x / OxMath::nonZeroPos(l00);
  double const l21 = (m2.y - l20 * l10) / OxMath::nonZeroPos(l11);
  double const l22 = OxMath::sqrt(m2.z - (l20 * l20 + l21 * l21));
  l.setRows(OxVector(l00, 0.0, 0.0), OxVector(l10, l11, 0.0), OxVector(l20, l21, l22));
  return true;
}

// With G the inverse of the Cholesky factor, the inverse is G^T G. The factor sits in a local
// matrix and the result is stored last, so inverse may be this matrix.
bool OxSpatialMatrix::getSymmetricPositiveDefiniteInverse(OxSpatialMatrix& inverse) const {
  OxSpatialMatrix l;
  if (!choleskyDecomposition(l)) return false;
  // Inverts the triangular factor by substitution, each entry using those found before it. For l
  // rows (2, 0, 0), (1, 2, 0), (0, 1, 2) the diagonal of G is 0.5, g10 and g21 are -0.25 and g20
  // is 0.125.
  double const g00 = 1.0 / OxMath::nonZeroPos(l[0][0]);
  double const g11 = 1.0 / OxMath::nonZeroPos(l[1][1]);
  double const g10 = -g00 * g11 * l[1][0];
  double const g22 = 1.0 / OxMath::nonZeroPos(l[2][2]);
  double const g21 = -g11 * g22 * l[2][1];
  double const g20 = -g00 * (g21 * l[1][0] + g22 * l[2][0]);
  // G^T G, symmetric.
  double const a00 = g00 * g00 + g10 * g10 + g20 * g20;
  double const a01 = g10 * g11 + g20 * g21;
  double const a02 = g20 * g22;
  double const a11 = g11 * g11 + g21 * g21;
  double const a12 = g21 * g22;
  double const a22 = g22 * g22;
  inverse.setRows(OxVector(a00, a01, a02), OxVector(a01, a11, a12), OxVector(a02, a12, a22));
  return true;
}

// The matrix is taken as symmetric. Values come back in descending order with axis i belonging to
// value i. The axes are built in place through the reference arguments, so the three must be
// distinct vectors. The return value is always true.
bool OxSpatialMatrix::getSymmetricEigensystem(OxVector& values, OxVector& axis0, OxVector& axis1,
                                              OxVector& axis2) const {
  double const a = row0().x;
  double const b = row0().y;
  double const c = row0().z;
  double const d = row1().y;
  double const e = row1().z;
  double const f = row2().z;
  // Coefficients of lambda^3 + c2 lambda^2 + c1 lambda + c0: minus the trace, the sum of the
  // principal 2 x 2 minors, and minus the determinant. For diag(1, 2, 2) they are -5, 8 and -4,
  // that is (lambda - 1)(lambda - 2)^2.
  double const c2 = -(a + d + f);
  double const c1 = a * d + a * f + d * f - b * b - c * c - e * e;
  double const c0 = -(a * d * f + 2.0 * b * c * e - a * e * e - d * c * c - f * b * b);
  // Required by the call but not used afterwards: a real symmetric matrix has only real
  // eigenvalues.
  double imag2 = 0.0;
  double imag3 = 0.0;
  OxMath::cubicRoots(c2, c1, c0, values.x, values.y, values.z, imag2, imag3);

  // The first two exchanges bring the largest value to x, the third orders the other two. The
  // choice of axes below depends on this order.
  if (values.y > values.x) std::swap(values.x, values.y);
  if (values.z > values.x) std::swap(values.x, values.z);
  if (values.z > values.y) std::swap(values.y, values.z);

  // With three equal values every direction is an eigenvector and the products below would vanish,
  // so the coordinate axes are returned. The tolerance is absolute, not relative to the size of
  // the entries.
  if (values.x <= values.y + 1e-12 && values.y <= values.z + 1e-12) {
    axis0 = OxVector(1.0, 0.0, 0.0);
    axis1 = OxVector(0.0, 1.0, 0.0);
    axis2 = OxVector(0.0, 0.0, 1.0);
    return true;
  }

  // Only the upper triangle is read: work on its symmetric fill.
  Symmetric3 const m{a, b, c, d, e, f};
  OxVector* axes[3] = {&axis0, &axis1, &axis2};
  // Axis w is found first, so its value must differ from the other two. If the two largest
  // coincide, w has to be the smallest; otherwise the largest serves, even when the lower two
  // coincide. For values (2, 2, 1), w = 0 would make the product of shifts zero.
  int w = 0, u = 1, v = 2;
  if (values.x == values.y) {
    w = 2;
    u = 0;
    v = 1;
  }
  double const lambdaU = values[u];
  double const lambdaV = values[v];

  // Every column of (lambda_v I - M)(lambda_u I - M) is a multiple of eigenvector w.
  OxVector const columnA = m.shiftedApply(lambdaV, m.shiftedApply(lambdaU, OxVector(1.0, 0.0, 0.0)));
  // The columns A, F and K are the products for the x, y and z directions. The two shifts remove
  // the parts along u and v.
  OxVector const columnF = m.shiftedApply(lambdaV, m.shiftedApply(lambdaU, OxVector(0.0, 1.0, 0.0)));
  OxVector const columnK = m.shiftedApply(lambdaV, m.shiftedApply(lambdaU, OxVector(0.0, 0.0, 1.0)));
  OxVector const* columns[3] = {&columnA, &columnF, &columnK};
  // One or two columns can be zero or nearly so when w is perpendicular to a coordinate axis; the
  // longest suffers least from cancellation. For diag(1, 2, 2) the x column is (1, 0, 0) and the
  // others are zero.
  OxVector const r = unit(*columns[longestOf(columnA, columnF, columnK)]);
  *axes[w] = r;

  // r x (1, 0, 0), r x (0, 1, 0), r x (0, 0, 1): all perpendicular to r.
  OxVector const p(0.0, r.z, -r.y);
  OxVector const q(-r.z, 0.0, r.x);
  OxVector const s(r.y, -r.x, 0.0);
  OxVector eigenU;
  // Vectors perpendicular to r contain just the u and v directions, and the shift by lambdaV
  // removes v, leaving u.
  if (lambdaU != lambdaV) {
    OxVector const candidates[3] = {m.shiftedApply(lambdaV, p), m.shiftedApply(lambdaV, q),
                                    m.shiftedApply(lambdaV, s)};
    eigenU = unit(candidates[longestOf(candidates[0], candidates[1], candidates[2])]);
  } else {
    // With a double value any direction perpendicular to r will do. p and q cannot both be short,
    // as their squared lengths add up to at least 1. With r = (1, 0, 0), p is zero and q = (0, 0,
    // 1) is taken.
    eigenU = unit(q.magSquared() < p.magSquared() ? p : q);
  }
  *axes[u] = eigenU;
  *axes[v] = cross(r, eigenU);
  // Replaces the cubic's values and sorts again, so w, u and v no longer tell which axis is which
  // after this call.
  polishEigensystem(m, axes, values);
  // The refined values can turn out equal where the cubic's roots differed, so the triple case is
  // tested again to give the same coordinate axes as the early return.
  if (values.x <= values.y + 1e-12 && values.y <= values.z + 1e-12) {
    axis0 = OxVector(1.0, 0.0, 0.0);
    axis1 = OxVector(0.0, 1.0, 0.0);
    axis2 = OxVector(0.0, 0.0, 1.0);
  }
  return true;
}

// Sums value times axis times axis^T, the reverse of getSymmetricEigensystem(). The axes need not
// have unit length but must be mutually perpendicular to be eigenvectors of the result. They must
// not be rows of this matrix, which is cleared first.
void OxSpatialMatrix::setFromSymmetricEigensystem(OxVector const& values, OxVector const& axis0,
                                                  OxVector const& axis1, OxVector const& axis2) {
  setToZeros();
  addWeightedSelfOuterProduct(axis0.unitVector(), values.x);
  addWeightedSelfOuterProduct(axis1.unitVector(), values.y);
  addWeightedSelfOuterProduct(axis2.unitVector(), values.z);
}

OxSpatialMatrix OxSpatialMatrix::operator*(OxSpatialMatrix const& n) const {
  OxSpatialMatrix result(*this);
  result.multiplyOnRightBy(n);
  return result;
}

// a *= a works because multiplyOnRightBy() takes its own copy of n.
OxSpatialMatrix& OxSpatialMatrix::operator*=(OxSpatialMatrix const& n) {
  multiplyOnRightBy(n);
  return *this;
}

OxVector OxSpatialMatrix::operator*(OxVector const& v) const {
  return OxVector(row0().dot(v), row1().dot(v), row2().dot(v));
}

OxSpatialMatrix OxSpatialMatrix::operator+(OxSpatialMatrix const& n) const {
  return OxSpatialMatrix(row0() + n.row0(), row1() + n.row1(), row2() + n.row2());
}

OxSpatialMatrix OxSpatialMatrix::operator-(OxSpatialMatrix const& n) const {
  return OxSpatialMatrix(row0() - n.row0(), row1() - n.row1(), row2() - n.row2());
}

OxSpatialMatrix& OxSpatialMatrix::operator+=(OxSpatialMatrix const& n) {
  row0() += n.row0();
  row1() += n.row1();
  row2() += n.row2();
  return *this;
}

OxSpatialMatrix& OxSpatialMatrix::operator-=(OxSpatialMatrix const& n) {
  row0() -= n.row0();
  row1() -= n.row1();
  row2() -= n.row2();
  return *this;
}

// s is a copy, so an element of this matrix can serve as the factor.
OxSpatialMatrix& OxSpatialMatrix::operator*=(double s) {
  row0() *= s;
  row1() *= s;
  row2() *= s;
  return *this;
}

// Compares the base part and the stored rows without a tolerance; results of rounding arithmetic
// belong in approxEq().
bool OxSpatialMatrix::operator==(OxSpatialMatrix const& n) const {
  return OxXmlCompoundType::operator==(n) && m_row0 == n.m_row0 && m_row1 == n.m_row1 && m_row2 == n.m_row2;
}
