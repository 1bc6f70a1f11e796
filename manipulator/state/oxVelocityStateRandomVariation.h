#ifndef OX_MANIPULATOR_OXVELOCITYSTATERANDOMVARIATION_H
#define OX_MANIPULATOR_OXVELOCITYSTATERANDOMVARIATION_H

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxVelocityState;

/// How the velocity state of one manipulator is varied at random: one sigma
/// per joint rate (the default beyond the list) and of the lengths of the
/// offsets added to the base's linear and angular velocity. Draws from the
/// calling thread's OxRandom generator.
class OxVelocityStateRandomVariation : public OxXmlCompoundType {
public:
  using RealVector = OxXmlVectorType<OxXmlBasicType<double>>;

  OxVelocityStateRandomVariation() = default;
  OxVelocityStateRandomVariation(OxVelocityStateRandomVariation const& other);
  ~OxVelocityStateRandomVariation() override = default;
  OxVelocityStateRandomVariation& operator=(OxVelocityStateRandomVariation const& other);

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  /// The sample object survives a write and a fresh read.
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  void registerComponents() override;

  virtual RealVector const& jointVelocityOneSigmas() const { return m_jointSigmas; }
  virtual RealVector& jointVelocityOneSigmas() { return m_jointSigmas; }
  virtual void setJointVelocityOneSigmas(RealVector const& sigmas) { m_jointSigmas = sigmas; }
  virtual double defaultJointVelocityOneSigma() const { return m_defaultJointSigma.value(); }
  virtual void setDefaultJointVelocityOneSigma(double sigma) { m_defaultJointSigma.setValue(sigma); }
  virtual OxXmlBasicType<double> const& baseLinearVelocityOneSigma() const { return m_linearSigma; }
  virtual OxXmlBasicType<double>& baseLinearVelocityOneSigma() { return m_linearSigma; }
  virtual void setBaseLinearVelocityOneSigma(double sigma) { m_linearSigma.setValue(sigma); }
  virtual OxXmlBasicType<double> const& baseAngularVelocityOneSigma() const { return m_angularSigma; }
  virtual OxXmlBasicType<double>& baseAngularVelocityOneSigma() { return m_angularSigma; }
  virtual void setBaseAngularVelocityOneSigma(double sigma) { m_angularSigma.setValue(sigma); }
  /// result's base velocity = source's plus drawn linear and angular offsets
  /// (in the state's own frame); joint rates drawn around source's. Draws
  /// 4 + n: normal, unit vector, normal, unit vector, one per joint. source
  /// and result may be the same object.
  virtual void getRandomVelocityState(OxVelocityState const& source, OxVelocityState& result) const;

  bool operator==(OxVelocityStateRandomVariation const& other) const;
  bool operator!=(OxVelocityStateRandomVariation const& other) const { return !(*this == other); }

  /// Linear 0.5, angular ten degrees, joints [0.5, 0.5], default 0.
  static OxVelocityStateRandomVariation testObject();
  static OxVelocityStateRandomVariation nullObject() { return OxVelocityStateRandomVariation(); }

private:
  RealVector m_jointSigmas;
  OxXmlBasicType<double> m_defaultJointSigma{0.0};
  OxXmlBasicType<double> m_linearSigma{0.0};
  OxXmlBasicType<double> m_angularSigma{0.0};
};

#endif
