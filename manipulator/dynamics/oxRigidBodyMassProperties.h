#ifndef OX_MANIPULATOR_OXRIGIDBODYMASSPROPERTIES_H
#define OX_MANIPULATOR_OXRIGIDBODYMASSPROPERTIES_H

#include "foundCore/oxMath.h"
#include "foundCore/oxNonNegReal.h"
#include "foundCore/oxVector.h"
#include "geometry/spatial/oxSpatialMatrix.h"
#include "geometry/spatial/oxXmlVector.h"
#include "manipulator/dynamics/oxSecondMoment.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

class OxGeneralForce;
class OxLineSegment;
class OxGeneralMotion;
class OxOrientation;

/// Mass m (kg), first moment h = m c (kg m, c the centre of mass) and second
/// moment J about the origin (kg m^2) of a rigid body, all in one frame, and
/// with them the 6x6 spatial inertia at that origin,
/// M = [[m 1, -[h]x], [[h]x, J]], which maps an acceleration (linear,
/// angular) to a force (force, moment).
///
/// Physically impossible values are repaired where the three-value
/// constructor, set(..., true), read and makeValid run. The inverse of J and
/// the Cholesky factor of M are cached; const operations fill the caches, so
/// one object is used by one thread at a time.
class OxRigidBodyMassProperties : public OxXmlCompoundType {
public:
  /// Mass 0 and zero moments, not repaired.
  OxRigidBodyMassProperties() = default;
  /// Stores the three, then makeValid().
  OxRigidBodyMassProperties(OxXmlBasicType<OxNonNegReal> const& mass, OxXmlVector const& firstMoment,
                            OxSecondMoment const& secondMoment);
  OxRigidBodyMassProperties(OxRigidBodyMassProperties const& other)
      : OxXmlCompoundType(other),
        m_mass(other.m_mass),
        m_firstMoment(other.m_firstMoment),
        m_secondMoment(other.m_secondMoment) {}
  ~OxRigidBodyMassProperties() override = default;

  OxRigidBodyMassProperties& operator=(OxRigidBodyMassProperties const& other);

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  /// The compound read, then makeValid().
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  /// Properties given in T's inner frame become those in its outer frame:
  /// every point p of the body goes to R p + t.
  virtual OxRigidBodyMassProperties& transformBy(OxCoordinateSystemTransformation const& t);
  /// The body rotated by q about the origin.
  virtual OxRigidBodyMassProperties& transformBy(OxOrientation const& q);
  /// The body moved by v (parallel-axis shift).
  virtual OxRigidBodyMassProperties& transformBy(OxVector const& v);
  /// The force (force, moment at the origin) that gives the body, moving with
  /// angular velocity v.angular(), the acceleration a (a.linear() is that of
  /// the origin point). The linear part of v is not used.
  virtual OxGeneralForce calculateForce(OxGeneralMotion const& v, OxGeneralMotion const& a) const;
  /// M a: the body at rest.
  virtual OxGeneralForce calculateForce(OxGeneralMotion const& a) const;
  /// The acceleration that f gives the body moving with angular velocity
  /// v.angular().
  virtual OxGeneralMotion calculateAcceleration(OxGeneralMotion const& v, OxGeneralForce const& f) const;
  /// M^-1 f through the cached factor; the zero motion when M is not
  /// positive definite (see spatialCholeskyDecomposition).
  virtual OxGeneralMotion calculateAcceleration(OxGeneralForce const& f) const;
  virtual OxNonNegReal const& mass() const { return m_mass.value(); }
  virtual OxVector const& firstMoment() const { return m_firstMoment.value(); }
  virtual OxSecondMoment const& secondMoment() const { return m_secondMoment; }
  /// J^-1, cached.
  virtual OxSpatialMatrix const& invSecondMoment() const;
  /// Stores the three; with repair, then makeValid().
  virtual void set(OxNonNegReal mass, OxVector const& firstMoment, OxSecondMoment const& secondMoment,
                   bool repair);
  /// h / m; the zero vector when the mass is exactly 0.
  virtual void getCenterOfMass(OxVector& c) const;
  /// Translation the centre of mass, orientation the principal axes of the
  /// inertia about the centre of mass. Always true.
  virtual bool getPrincipalFrame(OxCoordinateSystemTransformation& t) const;
  /// Mass at least 1e-9 and J positive definite.
  virtual bool isValid() const;
  /// The cached lower-triangular 6x6 L with L L^T = M. When M is not
  /// positive definite (a mass or a pivot of the inertia about the centre of
  /// mass at or below 0) a type-4 message reports it once per change of the
  /// values, the factor holds guarded values and solving gives the zero
  /// motion.
  virtual OxReArray const& spatialCholeskyDecomposition() const;
  /// The array becomes the 6x6 spatial inertia M.
  virtual void getArray(OxReArray& a) const;
  /// Masses, first moments and second moments each within tol.
  virtual bool approxEq(OxRigidBodyMassProperties const& other, double tol) const;
  /// All lengths times s at unchanged density: m s^3, h s^4, J s^5.
  virtual void scaleBy(double s);
  /// Raises a mass below 1e-9 to 1e-9 and, when J is not positive definite,
  /// repairs the inertia about the centre of mass. The result is valid about
  /// the origin (re-repaired there when shifting back rounds the margin away),
  /// so repairing it again changes nothing; when the shift to the centre of
  /// mass overflows it reports (type 4) and repairs about the origin.
  virtual void makeValid();
  /// Fills the inverse cache.
  virtual void computeSecondMomentInverse() const;

  /// The uniform solid ellipsoid with the body's mass and its principal
  /// moments about the centre of mass: e = Ellipsoid(ax, ay, az, T) with T
  /// the principal frame (largest moment first) and no semi-axis below
  /// 1e-12; density = m / volume. Any ellipsoid type with that constructor
  /// and volume() serves.
  template <class Ellipsoid>
  void getEllipsoid(Ellipsoid& e, double& density) const {
    double ax, ay, az;
    OxCoordinateSystemTransformation t;
    equivalentEllipsoid(ax, ay, az, t);
    e = Ellipsoid(ax, ay, az, t);
    density = mass() / OxMath::nonZeroPos(e.volume());
  }
  /// The semi-axes and frame of getEllipsoid.
  void equivalentEllipsoid(double& ax, double& ay, double& az, OxCoordinateSystemTransformation& t) const;

  /// M^-1 f into a; false, with a the zero motion, when M is not positive
  /// definite.
  bool solveAcceleration(OxGeneralForce const& f, OxGeneralMotion& a) const;

  /// Sums of the two bodies (same frame), repaired.
  OxRigidBodyMassProperties operator+(OxRigidBodyMassProperties const& other) const;
  OxRigidBodyMassProperties operator-(OxRigidBodyMassProperties const& other) const;
  /// In place, not repaired.
  OxRigidBodyMassProperties& operator+=(OxRigidBodyMassProperties const& other);
  /// *this += transform(t, other), without the temporary; not repaired.
  OxRigidBodyMassProperties& addTransformed(OxCoordinateSystemTransformation const& t,
                                            OxRigidBodyMassProperties const& other);
  OxRigidBodyMassProperties& operator-=(OxRigidBodyMassProperties const& other);

  bool operator==(OxRigidBodyMassProperties const& other) const;
  bool operator!=(OxRigidBodyMassProperties const& other) const { return !(*this == other); }

  // Uniform solids of total mass m centred at the origin (the hemisphere: its
  // flat face), all repaired.
  static OxRigidBodyMassProperties pointMass(double m);
  static OxRigidBodyMassProperties uniformSolidSphere(double m, double r);
  /// Flat face in the xy plane, dome towards +z.
  static OxRigidBodyMassProperties uniformSolidHemisphere(double m, double r);
  static OxRigidBodyMassProperties uniformSphericalShell(double m, double r);
  /// Semi-axes a, b, c along x, y, z.
  static OxRigidBodyMassProperties uniformSolidAxisAlignedEllipsoid(double m, double a, double b, double c);
  /// Full side lengths along x, y, z.
  static OxRigidBodyMassProperties uniformSolidAxisAlignedRectangularPrism(double m, double lx, double ly,
                                                                           double lz);
  /// Radius r, length l along z.
  static OxRigidBodyMassProperties uniformSolidAxisAlignedCylinder(double m, double r, double l);
  /// Major radius (centre to tube centre) and tube radius; axis z.
  static OxRigidBodyMassProperties uniformSolidAxisAlignedTorus(double m, double majorRadius,
                                                                double tubeRadius);

  /// A capsule of total mass m around its axis segment (lineSegment()) with
  /// its radius(): a cylinder and two hemispheres sharing the density. Any
  /// capsule type with those two accessors serves.
  template <class Capsule>
  static OxRigidBodyMassProperties uniformSolidCapsule(double m, Capsule const& capsule) {
    return uniformSolidCapsuleAround(m, capsule.lineSegment(), capsule.radius());
  }

  /// Mass 1e-9, zero first moment, diagonal 1e-12 (the repaired zero body).
  static OxRigidBodyMassProperties nullObject();
  static OxRigidBodyMassProperties testObject();
  static OxXmlObject* creator() { return new OxRigidBodyMassProperties(); }

private:
  static OxRigidBodyMassProperties uniformSolidCapsuleAround(double m, OxLineSegment const& axis, double r);
  void markStale() const { m_inverseValid = m_factorValid = false; }

  OxXmlBasicType<OxNonNegReal> m_mass;
  OxXmlVector m_firstMoment;
  OxSecondMoment m_secondMoment;

  mutable OxSpatialMatrix m_inverse;
  mutable bool m_inverseValid = false;
  mutable OxReArray m_factor;
  mutable bool m_factorValid = false;
  mutable bool m_factorPositiveDefinite = false;
};

OxRigidBodyMassProperties transform(OxVector const& v, OxRigidBodyMassProperties const& rb);
OxRigidBodyMassProperties transform(OxOrientation const& q, OxRigidBodyMassProperties const& rb);
OxRigidBodyMassProperties transform(OxCoordinateSystemTransformation const& t,
                                    OxRigidBodyMassProperties const& rb);

#endif
