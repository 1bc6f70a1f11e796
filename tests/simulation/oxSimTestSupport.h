#ifndef OX_TESTS_SIMULATION_OXSIMTESTSUPPORT_H
#define OX_TESTS_SIMULATION_OXSIMTESTSUPPORT_H

#include <initializer_list>

#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "simulation/dynamics/oxIndDynSimulator.h"
#include "simulation/integrators/oxAdamsBashforthMoulton.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

// Small models and values shared by the simulation tests.
namespace OxSimTest {

typedef OxXmlVectorType<OxXmlBasicType<double> > Reals;
typedef OxXmlVectorType<OxXmlBasicType<bool> > Flags;

inline Reals reals(std::initializer_list<double> values) {
  Reals r;
  for (double v : values) r.pushBack(OxXmlBasicType<double>(v));
  return r;
}

inline Flags flags(std::initializer_list<bool> values) {
  Flags f;
  for (bool v : values) f.pushBack(OxXmlBasicType<bool>(v));
  return f;
}

/// A stated system whose environment has the given up-gravity; the
/// simulators read nothing else of it.
inline OxStatedSystem statedWith(OxVector const& upGravity) {
  OxSystemEnvironment environment;
  environment.setUpGravityVector(upGravity);
  OxManipulatorSystem system;
  system.setEnvironment(environment);
  OxStatedSystem stated;
  stated.setSystem(system);
  return stated;
}

/// A rotational DH link of length a (the body frame at the link's end),
/// holding a mass at its end with the given moments about it.
inline OxManipulatorLink rodLink(double a, double mass, double moment) {
  OxDenavitHartenberg dh;
  dh.setDhA(a);
  OxManipulatorLink link;
  link.setLinkKinematics(dh);
  link.setMassProperties(
      OxRigidBodyMassProperties(OxNonNegReal(mass), OxVector(), OxSecondMoment(moment, moment, moment, 0, 0, 0)));
  return link;
}

/// A serial chain of n such links about parallel z axes, base fixed.
inline OxIndividualManipulator planarChain(unsigned int n, double a = 0.5, double mass = 1.0, double moment = 0.01) {
  OxIndividualManipulator m;
  if (n == 0) return m;
  OxManipulatorLink link = rodLink(a, mass, moment);
  for (unsigned int i = 1; i < n; ++i) {
    OxManipulatorLink parent = rodLink(a, mass, moment);
    parent.addChild(link);
    link = parent;
  }
  m.addChild(link);
  return m;
}

inline OxPositionState positions(Reals const& q) {
  OxPositionState p;
  p.setJointPositions(q);
  return p;
}

inline OxVelocityState velocities(Reals const& qd) {
  OxVelocityState v;
  v.setJointVelocities(qd);
  return v;
}

/// A simulator of step h and the given order with Adams-Bashforth-Moulton
/// integrators.
inline OxIndividualDynamicSimulator simulator(double h, unsigned int order = 2) {
  OxIndividualDynamicSimulator s;
  s.setTimeStep(h);
  s.setIntegrationOrder(order);
  s.setIntegrators(OxAdamsBashforthMoulton());
  return s;
}

/// No external force on any of n links.
inline OxManipulatorExternalForce noForce(unsigned int n) {
  OxManipulatorExternalForce f;
  f.resize(n);
  return f;
}

inline OxManipulatorTorque torqueOf(Reals const& t) {
  OxManipulatorTorque torque;
  torque.setJointTorques(t);
  return torque;
}

}  // namespace OxSimTest

#endif
