#ifndef OX_FUZZ_SUPPORT_OXSPHERELINKS_H
#define OX_FUZZ_SUPPORT_OXSPHERELINKS_H

// Seeds of the targets whose documents hold whole systems: the link meshes
// of the sample builders make up almost all of a document and of its reading
// time, and the fuzzer's speed follows the input's size. A link with one
// small sphere keeps a document's structure (kinematics, actuators, masses,
// a shape container) at a fraction of its size; the mesh readers have
// targets of their own.

#include "geometry/primitives/oxSphere.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"

namespace OxFuzz {

/// `link` and its subtree, every link's shapes replaced by one sphere.
template <class Link>
Link withSphereLinks(Link link) {
  OxManipulatorLink::LinkVector children;
  for (unsigned int i = 0; i < link.childLinks().size(); ++i)
    children.pushBack(withSphereLinks(OxManipulatorLink(link.childLinks()[i])));
  link.setShape(OxSphere(OxVector(0, 0, 0), 0.05, 1));
  link.setChildLinks(children);
  return link;
}

/// `stated` with every manipulator's links reduced to spheres; the state
/// keeps its shape.
inline OxStatedSystem withSphereLinks(OxStatedSystem const& stated) {
  OxManipulatorSystem system = stated.system();
  OxManipulatorSystem::ManipulatorVector manipulators;
  for (unsigned int i = 0; i < system.manipulators().size(); ++i)
    manipulators.pushBack(withSphereLinks(system.manipulators()[i]));
  system.setManipulators(manipulators);
  OxStatedSystem light = stated;
  light.setSystem(system);
  return light;
}

}  // namespace OxFuzz

#endif
