/*
 * Holds the vector operations that are not inline in the class: lengths and normalization go to
 * the scaled versions in OxVectorLength, distances use the squared length of the difference, and
 * random displacement draws on OxRandom.
 */
#include "foundCore/oxVector.h"

#include "foundCore/oxMath.h"
#include "foundCore/oxRandom.h"
#include "foundCore/oxVectorLength.h"

#include <algorithm>
#include <cmath>

OxVector OxVector::operator/(double const& s) const {
  if (s == 0.0) {
    return OxVector();
  }
  double const k = 1.0 / s;
  return OxVector(x * k, y * k, z * k);
}

// The whole quotient is computed before the assignment, so s may refer to a component of this
// vector, as in v /= v.x.
OxVector& OxVector::operator/=(double const& s) {
  *this = *this / s;
  return *this;
}

bool OxVector::approxEq(OxVector const& v, double tolerance) const {
  // A NaN component fails its comparison, so such a vector is not even approximately equal to
  // itself.
  return std::fabs(x - v.x) <= tolerance && std::fabs(y - v.y) <= tolerance && std::fabs(z - v.z) <= tolerance;
}

void OxVector::cross(OxVector const& v, OxVector& out) const {
  out = cross(v);
}

double OxVector::mag() const { return OxVectorLength::of(*this); }

double OxVector::distanceTo(OxVector const& v) const {
  return OxMath::sqrt(distanceSquaredTo(v));
}

double OxVector::distanceSquaredTo(OxVector const& v) const {
  return (*this - v).magSquared();
}

OxVector& OxVector::normalize() { return OxVectorLength::normalize(*this); }

OxVector OxVector::unitVector() const { return OxVectorLength::unitVector(*this); }

void OxVector::perturb(double fraction) {
  double const length = mag();
  // Returning before the draw leaves the thread's random sequence where it was for a zero vector.
  if (length == 0.0) {
    return;
  }
  *this += OxRandom::randomUnitVector() * (length * fraction);
}

void OxVector::computeDirectionalVector(OxVector const& target, double d, OxVector& out) const {
  // From the origin towards (0, 3, 4), u becomes about (0, 0.6, 0.8), and d = 10 gives about (0,
  // 6, 8).
  OxVector u = target - *this;
  u.normalize();
  out = *this + u * d;
}

OxVector const& OxVector::zeroVector() {
  static OxVector const zero;
  return zero;
}

OxVector OxVector::testObject() {
  return OxVector(1.5, -2.25, 3.125);
}
