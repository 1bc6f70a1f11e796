#ifndef OX_TESTS_WALKING_OXHEXAPODSIMULATION_H
#define OX_TESTS_WALKING_OXHEXAPODSIMULATION_H

#include <string>

#include "foundCore/oxFileUtil.h"
#include "simulation/oxSystemSimulation.h"
#include "tests/walking/oxHexapodTestSystem.h"

// The sample hexapod simulation of the data folder
// ("norix/walking/hexapod.xml"): the standing hexapod under walking position
// control, one hexapod converter on manipulator 0 with a lifting cycloid.
namespace OxHexapodTest {

inline std::string hexapodSimulationFile() {
  return OxFileUtil::getDataDirectory() + "/norix/walking/hexapod.xml";
}

inline OxSystemSimulation hexapodSimulation() {
  OxPositionControlSystemWithConverter control;
  control.setVelocityControlSystem(hexapodControl());
  control.setTimeStep(0.01);
  control.setUseTwoPasses(false);
  OxEndEffectorPlacementConverterVector converters;
  converters.pushBack(hexapodConverter(liftingCycloid()));
  control.setPlacementConverterVector(converters);
  OxSystemSimulation simulation;
  simulation.setStatedSystem(standingHexapod());
  simulation.setPositionControlSystem(control);
  return simulation;
}

}  // namespace OxHexapodTest

#endif
