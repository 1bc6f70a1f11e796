#ifndef OX_MANIPULATOR_OXLINKKINEMATICSRANDOMVARIATION_H
#define OX_MANIPULATOR_OXLINKKINEMATICSRANDOMVARIATION_H

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"

class OxCoordinateSystemTransformation;
class OxLinkKinematics;

/// A random rigid offset of the inboard frame of a link's kinematics: one
/// sigma of the translation length (system length units) and of the rotation
/// angle (radians). Draws from the calling thread's OxRandom generator.
class OxLinkKinematicsRandomVariation : public OxXmlCompoundType {
public:
  OxLinkKinematicsRandomVariation() = default;
  OxLinkKinematicsRandomVariation(OxLinkKinematicsRandomVariation const& other);
  ~OxLinkKinematicsRandomVariation() override = default;
  OxLinkKinematicsRandomVariation& operator=(OxLinkKinematicsRandomVariation const& other);

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  /// The sample object survives a write and a fresh read.
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  void registerComponents() override;

  virtual double translationOneSigma() const { return m_translation.value(); }
  virtual void setTranslationOneSigma(double sigma) { m_translation.setValue(sigma); }
  virtual double angleOneSigma() const { return m_angle.value(); }
  virtual void setAngleOneSigma(double sigma) { m_angle.setValue(sigma); }
  /// Replaces offset by a drawn offset, always in the general mode. Four
  /// draws: normal (length), unit vector (direction), unit vector (axis),
  /// normal (angle).
  virtual void getRandomLinkKinematicsOffset(OxCoordinateSystemTransformation& offset) const;
  /// result takes source's shared kinematics members (its kind-specific
  /// parameters stay), then its inboard frame is moved by a drawn offset.
  /// source and result may be the same object.
  virtual void getRandomLinkKinematics(OxLinkKinematics const& source, OxLinkKinematics& result) const;

  bool operator==(OxLinkKinematicsRandomVariation const& other) const;
  bool operator!=(OxLinkKinematicsRandomVariation const& other) const { return !(*this == other); }

  /// Translation 0.01, angle one degree.
  static OxLinkKinematicsRandomVariation testObject();

private:
  OxXmlBasicType<double> m_translation{0.0};
  OxXmlBasicType<double> m_angle{0.0};
};

#endif
