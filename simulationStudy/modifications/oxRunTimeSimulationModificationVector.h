#ifndef OX_SIMULATIONSTUDY_MODIFICATIONS_OXRUNTIMESIMULATIONMODIFICATIONVECTOR_H
#define OX_SIMULATIONSTUDY_MODIFICATIONS_OXRUNTIMESIMULATIONMODIFICATIONVECTOR_H

#include "simulationStudy/modifications/oxRunTimeSimulationModification.h"
#include "xml/oxXmlVariableVectorType.h"

/// The run-time modifications a study applies at every step, each written
/// under its kind's element name. Element
/// "runTimeSimulationModificationVector".
class OxRunTimeSimulationModificationVector
    : public OxXmlVariableVectorType<OxRunTimeSimulationModification> {
public:
  OxRunTimeSimulationModificationVector() = default;
  OxRunTimeSimulationModificationVector(OxRunTimeSimulationModificationVector const& other) = default;
  OxRunTimeSimulationModificationVector& operator=(OxRunTimeSimulationModificationVector const& other) =
      default;
  ~OxRunTimeSimulationModificationVector() override;

  OxToken token() const override { return classToken(); }
  void registerComponentCreators() override;

  /// Calls every member in order, also after one failed. An end-effector set
  /// change resets the desired placements to the actual ones; the placements
  /// held just before it are put back (for each manipulator whose count of
  /// end-effectors still matches), so that the change keeps the placements
  /// and a placement set by a member survives. True when every member
  /// returned true.
  virtual bool modifySimulation(double t, OxSystemSimulation& simulation) const;

  OxXmlObject* clone() const override { return new OxRunTimeSimulationModificationVector(*this); }
  OxXmlObject* newObject() const override { return new OxRunTimeSimulationModificationVector(); }
  bool equality(OxXmlObject const* other) const override;
  /// The round trip of "OxRunTimeSimulationModificationVector.xml", copies,
  /// and the sample applied to the sample simulation.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxRunTimeSimulationModificationVector(); }
  static OxRunTimeSimulationModificationVector nullObject() {
    return OxRunTimeSimulationModificationVector();
  }
  /// The sample desired-placement-path modification.
  static OxRunTimeSimulationModificationVector testObject();
};

#endif
