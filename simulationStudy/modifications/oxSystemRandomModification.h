#ifndef OX_SIMULATIONSTUDY_MODIFICATIONS_OXSYSTEMRANDOMMODIFICATION_H
#define OX_SIMULATIONSTUDY_MODIFICATIONS_OXSYSTEMRANDOMMODIFICATION_H

#include "manipulator/state/oxSystemRandomVariation.h"
#include "simulationStudy/modifications/oxSystemModification.h"

/// Replaces the mass properties, kinematics and surface properties of every
/// non-base link of every manipulator by random variations of them (the
/// joint-actuator variation is not applied). Draws from the calling thread's
/// generator (OxRandom): manipulators and links in index order, per link the
/// mass, the kinematics offset, then the surfaces in their order; a seeded
/// thread repeats its draws. No values; the indices are carried but not
/// used. Element "systemRandomModification".
class OxSystemRandomModification : public OxSystemModification {
public:
  OxSystemRandomModification() = default;
  OxSystemRandomModification(OxSystemRandomModification const& other);
  OxSystemRandomModification& operator=(OxSystemRandomModification const& other);
  ~OxSystemRandomModification() override;

  bool operator==(OxSystemRandomModification const& other) const;
  bool operator!=(OxSystemRandomModification const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  void setFromModificationValues() override {}
  /// Every link is varied and replaced, also after a failed replacement;
  /// true when every replacement succeeded (and when there was no link). A
  /// link without kinematics keeps them and draws no offset.
  bool modifyStatedSystem(OxStatedSystem& statedSystem) const override;
  virtual OxSystemRandomVariation const& systemRandomVariation() const { return m_variation; }
  virtual void setSystemRandomVariation(OxSystemRandomVariation const& variation) { m_variation = variation; }

  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxSystemRandomModification(*this); }
  OxXmlObject* newObject() const override { return new OxSystemRandomModification(); }
  bool equality(OxXmlObject const* other) const override;
  /// The round trip of "OxSystemRandomModification.xml", copies, and the
  /// object read back applied to the sample simulation.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxSystemRandomModification(); }
  static OxSystemRandomModification nullObject() { return OxSystemRandomModification(); }
  /// Holds the sample system random variation.
  static OxSystemRandomModification testObject();

private:
  OxSystemRandomVariation m_variation;
};

#endif
