#ifndef OX_SIMULATIONSTUDY_STUDIES_OXCOMPREHENSIVESTUDY_H
#define OX_SIMULATIONSTUDY_STUDIES_OXCOMPREHENSIVESTUDY_H

#include "simulationStudy/studies/oxSimpleStudy.h"

/// Simple studies run "numberOfThreads" at a time, each on its own copy of
/// the simulation (which itself is never changed): a batch of two or more
/// runs on worker threads joined before the next batch, a batch of one on
/// the calling thread. The calling thread makes every copy and lends each
/// simple study the comprehensive study's times and path (unless
/// "runIndividualPaths") before its worker starts, and touches it again only
/// after the join. A worker that cannot be started leaves its study to the
/// calling thread. Element "comprehensiveStudy".
class OxComprehensiveStudy : public OxBaseStudy {
public:
  typedef OxXmlVectorType<OxSimpleStudy> SimpleStudies;

  /// The worker's job: one simple study on one simulation copy.
  class SimulationThread {
  public:
    SimulationThread(OxSimpleStudy* study, OxSystemSimulation* simulation, bool* result)
        : m_study(study), m_simulation(simulation), m_result(result) {}
    void operator()() const { *m_result = m_study->startSimulations(*m_simulation); }

  private:
    OxSimpleStudy* m_study;
    OxSystemSimulation* m_simulation;
    bool* m_result;
  };

  OxComprehensiveStudy() = default;
  OxComprehensiveStudy(OxComprehensiveStudy const& other);
  OxComprehensiveStudy& operator=(OxComprehensiveStudy const& other);
  ~OxComprehensiveStudy() override;

  bool operator==(OxComprehensiveStudy const& other) const;
  bool operator!=(OxComprehensiveStudy const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  /// The compound read; the simple studies' lists are emptied unless the
  /// paths are individual. Callback indices stay as written.
  bool read(OxXmlReader& reader) override;
  /// False, with a type-4 message and nothing run, for "numberOfThreads" 0;
  /// false also when a simple study failed (every one still runs).
  bool startSimulations(OxSystemSimulation& simulation) override;

  virtual SimpleStudies const& simpleStudies() const { return m_simpleStudies; }
  virtual SimpleStudies& simpleStudies() { return m_simpleStudies; }
  /// Simple study k takes callback index k, and empty lists unless the
  /// paths are individual.
  virtual void setSimpleStudies(SimpleStudies const& studies);
  virtual bool runIndividualPaths() const { return m_runIndividualPaths.value(); }
  /// Also the flag of every simple study.
  virtual void setRunIndividualPaths(bool individual);

  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxComprehensiveStudy(*this); }
  OxXmlObject* newObject() const override { return new OxComprehensiveStudy(); }
  bool equality(OxXmlObject const* other) const override;
  /// The round trip of "OxComprehensiveStudy.xml", copies, and a run on the
  /// test simulation at 0 and 0.5 with its own placements.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxComprehensiveStudy(); }
  static OxComprehensiveStudy nullObject() { return OxComprehensiveStudy(); }
  /// Three simple study samples on two threads.
  static OxComprehensiveStudy testObject();

private:
  /// Runs simple studies first .. first + count - 1 on copies of `simulation`.
  bool runBatch(OxSystemSimulation const& simulation, unsigned int first, unsigned int count);
  void lendPaths(OxSimpleStudy& study) const;
  void takeBackPaths();

  SimpleStudies m_simpleStudies;
  OxXmlBasicType<bool> m_runIndividualPaths{false};
};

#endif
