#ifndef OX_MANIPULATOR_OXLINKPROPERTYRANDOMVARIATION_H
#define OX_MANIPULATOR_OXLINKPROPERTYRANDOMVARIATION_H

#include "manipulator/state/oxJointActuatorRandomVariation.h"
#include "manipulator/state/oxLinkKinematicsRandomVariation.h"
#include "manipulator/state/oxMassPropertyRandomVariation.h"
#include "manipulator/state/oxSurfacePropertyRandomVariation.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// Everything that varies one link at random: its kinematics' inboard frame,
/// its mass properties, its joint actuator and any number of surface
/// materials (one entry per material, in the order given).
class OxLinkPropertyRandomVariation : public OxXmlCompoundType {
public:
  using SurfaceVector = OxXmlVectorType<OxSurfacePropertyRandomVariation>;

  OxLinkPropertyRandomVariation() = default;
  OxLinkPropertyRandomVariation(OxLinkPropertyRandomVariation const& other);
  ~OxLinkPropertyRandomVariation() override = default;
  OxLinkPropertyRandomVariation& operator=(OxLinkPropertyRandomVariation const& other);

  OxXmlObject* clone() const override;
  OxXmlObject* newObject() const override;
  /// The sample object survives a write and a fresh read.
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  void registerComponents() override;

  virtual OxLinkKinematicsRandomVariation const& linkKinematicsVariation() const { return m_kinematics; }
  virtual void setLinkKinematicsVariation(OxLinkKinematicsRandomVariation const& v) { m_kinematics = v; }
  virtual OxMassPropertyRandomVariation const& massPropertyVariation() const { return m_mass; }
  virtual void setMassPropertyVariation(OxMassPropertyRandomVariation const& v) { m_mass = v; }
  virtual OxJointActuatorRandomVariation const& jointActuatorVariation() const { return m_actuator; }
  virtual void setJointActuatorVariation(OxJointActuatorRandomVariation const& v) { m_actuator = v; }
  virtual SurfaceVector const& surfacePropertyVariationVector() const { return m_surfaces; }
  virtual void setSurfacePropertyVariationVector(SurfaceVector const& v) { m_surfaces = v; }

  bool operator==(OxLinkPropertyRandomVariation const& other) const;
  bool operator!=(OxLinkPropertyRandomVariation const& other) const { return !(*this == other); }

  /// The four member samples, the surface vector holding the surface sample.
  static OxLinkPropertyRandomVariation testObject();

private:
  OxLinkKinematicsRandomVariation m_kinematics;
  OxMassPropertyRandomVariation m_mass;
  OxJointActuatorRandomVariation m_actuator;
  SurfaceVector m_surfaces;
};

extern template class OxXmlVectorType<OxSurfacePropertyRandomVariation>;

#endif
