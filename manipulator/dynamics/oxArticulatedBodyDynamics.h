#ifndef OX_MANIPULATOR_OXARTICULATEDBODYDYNAMICS_H
#define OX_MANIPULATOR_OXARTICULATEDBODYDYNAMICS_H

#include "geometry/spatial/oxGeneralForce.h"
#include "geometry/spatial/oxGeneralMotion.h"
#include "manipulator/dynamics/oxArticulatedBodyInertia.h"
#include "xml/oxXmlCompoundType.h"

class OxCoordinateSystemTransformation;
class OxOrientation;
class OxReArray;
class OxRigidBodyMassProperties;

/// An articulated-body inertia I with a bias force p: the force that gives
/// the body (or the sub-tree seen through its root) the spatial acceleration
/// a is f = I a + p, at the origin of the frame both are expressed in.
class OxArticulatedBodyDynamics : public OxXmlCompoundType {
public:
  OxArticulatedBodyDynamics() = default;
  OxArticulatedBodyDynamics(OxArticulatedBodyInertia const& inertia, OxGeneralForce const& bias)
      : m_inertia(inertia), m_bias(bias) {}
  OxArticulatedBodyDynamics(OxRigidBodyMassProperties const& rb, OxGeneralForce const& bias)
      : m_inertia(rb), m_bias(bias) {}
  OxArticulatedBodyDynamics(OxArticulatedBodyDynamics const& other)
      : OxXmlCompoundType(other), m_inertia(other.m_inertia), m_bias(other.m_bias) {}
  ~OxArticulatedBodyDynamics() override = default;

  OxArticulatedBodyDynamics& operator=(OxArticulatedBodyDynamics const& other) {
    if (this != &other) {
      OxXmlCompoundType::operator=(other);
      m_inertia = other.m_inertia;
      m_bias = other.m_bias;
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

  /// Inertia and bias re-expressed from T's inner frame in its outer frame.
  virtual OxArticulatedBodyDynamics& transformBy(OxCoordinateSystemTransformation const& t);
  virtual OxArticulatedBodyDynamics& transformBy(OxOrientation const& q);
  virtual OxArticulatedBodyDynamics& transformBy(OxVector const& r);
  /// Adds the child reduced through a joint of unit motion s, extra joint
  /// inertia k and joint torque tau; a joint inertia D = k + s^T I s at or
  /// below 0 passes the child on unreduced and without bias correction.
  virtual OxArticulatedBodyDynamics& joinWith(OxArticulatedBodyDynamics const& child,
                                              OxGeneralMotion const& s, double const& k, double const& tau);
  /// Replaces this by the reduced child, with the same guard.
  virtual OxArticulatedBodyDynamics& setToTransformedValue(OxArticulatedBodyDynamics const& child,
                                                           OxGeneralMotion const& s, double const& k,
                                                           double const& tau);
  /// p + I a.
  virtual OxGeneralForce calculateForce(OxGeneralMotion const& a) const;
  /// I^-1 (f - p); the zero motion, with a message, when I is not positive
  /// definite.
  virtual OxGeneralMotion calculateAcceleration(OxGeneralForce const& f) const;
  virtual OxArticulatedBodyInertia const& inertia() const { return m_inertia; }
  virtual void setInertia(OxArticulatedBodyInertia const& inertia) { m_inertia = inertia; }
  virtual void setInertiaFromRigidBody(OxRigidBodyMassProperties const& rb) {
    m_inertia.setFromRigidBody(rb);
  }
  virtual OxGeneralForce const& bias() const { return m_bias; }
  virtual void setBias(OxGeneralForce const& bias) { m_bias = bias; }
  virtual void set(OxArticulatedBodyInertia const& inertia, OxGeneralForce const& bias) {
    m_inertia = inertia;
    m_bias = bias;
  }
  virtual void setInertiaFromArray(OxReArray const& x) { m_inertia.setFromArray(x); }
  virtual void getInertiaArray(OxReArray& x) const { m_inertia.getArray(x); }
  virtual bool approxEq(OxArticulatedBodyDynamics const& other, double tol) const;

  bool operator==(OxArticulatedBodyDynamics const& other) const;
  bool operator!=(OxArticulatedBodyDynamics const& other) const { return !(*this == other); }
  OxArticulatedBodyDynamics operator+(OxArticulatedBodyDynamics const& other) const;
  OxArticulatedBodyDynamics operator-(OxArticulatedBodyDynamics const& other) const;
  OxArticulatedBodyDynamics& operator+=(OxArticulatedBodyDynamics const& other);
  OxArticulatedBodyDynamics& operator-=(OxArticulatedBodyDynamics const& other);

  static OxArticulatedBodyDynamics nullObject() { return OxArticulatedBodyDynamics(); }
  static OxArticulatedBodyDynamics testObject();
  static OxXmlObject* creator() { return new OxArticulatedBodyDynamics(); }

private:
  OxArticulatedBodyInertia m_inertia;
  OxGeneralForce m_bias;
};

OxArticulatedBodyDynamics transform(OxVector const& r, OxArticulatedBodyDynamics const& d);
OxArticulatedBodyDynamics transform(OxOrientation const& q, OxArticulatedBodyDynamics const& d);
OxArticulatedBodyDynamics transform(OxCoordinateSystemTransformation const& t,
                                    OxArticulatedBodyDynamics const& d);

#endif
