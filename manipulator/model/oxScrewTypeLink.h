#ifndef OX_MANIPULATOR_OXSCREWTYPELINK_H
#define OX_MANIPULATOR_OXSCREWTYPELINK_H

#include "manipulator/model/oxLinkKinematics.h"
#include "xml/oxXmlBasicType.h"

/// Screw (helical) joint: T(q) = precursor * Trans(0, 0, q) * Rz(2 pi pitch q);
/// q is a length, pitch the turns per unit of travel. The transform is cached
/// on the exact joint value. The unit motion is constant, so the velocity and
/// acceleration are given in closed form.
class OxScrewTypeLink : public OxLinkKinematics {
public:
  /// 2 pi as the turn angle is computed.
  static constexpr double TwoPi = 6.283185307179586;

  OxScrewTypeLink();
  /// Copies the members, the cached joint value and the valid flag.
  OxScrewTypeLink(OxScrewTypeLink const& other);
  OxScrewTypeLink& operator=(OxScrewTypeLink const& other);
  ~OxScrewTypeLink() override;

  /// The base's equality, precursor and pitch exactly; the cache is not
  /// compared.
  bool operator==(OxScrewTypeLink const& other) const;
  bool operator!=(OxScrewTypeLink const& other) const { return !(*this == other); }

  OxXmlObject* clone() const override;
  bool selfTest() const override;
  bool xmlInit() override;
  /// The compound read, then the primary frame inverse and a cleared cache.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  OxToken token() const override;
  static OxToken const& classToken();
  static OxXmlObject* creator();
  static OxScrewTypeLink nullObject();
  static OxScrewTypeLink testObject();

  using OxLinkKinematics::approxEq;
  using OxLinkKinematics::transformBy;

  OxCoordinateSystemTransformation const& calculateTransform(double q) const override;
  void transformBy(OxCoordinateSystemTransformation& xf, double q) const override;
  /// Linear (0, 0, qd), angular (0, 0, 2 pi pitch qd), in the DH frame.
  OxGeneralMotion const& calculateVelocity(double q, double qd) const override;
  /// Linear (0, 0, qdd), angular (0, 0, 2 pi pitch qdd): the unit motion is
  /// constant, so no velocity term enters.
  OxGeneralMotion const& calculateAcceleration(double q, double qd, double qdd) const override;
  /// The larger length of the translation at the actuator's two limits.
  double upperBoundDhFrameDistance(OxJointActuator const& actuator) const override;
  /// The precursor's translation times the factor; the pitch divided by the
  /// guarded factor, so that the scaled joint at s q turns as the old at q.
  void scaleBy(double factor) override;
  void transformBy(OxCoordinateSystemTransformation const& xf) override;
  double jointParameterScalability() const override;
  void changeInboardFrameBy(OxCoordinateSystemTransformation const& xf) override;

  virtual OxCoordinateSystemTransformation const& precursor() const;
  virtual void setPrecursor(OxCoordinateSystemTransformation const& precursor);
  virtual double pitch() const;
  virtual void setPitch(double pitch);
  /// The primary frames and the pitches within tolerance.
  virtual bool approxEq(OxScrewTypeLink const& other, double tolerance) const;

private:
  OxCoordinateSystemTransformation m_precursor;
  OxXmlBasicType<double> m_pitch;
  mutable double m_lastJointValue;
  mutable bool m_cacheValid;
};

#endif
