// A run-time class library for the expression container tests: it offers one
// extra node kind, "testDoubler".

#include "tests/control/oxExpressionTestKinds.h"
#include "xml/oxXmlBaseVariableCompoundType.h"

extern "C" OxToken const& getClassToken(int index) {
  static OxToken const none;
  return index == 0 ? oxtest::TestDoubler::classToken() : none;
}

extern "C" OxXmlCreatorFunction getCreator(int index) {
  return index == 0 ? &oxtest::TestDoubler::creator : nullptr;
}
