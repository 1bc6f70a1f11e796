#ifndef OX_SIMULATIONSTUDY_STUDIES_OXSIMPLESTUDY_H
#define OX_SIMULATIONSTUDY_STUDIES_OXSIMPLESTUDY_H

#include "simulationStudy/studies/oxBasicStudyVector.h"

/// Basic studies run one after the other on the caller's thread, each on
/// its own copy of a simulation that first received the common
/// modifications. Unless "runIndividualPaths" is set, every basic study is
/// lent the simple study's times and path for its run (its own lists are
/// empty otherwise). Results stay in the basic studies.
///
/// The random modifications draw from the calling thread's generator,
/// seeded with "randomNumberSeed" at the start: first the common
/// modifications, then each basic study's in turn, so that the runs neither
/// repeat each other's draws nor depend on the thread or on what it drew
/// before (the simulations' noise comes from their own generators).
/// Element "simpleStudy".
class OxSimpleStudy : public OxBaseStudy {
public:
  OxSimpleStudy();
  OxSimpleStudy(OxSimpleStudy const& other);
  OxSimpleStudy& operator=(OxSimpleStudy const& other);
  ~OxSimpleStudy() override;

  bool operator==(OxSimpleStudy const& other) const;
  bool operator!=(OxSimpleStudy const& other) const { return !(*this == other); }

  OxToken token() const override { return classToken(); }
  /// No effect: a simple study never starts threads.
  void setNumThreadsForSimulations(unsigned int) override {}
  /// Applies the common modifications to `simulation` (not stepped), then
  /// runs every basic study on a copy. False when the common modifications
  /// or a basic study failed; every basic study runs whatever the others gave.
  bool startSimulations(OxSystemSimulation& simulation) override;

  virtual OxSimulationModificationVector const& commonModificationVector() const {
    return m_commonModificationVector;
  }
  virtual void setCommonModificationVector(OxSimulationModificationVector const& v) {
    m_commonModificationVector = v;
  }
  virtual OxBasicStudyVector const& basicStudies() const { return m_basicStudies; }
  virtual OxBasicStudyVector& basicStudies() { return m_basicStudies; }
  /// Every study takes the callback index, and empty lists unless the paths
  /// are individual.
  virtual void setBasicStudies(OxBasicStudyVector const& studies);
  virtual unsigned int callbackIndex() const { return m_callbackIndex.value(); }
  /// Also given to every basic study.
  virtual void setCallbackIndex(unsigned int index);
  virtual bool runIndividualPaths() const { return m_runIndividualPaths.value(); }
  /// The flag only; the basic studies' lists are not touched.
  virtual void setRunIndividualPaths(bool individual) { m_runIndividualPaths.value() = individual; }

  void registerComponents() override;
  OxXmlObject* clone() const override { return new OxSimpleStudy(*this); }
  OxXmlObject* newObject() const override { return new OxSimpleStudy(); }
  bool equality(OxXmlObject const* other) const override;
  /// The round trip of "OxSimpleStudy.xml", copies, and a run on the test
  /// simulation at 0 and 0.5 with its own placements.
  bool selfTest() const override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxSimpleStudy(); }
  static OxSimpleStudy nullObject() { return OxSimpleStudy(); }
  /// One common modification and three basic study samples.
  static OxSimpleStudy testObject();

private:
  /// Empty time and path lists in every basic study.
  void takeBackPaths();

  OxSimulationModificationVector m_commonModificationVector;
  OxBasicStudyVector m_basicStudies;
  OxXmlBasicType<unsigned int> m_callbackIndex{0u};
  OxXmlBasicType<bool> m_runIndividualPaths{false};
};

#endif
