#ifndef OX_FUZZ_OXLINKTREEINPUT_H
#define OX_FUZZ_OXLINKTREEINPUT_H

// The classes that the link tree target reads documents into, shared with
// its seed generator: the input's first byte picks one (modulo their
// number), the rest is the document.

#include <functional>
#include <memory>
#include <vector>

#include "manipulator/model/oxDeformableManipulatorLink.h"
#include "manipulator/model/oxGeneralBoundObjectVector.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorPointEvent.h"
#include "manipulator/oxManipTokens.h"

namespace OxFuzz {

struct LinkTreeKind {
  char const* name;
  /// An empty object of the kind.
  std::function<std::unique_ptr<OxXmlObject>()> make;
  /// Filled samples to seed from.
  std::function<std::vector<std::unique_ptr<OxXmlObject>>()> samples;
};

template <class T>
LinkTreeKind linkTreeKind(char const* name) {
  return {name, [] { return std::unique_ptr<OxXmlObject>(new T()); },
          [] {
            std::vector<std::unique_ptr<OxXmlObject>> samples;
            samples.push_back(std::unique_ptr<OxXmlObject>(new T(T::testObject())));
            return samples;
          }};
}

inline std::vector<LinkTreeKind> const& linkTreeKinds() {
  static std::vector<LinkTreeKind> const theKinds = {
      linkTreeKind<OxManipulatorLink>("manipulatorLink"),
      linkTreeKind<OxIndividualManipulator>("individualManipulator"),
      linkTreeKind<OxDeformableManipulatorLink>("deformableManipulatorLink"),
      linkTreeKind<OxManipulatorPointEvent>("manipulatorPointEvent"),
      linkTreeKind<OxGeneralBoundObjectVector>("generalBoundObjectVector"),
  };
  return theKinds;
}

}  // namespace OxFuzz

#endif
