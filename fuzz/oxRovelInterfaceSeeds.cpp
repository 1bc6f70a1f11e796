// Seeds of the control interface target: a 7-joint and a 4-joint arm with
// their controllers and the 7-joint arm's simulation. The links keep what
// the interface and its controller use (label, kinematics, joint limits,
// mass) and carry no shape: the fuzzer's speed follows the input's size,
// and the shape and actuator readers have targets of their own. Members at
// their defaults are left out, as the reader fills them in.

#include <algorithm>
#include <cmath>
#include <string>

#include "fuzz/oxRovelInterfaceInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/actuators/oxMechActComponent.h"
#include "simulation/oxSimTokens.h"
#include "tests/rovelControlInterface/oxRovelTestDocuments.h"
#include "visualization/oxVisTokens.h"
#include "xml/oxXmlWriter.h"

namespace {

std::string written(OxXmlObject const& object, OxToken const& root) {
  std::string text;
  object.writeToBuffer(text, root);
  return text;
}

/// What a default `object` writes as the root `element`, every member
/// written, without the namespace declarations that a root's members carry.
std::string defaultLines(OxXmlObject const& object, std::string const& element) {
  std::string text = written(object, OxToken(element));
  for (std::size_t at = text.find(" xmlns="); at != std::string::npos; at = text.find(" xmlns=", at)) {
    std::size_t const end = text.find('"', text.find('"', at) + 1);
    text.erase(at, end + 1 - at);
  }
  return text;
}

/// `text` with its tags' namespace prefixes left out ("<mn:mass>" as
/// "<mass>").
std::string plain(std::string text) {
  for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
    std::size_t const name = text[at + 1] == '/' ? at + 2 : at + 1;
    std::size_t const colon = text.find(':', name);
    if (colon != std::string::npos && colon < text.find_first_of(" />", name))
      text.erase(name, colon + 1 - name);
  }
  return text;
}

/// `text` without indentation and without the lines inside each `element`
/// that `defaults` (its defaultLines) holds too: the writer writes plain
/// members whatever their value, the reader fills in what is left out, and
/// the fuzzer's speed follows the input's size.
std::string leanText(std::string const& text, std::string const& element, std::string const& defaults) {
  std::string const open = "<" + element + ">", close = "</" + element + ">";
  std::string lean;
  bool inside = false;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    std::size_t const from = std::min(text.find_first_not_of(' ', at), end);
    std::string const line = text.substr(from, end - from);
    std::string const member = plain(line);
    if (member.compare(0, close.size(), close) == 0) inside = false;
    if (!(inside && defaults.find(" " + member) != std::string::npos)) lean += line;
    if (member.compare(0, open.size(), open) == 0) inside = true;
    at = end;
  }
  return lean;
}

/// `link` and its subtree with only label, kinematics, limits and mass.
OxManipulatorLink lean(OxManipulatorLink const& link) {
  OxManipulatorLink kept;
  kept.setLabel(link.label());
  kept.setLinkKinematicsContainer(link.linkKinematicsContainer());
  kept.setMassProperties(link.massProperties());
  OxJointActuator limits;
  limits.setLowerLimit(-M_PI);
  limits.setUpperLimit(M_PI);
  kept.setJointActuator(limits);
  for (unsigned int i = 0; i < link.childLinks().size(); ++i) kept.addChild(lean(link.childLinks()[i]));
  return kept;
}

OxIndividualManipulator leanArm(unsigned int joints) {
  OxIndividualManipulator arm = OxRovelTestDocuments::serialArm(joints);
  OxManipulatorLink::LinkVector roots;
  for (unsigned int i = 0; i < arm.childLinks().size(); ++i) roots.pushBack(lean(arm.childLinks()[i]));
  arm.setChildLinks(roots);
  arm.setShapeContainer(OxShapeContainer());
  arm.setSurfaces(OxShape::SurfaceMap());
  arm.fitAbsoluteBoundingSphere();
  return arm;
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  using namespace OxRovelTestDocuments;
  std::string const component = "oxMechanicalActuatorComponent";
  std::string const componentDefaults = defaultLines(OxMechanicalActuatorComponent(), component);
  OxXmlWriter::setDefaultForWriteDefaultDataFlag(false);
  for (unsigned int joints : {7u, 4u}) {
    OxStatedSystem const stated = statedSystemOf(leanArm(joints));
    OxVisualizableStatedSystem document;
    document.setStatedSystem(stated);
    OxPositionControlContainer const controller = controllerFor(stated);
    std::string const name = "arm" + std::to_string(joints);
    std::string const system =
        leanText(written(document, OxVis::OxVisualizableStatedSystemToken), component, componentDefaults);
    seeds.add(name, OxFuzzRovelInterface::joinDocuments(
                        system, leanText(written(controller, OxPositionControlContainer::classToken()),
                                         component, componentDefaults)));
    if (joints == 7) {
      OxSystemSimulation simulation;
      simulation.setPositionControlContainer(controller);
      simulation.setStatedSystem(stated);
      seeds.add(name + "Simulation",
                OxFuzzRovelInterface::simulationInput(
                    leanText(written(simulation, OxSim::OxSimulationToken), component, componentDefaults)));
    }
  }
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
