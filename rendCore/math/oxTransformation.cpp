/*
 * Keeps a 4 x 4 transformation in m_entries, column by column, so entry (r, c) is m_entries[4 * c
 * + r] and the translation fills 12 to 14. The 3 x 3 rotation is exchanged with callers row by
 * row, and getRotation and setRotation convert between the two orders. The rotate methods multiply
 * from the left and translate from the right, so the order of calls matters. Products go through
 * OxMathRoutine, whose output must not overlap its inputs, hence the local arrays that are copied
 * back.
 */
#include "rendCore/math/oxTransformation.h"

#include <cmath>
#include <cstring>

#include "rendCore/math/oxMathRoutine.h"

namespace {

// Needed for the angles read back by getRotation, which are in degrees, while the rotate methods
// take radians.
double constexpr DegreesPerRadian = 57.29577951308232;

}  // namespace

OxTransformation::OxTransformation() { identity(); }

OxTransformation::OxTransformation(OxTransformation const& other) {
  std::memcpy(m_entries, other.m_entries, sizeof(m_entries));
}

OxTransformation& OxTransformation::operator=(OxTransformation const& other) {
  // memcpy must not be given overlapping memory, so assigning an object to itself is skipped.
  if (this != &other) std::memcpy(m_entries, other.m_entries, sizeof(m_entries));
  return *this;
}

bool OxTransformation::operator==(OxTransformation const& other) const {
  // The comparison is exact, without tolerance, and an entry that is NaN makes even a copy
  // unequal.
  for (int i = 0; i < 16; ++i)
    if (!(m_entries[i] == other.m_entries[i])) return false;
  return true;
}

bool OxTransformation::selfTest() const {
  OxTransformation first;
  first.identity();
  OxTransformation second(first);
  return first == second;
}

OxTransformation& OxTransformation::identity() {
  // The diagonal entries are 0, 5, 10 and 15, the multiples of 5.
  for (int i = 0; i < 16; ++i) m_entries[i] = i % 5 == 0 ? 1.0 : 0.0;
  return *this;
}

// Expects 16 doubles in column order, from memory apart from this object's own entries.
void OxTransformation::assign(double* entries) { std::memcpy(m_entries, entries, sizeof(m_entries)); }

void OxTransformation::multiply4x4(double const* a, double const* b, double* out) {
  // Column-major storage is the row-major storage of the transpose, and
  // (a b)^T = b^T a^T: the row-major product of b's entries by a's.
  OxMathRoutine().matrixMultiply(b, 4, 4, a, 4, 4, out);
}

// Replaces M by R M, so the translation is turned too: a position of (1, 0, 0) becomes (0, 1, 0)
// after rotateZ by a quarter turn.
void OxTransformation::preMultiply(double const (&rotationRows)[9]) {
  double rotation[16] = {0.0};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) rotation[4 * c + r] = rotationRows[3 * r + c];
  // With the rest of the last row and column at 0, this 1 carries M's bottom row through the
  // product unchanged.
  rotation[15] = 1.0;
  double product[16];
  multiply4x4(rotation, m_entries, product);
  std::memcpy(m_entries, product, sizeof(m_entries));
}

// A positive angle turns y towards z; in the same right-handed sense rotateY turns z towards x,
// and rotateZ turns x towards y.
void OxTransformation::rotateX(double a) {
  double const c = std::cos(a), s = std::sin(a);
  double const rows[9] = {1.0, 0.0, 0.0, 0.0, c, -s, 0.0, s, c};
  preMultiply(rows);
}

void OxTransformation::rotateY(double a) {
  double const c = std::cos(a), s = std::sin(a);
  double const rows[9] = {c, 0.0, s, 0.0, 1.0, 0.0, -s, 0.0, c};
  preMultiply(rows);
}

void OxTransformation::rotateZ(double a) {
  double const c = std::cos(a), s = std::sin(a);
  double const rows[9] = {c, -s, 0.0, s, c, 0.0, 0.0, 0.0, 1.0};
  preMultiply(rows);
}

void OxTransformation::translate(double x, double y, double z) {
  OxTransformation offset;
  double t[3] = {x, y, z};
  offset.setTranslate(t);
  double product[16];
  // The offset is the right-hand factor, so it is measured along the transformation's own axes:
  // after a quarter turn about z, translate(1, 0, 0) moves an identity's origin to (0, 1, 0).
  multiply4x4(m_entries, offset.m_entries, product);
  std::memcpy(m_entries, product, sizeof(m_entries));
}

// Applies the 3 x 3 part and leaves the translation out, so it suits directions; a position needs
// the translation added by the caller.
OxVector OxTransformation::operator*(OxVector const& v) const {
  double rows[9];
  getRotation(rows);
  double in[3] = {v.x, v.y, v.z};
  double out[3];
  OxMathRoutine().matrixMultiply(rows, 3, 3, in, 3, 1, out);
  return OxVector(out[0], out[1], out[2]);
}

OxTransformation OxTransformation::operator*(OxTransformation const& other) const {
  OxTransformation result;
  multiply4x4(m_entries, other.m_entries, result.m_entries);
  return result;
}

OxTransformation OxTransformation::multiply3x3(OxTransformation const& other) const {
  double a[9], b[9], product[9];
  getRotation(a);
  other.getRotation(b);
  OxMathRoutine().matrixMultiply(a, 3, 3, b, 3, 3, product);
  // Starting from the identity gives the result a zero translation, whatever the two operands
  // hold.
  OxTransformation result;
  result.setRotation(product);
  return result;
}

// Inverts x -> R x + t as x -> R^-1 x - R^-1 t, taking the bottom row to be 0 0 0 1. R may contain
// scale: a uniform scale of 2 with translation (4, 0, 0) gives scale 0.5 and translation (-2, 0,
// 0). R must be invertible, as the determinant is divided by without a test.
void OxTransformation::inverse(OxTransformation& out) const {
  auto R = [this](int r, int c) { return m_entries[4 * c + r]; };
  double const det = R(0, 0) * (R(1, 1) * R(2, 2) - R(1, 2) * R(2, 1)) +
                     R(1, 0) * (R(2, 1) * R(0, 2) - R(0, 1) * R(2, 2)) +
                     R(2, 0) * (R(0, 1) * R(1, 2) - R(1, 1) * R(0, 2));
  double const invDet = 1.0 / det;
  double inverseRows[9];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      int const r0 = (r + 1) % 3, r1 = (r + 2) % 3;
      int const c0 = (c + 1) % 3, c1 = (c + 2) % 3;
      inverseRows[3 * r + c] = (R(c0, r0) * R(c1, r1) - R(c0, r1) * R(c1, r0)) * invDet;
    }
  double t[3];
  getTranslate(t);
  double result[16] = {0.0};
  for (int r = 0; r < 3; ++r) {
    double sum = 0.0;
    for (int c = 0; c < 3; ++c) {
      result[4 * c + r] = inverseRows[3 * r + c];
      sum += inverseRows[3 * r + c] * t[c];
    }
    result[12 + r] = -sum;
  }
  result[15] = 1.0;
  // The result is complete before it is assigned, so out may be this object itself.
  out.assign(result);
}

// Gives direct access to the 16 stored entries; writing through the pointer changes the
// transformation, and the pointer lasts as long as the object.
double* OxTransformation::getEntry() { return m_entries; }

void OxTransformation::getTranslate(double* t) const {
  for (int i = 0; i < 3; ++i) t[i] = m_entries[12 + i];
}

void OxTransformation::getTranslate(OxVector& t) const { t.set(m_entries[12], m_entries[13], m_entries[14]); }

void OxTransformation::setTranslate(double* t) {
  for (int i = 0; i < 3; ++i) m_entries[12 + i] = t[i];
}

void OxTransformation::setTranslate(OxVector const& t) {
  m_entries[12] = t.x;
  m_entries[13] = t.y;
  m_entries[14] = t.z;
}

void OxTransformation::getRotation(double* out) const {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) out[3 * r + c] = m_entries[4 * c + r];
}

void OxTransformation::getRotation(float& x, float& y, float& z) const {
  double const* e = m_entries;
  double yAngle, f, X, Y;
  // Finds the y angle first, then undoes that turn to get f, X and Y, from which the x and z
  // angles follow. The signs run opposite to the rotate methods: an identity after rotateZ by a
  // quarter turn reads back as z = 270.
  if (e[8] != 0.0) {
    float const yRadians = static_cast<float>(std::atan2(-e[8], e[10]));
    double const s = static_cast<float>(std::sin(yRadians));
    double const c = static_cast<float>(std::cos(yRadians));
    f = c * e[10] - s * e[8];
    X = c * e[0] + s * e[2];
    Y = c * e[4] + s * e[6];
    yAngle = yRadians * DegreesPerRadian;
  } else if (e[10] >= 0.0) {
    // This branch also takes the case where e[8] and e[10] are both 0; y is then fixed at 0 and
    // the z angle carries the remaining turn.
    yAngle = 0.0;
    f = e[10];
    X = e[0];
    Y = e[4];
  } else {
    // A half turn has cosine -1 and sine 0, so the general formulas reduce to these sign changes.
    yAngle = 180.0;
    f = -e[10];
    X = -e[0];
    Y = -e[4];
  }
  x = Clamp(std::atan2(e[9], f) * DegreesPerRadian);
  y = Clamp(yAngle);
  z = Clamp(std::atan2(Y, X) * DegreesPerRadian);
}

void OxTransformation::setRotation(double const* in) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m_entries[4 * c + r] = in[3 * r + c];
}

void OxTransformation::setRotation(OxVector const& x, OxVector const& y, OxVector const& z) {
  // The vectors become rows, so with unit axes at right angles the rotation maps x itself to (1,
  // 0, 0) and gives a vector's components along the three axes.
  OxVector const* rows[3] = {&x, &y, &z};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) m_entries[4 * c + r] = (*rows[r])[c];
}

// Gram-Schmidt on the three columns in place: the first keeps its direction and the later ones
// lose their parts along those before. Columns (2, 0, 0) and (1, 1, 0) become (1, 0, 0) and (0, 1,
// 0). The translation is not touched, and a column reduced to exactly zero stays zero.
void OxTransformation::orthoNormal() {
  OxMathRoutine math;
  double* c0 = m_entries;
  double* c1 = m_entries + 4;
  double* c2 = m_entries + 8;
  double scaled[3];
  math.vectorNormalization(c0, c0);

  math.vectorMultiply(scaled, math.vectorDot(c0, c1), c0);
  math.vectorSub(c1, c1, scaled);
  math.vectorNormalization(c1, c1);

  // Both projections are taken from the column as it was before this step.
  double const along0 = math.vectorDot(c0, c2);
  double const along1 = math.vectorDot(c1, c2);
  math.vectorMultiply(scaled, along0, c0);
  math.vectorSub(c2, c2, scaled);
  math.vectorMultiply(scaled, along1, c1);
  math.vectorSub(c2, c2, scaled);
  math.vectorNormalization(c2, c2);
}

// Folds an angle in degrees by at most one turn, which is enough for atan2's -180 to 180: -90
// becomes 270.
float Clamp(double d) {
  if (d < 0.0) return static_cast<float>(d + 360.0);
  if (d >= 360.0) return static_cast<float>(d - 360.0);
  return static_cast<float>(d);
}
