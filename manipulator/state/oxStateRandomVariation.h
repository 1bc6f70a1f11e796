#ifndef OX_MANIPULATOR_OXSTATERANDOMVARIATION_H
#define OX_MANIPULATOR_OXSTATERANDOMVARIATION_H

#include "manipulator/state/oxPositionStateRandomVariation.h"
#include "manipulator/state/oxVelocityStateRandomVariation.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// How the state of a manipulator system is varied at random: a position and
/// a velocity variation per manipulator index, with a default of each for the
/// indices beyond the lists (by default the two sample variations). Its users
/// pick the entry per manipulator index; it draws nothing itself.
class OxStateRandomVariation : public OxXmlCompoundType {
public:
  using PositionVector = OxXmlVectorType<OxPositionStateRandomVariation>;
  using VelocityVector = OxXmlVectorType<OxVelocityStateRandomVariation>;

  OxStateRandomVariation();
  OxStateRandomVariation(OxStateRandomVariation const& other);
  ~OxStateRandomVariation() override = default;
  OxStateRandomVariation& operator=(OxStateRandomVariation const& other);

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  /// The sample object survives a write and a fresh read.
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  void registerComponents() override;

  virtual PositionVector const& positionStateVariations() const { return m_positions; }
  virtual OxPositionStateRandomVariation const& defaultPositionStateRandomVariation() const {
    return m_defaultPosition;
  }
  virtual void setDefaultPositionStateRandomVariation(OxPositionStateRandomVariation const& v) {
    m_defaultPosition = v;
  }
  virtual OxVelocityStateRandomVariation const& defaultVelocityStateRandomVariation() const {
    return m_defaultVelocity;
  }
  virtual void setDefaultVelocityStateRandomVariation(OxVelocityStateRandomVariation const& v) {
    m_defaultVelocity = v;
  }
  PositionVector& positionStateVariations() { return m_positions; }
  VelocityVector const& velocityStateVariations() const { return m_velocities; }
  VelocityVector& velocityStateVariations() { return m_velocities; }
  void setPositionStateVariations(PositionVector const& v) { m_positions = v; }
  void setVelocityStateVariations(VelocityVector const& v) { m_velocities = v; }

  bool operator==(OxStateRandomVariation const& other) const;
  bool operator!=(OxStateRandomVariation const& other) const { return !(*this == other); }

  static OxStateRandomVariation testObject() { return OxStateRandomVariation(); }
  static OxStateRandomVariation nullObject() { return OxStateRandomVariation(); }

private:
  PositionVector m_positions;
  VelocityVector m_velocities;
  OxPositionStateRandomVariation m_defaultPosition;
  OxVelocityStateRandomVariation m_defaultVelocity;
};

extern template class OxXmlVectorType<OxPositionStateRandomVariation>;
extern template class OxXmlVectorType<OxVelocityStateRandomVariation>;

#endif
