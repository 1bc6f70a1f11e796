#ifndef OX_MANIPULATOR_OXPOSITIONSTATERANDOMVARIATION_H
#define OX_MANIPULATOR_OXPOSITIONSTATERANDOMVARIATION_H

#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxPositionState;

/// How the position state of one manipulator is varied at random: one sigma
/// per joint (the default beyond the list), of the length of a base
/// translation offset and of the angle (radians) of a base rotation offset.
/// Draws from the calling thread's OxRandom generator.
class OxPositionStateRandomVariation : public OxXmlCompoundType {
public:
  using RealVector = OxXmlVectorType<OxXmlBasicType<double>>;

  OxPositionStateRandomVariation() = default;
  OxPositionStateRandomVariation(OxPositionStateRandomVariation const& other);
  ~OxPositionStateRandomVariation() override = default;
  OxPositionStateRandomVariation& operator=(OxPositionStateRandomVariation const& other);

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  /// The sample object survives a write and a fresh read.
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  void registerComponents() override;

  virtual RealVector const& jointPositionOneSigmas() const { return m_jointSigmas; }
  virtual RealVector& jointPositionOneSigmas() { return m_jointSigmas; }
  virtual void setJointPositionOneSigmas(RealVector const& sigmas) { m_jointSigmas = sigmas; }
  virtual double defaultJointPositionOneSigma() const { return m_defaultJointSigma.value(); }
  virtual void setDefaultJointPositionOneSigma(double sigma) { m_defaultJointSigma.setValue(sigma); }
  virtual OxXmlBasicType<double> const& basePositionOneSigma() const { return m_baseSigma; }
  virtual OxXmlBasicType<double>& basePositionOneSigma() { return m_baseSigma; }
  virtual void setBasePositionOneSigma(double sigma) { m_baseSigma.setValue(sigma); }
  virtual OxXmlBasicType<double> const& baseAngleOneSigma() const { return m_angleSigma; }
  virtual OxXmlBasicType<double>& baseAngleOneSigma() { return m_angleSigma; }
  virtual void setBaseAngleOneSigma(double sigma) { m_angleSigma.setValue(sigma); }
  /// result's base placement = source's times a drawn offset (expressed in the
  /// base's own axes); result's joints = draws around source's, same count.
  /// Draws 4 + n: normal, unit vector, unit vector, normal, one per joint.
  /// source and result may be the same object.
  virtual void getRandomPositionState(OxPositionState const& source, OxPositionState& result) const;

  bool operator==(OxPositionStateRandomVariation const& other) const;
  bool operator!=(OxPositionStateRandomVariation const& other) const { return !(*this == other); }

  /// Base 0.1, angle two degrees, joints [0.1, 0.1], default 0.
  static OxPositionStateRandomVariation testObject();
  static OxPositionStateRandomVariation nullObject() { return OxPositionStateRandomVariation(); }

private:
  RealVector m_jointSigmas;
  OxXmlBasicType<double> m_defaultJointSigma{0.0};
  OxXmlBasicType<double> m_baseSigma{0.0};
  OxXmlBasicType<double> m_angleSigma{0.0};
};

#endif
