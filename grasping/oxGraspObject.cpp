/*
 * Answers questions about one object of a stated system: whether its index is valid, what its top
 * shape is, and where its base frame lies. checkIndex comes first, because the other index-taking
 * functions use the index unchecked.
 */
#include "grasping/oxGraspObject.h"

#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/shapes/oxShape.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipActivePositionState.h"
#include "manipulator/stated/oxStatedSystem.h"

namespace OxGraspObject {

bool checkIndex(OxStatedSystem const& system, unsigned int index, char const* caller) {
  // The index is used in both lists, so it must be below both sizes: with 3 manipulators and 2
  // position states, index 2 is refused.
  unsigned int const manipulators = system.system().manipulators().size();
  unsigned int const states = system.state().positionStates().size();
  if (index < manipulators && index < states) return true;
  Ox::Print::instance().write(
      4, "%s: object index %u is not below the %u manipulators and %u position states.\n", caller, index,
      manipulators, states);
  return false;
}

OxShape const* topShape(OxStatedSystem const& system, unsigned int index) {
  return system.system().manipulators()[index].shapeContainer().topElement();
}

OxShape const* shapeOrBoundingVolumeOfType(OxShape const* shape, unsigned int type) {
  if (!shape) return nullptr;
  if (shape->type() == type) return shape;
  std::vector<OxShape const*> volumes;
  shape->boundingVolumes(volumes, 1);
  // A volume stands in for the shape only when it is the single one at level 1; two spheres, for
  // example, give null even when a sphere was asked for.
  if (volumes.size() == 1 && volumes[0] && volumes[0]->type() == type) return volumes[0];
  return nullptr;
}


OxCoordinateSystemTransformation baseFrameInSystem(OxStatedSystem const& system, unsigned int index) {
  // The frame calculation takes an active position state, so the stored position state is wrapped
  // in a local one; the result is returned by value and outlives it.
  OxManipulatorActivePositionState state;
  state.setPositionState(system.state().positionStates()[index]);
  return system.system().manipulators()[index].primaryFrameInSystem(state);
}

}  // namespace OxGraspObject
