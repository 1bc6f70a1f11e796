#ifndef OX_TESTS_SIMULATIONANALYSIS_OXCAPTURESCENE_H
#define OX_TESTS_SIMULATIONANALYSIS_OXCAPTURESCENE_H

#include <string>
#include <vector>

#include "control/position/oxPosContSystem.h"
#include "manipulator/actuators/oxDcElectricMotor.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"
#include "simulationAnalysis/capture/oxCaptureSources.h"

namespace OxCaptureTest {

/// One manipulator "arm" with the chain "a" - "b" - "c" (link indices 0, 1,
/// 2) at joint positions 0.1, 0.2, 0.3 and velocities 1, 2, 3; its default
/// control description; the simulators initialised from it; applied torques
/// 4, 5, 6 and control inputs 7, 8, 9. Joint "a" has gear ratio 3 and a DC
/// motor of maximum efficiency 0.8.
struct CaptureScene {
  OxStatedSystem stated;
  OxPositionControlSystem control;
  OxDynamicSimulatorSystem simulators;
  OxCaptureSources::Torques torques;
  OxCaptureSources::ControlInputs inputs;

  /// A revolute joint half a unit long, its axis turned by 90 degrees from
  /// the previous one, so that the chain is nowhere singular.
  static OxManipulatorLink revolute(std::string const& label) {
    OxDenavitHartenberg dh;
    dh.setDhA(0.5);
    dh.setDhAlpha(OxAngle(1.5707963267948966));
    OxManipulatorLink link;
    link.setLabel(label);
    link.setLinkKinematics(dh);
    link.setMassProperties(OxRigidBodyMassProperties::testObject());
    return link;
  }

  static OxIndividualManipulator arm(OxJointActuator const& firstActuator) {
    OxManipulatorLink c = revolute("c");
    OxManipulatorLink b = revolute("b");
    b.addChild(c);
    OxManipulatorLink a = revolute("a");
    a.setJointActuator(firstActuator);
    a.addChild(b);
    OxIndividualManipulator manipulator;
    manipulator.setLabel("arm");
    manipulator.addChild(a);
    return manipulator;
  }

  static OxJointActuator motorised(double gearRatio, double maxEfficiency) {
    OxJointActuator actuator;
    actuator.setGearRatio(gearRatio);
    OxDcElectricMotor motor;
    motor.setMaxEfficiency(maxEfficiency);
    actuator.setPowerConverter(motor);
    return actuator;
  }

  explicit CaptureScene(OxJointActuator const& firstActuator = motorised(3.0, 0.8)) {
    stated.setFromManipulator(arm(firstActuator));
    OxManipulatorSystemState state = stated.state();
    for (unsigned int j = 0; j < 3; ++j) {
      state.positionStates()[0].jointPositions()[j].value() = 0.1 * (j + 1);
      state.velocityStates()[0].jointVelocities()[j].value() = 1.0 + j;
    }
    stated.setState(state);
    control.addDefaultControlDescription(stated.system().manipulators()[0], 0);
    control.setStatedSystem(&stated);
    simulators.initialize(stated);
    OxManipulatorTorque torque;
    torque.jointTorques().resize(3);
    OxManipulatorControlInput input;
    input.jointControlInputs().resize(3);
    for (unsigned int j = 0; j < 3; ++j) {
      torque.jointTorques()[j].value() = 4.0 + j;
      input.jointControlInputs()[j].value() = 7.0 + j;
    }
    torques.pushBack(torque);
    inputs.pushBack(input);
  }

  OxCaptureSources sources(bool dynamic) const {
    OxCaptureSources s;
    s.dynamic = dynamic;
    s.system = &stated.system();
    s.simulators = &simulators;
    s.control = &control;
    s.appliedTorques = &torques;
    s.controlInputs = &inputs;
    return s;
  }
};

}  // namespace OxCaptureTest

#endif
