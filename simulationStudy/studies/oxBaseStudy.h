#ifndef OX_SIMULATIONSTUDY_STUDIES_OXBASESTUDY_H
#define OX_SIMULATIONSTUDY_STUDIES_OXBASESTUDY_H

#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

class OxSystemSimulation;

/// The root of the studies: runs of a system simulation without a user.
/// Entry k of "endEffectorPaths" (one placement per manipulator) takes
/// effect at simulation time k (seconds, in list order).
class OxBaseStudy : public OxXmlCompoundType {
public:
  typedef OxXmlVectorType<OxXmlBasicType<double> > Times;
  typedef OxXmlVectorType<OxManipulatorEndEffectorPlacement> Placements;
  typedef OxXmlVectorType<Placements> Paths;

  OxBaseStudy() = default;
  OxBaseStudy(OxBaseStudy const& other);
  OxBaseStudy& operator=(OxBaseStudy const& other);
  ~OxBaseStudy() override;

  bool operator==(OxBaseStudy const& other) const;
  bool operator!=(OxBaseStudy const& other) const { return !(*this == other); }

  virtual OxToken token() const = 0;
  virtual unsigned int numThreadsForSimulations() const { return m_numberOfThreads.value(); }
  virtual void setNumThreadsForSimulations(unsigned int n) { m_numberOfThreads.value() = n; }
  virtual Times const& simulationTimes() const { return m_simulationTimes; }
  virtual void setSimulationTimes(Times const& times) { m_simulationTimes = times; }
  virtual Paths const& endEffectorPaths() const { return m_endEffectorPaths; }
  virtual void setEndEffectorPaths(Paths const& paths) { m_endEffectorPaths = paths; }
  virtual unsigned int randomNumberSeed() const { return m_randomNumberSeed.value(); }
  virtual void setRandomNumberSeed(unsigned int seed) { m_randomNumberSeed.value() = seed; }
  /// Runs the study on `simulation`; false when it could not run as asked.
  virtual bool startSimulations(OxSystemSimulation& simulation) = 0;

  void registerComponents() override;

  /// Times 0 and 0.5 with the simulation's own placements at both: the
  /// path of the studies' self tests.
  static void setSelfTestPath(OxBaseStudy& study, OxSystemSimulation const& simulation);

protected:
  /// The smaller of the counts of simulation times and path entries.
  unsigned int numberOfPathSteps() const;

private:
  OxXmlBasicType<unsigned int> m_numberOfThreads{1u};
  Times m_simulationTimes;
  Paths m_endEffectorPaths;
  OxXmlBasicType<unsigned int> m_randomNumberSeed{0u};
};

#endif
