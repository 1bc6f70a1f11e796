/*
 * Holds position, velocity, acceleration and actuator states together, so that a test can fill
 * them once and hand them to an actuator through at(). The constructor appends the joint values
 * and setJoint overwrites them later.
 */
#ifndef OX_TESTS_MANIPULATOR_OXACTUATORTESTSUPPORT_H
#define OX_TESTS_MANIPULATOR_OXACTUATORTESTSUPPORT_H

#include <initializer_list>

#include "manipulator/actuators/oxJointActuatorStates.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxActuatorState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"

/// The states of a small manipulator's joints, viewed at one joint index.
struct ActuatorFixture {
  OxPositionState position;
  OxVelocityState velocity;
  OxAccelerationState acceleration;
  OxActuatorState actuator;

  // One entry is appended per listed value. The lists should have equal length, since one joint
  // index is used for all three; the actuator state stays default-constructed.
  ActuatorFixture(std::initializer_list<double> q, std::initializer_list<double> qd,
                  std::initializer_list<double> qdd) {
    for (double x : q) position.jointPositions().pushBack(OxXmlBasicType<double>(x));
    for (double x : qd) velocity.jointVelocities().pushBack(OxXmlBasicType<double>(x));
    for (double x : qdd) acceleration.jointAccelerations().pushBack(OxXmlBasicType<double>(x));
  }
  OxJointActuatorStates at(unsigned int index) {
    return OxJointActuatorStates{index, position, velocity, acceleration, actuator};
  }
  // Overwrites existing entries and adds none, so i must be below the length of each list.
  void setJoint(unsigned int i, double q, double qd, double qdd) {
    position.jointPositions()[i].setValue(q);
    velocity.jointVelocities()[i].setValue(qd);
    acceleration.jointAccelerations()[i].setValue(qdd);
  }
};

#endif
