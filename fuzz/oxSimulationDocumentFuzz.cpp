// Documents read into the simulation library's integrators, their container,
// the manipulator control input and the actuator and individual dynamic
// simulators, its joint controllers and control-input converter container,
// and the simulation document itself.
//
// The first byte picks the class (oxSimulationDocumentInput.h), the rest is
// the document. What reads is written, read into a fresh object and written
// again: the two texts must agree up to rounding. An integrator that was read
// then takes steps of each form, and a simulator steps a two-link arm with a
// DC motor for at most a few of its own steps, with short rates, torques and
// inputs, which must not fault whatever the values. A captured-data stream
// is written by every output writer. Image sensors prepare their noise
// tables within lowered caps.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "fuzz/oxSimulationDocumentInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "imageSensor/oxImageSensorLimits.h"
#include "manipulator/actuators/oxDcElectricMotor.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulationAnalysis/writers/oxBaseOutputWriter.h"

namespace {

OxIndividualManipulator arm() {
  OxManipulatorLink links[2];
  for (OxManipulatorLink& link : links) {
    OxDenavitHartenberg dh;
    dh.setDhA(0.4);
    link.setLinkKinematics(dh);
    link.setMassProperties(
        OxRigidBodyMassProperties(OxNonNegReal(1.0), OxVector(), OxSecondMoment(0.01, 0.01, 0.01, 0, 0, 0)));
  }
  OxDcElectricMotor motor;
  motor.setArmatureInductance(1e-3);
  motor.setTorqueConstant(0.03);
  OxJointActuator actuator;
  actuator.setPowerConverter(motor);
  links[1].setJointActuator(actuator);
  links[0].addChild(links[1]);
  OxIndividualManipulator m;
  m.addChild(links[0]);
  return m;
}

void exercise(OxBaseIntegrator& integrator) {
  OxBaseIntegrator::RealVector x(2, OxXmlBasicType<double>(0.5));
  OxBaseIntegrator::RealVector v(1, OxXmlBasicType<double>(1.0));
  OxBaseIntegrator::MaskVector mask(1, OxXmlBasicType<bool>(false));
  OxCoordinateSystemTransformation placement;
  OxGeneralMotion velocity(OxVector(1, 0, 0), OxVector(0, 0, 1));
  for (int step = 0; step < 6; ++step) {
    integrator.integrateOneStep(x, v, v, step % 2 ? &mask : nullptr);
    integrator.integrateOneStep(x, v, nullptr);
    integrator.integrateOneStep(OxOrientation(), placement, velocity, velocity);
    integrator.setCurrentPosition(x);
    integrator.setCurrentVelocity(v);
  }
}

void exercise(OxIndividualDynamicSimulator& simulator) {
  double const h = simulator.timeStep();
  // Only a few of its own steps: a tiny step read from a document would
  // otherwise take very many.
  if (!(h > 1e-6 && h < 1.0)) return;
  static OxIndividualManipulator const m = arm();
  OxSystemEnvironment environment;
  environment.setUpGravityVector(OxVector(0, 9.81, 0));
  OxManipulatorSystem system;
  system.setEnvironment(environment);
  OxStatedSystem stated;
  stated.setSystem(system);
  OxPositionState p;
  p.jointPositions().resize(2);
  OxVelocityState v;
  v.jointVelocities().resize(1);
  simulator.initialize(m, p, v);
  OxManipulatorTorque torque;
  torque.jointTorques().resize(1);
  OxManipulatorControlInput input;
  input.jointControlInputs().resize(1);
  OxManipulatorExternalForce none;
  simulator.simulateThrough(stated, m, p, v, 0.0, torque, none, 2.5 * h);
  simulator.simulateThrough(stated, m, p, v, 0.0, input, none, 4.5 * h);
}

/// Every writer over every component of a captured-data stream that was read,
/// as the stored-data driver calls them, into memory.
void exercise(OxSystemDataVector const& data) {
  OxOutputWriterVector const writers = OxOutputWriterVector::testObject();
  for (OxBaseOutputWriter* writer : writers.vectorContainer()) {
    std::ostringstream stream;
    writer->initialize(data, stream);
    for (OxBaseSystemDataComponent const* component : data.vectorContainer()) {
      if (component == nullptr) continue;
      writer->writeComponentOpening(*component, stream);
      writer->writeDataComponent(*component, stream);
      writer->writeComponentClosing(*component, stream);
    }
    writer->finalize(data, stream);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  OxImageSensorLimits::setMaxSensorSide(1024);
  OxImageSensorLimits::setMaxTableValues(std::uint64_t(1) << 14);
  OxImageSensorLimits::setMaxSigma(20.0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* bytes, std::size_t size) {
  if (size == 0) return 0;
  std::string const document(reinterpret_cast<char const*>(bytes) + 1, size - 1);
  if (document.find("OxInclude") != std::string::npos) return -1;
  auto const& kinds = OxFuzz::simulationKinds();
  OxFuzz::SimulationKind const& kind = kinds[bytes[0] % kinds.size()];
  OxToken const root = OxSim::OxSimNamespace + kind.name;

  auto const [object, fresh, first, second] = OxFuzz::roundTrip(kind.name, kind.make, root, document);
  if (!object) return 0;
  OxFuzz::failUnlessSame(kind.name, first, second);

  if (auto* integrator = dynamic_cast<OxBaseIntegrator*>(object.get())) exercise(*integrator);
  if (auto* container = dynamic_cast<OxIntegratorContainer*>(object.get()))
    if (container->element()) exercise(*container->element());
  if (auto* simulator = dynamic_cast<OxIndividualDynamicSimulator*>(object.get())) exercise(*simulator);
  if (auto* data = dynamic_cast<OxSystemDataVector*>(object.get())) exercise(*data);
  return 0;
}
