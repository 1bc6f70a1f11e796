#ifndef OX_MANIPULATOR_OXQUADRILATERALTYPELINK_H
#define OX_MANIPULATOR_OXQUADRILATERALTYPELINK_H

#include "manipulator/model/oxLinkKinematics.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlEnumType.h"

/// Joint closed by a planar four-bar linkage with one slider side. In the x-y
/// plane of the inboard frame (reached through the precursor): O = (0, 0),
/// C = (0, d1), A = (a, 0), B = A + d2 (cos theta, sin theta); sides OA = a,
/// AB = d2, BC = b, CO = d1. A fixed slider joint (type 0) has a = L, b = o;
/// a pivoted slider joint (type 1) a = o, b = L; L = nominal length + q. The
/// DH frame sits at A raised by zDistanceA and turned by theta about z.
///
/// At a dead point of the linkage (d2 = 0, a^2 + d1^2 = 0, or a zero
/// velocity denominator J) the closure has no unique answer: a message is
/// printed and the last valid angle, rate and acceleration are kept.
class OxQuadrilateralTypeLink : public OxLinkKinematics {
public:
  enum JointType : unsigned int { FixedSliderJoint = 0, PivotedSliderJoint = 1 };

  OxQuadrilateralTypeLink();
  /// Copies all members, both caches and the stored closure values (not
  /// frame A, which is recomputed on every request).
  OxQuadrilateralTypeLink(OxQuadrilateralTypeLink const& other);
  OxQuadrilateralTypeLink& operator=(OxQuadrilateralTypeLink const& other);
  ~OxQuadrilateralTypeLink() override;

  /// The base's equality, the joint type, precursor and seven lengths
  /// exactly; caches are not compared.
  bool operator==(OxQuadrilateralTypeLink const& other) const;
  bool operator!=(OxQuadrilateralTypeLink const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  /// Registers the joint type names, then the members.
  bool xmlInit() override;
  /// The compound read, then the primary frame inverse and cleared caches.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  OxToken token() const override;
  static OxToken const& classToken();
  static OxXmlObject* creator();
  static OxQuadrilateralTypeLink nullObject();
  /// Fixed slider: nominal length 1, d1 = d2 = 0.5, opposite length 1.
  static OxQuadrilateralTypeLink testObject();
  /// The same as a pivoted slider joint.
  static OxQuadrilateralTypeLink testObject2();

  using OxLinkKinematics::approxEq;
  using OxLinkKinematics::transformBy;

  OxCoordinateSystemTransformation const& calculateTransform(double q) const override;
  void transformBy(OxCoordinateSystemTransformation& xf, double q) const override;
  /// Angular (0, 0, theta rate); linear: the slider rate along the inboard
  /// x axis expressed in the DH frame (fixed slider), zero (pivoted slider).
  OxGeneralMotion const& calculateVelocity(double q, double qd) const override;
  /// The same for the accelerations.
  OxGeneralMotion const& calculateAcceleration(double q, double qd, double qdd) const override;
  /// 0.
  double upperBoundDhFrameDistance(OxJointActuator const& actuator) const override;
  void scaleBy(double factor) override;
  void transformBy(OxCoordinateSystemTransformation const& xf) override;
  double jointParameterScalability() const override;
  void changeInboardFrameBy(OxCoordinateSystemTransformation const& xf) override;

  virtual void registerJointTypeEnumerations();
  virtual unsigned int jointType() const;
  virtual void setJointType(unsigned int type);
  virtual OxCoordinateSystemTransformation const& precursor() const;
  virtual void setPrecursor(OxCoordinateSystemTransformation const& precursor);
  virtual double nominalLength() const;
  virtual void setNominalLength(double length);
  virtual double d1Length() const;
  virtual void setD1Length(double length);
  virtual double d2Length() const;
  virtual void setD2Length(double length);
  virtual double oppositeLength() const;
  virtual void setOppositeLength(double length);
  virtual double zDistanceA() const;
  virtual void setZDistanceA(double z);
  virtual double zDistanceB() const;
  virtual void setZDistanceB(double z);
  virtual double zDistanceC() const;
  virtual void setZDistanceC(double z);
  /// The primary frames and the seven lengths within tolerance, equal joint
  /// types.
  virtual bool approxEq(OxQuadrilateralTypeLink const& other, double tolerance) const;
  /// Corner frames in the parent's DH frame, each returned by reference to
  /// its own storage.
  virtual OxCoordinateSystemTransformation const& frameATransform(double q) const;
  virtual OxCoordinateSystemTransformation const& frameBTransform(double q) const;
  virtual OxCoordinateSystemTransformation const& frameCTransform(double q) const;

  void invalidateAllTransforms();
  /// (s d1 - c) / a with the stored closure constant c.
  double cosThetaFromSinTheta(double s, double a) const;

  /// The stored closure values of the last joint transformation and velocity.
  double sinTheta() const { return m_sinTheta; }
  double cosTheta() const { return m_cosTheta; }
  double thetaDot() const { return m_thetaDot; }
  double jacobian() const { return m_jacobian; }

private:
  OxXmlEnumType<unsigned int> m_jointType;
  OxCoordinateSystemTransformation m_precursor;
  OxXmlBasicType<double> m_nominalLength;
  OxXmlBasicType<double> m_d1;
  OxXmlBasicType<double> m_d2;
  OxXmlBasicType<double> m_opposite;
  OxXmlBasicType<double> m_zA;
  OxXmlBasicType<double> m_zB;
  OxXmlBasicType<double> m_zC;

  mutable double m_lastJointValue;
  mutable bool m_cacheValid;
  mutable OxCoordinateSystemTransformation m_frameA;
  mutable OxCoordinateSystemTransformation m_frameB;
  mutable OxCoordinateSystemTransformation m_frameC;
  mutable double m_frameBJointValue;
  mutable bool m_frameBValid;
  mutable double m_sliderLength;
  /// Side OA of the last valid closure (L or o by the joint type).
  mutable double m_sideA;
  mutable double m_sinTheta;
  mutable double m_cosTheta;
  mutable double m_closure;
  mutable double m_thetaDot;
  mutable double m_thetaDDot;
  mutable double m_jacobian;
  /// The last velocity met a zero Jacobian.
  mutable bool m_deadPoint;
};

#endif
