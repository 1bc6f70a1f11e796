#ifndef OX_SIMULATIONSTUDY_DOCUMENTS_OXSIMULATIONANDSTUDY_H
#define OX_SIMULATIONSTUDY_DOCUMENTS_OXSIMULATIONANDSTUDY_H

#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/studies/oxComprehensiveStudy.h"

/// One system simulation and one comprehensive study in a single document,
/// written under the root element "simulationAndStudy" (simulation
/// namespace); the class has no element name of its own.
class OxSimulationAndStudy : public OxXmlCompoundType {
public:
  OxSimulationAndStudy() = default;
  OxSimulationAndStudy(OxSimulationAndStudy const& other);
  OxSimulationAndStudy& operator=(OxSimulationAndStudy const& other);
  ~OxSimulationAndStudy() override;

  bool operator==(OxSimulationAndStudy const& other) const;
  bool operator!=(OxSimulationAndStudy const& other) const { return !(*this == other); }

  virtual OxSystemSimulation const& systemSimulation() const { return m_simulation; }
  /// A copy, which re-initialises it.
  virtual void setSystemSimulation(OxSystemSimulation const& simulation) { m_simulation = simulation; }
  virtual OxComprehensiveStudy const& comprehensiveStudy() const { return m_study; }
  virtual void setComprehensiveStudy(OxComprehensiveStudy const& study) { m_study = study; }

  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxSimulationAndStudy(*this); }
  OxXmlObject* newObject() const override { return new OxSimulationAndStudy(); }
  bool equality(OxXmlObject const* other) const override;
  /// The round trip of "OxSimulationAndStudy.xml" and copies.
  bool selfTest() const override;

  /// The root element name of a file holding the pair.
  static OxToken const& rootToken();
  static OxXmlObject* creator() { return new OxSimulationAndStudy(); }
  static OxSimulationAndStudy nullObject() { return OxSimulationAndStudy(); }
  /// The test simulation with the test comprehensive study.
  static OxSimulationAndStudy testObject();

private:
  OxSystemSimulation m_simulation;
  OxComprehensiveStudy m_study;
};

#endif
