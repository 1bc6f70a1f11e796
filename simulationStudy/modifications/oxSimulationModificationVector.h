#ifndef OX_SIMULATIONSTUDY_MODIFICATIONS_OXSIMULATIONMODIFICATIONVECTOR_H
#define OX_SIMULATIONSTUDY_MODIFICATIONS_OXSIMULATIONMODIFICATIONVECTOR_H

#include "simulationStudy/modifications/oxSimulationModification.h"
#include "xml/oxXmlVariableVectorType.h"

/// The ordered modifications that a study applies to its simulation before
/// it runs, each written under its kind's element name. Element
/// "simulationModificationVector".
class OxSimulationModificationVector : public OxXmlVariableVectorType<OxSimulationModification> {
public:
  OxSimulationModificationVector() = default;
  OxSimulationModificationVector(OxSimulationModificationVector const& other) = default;
  OxSimulationModificationVector& operator=(OxSimulationModificationVector const& other) = default;
  ~OxSimulationModificationVector() override;

  OxToken token() const override { return classToken(); }
  void registerComponentCreators() override;

  /// Applies every element, also after one failed; nothing is rolled back.
  /// System modifications act in turn on one working copy of the stated
  /// system; state and other modifications act on the simulation in turn.
  /// The working system then takes the simulation's current state and is
  /// handed over (which re-initialises the simulation's components). The
  /// desired-placement modifications act last, in their order, so that the
  /// hand-over does not undo them. True when every element succeeded.
  virtual bool modifySimulation(OxSystemSimulation& simulation) const;

  OxXmlObject* clone() const override { return new OxSimulationModificationVector(*this); }
  OxXmlObject* newObject() const override { return new OxSimulationModificationVector(); }
  bool equality(OxXmlObject const* other) const override;
  /// The round trip of "OxSimulationModificationVector.xml", copies, and the
  /// sample applied to the sample simulation.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxSimulationModificationVector(); }
  static OxSimulationModificationVector nullObject() { return OxSimulationModificationVector(); }
  /// The samples of the desired-placement, joint-actuator, mass-property,
  /// position-state and velocity-state modifications, in that order.
  static OxSimulationModificationVector testObject();
};

#endif
