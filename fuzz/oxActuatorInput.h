/*
 * Keeps one table of actuator-related classes that both the fuzz target and the seed generator
 * use, so a selector byte means the same class to both. For each class the table gives an element
 * name, a way to make an empty object to read into, and a way to make filled objects to write as
 * seeds. The target takes the first input byte modulo the table size, so with four entries byte 6
 * picks entry 2, the contact model.
 */
#ifndef OX_FUZZ_OXACTUATORINPUT_H
#define OX_FUZZ_OXACTUATORINPUT_H

// The classes that the actuator target reads documents into, shared with its
// seed generator: the input's first byte picks one (modulo their number),
// the rest is the document.

#include <functional>
#include <memory>
#include <vector>

#include "manipulator/actuators/oxDcElectricMotor.h"
#include "manipulator/actuators/oxFrictionCoefficientLookupTool.h"
#include "manipulator/actuators/oxHydraulicCylinder.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/actuators/oxJointActuatorContainer.h"
#include "manipulator/actuators/oxMassSpringCollisionForceProcessor.h"
#include "manipulator/actuators/oxOldJointActuator.h"
#include "manipulator/oxManipTokens.h"

namespace OxFuzz {

// One row of the table. The factories hand ownership to the caller and build new objects at each
// call, so one input cannot leave changes behind for the next.
struct ActuatorKind {
  // Appended to OxManipNamespace to form the root token, so it has to be the element name the
  // class reads and writes.
  char const* name;
  std::function<std::unique_ptr<OxXmlObject>()> make;
  std::function<std::vector<std::unique_ptr<OxXmlObject>>()> samples;
};

// The table is built on the first call and then shared by reference. Its order is part of the
// input format: inserting a row or changing the number of rows changes which class an existing
// input selects.
inline std::vector<ActuatorKind> const& actuatorKinds() {
  static std::vector<ActuatorKind> const theKinds = {
      {"compositeJointActuator", [] { return std::unique_ptr<OxXmlObject>(new OxJointActuator()); },
       [] {
         // Filled with push_back because unique_ptr cannot be copied out of an initializer list.
         std::vector<std::unique_ptr<OxXmlObject>> samples;
         samples.push_back(std::make_unique<OxJointActuator>(OxJointActuator::testObject()));
         OxDcElectricMotor motor;
         motor.setArmatureInductance(1e-3);
         motor.setTorqueConstant(0.03);
         OxHydraulicCylinder cylinder;
         cylinder.setFluidDensity(870);
         cylinder.setFluidVolume1(1e-4);
         cylinder.setFluidVolume2(1e-4);
         // The casts give both pointers one type, which the braced list needs to deduce its
         // element type. With the plain test object above, the loop brings this kind to three
         // samples.
         for (OxBasePowerConverter const* converter : {static_cast<OxBasePowerConverter const*>(&motor),
                                                       static_cast<OxBasePowerConverter const*>(&cylinder)}) {
           auto actuator = std::make_unique<OxJointActuator>(OxJointActuator::testObject());
           actuator->setPowerConverter(*converter);
           actuator->setIsRigid(false);
           actuator->setPrimeMoveManufacturerData(OxManufacturerData::testObject());
           samples.push_back(std::move(actuator));
         }
         return samples;
       }},
      {"jointActuatorContainer", [] { return std::unique_ptr<OxXmlObject>(new OxJointActuatorContainer()); },
       [] {
         std::vector<std::unique_ptr<OxXmlObject>> samples;
         samples.push_back(
             std::make_unique<OxJointActuatorContainer>(OxJointActuatorContainer::testObject()));
         return samples;
       }},
      // The contact model with its friction model and friction table.
      {"massSpringCollisionForceProcessor",
       [] { return std::unique_ptr<OxXmlObject>(new OxMassSpringCollisionForceProcessor()); },
       [] {
         std::vector<std::unique_ptr<OxXmlObject>> samples;
         samples.push_back(std::make_unique<OxMassSpringCollisionForceProcessor>(
             OxMassSpringCollisionForceProcessor::testObject()));
         return samples;
       }},
      {"frictionCoefficientLookupTool",
       [] { return std::unique_ptr<OxXmlObject>(new OxFrictionCoefficientLookupTool()); },
       [] {
         std::vector<std::unique_ptr<OxXmlObject>> samples;
         samples.push_back(std::make_unique<OxFrictionCoefficientLookupTool>(
             OxFrictionCoefficientLookupTool::testObject()));
         return samples;
       }},
  };
  return theKinds;
}

}  // namespace OxFuzz

#endif
