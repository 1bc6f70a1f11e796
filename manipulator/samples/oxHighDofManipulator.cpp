// The long serial arm of the builder, used where a check needs many joints.
#include <cmath>
#include <string>

#include "foundCore/oxNonNegReal.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"

OxIndividualManipulator const& OxTestManipulatorBuilder::highDofSerialManipulator() {
  unsigned int const kLinks = 24;
  double const a = 0.25;
  // A rod from the previous joint to the link frame: centre of mass half a
  // link back along x, moments about the frame origin.
  OxRigidBodyMassProperties rod(OxNonNegReal(1.0), OxVector(-0.5 * a, 0.0, 0.0),
                                OxSecondMoment(0.002, a * a / 3.0, a * a / 3.0, 0.0, 0.0, 0.0));
  OxJointActuator const actuator(0.01, 0.2, 20.0, -1e300, 1e300, 1e300, 0.0, -1e300, 1e300, 0.0, 0.0);
  OxManipulatorLink tip;
  for (int i = static_cast<int>(kLinks) - 1; i >= 0; --i) {
    OxDenavitHartenberg dh;
    dh.setJointType(0);
    dh.setDhA(a);
    dh.setDhD(0.05);
    dh.setDhAlpha(i % 2 == 0 ? M_PI / 2 : -M_PI / 2);
    OxManipulatorLink link;
    link.setLabel("link-" + std::to_string(i));
    link.setLinkKinematics(dh);
    link.setMassProperties(rod);
    link.setJointActuator(actuator);
    if (i + 1 < static_cast<int>(kLinks)) link.addChild(tip);
    tip = link;
  }
  m_manipulator = OxIndividualManipulator::nullObject();
  m_manipulator.setLabel("highDofManipulator");
  m_manipulator.setMassProperties(rod);
  m_manipulator.addChild(tip);
  return m_manipulator;
}
