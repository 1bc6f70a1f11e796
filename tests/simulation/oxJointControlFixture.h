#ifndef OX_TESTS_SIMULATION_OXJOINTCONTROLFIXTURE_H
#define OX_TESTS_SIMULATION_OXJOINTCONTROLFIXTURE_H

#include <sstream>
#include <string>
#include <vector>

#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/control/oxIndividualJointController.h"
#include "tests/simulation/oxSimTestSupport.h"
#include "xml/oxXmlReader.h"
#include "xml/oxXmlWriter.h"

// Arms and documents shared by the joint-controller tests.
namespace OxJointControlTest {

using namespace OxSimTest;

double const g = 9.81;

/// A planar chain whose links are labelled "link-0", "link-1", ... and whose
/// actuators have the given gear ratios (one link per ratio), gravity along
/// -y when it is placed in `gravityStated()`.
inline OxIndividualManipulator labelledArm(std::vector<double> const& gearRatios) {
  OxIndividualManipulator m;
  if (gearRatios.empty()) return m;
  std::vector<OxManipulatorLink> links;
  for (unsigned int i = 0; i < gearRatios.size(); ++i) {
    OxManipulatorLink link = rodLink(0.4 + 0.1 * i, 1.5 - 0.2 * i, 0.02);
    link.setLabel("link-" + std::to_string(i));
    OxJointActuator actuator;
    actuator.setGearRatio(gearRatios[i]);
    link.setJointActuator(actuator);
    links.push_back(link);
  }
  for (unsigned int i = static_cast<unsigned int>(links.size()) - 1; i > 0; --i)
    links[i - 1].addChild(links[i]);
  m.addChild(links[0]);
  return m;
}

/// A stated system with gravity along -y holding the given manipulators and
/// their states.
inline OxStatedSystem statedSystem(std::vector<OxIndividualManipulator> const& manipulators,
                                   std::vector<OxPositionState> const& p,
                                   std::vector<OxVelocityState> const& v,
                                   OxVector const& upGravity = OxVector(0, g, 0)) {
  OxStatedSystem stated = statedWith(upGravity);
  OxManipulatorSystem system = stated.system();
  OxManipulatorSystem::ManipulatorVector vector;
  for (OxIndividualManipulator const& m : manipulators) vector.pushBack(m);
  system.setManipulators(vector);
  stated.setSystem(system);
  OxManipulatorSystemState state;
  for (OxPositionState const& s : p) state.positionStates().pushBack(s);
  for (OxVelocityState const& s : v) state.velocityStates().pushBack(s);
  stated.setState(state);
  return stated;
}

inline OxManipulatorSystemState systemState(std::vector<OxPositionState> const& p,
                                            std::vector<OxVelocityState> const& v) {
  OxManipulatorSystemState state;
  for (OxPositionState const& s : p) state.positionStates().pushBack(s);
  for (OxVelocityState const& s : v) state.velocityStates().pushBack(s);
  return state;
}

/// A servo whose output is Kp (qd - q) + Kd (vd - v) with explicit gains.
inline OxIndividualJointController explicitServo(double kp, double kd) {
  OxIndividualJointController servo;
  servo.setUseExplicitGainsIgnoreDampingRatioAndFrequency(true);
  servo.setExplicitPositionGain(kp);
  servo.setExplicitVelocityGain(kd);
  return servo;
}

inline std::string documentOf(OxXmlObject const& object, OxToken const& root) {
  std::ostringstream out;
  {
    OxXmlWriter writer("buffer", out);
    writer.writeStartTag(root);
    object.write(writer);
    writer.writeEndTag();
  }
  return out.str();
}

inline bool readDocument(OxXmlObject& object, std::string const& text) {
  std::istringstream in(text);
  OxXmlReader reader("buffer", in);
  reader.readXml();
  return object.read(reader);
}

}  // namespace OxJointControlTest

#endif
