/*
 * Holds a constant table from which the target takes an empty object to read into and the seed
 * generator takes a filled one to write. The target then casts the object it read to the system,
 * the stated system and the visualizable stated system, and runs the deeper checks that fit. The
 * other kinds get only the write and read-back comparison. Both factories return a new object
 * owned by the caller, so no state passes from one input to the next.
 */
#ifndef OX_FUZZ_OXMANIPULATORSYSTEMINPUT_H
#define OX_FUZZ_OXMANIPULATORSYSTEMINPUT_H

// The input of the manipulator system target, shared with its seeds: the
// first byte picks the class (modulo their number), the rest is the document.
// New kinds go at the end, so that saved inputs keep their class.

#include <functional>
#include <memory>
#include <vector>

#include "manipulator/actuators/oxLatchedDoorLinks.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/actuators/oxLinkInteractionsVector.h"
#include "manipulator/actuators/oxSpringAndDamperBetweenLinks.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemCollisionExclusionMap.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace OxFuzz {

struct SystemKind {
  // The element name of the document, which can differ from the class name:
  // "systemCollisionExclusionSet" stands for OxSystemCollisionExclusionMap. The seed generator
  // also finds the stated system by comparing this text, so renaming that entry would drop its
  // extra seeds.
  char const* name;
  // Called for the object under test and also for the "-empty" seed, so an empty object must be
  // writable.
  std::function<std::unique_ptr<OxXmlObject>()> make;
  std::function<std::unique_ptr<OxXmlObject>()> sample;
};

// With six entries a first byte of 9 gives index 3, the stated system. The manipulator system has
// to stay at index 0, because the seed with the reference cycle writes a zero byte instead of
// looking its index up.
inline std::vector<SystemKind> const& systemKinds() {
  static std::vector<SystemKind> const kinds = {
      {"manipulatorSystem", [] { return std::unique_ptr<OxXmlObject>(new OxManipulatorSystem()); },
       [] {
         return std::unique_ptr<OxXmlObject>(new OxManipulatorSystem(OxManipulatorSystem::testObject()));
       }},
      {"systemCollisionExclusionSet",
       [] { return std::unique_ptr<OxXmlObject>(new OxSystemCollisionExclusionMap()); },
       [] {
         return std::unique_ptr<OxXmlObject>(
             new OxSystemCollisionExclusionMap(OxSystemCollisionExclusionMap::testObject()));
       }},
      {"manipSelfCollisionLinkMap",
       [] { return std::unique_ptr<OxXmlObject>(new OxManipulatorSelfCollisionLinkMap()); },
       [] {
         return std::unique_ptr<OxXmlObject>(
             new OxManipulatorSelfCollisionLinkMap(OxManipulatorSelfCollisionLinkMap::testObject()));
       }},
      {"statedSystem", [] { return std::unique_ptr<OxXmlObject>(new OxStatedSystem()); },
       [] {
         // Kept as the concrete type because the setters are called through it; release then hands
         // ownership to the base class pointer that is returned.
         auto stated = std::unique_ptr<OxStatedSystem>(new OxStatedSystem());
         stated->setFromSystem(OxManipulatorSystem::testObject());
         stated->setProcessingParameters(OxSystemProcessingParameters::testObject());
         return std::unique_ptr<OxXmlObject>(stated.release());
       }},
      // The system document: a stated system with its visualization parameters.
      {"visualizableStatedSystem", [] { return std::unique_ptr<OxXmlObject>(new OxVisualizableStatedSystem()); },
       [] {
         return std::unique_ptr<OxXmlObject>(
             new OxVisualizableStatedSystem(OxVisualizableStatedSystem::testObject5()));
       }},
      {"linkInteractionsVector", [] { return std::unique_ptr<OxXmlObject>(new OxLinkInteractionsVector()); },
       [] {
         // Three different classes go into one vector, so the seed covers a list of mixed element
         // types.
         auto interactions = std::unique_ptr<OxLinkInteractionsVector>(new OxLinkInteractionsVector());
         interactions->pushBack(OxSpringAndDamperBetweenLinks::testObject());
         interactions->pushBack(OxLinkCollisionForce::testObject());
         interactions->pushBack(OxLatchedDoorLinks::testObject());
         return std::unique_ptr<OxXmlObject>(interactions.release());
       }},
  };
  return kinds;
}

}  // namespace OxFuzz

#endif
