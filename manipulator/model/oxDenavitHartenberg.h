#ifndef OX_MANIPULATOR_OXDENAVITHARTENBERG_H
#define OX_MANIPULATOR_OXDENAVITHARTENBERG_H

#include "foundCore/oxAngle.h"
#include "manipulator/model/oxLinkKinematics.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlEnumType.h"

/// Denavit-Hartenberg joint: rotational (q an angle in radians, replacing
/// theta) or prismatic (q a length, replacing d), in one of five conventions:
///   0 paul:         L(q) = Rz(theta) Tz(d) Tx(a) Rx(alpha)
///   1 generalPaul:  precursor * (paul)
///   2 craig:        L(q) = Rx(alpha) Tx(a) Rz(theta) Tz(d)
///   3 generalCraig: precursor * (craig)
///   4 general:      precursor * Rz(q) or precursor * Tz(q)
/// The transform is cached on the exact joint value; every change of a
/// parameter clears the cache.
class OxDenavitHartenberg : public OxLinkKinematics {
public:
  enum JointType : unsigned int { Rotational = 0, Prismatic = 1 };
  enum DhType : unsigned int { Paul = 0, GeneralPaul = 1, Craig = 2, GeneralCraig = 3, General = 4 };

  OxDenavitHartenberg();
  /// Copies every member, the caches and their validity included.
  OxDenavitHartenberg(OxDenavitHartenberg const& other);
  OxDenavitHartenberg& operator=(OxDenavitHartenberg const& other);
  ~OxDenavitHartenberg() override;

  /// The base's equality and equal parameters, precursor and types; the
  /// caches are not compared.
  bool operator==(OxDenavitHartenberg const& other) const;
  bool operator!=(OxDenavitHartenberg const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  /// Registers the enumeration names, then the members.
  bool xmlInit() override;
  /// The compound read, then the cached sine and cosine of alpha, the primary
  /// frame inverse and a cleared transform cache.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  OxToken token() const override;
  static OxToken const& classToken();
  static OxXmlObject* creator();
  static OxDenavitHartenberg nullObject();
  /// Prismatic, theta 1 rad, d 2, a pi, alpha -1e-8 rad, primary frame at
  /// (12, -3, -4) turned by the quaternion (-1, 2, -1, 4) normalised.
  static OxDenavitHartenberg testObject();

  using OxLinkKinematics::approxEq;
  using OxLinkKinematics::transformBy;

  OxCoordinateSystemTransformation const& calculateTransform(double q) const override;
  void transformBy(OxCoordinateSystemTransformation& xf, double q) const override;
  OxGeneralMotion const& calculateVelocity(double q, double qd) const override;
  OxGeneralMotion const& calculateAcceleration(double q, double qd, double qdd) const override;
  /// Rotational Paul kinds: |t| at the upper limit plus 2|a|; other
  /// rotational kinds: |t| at the upper limit; prismatic: the larger |t| at
  /// the two limits.
  double upperBoundDhFrameDistance(OxJointActuator const& actuator) const override;
  /// The reduction done in the DH frame with the unit frame motion, then
  /// carried into the parent's frame.
  bool addChildArbdToParent(OxArticulatedBodyDynamics& parent, OxArticulatedBodyDynamics const& child,
                            double q, double torque, double effectiveInertia) const override;
  /// The same reduction, carried by the given T(q).
  bool addChildArbdToParentAt(OxArticulatedBodyDynamics& parent, OxArticulatedBodyDynamics const& child,
                              double q, OxCoordinateSystemTransformation const& transform, double torque,
                              double effectiveInertia) const override;
  /// The precursor's translation, d and a are multiplied by the factor.
  void scaleBy(double factor) override;
  /// paul and craig become their general forms first (identity precursor).
  void transformBy(OxCoordinateSystemTransformation const& xf) override;
  double jointParameterScalability() const override;
  /// paul and craig become their general forms first (identity precursor).
  void changeInboardFrameBy(OxCoordinateSystemTransformation const& xf) override;

  virtual void registerJointTypeEnumerations();
  virtual void registerDhTypeEnumerations();
  virtual unsigned int jointType() const;
  virtual void setJointType(unsigned int type);
  virtual unsigned int dhType() const;
  virtual void setDhType(unsigned int type);
  virtual OxCoordinateSystemTransformation const& precursor() const;
  virtual void setPrecursor(OxCoordinateSystemTransformation const& precursor);
  virtual OxXmlBasicType<OxAngle> const& dhTheta() const;
  virtual void setDhTheta(OxAngle const& theta);
  virtual double dhD() const;
  virtual void setDhD(double d);
  virtual double dhA() const;
  virtual void setDhA(double a);
  virtual OxXmlBasicType<OxAngle> const& dhAlpha() const;
  /// Also recomputes the cached sine and cosine of alpha.
  virtual void setDhAlpha(OxAngle const& alpha);
  /// The DH frame's velocity per unit joint rate, linear part at its origin,
  /// both parts in DH-frame coordinates; the same for every q.
  virtual void getUnitFrameMotion(OxGeneralMotion& m, double q) const;
  /// The velocity-product acceleration of the joint for the joint rate qd and
  /// the angular velocity w (DH frame), plus the given linear and angular
  /// accelerations, into out.
  virtual void accelerationFromJointVelocity(double qd, OxVector const& w, OxVector const& linearAcceleration,
                                             OxVector const& angularAcceleration, OxGeneralMotion& out) const;
  /// The primary frames, theta, alpha, a and d within tolerance and the same
  /// joint type; the conventions and precursors are not compared.
  virtual bool approxEq(OxDenavitHartenberg const& other, double tolerance) const;

private:
  void cacheAlphaValues();

  OxXmlEnumType<unsigned int> m_jointType;
  OxXmlEnumType<unsigned int> m_dhType;
  OxCoordinateSystemTransformation m_precursor;
  OxXmlBasicType<OxAngle> m_theta;
  OxXmlBasicType<double> m_d;
  OxXmlBasicType<double> m_a;
  OxXmlBasicType<OxAngle> m_alpha;
  double m_sinAlpha;
  double m_cosAlpha;
  // Of alpha / 2, for the joint rotation's quaternion.
  double m_sinHalfAlpha;
  double m_cosHalfAlpha;
  mutable double m_lastJointValue;
  mutable bool m_cacheValid;
};

#endif
