// A run-time class library for the container tests. Built three times:
// exporting both functions with three kinds, without getCreator
// (OX_TEST_NO_CREATOR), and with a creator list that ends after two kinds
// while the token list goes on (OX_TEST_SHORT_CREATORS).

#include "tests/xml/oxXmlContainerTestKinds.h"
#include "xml/oxXmlBaseVariableCompoundType.h"

// The exported functions return C++ types through C names, as the class
// factory expects of every run-time class library.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif

namespace {
constexpr char ConeName[] = "testCone";
constexpr char CylinderName[] = "testCylinder";
constexpr char PrismName[] = "testPrism";

const OxToken Tokens[] = {OxTestKind<ConeName>::classToken(), OxTestKind<CylinderName>::classToken(),
                          OxTestKind<PrismName>::classToken(), OxToken()};
#if defined(OX_TEST_SHORT_CREATORS)
const OxXmlCreatorFunction Creators[] = {&OxTestKind<ConeName>::creator, &OxTestKind<CylinderName>::creator,
                                         nullptr};
#elif !defined(OX_TEST_NO_CREATOR)
const OxXmlCreatorFunction Creators[] = {&OxTestKind<ConeName>::creator, &OxTestKind<CylinderName>::creator,
                                         &OxTestKind<PrismName>::creator};
#endif
const int Count = 3;
}  // namespace

extern "C" const OxToken& getClassToken(int index) {
  return Tokens[index >= 0 && index < Count ? index : Count];
}

#ifndef OX_TEST_NO_CREATOR
extern "C" OxXmlCreatorFunction getCreator(int index) {
  return index >= 0 && index < Count ? Creators[index] : nullptr;
}
#endif
