#ifndef OX_MANIPULATOR_OXARTICULATEDBODYINERTIA_H
#define OX_MANIPULATOR_OXARTICULATEDBODYINERTIA_H

#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "geometry/spatial/oxSpatialMatrix.h"
#include "manipulator/dynamics/oxSecondMoment.h"
#include "matrixUtilities/oxReArray.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

class OxCoordinateSystemTransformation;
class OxOrientation;
class OxRigidBodyMassProperties;

/// Symmetric 6x6 spatial inertia M = [[L, C], [C^T, A]] of a rigid body or
/// of an articulated sub-tree seen through its root, about the origin of the
/// frame it is expressed in: a motion (v, w) gives the force f = L v + C w,
/// n = C^T v + A w. For a rigid body L = m 1, C = -[h]x, A = J.
///
/// The rigid flag says that L is a multiple of the identity and C a
/// cross-product matrix; calculateForce, calculateForceSparse and the
/// rotation then use only the entries that shape can hold.
///
/// calculateAcceleration writes work arrays of the object: one object is
/// solved by one thread at a time.
class OxArticulatedBodyInertia : public OxXmlCompoundType {
public:
  /// All blocks zero, rigid.
  OxArticulatedBodyInertia() = default;
  OxArticulatedBodyInertia(OxSecondMoment const& l, OxSecondMoment const& a, OxSpatialMatrix const& c,
                           bool rigid)
      : m_linear(l), m_angular(a), m_cross(c), m_isRigid(rigid) {}
  /// The spatial inertia of the body; rigid.
  explicit OxArticulatedBodyInertia(OxRigidBodyMassProperties const& rb);
  /// The work arrays start empty.
  OxArticulatedBodyInertia(OxArticulatedBodyInertia const& other)
      : OxXmlCompoundType(other),
        m_linear(other.m_linear),
        m_angular(other.m_angular),
        m_cross(other.m_cross),
        m_isRigid(other.m_isRigid) {}
  ~OxArticulatedBodyInertia() override = default;

  /// Copies the blocks and the flag; the work arrays stay.
  OxArticulatedBodyInertia& operator=(OxArticulatedBodyInertia const& other) {
    if (this != &other) {
      OxXmlCompoundType::operator=(other);
      m_linear = other.m_linear;
      m_angular = other.m_angular;
      m_cross = other.m_cross;
      m_isRigid.value() = other.m_isRigid.value();
    }
    return *this;
  }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  /// Re-expresses an inertia given in T's inner frame in its outer frame,
  /// rotation first, as far as T's mode needs.
  virtual OxArticulatedBodyInertia& transformBy(OxCoordinateSystemTransformation const& t);
  virtual OxArticulatedBodyInertia& transformBy(OxOrientation const& q);
  /// Moves the body by r (general form whatever the flag).
  virtual OxArticulatedBodyInertia& transformBy(OxVector const& r);
  /// The same as transformBy(t) in full matrix form from T's stored values,
  /// whatever its mode and the flag.
  virtual OxArticulatedBodyInertia& transformBy2(OxCoordinateSystemTransformation const& t);
  /// this += child - U U^T / D through a joint of unit motion s and extra
  /// joint inertia k.
  virtual OxArticulatedBodyInertia& joinWith(OxArticulatedBodyInertia const& child, OxGeneralMotion const& s,
                                             double const& k);
  /// The same, giving U = child s and D = k + s^T child s. D at or below 0
  /// (or not a number) reduces nothing; below 0 or not a number it is
  /// reported, since only an inertia that is not positive definite gives it.
  virtual OxArticulatedBodyInertia& joinWith(OxArticulatedBodyInertia const& child, OxGeneralMotion const& s,
                                             double const& k, OxGeneralForce& u, double& d);
  /// this = child - U U^T / D, with the same outputs and guards.
  virtual OxArticulatedBodyInertia& setToTransformedValue(OxArticulatedBodyInertia const& child,
                                                          OxGeneralMotion const& s, double const& k,
                                                          OxGeneralForce& u, double& d);
  /// M m.
  virtual OxGeneralForce calculateForce(OxGeneralMotion const& m) const;
  /// M m column by column, skipping components of m that are exactly 0.
  virtual OxGeneralForce calculateForceSparse(OxGeneralMotion const& m) const;
  /// M^-1 f by a Cholesky factorisation; the zero motion, with a type-4
  /// message, when M is not positive definite.
  virtual OxGeneralMotion calculateAcceleration(OxGeneralForce const& f) const;
  virtual OxSecondMoment const& linearMatrix() const { return m_linear; }
  virtual OxSecondMoment const& angularMatrix() const { return m_angular; }
  virtual OxSpatialMatrix const& crossMatrix() const { return m_cross; }
  virtual bool isRigid() const { return m_isRigid.value(); }
  /// Not rigid afterwards.
  virtual void set(OxSecondMoment const& l, OxSecondMoment const& a, OxSpatialMatrix const& c);
  virtual void setFromRigidBody(OxRigidBodyMassProperties const& rb);
  /// Reads the upper triangle of the 6x6 x; not rigid afterwards.
  virtual void setFromArray(OxReArray const& x);
  /// x becomes the symmetric 6x6 M.
  virtual void getArray(OxReArray& x) const;
  /// The blocks within tol; the flag is not compared.
  virtual bool approxEq(OxArticulatedBodyInertia const& other, double tol) const;

  /// M^-1 f into a; false, with a the zero motion and a type-4 message, when
  /// a pivot of the factorisation is at or below 0.
  bool solveAcceleration(OxGeneralForce const& f, OxGeneralMotion& a) const;

  /// Blocks and the flag.
  bool operator==(OxArticulatedBodyInertia const& other) const;
  bool operator!=(OxArticulatedBodyInertia const& other) const { return !(*this == other); }
  /// Block by block; rigid only when both are.
  OxArticulatedBodyInertia operator+(OxArticulatedBodyInertia const& other) const;
  OxArticulatedBodyInertia operator-(OxArticulatedBodyInertia const& other) const;
  OxArticulatedBodyInertia& operator+=(OxArticulatedBodyInertia const& other);
  OxArticulatedBodyInertia& operator-=(OxArticulatedBodyInertia const& other);

  static OxArticulatedBodyInertia nullObject();
  static OxArticulatedBodyInertia testObject();
  static OxXmlObject* creator() { return new OxArticulatedBodyInertia(); }

private:
  /// The reduction of both steps: this = base + child - U U^T / D.
  void reduce(OxArticulatedBodyInertia const& base, OxArticulatedBodyInertia const& child,
              OxGeneralMotion const& s, double const& k, OxGeneralForce& u, double& d, char const* method);

  OxSecondMoment m_linear;
  OxSecondMoment m_angular;
  OxSpatialMatrix m_cross;
  OxXmlBasicType<bool> m_isRigid{true};

  mutable OxReArray m_matrix;
  mutable OxReArray m_factor;
  mutable OxReArray m_rhs;
  mutable OxReArray m_solution;
};

OxArticulatedBodyInertia transform(OxVector const& r, OxArticulatedBodyInertia const& i);
OxArticulatedBodyInertia transform(OxOrientation const& q, OxArticulatedBodyInertia const& i);
OxArticulatedBodyInertia transform(OxCoordinateSystemTransformation const& t,
                                   OxArticulatedBodyInertia const& i);

#endif
