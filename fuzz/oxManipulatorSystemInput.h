#ifndef OX_FUZZ_OXMANIPULATORSYSTEMINPUT_H
#define OX_FUZZ_OXMANIPULATORSYSTEMINPUT_H

// The input of the manipulator system target, shared with its seeds: the
// first byte picks the class (modulo their number), the rest is the document.

#include <functional>
#include <memory>
#include <vector>

#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/model/oxSystemCollisionExclusionMap.h"
#include "manipulator/oxManipTokens.h"

namespace OxFuzz {

struct SystemKind {
  char const* name;
  std::function<std::unique_ptr<OxXmlObject>()> make;
  std::function<std::unique_ptr<OxXmlObject>()> sample;
};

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
  };
  return kinds;
}

}  // namespace OxFuzz

#endif
