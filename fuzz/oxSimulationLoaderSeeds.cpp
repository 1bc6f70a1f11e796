// Seeds of the simulation loader target: a simulation and each system part
// the loader wraps, written by the toolkit, plain and behind the gzip name;
// and an end-effector set, a root the loader does not list.

#include <string>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/oxControlTokens.h"
#include "convertSimulation/loaders/oxSimulationExpander.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSimTokens.h"
#include "simulation/oxSystemSimulation.h"
#include "visualization/oxVisTokens.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

// Builds the arm from the tip inwards: both links are filled in first, then the second goes under
// the first, and the first under the arm. Each part is complete before it is handed on, so the
// result does not depend on whether addChild copies its argument.
OxIndividualManipulator twoLinkArm() {
  OxManipulatorLink links[2];
  for (int i = 0; i < 2; ++i) {
    OxDenavitHartenberg dh;
    dh.setDhA(0.4);
    links[i].setLinkKinematics(dh);
    // The labels come out as "link0" and "link1"; makeSeeds refers to the second by name, so a
    // change here must be made there too.
    links[i].setLabel("link" + std::to_string(i));
    links[i].setMassProperties(
        OxRigidBodyMassProperties(OxNonNegReal(1.0), OxVector(), OxSecondMoment(0.01, 0.01, 0.01, 0, 0, 0)));
  }
  links[0].addChild(links[1]);
  OxIndividualManipulator arm;
  arm.setLabel("arm");
  arm.addChild(links[0]);
  return arm;
}

// Each object is made from the one before it: the arm goes into the system, the system into the
// stated system, that into the visualizable document, and the document into the simulation. The
// steps therefore have to stay in this order. The shapes and the end-effector set stand apart from
// this chain.
void makeSeeds(OxFuzz::SeedWriter& seeds) {
  OxIndividualManipulator const arm = twoLinkArm();
  OxManipulatorSystem system;
  system.addManipulator(arm);
  OxStatedSystem stated;
  stated.setFromSystem(system);
  OxVisualizableStatedSystem document;
  document.setFromStatedSystem(stated, 2.0);
  OxSystemSimulation simulation;
  OxSimulationExpander().convertVisualizableStatedSystemToSimulation(document, simulation);
  OxShapeContainer shapes;
  shapes.setTopElement(OxSphere(OxVector(0, 0, 0), 0.5, 2));
  OxEndEffectorSet set;
  OxPointEndEffector point;
  // Must match the label twoLinkArm gives its second link.
  point.setLinkIdentifier("link1");
  set.addEndEffector(point);

  // The selector becomes the input's first byte, whose bit 0 chooses the file name: 0 gives
  // "input.xml", 1 gives "input.oxz". Both rounds write the same eight objects, sixteen seeds in
  // all, and the suffix keeps their names apart.
  for (char const selector : {'\0', '\1'}) {
    // The count-and-character constructor keeps the zero byte; a string made from the literal "\0"
    // would be empty and the selector lost.
    std::string const prefix(1, selector);
    std::string const suffix = selector ? "-gz" : "";
    OxFuzz::addWritten(seeds, "simulation" + suffix, prefix, simulation, OxSim::OxSimulationToken);
    OxFuzz::addWritten(seeds, "visualizable" + suffix, prefix, document,
                       OxVis::OxVisualizableStatedSystemToken);
    OxFuzz::addWritten(seeds, "stated" + suffix, prefix, stated, OxManip::OxStatedSystemToken);
    OxFuzz::addWritten(seeds, "system" + suffix, prefix, system, OxManip::OxManipulatorSystemToken);
    OxFuzz::addWritten(seeds, "manipulator" + suffix, prefix, arm, OxManip::OxIndividualManipulatorToken);
    // Writes a link on its own, without its manipulator. The dereference relies on the arm holding
    // at least one link.
    OxFuzz::addWritten(seeds, "link" + suffix, prefix, *arm.linkByIndex(0), OxManip::OxManipulatorLinkToken);
    OxFuzz::addWritten(seeds, "shapes" + suffix, prefix, shapes, OxGeom::OxShapeContainerToken);
    OxFuzz::addWritten(seeds, "endEffectorSet" + suffix, prefix, set, OxControl::OxEndEffectorSetToken);
  }
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
