/*
 * Computes with a rigid body's mass, first moment (mass times centre of mass) and inertia tensor,
 * all referred to the origin of the body's frame rather than to its centre. Bodies can be moved
 * between frames, added, subtracted and scaled, and the class converts between accelerations and
 * forces. The way back from force to acceleration runs through a 6 x 6 Cholesky factor that is
 * built on demand and cached, as is the inverse tensor, so code that changes the stored values
 * must call markStale(). Constructors repair impossible values through makeValid(), while the
 * in-place operators do not. Factories at the end build uniform solids.
 */
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"

#include <cmath>
#include <string>
#include <typeinfo>

#include "foundCore/oxMath.h"
#include "foundCore/oxOrientation.h"
#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxEllipsoid.h"
#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/oxManipTokens.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxSelfTestRoundTrip.h"
#include "xml/oxXmlRegistersAlike.h"

namespace {

/// Mass, first and second moment all exactly zero.
bool isMassless(OxRigidBodyMassProperties const& body) {
  // The comparisons are exact on purpose: a mass of 1e-9, the floor that makeValid() sets, does
  // not count as massless.
  OxVector const& h = body.firstMoment();
  OxSecondMoment const& j = body.secondMoment();
  return body.mass().value() == 0.0 && h.x == 0.0 && h.y == 0.0 && h.z == 0.0 && j.jxx() == 0.0 &&
         j.jyy() == 0.0 && j.jzz() == 0.0 && j.jxy() == 0.0 && j.jxz() == 0.0 && j.jyz() == 0.0;
}

// The floor under a factor diagonal in the triangular solves.
double floored(double x) { return x < 1e-300 ? 1e-300 : x; }

}  // namespace

OxRigidBodyMassProperties::OxRigidBodyMassProperties(OxXmlBasicType<OxNonNegReal> const& mass,
                                                     OxXmlVector const& firstMoment,
                                                     OxSecondMoment const& secondMoment)
    : m_mass(mass), m_firstMoment(firstMoment), m_secondMoment(secondMoment) {
  // Every body built from values passes the repair, including the temporaries of operator+ and
  // operator-. A mass of 0 given here is stored as 1e-9.
  makeValid();
}

OxRigidBodyMassProperties& OxRigidBodyMassProperties::operator=(OxRigidBodyMassProperties const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_mass = other.m_mass;
    m_firstMoment = other.m_firstMoment;
    // The moment's own assignment, with qualified calls: a member is of its
    // declared class, and every composite inertia starts with this copy.
    OxSecondMoment const& j = other.m_secondMoment;
    m_secondMoment.OxXmlCompoundType::operator=(j);
    m_secondMoment.OxSecondMoment::set(j.OxSecondMoment::jxx(), j.OxSecondMoment::jyy(),
                                       j.OxSecondMoment::jzz(), j.OxSecondMoment::jxy(),
                                       j.OxSecondMoment::jxz(), j.OxSecondMoment::jyz());
    // The other body's cached factor and inverse are not taken over; this body builds its own when
    // they are next asked for.
    markStale();
  }
  return *this;
}

OxXmlObject* OxRigidBodyMassProperties::clone() const { return new OxRigidBodyMassProperties(*this); }

OxXmlObject* OxRigidBodyMassProperties::newObject() const { return new OxRigidBodyMassProperties(); }

bool OxRigidBodyMassProperties::equality(OxXmlObject const* other) const {
  // The type check comes before the cast, so an object of a derived class is unequal even when its
  // mass properties agree.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxRigidBodyMassProperties const*>(other);
}

namespace {

/// The uniform capsule of mass m around the segment p0-p1 of radius r.
OxRigidBodyMassProperties capsuleBody(double m, OxLineSegment const& axis, double r) {
  return OxRigidBodyMassProperties::uniformSolidCapsule(m, OxCapsule(axis, r));
}

OxRigidBodyMassProperties capsuleBody(double m, OxVector const& p0, OxVector const& p1, double r) {
  return capsuleBody(m, OxLineSegment(p0, p1), r);
}

/// Mass, first moment and second moment each within `tolerance` of the values.
bool holds(OxRigidBodyMassProperties const& body, double mass, OxVector const& h, OxSecondMoment const& j,
           double tolerance) {
  return std::fabs(body.mass().value() - mass) <= tolerance && body.firstMoment().approxEq(h, tolerance) &&
         body.secondMoment().approxEq(j, tolerance);
}

}  // namespace

bool OxRigidBodyMassProperties::selfTest() const {
  OxNonNegReal const m(10.0);
  OxVector const h(1, 2, 3);
  OxVector const h2(2, 4, 6);
  OxSecondMoment const j(4, 5, 6, 0.1, 0.2, 0.3);
  OxCoordinateSystemTransformation const t(OxVector(10, 2, 5), OxOrientation(1, 2, 1, 12));
  OxXmlBasicType<OxNonNegReal> const mass(m);

  OxRigidBodyMassProperties a;
  OxRigidBodyMassProperties b;
  a.set(m, h, j, true);
  b = a;
  bool result = b.approxEq(a, 1e-12);
  OxRigidBodyMassProperties c = b - a;
  // The difference of equal bodies has mass 0, which the constructor lifts to 1e-9. nullObject()
  // went through the same repair, so the two agree.
  result = result && c.approxEq(nullObject(), 1e-12);
  b = OxRigidBodyMassProperties(mass, OxXmlVector(h2), j);
  c = ((a + b) - a) - b;
  result = result && c.approxEq(nullObject(), 1e-12);
  a = OxRigidBodyMassProperties(mass, OxXmlVector(h), j);
  b = OxRigidBodyMassProperties(mass, OxXmlVector(h2), j);
  result = result && !(a == b);

  b = transform(t, a);
  c = transform(t.inverse(), b);
  result = result && a.approxEq(c, 1e-12);
  // The same motion seen in another frame needs another force there.
  OxGeneralMotion const velocity(OxVector(6, 7, 8), OxVector(9, 1, 7));
  // Rotation and offset change the components of force and moment, so equality here would mean
  // that the transformation had no effect.
  OxGeneralMotion const acceleration(OxVector(1, 2, 4), OxVector(-1, -4, -3));
  result = result && !a.calculateForce(velocity, acceleration)
                          .approxEq(b.calculateForce(t * velocity, t * acceleration), 1e-12);

  // The spatial inertia array times the acceleration is the force.
  OxReArray x(6, 1);
  for (unsigned int i = 0; i < 6; ++i) x[i][0] = acceleration[i];
  OxReArray inertia;
  a.getArray(inertia);
  OxReArray const product = inertia * x;
  OxGeneralForce f = a.calculateForce(acceleration);
  for (unsigned int i = 0; i < 6; ++i) result = result && std::fabs(f[i] - product[i][0]) <= 1e-8;

  OxGeneralForce const force(OxVector(6, 7, 8), OxVector(9, 1, 7));
  result = result && force.approxEq(a.calculateForce(a.calculateAcceleration(force)), 1e-12);
  OxGeneralMotion const w(OxVector(-6, 7, 8), OxVector(9, -1, 3));
  // The velocity terms that calculateForce adds must be the ones calculateAcceleration subtracts,
  // or the force would not come back.
  result = result && force.approxEq(a.calculateForce(w, a.calculateAcceleration(w, force)), 1e-12);

  OxReArray const& factor = a.spatialCholeskyDecomposition();
  result = result && inertia.approxEq(factor * factor.transpose(), 1e-10);

  a.set(m, h, j, true);
  // The round trip stands to the left of && so that it runs even after an earlier check has
  // failed. It overwrites `b` with what was read.
  result = OxXml::writeAndReadLiterally(a, b, OxXml::selfTestPath("OxRigidBodyMassProperties.xml"),
                                        OxManip::OxRigidBodyMassPropertiesToken) &&
           result;
  result = result && a == b;

  // Uniform solids against one another.
  double const pi = 3.141592653589793;
  // These equal (4/3) pi r^3 for the radii 9.999999 and 10.000001 used below. Both solid spheres
  // thus have density 1, and their difference is a thin shell of uniform density.
  double const m1 = 4188.788948149456;
  double const m2 = 4188.791461423577;
  double const ms = m2 - m1;
  // In the ratio of the squared radii 9.999999 and 10.000001, so the two discs below have equal
  // density and subtracting them leaves a thin ring.
  double const c1 = 246.74006067921445;
  double const c2 = 246.74015937525837;
  double const mt = c2 - c1;
  OxVector const zero(0, 0, 0);
  OxRigidBodyMassProperties halves = uniformSolidHemisphere(2, 10);
  // The half turn puts the second dome below the plane. The first moments, 0.375 * 2 * 10 = 7.5 up
  // and 7.5 down, cancel, and the sum is a sphere of mass 4.
  halves += transform(OxOrientation::xRotation(pi), halves);
  OxOrientation const qx = OxOrientation::xRotation(pi / 2);
  OxOrientation const qy = OxOrientation::yRotation(pi / 2);
  OxOrientation const qz = OxOrientation::zRotation(pi / 2);
  OxOrientation const qt = OxOrientation::testObject();
  OxVector const low(0, 0, -2);
  OxVector const high(0, 0, 2);
  auto turned = [&](OxOrientation const& q, double r) {
    OxRigidBodyMassProperties body = capsuleBody(4, low, high, r);
    body.transformBy(q);
    return body;
  };
  OxRigidBodyMassProperties moved = capsuleBody(4, OxVector(0, 0, -1), OxVector(0, 0, 1), 1e-10);
  moved.transformBy(OxVector(2, 3, 0));
  std::pair<OxRigidBodyMassProperties, OxRigidBodyMassProperties> const pairs[] = {
      {pointMass(2), uniformSolidHemisphere(2, 1e-300)},
      {uniformSolidSphere(4, 10), halves},
      {uniformSphericalShell(ms, 10), uniformSolidSphere(m2, 10.000001) - uniformSolidSphere(m1, 9.999999)},
      {uniformSolidSphere(3, 1.5), uniformSolidAxisAlignedEllipsoid(3, 1.5, 1.5, 1.5)},
      {uniformSolidAxisAlignedRectangularPrism(2, 1e-10, 1e-10, 10),
       uniformSolidAxisAlignedCylinder(2, 5e-11, 10)},
      {uniformSolidAxisAlignedTorus(mt, 10, 5e-11), uniformSolidAxisAlignedCylinder(c2, 10.000001, 1e-10) -
                                                        uniformSolidAxisAlignedCylinder(c1, 9.999999, 1e-10)},
      {uniformSolidSphere(4, 10), capsuleBody(4, zero, zero, 10)},
      {uniformSolidAxisAlignedCylinder(4, 1e-10, 2),
       capsuleBody(4, OxVector(0, 0, -1), OxVector(0, 0, 1), 1e-10)},
      {moved, capsuleBody(4, OxVector(2, 3, -1), OxVector(2, 3, 1), 1e-10)},
      {turned(qx, 1e-10), capsuleBody(4, qx * low, qx * high, 1e-10)},
      {turned(qy, 0.5), capsuleBody(4, qy * low, qy * high, 0.5)},
      {turned(qz, 0.5), capsuleBody(4, OxCoordinateSystemTransformation(qz) * OxLineSegment(low, high), 0.5)},
      {turned(qt, 1.0), capsuleBody(4, qt * low, qt * high, 1.0)},
  };
  for (auto const& pair : pairs) result = result && pair.first.approxEq(pair.second, 1e-8);

  // A capsule moved onto the z axis: centred, no products, the axis moment smallest.
  a = capsuleBody(4, OxVector(1, 1, -2), OxVector(1, 1, 2), 0.8);
  a.transformBy(-OxVector(1, 1, 0));
  OxVector centre;
  a.getCenterOfMass(centre);
  result = result && OxVector::zeroVector().approxEq(centre, 1e-8);
  OxSecondMoment const& axial = a.secondMoment();
  result = result && std::fabs(axial.jxy()) <= 1e-10 && std::fabs(axial.jxz()) <= 1e-10 &&
           std::fabs(axial.jyz()) <= 1e-10 && std::fabs(axial.jxx() - axial.jyy()) <= 1e-10 &&
           axial.jxx() > axial.jzz();

  // A body built in its principal frame (moments 6 > 5 > 4) and placed at T0
  // has the principal frame T0.
  OxCoordinateSystemTransformation const t0 = OxCoordinateSystemTransformation::testObject();
  // Three different moments are needed: with two equal ones the principal axes would not be unique
  // and could not be compared with the frame of T0.
  OxSecondMoment const j0(6, 5, 4, 0, 0, 0);
  a.set(5, zero, j0, true);
  a.transformBy(t0);
  OxCoordinateSystemTransformation principal;
  a.getPrincipalFrame(principal);
  result = result && principal.approxEq(t0, 1e-8);
  a.transformBy(principal.inverse());
  result = result && holds(a, 5, zero, j0, 1e-8);

  OxSecondMoment const j1(60, 50, 44, 1, 2, 3);
  a.set(5, h, j1, true);
  a.transformBy(t0);
  a.transformBy(t0.inverse());
  result = result && holds(a, 5, h, j1, 1e-8);

  // The uniform ellipsoid of the same mass properties.
  a = uniformSolidAxisAlignedEllipsoid(3, 1.5, 2.5, 3.5);
  a.transformBy(t0);
  OxEllipsoid ellipsoid;
  double density = 0.0;
  a.getEllipsoid(ellipsoid, density);
  result = result && ellipsoid.xform().approxEq(t0, 1e-8);
  result = result && std::fabs(ellipsoid.a() - 1.5) <= 1e-8 && std::fabs(ellipsoid.b() - 2.5) <= 1e-8 &&
           std::fabs(ellipsoid.c() - 3.5) <= 1e-8;
  return result && std::fabs(ellipsoid.volume() * density - 3.0) <= 1e-8;
}

bool OxRigidBodyMassProperties::xmlInit() { return OxXmlCompoundType::xmlInit(); }

bool OxRigidBodyMassProperties::read(OxXmlReader& reader) {
  bool const result = OxXmlCompoundType::read(reader);
  // A body stored as exactly massless (a link built without mass on purpose,
  // such as a constraint link) comes back as it was written; anything else
  // physically impossible is repaired.
  if (!isMassless(*this)) makeValid();
  markStale();
  return result;
}

bool OxRigidBodyMassProperties::write(OxXmlWriter& writer) const { return OxXmlCompoundType::write(writer); }

// The cached factor and inverse are not registered here, which is why read() has to mark them
// stale after the stored values change.
void OxRigidBodyMassProperties::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxRigidBodyMassProperties));
  registerComponent(OxManip::OxMassToken, &m_mass);
  registerComponent(OxManip::OxFirstMomentToken, &m_firstMoment);
  registerComponent(OxManip::OxSecondMomentToken, &m_secondMoment);
}

// Rotation first, then translation, matching x' = R x + v. In the other order the offset v would
// be rotated as well.
OxRigidBodyMassProperties& OxRigidBodyMassProperties::transformBy(OxCoordinateSystemTransformation const& t) {
  transformBy(t.orientation());
  transformBy(t.translation());
  return *this;
}

OxRigidBodyMassProperties& OxRigidBodyMassProperties::transformBy(OxOrientation const& q) {
  m_firstMoment.value() = q * m_firstMoment.value();
  m_secondMoment.transformBy(q);
  markStale();
  return *this;
}

// Moves the body by v within its frame using the parallel-axis rule for a reference point that
// need not be the centre of mass; the terms in h account for that. Example: mass 2 with h = 0
// moved by (1, 0, 0) gains 2 in jyy and jzz, and h becomes (2, 0, 0). Moving it back by (-1, 0, 0)
// adds 2 * (2 * -1) + 2 * 1 = -2 to both, restoring them.
OxRigidBodyMassProperties& OxRigidBodyMassProperties::transformBy(OxVector const& v) {
  double const m = mass();
  OxVector& h = m_firstMoment.value();
  OxSecondMoment const& j = m_secondMoment;
  m_secondMoment.set(j.jxx() + 2.0 * (h.y * v.y + h.z * v.z) + m * (v.y * v.y + v.z * v.z),
                     j.jyy() + 2.0 * (h.x * v.x + h.z * v.z) + m * (v.x * v.x + v.z * v.z),
                     j.jzz() + 2.0 * (h.x * v.x + h.y * v.y) + m * (v.x * v.x + v.y * v.y),
                     j.jxy() - (h.x * v.y + h.y * v.x + m * v.x * v.y),
                     j.jxz() - (h.x * v.z + h.z * v.x + m * v.x * v.z),
                     j.jyz() - (h.y * v.z + h.z * v.y + m * v.y * v.z));
  // Must follow the tensor update, because those formulas need the first moment from before the
  // move.
  h += v * m;
  markStale();
  return *this;
}

// Newton-Euler equations about the frame origin instead of the centre of mass. `a` holds the
// linear acceleration of that origin, and the result's moment is taken about it. Only the angular
// part of `v` is used.
OxGeneralForce OxRigidBodyMassProperties::calculateForce(OxGeneralMotion const& v,
                                                         OxGeneralMotion const& a) const {
  double const m = mass();
  OxVector const& h = firstMoment();
  OxVector const& w = v.angular();
  OxVector const& aLin = a.linear();
  OxVector const& alpha = a.angular();
  // The last term is the centripetal force. With mass 2, h = (2, 0, 0) and w = (0, 0, 3), w x h is
  // (0, 6, 0) and the term is (-18, 0, 0): mass 2 at radius 1, times 3 squared, directed at the
  // axis.
  OxVector const force = aLin * m + alpha.cross(h) + w.cross(w.cross(h));
  OxVector const moment = m_secondMoment * alpha + w.cross(m_secondMoment * w) + h.cross(aLin);
  return OxGeneralForce(force, moment);
}

OxGeneralForce OxRigidBodyMassProperties::calculateForce(OxGeneralMotion const& a) const {
  double const m = mass();
  OxVector const& h = firstMoment();
  OxVector const& aLin = a.linear();
  OxVector const& alpha = a.angular();
  // The same equations with zero velocity; -h x alpha is alpha x h written the other way round.
  // This equals the array of getArray() times the acceleration, as selfTest() checks.
  return OxGeneralForce(aLin * m - h.cross(alpha), m_secondMoment * alpha + h.cross(aLin));
}

OxGeneralMotion OxRigidBodyMassProperties::calculateAcceleration(OxGeneralMotion const& v,
                                                                 OxGeneralForce const& f) const {
  OxVector const& h = firstMoment();
  OxVector const& w = v.angular();
  // The force and moment the body needs at zero acceleration because it is turning. Once they are
  // subtracted, the rest depends linearly on the acceleration and the velocity-free solve applies.
  OxGeneralForce const bias(w.cross(w.cross(h)), w.cross(m_secondMoment * w));
  return calculateAcceleration(f - bias);
}

OxGeneralMotion OxRigidBodyMassProperties::calculateAcceleration(OxGeneralForce const& f) const {
  OxGeneralMotion a;
  // The success flag is dropped here: for an inertia that is not positive definite the caller
  // receives a zero acceleration. Use solveAcceleration() where the two cases must be told apart.
  solveAcceleration(f, a);
  return a;
}

bool OxRigidBodyMassProperties::solveAcceleration(OxGeneralForce const& f, OxGeneralMotion& a) const {
  OxReArray const& l = spatialCholeskyDecomposition();
  // Must be read after the factor has been requested, since that call is what brings the flag up
  // to date.
  if (!m_factorPositiveDefinite) {
    a = OxGeneralMotion();
    return false;
  }
  double y[6];
  // The leading 3 x 3 block of L is diagonal, so these rows need no substitution. With mass 4, h =
  // 0 and a force of 8, L has 2 on the diagonal, y is 4, and the backward pass gives 4 / 2 = 2,
  // which is 8 / 4.
  for (unsigned int i = 0; i < 3; ++i) y[i] = f[i] / OxMath::nonZeroPos(l[i][i]);
  for (unsigned int i = 3; i < 6; ++i) {
    double s = f[i];
    for (unsigned int j = 0; j < i; ++j) s -= l[i][j] * y[j];
    y[i] = s / floored(l[i][i]);
  }
  double x[6];
  for (unsigned int r = 6; r-- > 0;) {
    double s = y[r];
    // Reads l[k][r], the column of L, because the second system uses its transpose.
    for (unsigned int k = r + 1; k < 6; ++k) s -= l[k][r] * x[k];
    x[r] = s / floored(l[r][r]);
  }
  a = OxGeneralMotion(OxVector(x[0], x[1], x[2]), OxVector(x[3], x[4], x[5]));
  return true;
}

OxSpatialMatrix const& OxRigidBodyMassProperties::invSecondMoment() const {
  // Built at the first request after a change and reused until then. It is the inverse of the
  // tensor about the frame origin, not about the centre of mass.
  if (!m_inverseValid) computeSecondMomentInverse();
  return m_inverse;
}

void OxRigidBodyMassProperties::computeSecondMomentInverse() const {
  m_secondMoment.spatialMatrix().getSymmetricPositiveDefiniteInverse(m_inverse);
  m_inverseValid = true;
}

void OxRigidBodyMassProperties::set(OxNonNegReal mass, OxVector const& firstMoment,
                                    OxSecondMoment const& secondMoment, bool repair) {
  m_mass.value() = mass;
  m_firstMoment.value() = firstMoment;
  m_secondMoment = secondMoment;
  // Without `repair` the values are stored exactly as given, even if no physical body has them.
  // makeValid() relies on this when it writes its intermediate result.
  if (repair) makeValid();
  // Needed whatever the repair did: makeValid() returns early for valid values without marking
  // anything stale.
  markStale();
}

void OxRigidBodyMassProperties::getCenterOfMass(OxVector& c) const {
  double const m = mass();
  // A body with mass exactly 0 has no centre, so the default vector is returned instead of
  // dividing by zero.
  c = m == 0.0 ? OxVector() : firstMoment() * (1.0 / m);
}

// The principal axes are taken from a copy moved so that its centre lies at the origin. Axes of
// the tensor about the frame origin would in general be tilted by the parallel-axis terms.
bool OxRigidBodyMassProperties::getPrincipalFrame(OxCoordinateSystemTransformation& t) const {
  OxVector c;
  getCenterOfMass(c);
  OxRigidBodyMassProperties centroidal(*this);
  centroidal.transformBy(-c);
  OxOrientation q;
  centroidal.secondMoment().getPrincipalAxes(q);
  t = OxCoordinateSystemTransformation(c, q);
  return true;
}

// Finds the uniform solid ellipsoid with the same mass, centre and moments. The body is centred
// and turned into its principal axes, where the diagonal moments alone determine the semi-axes;
// `t` places the ellipsoid back in the body's frame.
void OxRigidBodyMassProperties::equivalentEllipsoid(double& ax, double& ay, double& az,
                                                    OxCoordinateSystemTransformation& t) const {
  double const m = mass();
  OxVector const c = firstMoment() * (1.0 / OxMath::nonZeroPos(m));
  OxRigidBodyMassProperties centred(*this);
  centred.transformBy(-c);
  OxCoordinateSystemTransformation principal;
  centred.getPrincipalFrame(principal);
  OxOrientation const r = principal.orientation();
  t = OxCoordinateSystemTransformation(c, r);
  // The inverse rotation is used because r leads from the principal axes to the body's axes, and
  // the moments are wanted along the principal ones.
  centred.transformBy(r.inverse());
  OxSecondMoment const& j = centred.secondMoment();
  // For a solid ellipsoid jxx = m (b^2 + c^2) / 5 and likewise for the others, so jyy + jzz - jxx
  // = 2 m a^2 / 5. Multiplying by 2.5 / m leaves a^2.
  double const k = 2.5 / OxMath::nonZeroPos(m);
  auto semiAxis = [k](double radicand) {
    double const x = k * radicand;
    // Flat or thin bodies, or rounding, can bring the squared length to zero or below. Anything up
    // to 1e-12 gives a semi-axis of 1e-12, so no root of a negative number is taken.
    return x > 1e-12 ? OxMath::sqrt(x) : 1e-12;
  };
  // With mass 3 and moments 11.1, 8.7 and 5.1 this is (8.7 + 5.1 - 11.1) * 2.5 / 3 = 2.25, hence
  // ax = 1.5.
  ax = semiAxis(j.jyy() + j.jzz() - j.jxx());
  ay = semiAxis(j.jxx() + j.jzz() - j.jyy());
  az = semiAxis(j.jxx() + j.jyy() - j.jzz());
}

// The mass limit is the floor that makeValid() sets, so a repaired mass passes. The tensor is
// judged as stored, about the frame origin.
bool OxRigidBodyMassProperties::isValid() const { return mass().value() >= 1e-9 && m_secondMoment.isValid(); }

// Factors the spatial inertia [[m 1, [h]x^T], [[h]x, J]] into L L^T by blocks: sqrt(m) on the
// first diagonal block, [h]x / sqrt(m) below it, and the Cholesky factor of the inertia about the
// centre of mass in the last block. Const, but it writes the cached members.
OxReArray const& OxRigidBodyMassProperties::spatialCholeskyDecomposition() const {
  // A cached factor is returned even when the inertia was found not positive definite. The message
  // is therefore written once per factorisation, and users of the factor have to consult
  // m_factorPositiveDefinite.
  if (m_factorValid) return m_factor;
  double const m = mass();
  OxVector const& h = firstMoment();
  OxReArray& l = m_factor;
  l.setToZeros(6, 6);
  double const s = OxMath::sqrt(m);
  l[0][0] = l[1][1] = l[2][2] = s;
  double const k = 1.0 / OxMath::nonZeroPos(s);
  l[3][1] = -k * h.z;
  l[3][2] = k * h.y;
  l[4][0] = k * h.z;
  l[4][2] = -k * h.x;
  l[5][0] = -k * h.y;
  l[5][1] = k * h.x;
  // The Schur complement of the mass block: the inertia about the centre of
  // mass, J + [h]x [h/m]x.
  OxSpatialMatrix schur = OxSpatialMatrix::crossProductMatrix(h);
  schur.multiplyOnRightByCrossProductMatrix(h * (1.0 / OxMath::nonZeroPos(m)));
  schur += m_secondMoment.spatialMatrix();
  OxSpatialMatrix c;
  // Example: mass 4, h = (4, 0, 0) and jyy = 6 give a centroidal moment of 6 - 16 / 4 = 2. Row 4
  // of L then holds -2 and sqrt(2), and 4 + 2 gives back the 6.
  schur.choleskyDecomposition(c);
  for (unsigned int i = 0; i < 3; ++i)
    for (unsigned int j = 0; j <= i; ++j) l[3 + i][3 + j] = c[i][j];
  m_factorValid = true;

  // The factorisation guards its square roots; a pivot at or below zero
  // means the inertia is not positive definite and the factor solves
  // nothing, which callers must hear about rather than get huge values.
  double pivot[6] = {m, m, m, schur[0][0], 0.0, 0.0};
  // Recomputed from the Schur complement and not from the diagonal of c, because the guarded roots
  // no longer show whether a pivot was negative.
  pivot[4] = schur[1][1] - c[1][0] * c[1][0];
  pivot[5] = schur[2][2] - (c[2][0] * c[2][0] + c[2][1] * c[2][1]);
  m_factorPositiveDefinite = true;
  for (unsigned int i = 0; i < 6; ++i) {
    // Written as negated comparisons so that a NaN pivot is rejected too; `<= 0.0` would let it
    // through. The loop stops at the first failing pivot, so only that one is reported.
    if (!(pivot[i] > 0.0) || !(l[i][i] > 0.0)) {
      Ox::Print::instance().write(
          4,
          "OxRigidBodyMassProperties::spatialCholeskyDecomposition(): the spatial inertia is not positive "
          "definite (pivot %u is %g)\n",
          i, pivot[i]);
      m_factorPositiveDefinite = false;
      break;
    }
  }
  return m_factor;
}

void OxRigidBodyMassProperties::getArray(OxReArray& a) const {
  double const m = mass();
  OxVector const& h = firstMoment();
  OxSecondMoment const& j = m_secondMoment;
  a.setToZeros(6, 6);
  // Linear components come before angular ones in rows and columns. The lower left block is the
  // cross-product matrix of h and the upper right its transpose, which keeps the array symmetric.
  double const rows[6][6] = {{m, 0, 0, 0, h.z, -h.y},
                             {0, m, 0, -h.z, 0, h.x},
                             {0, 0, m, h.y, -h.x, 0},
                             {0, -h.z, h.y, j.jxx(), j.jxy(), j.jxz()},
                             {h.z, 0, -h.x, j.jxy(), j.jyy(), j.jyz()},
                             {-h.y, h.x, 0, j.jxz(), j.jyz(), j.jzz()}};
  for (unsigned int r = 0; r < 6; ++r)
    for (unsigned int c = 0; c < 6; ++c) a[r][c] = rows[r][c];
}

bool OxRigidBodyMassProperties::approxEq(OxRigidBodyMassProperties const& other, double tol) const {
  double const a = mass(), b = other.mass();
  // The tolerance is absolute and is also applied unchanged to both moments, though the three
  // quantities have different units.
  bool const sameMass = a > b ? a <= b + tol : b <= a + tol;
  return sameMass && firstMoment().approxEq(other.firstMoment(), tol) &&
         m_secondMoment.approxEq(other.m_secondMoment, tol);
}

// Scales all lengths by s at constant density: mass grows with s^3, the first moment with s^4 and
// the tensor with s^5. For s = 2 the factors are 8, 16 and 32, so the centre h / m moves out by 16
// / 8 = 2.
void OxRigidBodyMassProperties::scaleBy(double s) {
  double const s2 = s * s;
  m_mass.value() = OxNonNegReal(mass() * s2 * s);
  m_firstMoment.value() *= s2 * s2;
  m_secondMoment *= s2 * s2 * s;
  markStale();
}

// Raises the mass to at least 1e-9 and, if the tensor is not valid, repairs it about the centre of
// mass, where it describes the body's own extent without the parallel-axis part. The mass comes
// first because the centre is found by dividing by it.
void OxRigidBodyMassProperties::makeValid() {
  if (mass().value() < 1e-9) {
    m_mass.value() = OxNonNegReal(1e-9);
    markStale();
  }
  if (m_secondMoment.isValid()) return;
  OxVector c;
  getCenterOfMass(c);
  OxRigidBodyMassProperties copy(*this);
  copy.transformBy(-c);
  OxSecondMoment repaired(copy.secondMoment());
  repaired.makeValid();
  // `repair` must be false here: with true, set() would call makeValid() again from within the
  // repair.
  copy.set(copy.mass(), copy.firstMoment(), repaired, false);
  copy.transformBy(c);
  OxSecondMoment const& shifted = copy.secondMoment();
  // An example of overflow: a first moment of 1e150 with mass 1e-9 puts the centre at 1e159, whose
  // square exceeds the range of a double.
  bool const finite = std::isfinite(shifted.jxx()) && std::isfinite(shifted.jyy()) &&
                      std::isfinite(shifted.jzz()) && std::isfinite(shifted.jxy()) &&
                      std::isfinite(shifted.jxz()) && std::isfinite(shifted.jyz()) &&
                      std::isfinite(copy.firstMoment().x) && std::isfinite(copy.firstMoment().y) &&
                      std::isfinite(copy.firstMoment().z);
  if (!finite) {
    // A far centre of mass overflows the shift; the tensor about the origin
    // is repaired in place instead.
    Ox::Print::instance().write(4,
                                "OxRigidBodyMassProperties::makeValid()-->the centroidal repair overflows; "
                                "the second moment is repaired about the frame origin\n");
    m_secondMoment.makeValid();
    markStale();
    return;
  }
  // Shifting back can round the tiny margin of the repair away; what is
  // stored must itself be valid, or the next read would repair it again.
  if (!copy.m_secondMoment.isValid()) copy.m_secondMoment.makeValid();
  *this = copy;
}

// The sum is built by the constructor and thus repaired if needed, unlike the result of
// operator+=. Both operands must be expressed in the same frame, since the components are added
// directly.
OxRigidBodyMassProperties OxRigidBodyMassProperties::operator+(OxRigidBodyMassProperties const& other) const {
  return OxRigidBodyMassProperties(OxNonNegReal(mass() + other.mass()), firstMoment() + other.firstMoment(),
                                   m_secondMoment + other.m_secondMoment);
}

// Goes through the repairing constructor, so equal masses leave 1e-9 and not 0. Chained
// differences can therefore deviate slightly from plain arithmetic.
OxRigidBodyMassProperties OxRigidBodyMassProperties::operator-(OxRigidBodyMassProperties const& other) const {
  return OxRigidBodyMassProperties(mass() - other.mass(), firstMoment() - other.firstMoment(),
                                   m_secondMoment - other.m_secondMoment);
}

// Plain componentwise addition without a repair, which sets it apart from operator+.
OxRigidBodyMassProperties& OxRigidBodyMassProperties::operator+=(OxRigidBodyMassProperties const& other) {
  m_mass.value() += other.mass();
  m_firstMoment.value() += other.firstMoment();
  m_secondMoment += other.m_secondMoment;
  markStale();
  return *this;
}

// Equivalent to adding transform(t, other), without building the intermediate body. The formulas
// must stay in step with the two transformBy() overloads they restate.
OxRigidBodyMassProperties& OxRigidBodyMassProperties::addTransformed(
    OxCoordinateSystemTransformation const& t, OxRigidBodyMassProperties const& other) {
  // The other body rotated (h' = R h, J' = R J R^T), then moved by v
  // (parallel axes), then added: the steps of transformBy in plain numbers.
  OxOrientation const& q = t.orientation();
  // The matrix below is that of a unit quaternion. For a quarter turn about z, q0 = q3 =
  // sqrt(1/2), so r[0][1] = -1 and r[1][0] = 1, which takes x to y.
  double const q0 = q.q0(), q1 = q.q1(), q2 = q.q2(), q3 = q.q3();
  double const r[3][3] = {
      {1.0 - 2.0 * (q2 * q2 + q3 * q3), 2.0 * (q1 * q2 - q0 * q3), 2.0 * (q0 * q2 + q1 * q3)},
      {2.0 * (q0 * q3 + q1 * q2), 1.0 - 2.0 * (q1 * q1 + q3 * q3), 2.0 * (q2 * q3 - q0 * q1)},
      {2.0 * (q1 * q3 - q0 * q2), 2.0 * (q0 * q1 + q2 * q3), 1.0 - 2.0 * (q1 * q1 + q2 * q2)}};
  // The moments are members, so of this very class: their values are read
  // and set without the table, as this runs for every link of every
  // composite-inertia pass.
  OxSecondMoment const& jc = other.m_secondMoment;
  double const xx = jc.OxSecondMoment::jxx(), yy = jc.OxSecondMoment::jyy(), zz = jc.OxSecondMoment::jzz();
  double const xy = jc.OxSecondMoment::jxy(), xz = jc.OxSecondMoment::jxz(), yz = jc.OxSecondMoment::jyz();
  double const j[3][3] = {{xx, xy, xz}, {xy, yy, yz}, {xz, yz, zz}};
  double rj[3][3];
  // Unrolled: the optimiser kept the counters of both loops.
#pragma GCC unroll 3
  for (int i = 0; i < 3; ++i)
#pragma GCC unroll 3
    for (int k = 0; k < 3; ++k) rj[i][k] = r[i][0] * j[0][k] + r[i][1] * j[1][k] + r[i][2] * j[2][k];
  // Finishes R J R^T one entry at a time. The result is symmetric, so six of the nine entries are
  // enough.
  auto rotated = [&](int a, int b) { return rj[a][0] * r[b][0] + rj[a][1] * r[b][1] + rj[a][2] * r[b][2]; };
  double const m = other.m_mass.value();
  // The parallel-axis terms below need the first moment after rotation, because v is given in the
  // target frame. Tensor, mass and h are all in locals before the first write, so `other` may be
  // this body itself.
  OxVector const h = q * other.m_firstMoment.value();
  OxVector const& v = t.translation();
  OxSecondMoment& js = m_secondMoment;
  js.OxSecondMoment::set(
      js.OxSecondMoment::jxx() + rotated(0, 0) + 2.0 * (h.y * v.y + h.z * v.z) + m * (v.y * v.y + v.z * v.z),
      js.OxSecondMoment::jyy() + rotated(1, 1) + 2.0 * (h.x * v.x + h.z * v.z) + m * (v.x * v.x + v.z * v.z),
      js.OxSecondMoment::jzz() + rotated(2, 2) + 2.0 * (h.x * v.x + h.y * v.y) + m * (v.x * v.x + v.y * v.y),
      js.OxSecondMoment::jxy() + rotated(0, 1) - (h.x * v.y + h.y * v.x + m * v.x * v.y),
      js.OxSecondMoment::jxz() + rotated(0, 2) - (h.x * v.z + h.z * v.x + m * v.x * v.z),
      js.OxSecondMoment::jyz() + rotated(1, 2) - (h.y * v.z + h.z * v.y + m * v.y * v.z));
  m_mass.value() += other.m_mass.value();
  // h + v * m is the other body's first moment after rotation and move; the m of the other body is
  // used, not the sum just stored.
  m_firstMoment.value() += h + v * m;
  markStale();
  return *this;
}

// No repair follows, so subtracting more than the body holds can leave values that no physical
// body has. Call makeValid() afterwards where that matters.
OxRigidBodyMassProperties& OxRigidBodyMassProperties::operator-=(OxRigidBodyMassProperties const& other) {
  m_mass.value() -= other.mass();
  m_firstMoment.value() -= other.firstMoment();
  m_secondMoment -= other.m_secondMoment;
  markStale();
  return *this;
}

bool OxRigidBodyMassProperties::operator==(OxRigidBodyMassProperties const& other) const {
  // Exact comparison of the stored values; the cached factor and inverse do not take part, so a
  // body with and one without them can be equal.
  return OxXmlCompoundType::operator==(other) && mass() == other.mass() &&
         firstMoment() == other.firstMoment() && m_secondMoment == other.m_secondMoment;
}

namespace {

OxRigidBodyMassProperties solid(double m, OxVector const& h, double jxx, double jyy, double jzz) {
  return OxRigidBodyMassProperties(OxNonNegReal(m), h, OxSecondMoment(jxx, jyy, jzz, 0.0, 0.0, 0.0));
}

}  // namespace

OxRigidBodyMassProperties OxRigidBodyMassProperties::pointMass(double m) {
  return solid(m, OxVector(), 0.0, 0.0, 0.0);
}

OxRigidBodyMassProperties OxRigidBodyMassProperties::uniformSolidSphere(double m, double r) {
  double const j = 0.4 * m * r * r;
  return solid(m, OxVector(), j, j, j);
}

// The flat face lies in the plane z = 0 with its centre at the origin, and the dome points along
// +z. The centre of mass is at 3r/8. The moments are about the face centre, where they equal 0.4 m
// r^2 as for a full sphere of the same mass.
OxRigidBodyMassProperties OxRigidBodyMassProperties::uniformSolidHemisphere(double m, double r) {
  double const j = 0.4 * m * r * r;
  return solid(m, OxVector(0.0, 0.0, 0.375 * m * r), j, j, j);
}

OxRigidBodyMassProperties OxRigidBodyMassProperties::uniformSphericalShell(double m, double r) {
  double const j = (2.0 / 3.0) * m * r * r;
  return solid(m, OxVector(), j, j, j);
}

// a, b and c are semi-axes, not full widths. Each moment uses the two axes perpendicular to its
// own.
OxRigidBodyMassProperties OxRigidBodyMassProperties::uniformSolidAxisAlignedEllipsoid(double m, double a,
                                                                                      double b, double c) {
  return solid(m, OxVector(), 0.2 * m * (b * b + c * c), 0.2 * m * (a * a + c * c),
               0.2 * m * (a * a + b * b));
}

// lx, ly and lz are full edge lengths, which gives the divisor 12. Mass 12 with edges 1, 2 and 3
// has moments 13, 10 and 5.
OxRigidBodyMassProperties OxRigidBodyMassProperties::uniformSolidAxisAlignedRectangularPrism(double m,
                                                                                             double lx,
                                                                                             double ly,
                                                                                             double lz) {
  double const k = m / 12.0;
  return solid(m, OxVector(), k * (ly * ly + lz * lz), k * (lx * lx + lz * lz), k * (lx * lx + ly * ly));
}

// The axis is z and l is the full length, centred on the origin. Mass 12, radius 1 and length 2
// give 7 across the axis and 6 about it.
OxRigidBodyMassProperties OxRigidBodyMassProperties::uniformSolidAxisAlignedCylinder(double m, double r,
                                                                                     double l) {
  double const j = (m / 12.0) * (3.0 * r * r + l * l);
  return solid(m, OxVector(), j, j, 0.5 * m * r * r);
}

// The ring lies in the xy plane around z; majorRadius runs from the centre to the middle of the
// tube.
OxRigidBodyMassProperties OxRigidBodyMassProperties::uniformSolidAxisAlignedTorus(double m,
                                                                                  double majorRadius,
                                                                                  double tubeRadius) {
  double const rr = majorRadius * majorRadius, tt = tubeRadius * tubeRadius;
  double const j = (m / 8.0) * (4.0 * rr + 5.0 * tt);
  return solid(m, OxVector(), j, j, (m / 4.0) * (4.0 * rr + 3.0 * tt));
}

// Assembles a cylinder and two hemispherical caps from shares of the mass, first along z and
// centred on the origin, then turns and moves the sum onto the segment. The caps extend beyond the
// segment's ends by r.
OxRigidBodyMassProperties OxRigidBodyMassProperties::uniformSolidCapsuleAround(double m,
                                                                               OxLineSegment const& axis,
                                                                               double r) {
  double const length = axis.length();
  // A segment of zero length has no direction to normalise below, and the capsule is then just a
  // sphere.
  if (length == 0.0) return transform(axis.center(), uniformSolidSphere(m, r));
  double const cylinderVolume = 3.141592653589793 * r * r * length;
  double const hemisphereVolume = 2.0943951023931953 * r * r * r;
  double const volume = cylinderVolume + 2.0 * hemisphereVolume;
  double const divisor = volume < 1e-300 ? 1e-300 : volume;
  // Uniform density means that mass is shared by volume. With r = 1 and length 4/3 the cylinder
  // has twice the volume of one cap, so a mass of 4 splits into 2, 1 and 1.
  double const cylinderMass = m * cylinderVolume / divisor;
  double const hemisphereMass = m * hemisphereVolume / divisor;

  // The body is built along z and then turned onto the axis. Along -z the
  // cross product vanishes; the body is symmetric under the half turn, so
  // no rotation serves as well.
  OxVector const u = axis.delta().unitVector();
  OxVector const z = OxVector::zVector();
  OxVector const normal = z.cross(u);
  OxOrientation q;
  // Turning z about z x u by the angle between them lands on u. For u along x the axis is y and
  // the angle a quarter turn.
  if (normal.magSquared() > 0.0) q.setFromAngleAxis(OxMath::acos(z.dot(u)), normal.unitVector());

  OxRigidBodyMassProperties const cylinder = uniformSolidAxisAlignedCylinder(cylinderMass, r, length);
  OxRigidBodyMassProperties const hemisphere = uniformSolidHemisphere(hemisphereMass, r);
  OxRigidBodyMassProperties const top = transform(OxVector(0.0, 0.0, 0.5 * length), hemisphere);
  // The cap is flipped about the origin first, so that its dome points along -z, and only then
  // moved. Moving before flipping would carry it to the upper end.
  OxRigidBodyMassProperties const bottom = transform(
      OxVector(0.0, 0.0, -0.5 * length), transform(OxOrientation::xRotation(3.141592653589793), hemisphere));
  OxRigidBodyMassProperties result = (cylinder + top) + bottom;
  // The rotation comes before the move because it turns about the frame origin, where the capsule
  // is still centred; afterwards it would swing the centre away.
  result.transformBy(q);
  result.transformBy(axis.center());
  return result;
}

// The result is not strictly zero: its mass is the 1e-9 floor. Callers get their own copy and may
// change it.
OxRigidBodyMassProperties OxRigidBodyMassProperties::nullObject() {
  // The repair of the zero body always gives the same values and is costly
  // next to a copy; every link and active mass state starts from it.
  static OxRigidBodyMassProperties const repaired(OxNonNegReal(0.0), OxVector(), OxSecondMoment());
  return repaired;
}

OxRigidBodyMassProperties OxRigidBodyMassProperties::testObject() {
  OxRigidBodyMassProperties result;
  result.set(1.5, OxVector::testObject(), OxSecondMoment::testObject(), true);
  return result;
}

OxRigidBodyMassProperties transform(OxVector const& v, OxRigidBodyMassProperties const& rb) {
  OxRigidBodyMassProperties result(rb);
  result.transformBy(v);
  return result;
}

OxRigidBodyMassProperties transform(OxOrientation const& q, OxRigidBodyMassProperties const& rb) {
  OxRigidBodyMassProperties result(rb);
  result.transformBy(q);
  return result;
}

// The three overloads of transform() leave their argument alone and return a moved copy; the
// transformBy() members change the body in place.
OxRigidBodyMassProperties transform(OxCoordinateSystemTransformation const& t,
                                    OxRigidBodyMassProperties const& rb) {
  OxRigidBodyMassProperties result(rb);
  result.transformBy(t);
  return result;
}
