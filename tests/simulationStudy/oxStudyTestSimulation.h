#ifndef OX_TESTS_SIMULATIONSTUDY_OXSTUDYTESTSIMULATION_H
#define OX_TESTS_SIMULATIONSTUDY_OXSTUDYTESTSIMULATION_H

#include <set>
#include <vector>

#include "simulation/oxSystemSimulation.h"
#include "simulationStudy/studies/oxBaseStudy.h"

/// The test simulation, recording the time and desired placements of every
/// calculateState; the times listed in `failAt` report a failed step.
class OxRecordingSimulation : public OxSystemSimulation {
public:
  explicit OxRecordingSimulation(OxSystemSimulation const& source) : OxSystemSimulation(source) {}

  bool calculateState(double t, OxManipulatorSystemState& state) override {
    times.push_back(t);
    placements.push_back(desiredPlacementVector());
    bool const stepped = OxSystemSimulation::calculateState(t, state);
    return stepped && failAt.count(t) == 0;
  }

  std::vector<double> times;
  std::vector<Placements> placements;
  std::set<double> failAt;
};

/// The test simulation, built once for the whole program.
inline OxSystemSimulation const& oxStudyTestSimulation() {
  static OxSystemSimulation const simulation = OxSystemSimulation::testObject();
  return simulation;
}

inline OxBaseStudy::Times oxStudyTimes(std::vector<double> const& values) {
  OxBaseStudy::Times times;
  for (double v : values) times.pushBack(OxXmlBasicType<double>(v));
  return times;
}

/// Entry 0: the simulation's own placements; entry k > 0: its first
/// end-effector moved k cm along x, so that every entry is told apart.
inline OxBaseStudy::Paths oxStudyPaths(OxSystemSimulation const& simulation, unsigned int count) {
  OxBaseStudy::Paths paths;
  for (unsigned int k = 0; k < count; ++k) {
    OxBaseStudy::Placements placements(simulation.desiredPlacementVector());
    if (k > 0 && placements.size() > 0 && placements[0].numEndEffectors() > 0) {
      OxManipulatorEndEffectorPlacement::FrameVector frames(placements[0].offsetTransformations());
      frames[0] = OxCoordinateSystemTransformation(frames[0].translation() + OxVector(0.01 * k, 0.0, 0.0),
                                                   frames[0].orientation());
      placements[0].setOffsetTransformations(frames);
    }
    paths.pushBack(placements);
  }
  return paths;
}

/// The entry of `paths` equal to `placements`, -1 when none is.
inline int oxStudyPathEntry(OxBaseStudy::Paths const& paths, OxBaseStudy::Placements const& placements) {
  for (unsigned int k = 0; k < paths.size(); ++k)
    if (paths[k] == placements) return static_cast<int>(k);
  return -1;
}

#endif
