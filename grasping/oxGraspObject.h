#ifndef OX_GRASPING_OXGRASPOBJECT_H
#define OX_GRASPING_OXGRASPOBJECT_H

#include "manipulator/model/oxCoordinateSystemTransformation.h"

class OxShape;
class OxStatedSystem;

/// How the calculators and branches look at the object to be grasped: the
/// manipulator `index` of a stated system, which is its own base link.
namespace OxGraspObject {

/// True when `index` names a manipulator of the system that has a position
/// state; otherwise "<caller>: object index %u is not below the %u
/// manipulators and %u position states.\n" (type 4) and false.
bool checkIndex(OxStatedSystem const& system, unsigned int index, char const* caller);

/// The top shape of the object's shape container, or null. `index` must
/// have passed checkIndex.
OxShape const* topShape(OxStatedSystem const& system, unsigned int index);

/// `shape` when its type is `type`; else the one level-1 bounding volume of
/// `shape` when there is exactly one and it has that type; else null (also
/// for a null shape).
OxShape const* shapeOrBoundingVolumeOfType(OxShape const* shape, unsigned int type);

/// The primary frame of the object's base link in system coordinates, for
/// the object's position state. `index` must have passed checkIndex.
OxCoordinateSystemTransformation baseFrameInSystem(OxStatedSystem const& system, unsigned int index);

}  // namespace OxGraspObject

#endif
