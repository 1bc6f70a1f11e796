/*
 * Builds one table of the classes that documents are read into, so that the target and the seed
 * generator work from the same list. Each row hides its concrete class behind two functions that
 * return OxXmlObject pointers: one makes an empty object to read into, the other makes filled
 * samples to write out. functionKind turns a class and a sample maker into a row, with samplesOf
 * doing the copying, and functionDocumentKinds holds the rows.
 */
#ifndef OX_FUZZ_OXFUNCTIONDOCUMENTINPUT_H
#define OX_FUZZ_OXFUNCTIONDOCUMENTINPUT_H

// The classes that the function document target reads documents into,
// shared with its seed generator: the input's first byte picks one (modulo
// their number), the rest is the document. The function containers and
// their table parts, and the model documents of the same issue that hold
// functions or tables read from outside: the constraint tool, the
// label-associated map and the link attachment.

#include <functional>
#include <memory>
#include <vector>

#include "function/oxCompositeFunctionContainer.h"
#include "function/oxFunctionTokens.h"
#include "function/oxSCurveUnitaryMap.h"
#include "function/oxScalarFunctionContainer.h"
#include "function/oxTableFunctionInterpolator.h"
#include "function/oxTableFunctionVectorSearch.h"
#include "function/oxUnitaryMapContainer.h"
#include "function/oxLinearScalarFunction.h"
#include "manipulator/model/oxLabelAssociatedRealMap.h"
#include "manipulator/model/oxLinkAttachment.h"
#include "manipulator/model/oxManipulatorConstraintTool.h"

namespace OxFuzz {

struct FunctionDocumentKind {
  // Must differ between rows: the seed generator finds a root by comparing names and takes the
  // first match.
  char const* name;
  OxToken root;
  /// An empty object of the kind.
  std::function<std::unique_ptr<OxXmlObject>()> make;
  /// Filled samples to seed from.
  std::function<std::vector<std::unique_ptr<OxXmlObject>>()> samples;
};

// Copies each sample into a heap object of its own, which the caller owns through the base class.
template <class T>
std::vector<std::unique_ptr<OxXmlObject>> samplesOf(std::vector<T> const& objects) {
  std::vector<std::unique_ptr<OxXmlObject>> samples;
  for (T const& object : objects) samples.push_back(std::make_unique<T>(object));
  return samples;
}

// T has to be named in the call, because it cannot be deduced from a lambda passed as a
// std::function.
template <class T>
FunctionDocumentKind functionKind(char const* name, OxToken const& root, std::function<std::vector<T>()> samples) {
  // samples is captured by value, as the row outlives this call. It runs only when a row's samples
  // are asked for, so the target builds none.
  return {name, root, [] { return std::unique_ptr<OxXmlObject>(new T()); },
          [samples] { return samplesOf(samples()); }};
}

// Two groups of two entries, with the joint names (0, shoulder), (0, elbow), (1, shoulder) and (1,
// elbow), so that none repeats.
inline OxManipulatorConstraintTool constraintToolSample() {
  OxManipulatorConstraintTool::Groups groups;
  for (unsigned int g = 0; g < 2; ++g) {
    OxManipulatorConstraintTool::Group group;
    for (unsigned int j = 0; j < 2; ++j)
      group.pushBack(OxManipulatorConstraintTool::Entry(
          OxManipulatorConstraintTool::JointName(OxXmlBasicType<unsigned int>(g),
                                                 OxXmlBasicType<std::string>(j ? "elbow" : "shoulder")),
          OxScalarFunctionContainer::testObject()));
    groups.pushBack(group);
  }
  OxManipulatorConstraintTool tool;
  tool.setManipulatorConstraints(groups);
  return tool;
}

// Built on the first call and then shared, so references to rows stay good between inputs. The
// target takes the first byte modulo the 7 rows: 9 picks row 2, the composite function container.
// Adding or moving a row changes the class that stored inputs select.
inline std::vector<FunctionDocumentKind> const& functionDocumentKinds() {
  static std::vector<FunctionDocumentKind> const theKinds = {
      functionKind<OxScalarFunctionContainer>(
          "scalarFunctionContainer", OxScalarFunctionContainer::classToken(),
          [] { return std::vector<OxScalarFunctionContainer>{OxScalarFunctionContainer::testObject()}; }),
      functionKind<OxUnitaryMapContainer>(
          "unitaryMapContainer", OxUnitaryMapContainer::classToken(),
          [] { return std::vector<OxUnitaryMapContainer>{OxUnitaryMapContainer::testObject()}; }),
      functionKind<OxCompositeFunctionContainer>(
          "compositeFunctionContainer", OxCompositeFunctionContainer::classToken(),
          [] { return std::vector<OxCompositeFunctionContainer>{OxCompositeFunctionContainer::testObject1()}; }),
      functionKind<OxTableFunctionVectorSearch>(
          "tableFunctionVectorSearch", OxTableFunctionVectorSearch::classToken(),
          [] { return std::vector<OxTableFunctionVectorSearch>{OxTableFunctionVectorSearch::testObject()}; }),
      functionKind<OxManipulatorConstraintTool>(
          "manipulatorConstraintTool", OxManipulatorConstraintTool::classToken(),
          [] { return std::vector<OxManipulatorConstraintTool>{constraintToolSample()}; }),
      functionKind<OxLabelAssociatedRealMap>(
          "labelAssociatedRealMap", OxLabelAssociatedRealMap::classToken(),
          [] { return std::vector<OxLabelAssociatedRealMap>{OxLabelAssociatedRealMap::testObject()}; }),
      functionKind<OxLinkAttachment>("linkAttachment", OxLinkAttachment::classToken(),
                                     [] { return std::vector<OxLinkAttachment>{OxLinkAttachment::testObject()}; }),
  };
  return theKinds;
}

}  // namespace OxFuzz

#endif
