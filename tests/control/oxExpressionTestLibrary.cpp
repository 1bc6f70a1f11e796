// A run-time class library for the expression container tests: it offers one
// extra node kind, "testDoubler".

#include "tests/control/oxExpressionTestKinds.h"
#include "xml/oxXmlBaseVariableCompoundType.h"

// The exported functions return C++ types through C names, as the class
// factory expects of every run-time class library.
#if defined(__clang__)
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif

extern "C" OxToken const& getClassToken(int index) {
  static OxToken const none;
  return index == 0 ? oxtest::TestDoubler::classToken() : none;
}

extern "C" OxXmlCreatorFunction getCreator(int index) {
  return index == 0 ? &oxtest::TestDoubler::creator : nullptr;
}
