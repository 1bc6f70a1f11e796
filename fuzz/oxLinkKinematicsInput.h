/*
 * Builds one constant table that pairs an element name with two factories, one for the empty
 * object a document is read into and one for filled objects to write as seeds. The target picks an
 * entry by index and takes both the object and the root token from it, so name and class have to
 * belong together. Joints are not entries of their own: they are placed in a container, and the
 * container is what gets read and written.
 */
#ifndef OX_FUZZ_OXLINKKINEMATICSINPUT_H
#define OX_FUZZ_OXLINKKINEMATICSINPUT_H

// The classes that the link kinematics target reads documents into, shared
// with its seed generator: the input's first byte picks one (modulo their
// number), the rest is the document.

#include <functional>
#include <memory>
#include <vector>

#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxLinkKinematicsContainer.h"
#include "manipulator/model/oxQuadrilateralBoundObjects.h"
#include "manipulator/model/oxQuadrilateralTypeLink.h"
#include "manipulator/model/oxScrewTypeLink.h"
#include "manipulator/oxManipTokens.h"

namespace OxFuzz {

struct LinkKinematicsKind {
  char const* name;
  /// An empty object of the kind.
  std::function<std::unique_ptr<OxXmlObject>()> make;
  /// Filled samples to seed from.
  std::function<std::vector<std::unique_ptr<OxXmlObject>>()> samples;
};

// The joint arrives by base class reference, so one helper serves the differing joint classes
// below. Callers pass locals that end before the container is used, so this relies on
// setTopElement not keeping the reference.
inline std::unique_ptr<OxXmlObject> holding(OxLinkKinematics const& kind) {
  auto container = std::make_unique<OxLinkKinematicsContainer>();
  container->setTopElement(kind);
  return container;
}

// T needs a default constructor and the two setters called below. The lambdas capture nothing,
// since T is fixed at compile time.
template <class T>
LinkKinematicsKind boundObjectKind(char const* name) {
  return {name, [] { return std::unique_ptr<OxXmlObject>(new T()); },
          [] {
            std::vector<std::unique_ptr<OxXmlObject>> samples;
            auto object = std::make_unique<T>();
            object->setlinkIdentifier("slider");
            object->setPrimaryFrame(OxCoordinateSystemTransformation::testObject());
            samples.push_back(std::move(object));
            return samples;
          }};
}

// The table is built on the first call and shared afterwards. Its order is part of the input
// format: with five entries a first byte of 7 gives index 2, the CB object, and an entry inserted
// earlier would shift the classes of saved inputs.
inline std::vector<LinkKinematicsKind> const& linkKinematicsKinds() {
  static std::vector<LinkKinematicsKind> const theKinds = {
      {"linkKinematicsContainer",
       [] { return std::unique_ptr<OxXmlObject>(new OxLinkKinematicsContainer()); },
       [] {
         std::vector<std::unique_ptr<OxXmlObject>> samples;
         // The joint type alternates with the Denavit-Hartenberg type, so types 0 to 4 get 0, 1,
         // 0, 1, 0: five samples, not every combination.
         for (unsigned int type = 0; type <= 4; ++type) {
           OxDenavitHartenberg dh = OxDenavitHartenberg::testObject();
           dh.setDhType(type);
           dh.setJointType(type % 2);
           dh.setPrecursor(OxCoordinateSystemTransformation::testObject());
           samples.push_back(holding(dh));
         }
         OxScrewTypeLink screw;
         screw.setPitch(0.25);
         screw.setPrecursor(OxCoordinateSystemTransformation::testObject());
         samples.push_back(holding(screw));
         samples.push_back(holding(OxQuadrilateralTypeLink::testObject()));
         samples.push_back(holding(OxQuadrilateralTypeLink::testObject2()));
         return samples;
       }},
      boundObjectKind<OxQuadrilateralFixedSliderJointOAObject>("quadrilateralFixedSliderJointOAObject"),
      boundObjectKind<OxQuadrilateralFixedSliderJointCBObject>("quadrilateralFixedSliderJointCBObject"),
      boundObjectKind<OxQuadrilateralPivotedSliderJointBObject>("quadrilateralPivotedSliderJointBObject"),
      boundObjectKind<OxQuadrilateralPivotedSliderJointCObject>("quadrilateralPivotedSliderJointCObject"),
  };
  return theKinds;
}

}  // namespace OxFuzz

#endif
