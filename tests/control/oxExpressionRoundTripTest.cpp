/*
 * Checks the built-in expression kinds as a set, using one table that pairs an element name with a
 * factory for that class's test object. The first test takes each kind through creation by token,
 * writing, reading back, cloning and its self test, with a container as the document root. The
 * second evaluates many of the same test objects and compares size and first element with known
 * numbers. Both find their objects through the table, so a kind has to be listed there to be
 * covered.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/expressions/oxExpressionAnd.h"
#include "control/expressions/oxExpressionContainer.h"
#include "control/expressions/oxExpressionCosine.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/expressions/oxExpressionElementInverse.h"
#include "control/expressions/oxExpressionElementLog.h"
#include "control/expressions/oxExpressionElementLogN.h"
#include "control/expressions/oxExpressionElementPow.h"
#include "control/expressions/oxExpressionElementRoot.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionGreaterThan.h"
#include "control/expressions/oxExpressionGreaterThanOrEqualTo.h"
#include "control/expressions/oxExpressionIdentityMatrix.h"
#include "control/expressions/oxExpressionLessThan.h"
#include "control/expressions/oxExpressionLessThanOrEqualTo.h"
#include "control/expressions/oxExpressionMinus.h"
#include "control/expressions/oxExpressionNegative.h"
#include "control/expressions/oxExpressionOr.h"
#include "control/expressions/oxExpressionPlus.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/expressions/oxExpressionSine.h"
#include "control/expressions/oxExpressionSingleElementColumn.h"
#include "control/expressions/oxExpressionSingleElementMatrix.h"
#include "control/expressions/oxExpressionTimes.h"
#include "control/expressions/oxExpressionTranspose.h"
#include "control/velocity/oxVelocityControlData.h"
#include "foundCore/oxPrint.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// Ties an element name to its class, so the tests can loop over classes that share only the
// OxExpressionElement base.
struct Kind {
  char const* element;
  // Returns a raw pointer that the caller owns; the tests put it in a unique_ptr at once.
  std::function<OxExpressionElement*()> testObject;  // a new test object
};

// Builds a table row for class T. The lambda copies T::testObject() into a new object at each
// call, so tests do not share or alter one sample.
template <class T>
Kind kind(char const* element) {
  return {element, [] { return new T(T::testObject()); }};
}

/// The kinds in the order the container registers them.
std::vector<Kind> const& kinds() {
  // Built on the first call and shared afterwards. The factories run later, when a test asks for
  // an object.
  static std::vector<Kind> const table = {
      kind<OxExpressionScalarConstant>("scalarConstant"),
      kind<OxExpressionPlus>("plus"),
      kind<OxExpressionMinus>("minus"),
      kind<OxExpressionTimes>("times"),
      kind<OxExpressionElementInverse>("elementInverse"),
      kind<OxExpressionNegative>("negative"),
      kind<OxExpressionSine>("sine"),
      kind<OxExpressionCosine>("cosine"),
      kind<OxExpressionElementPow>("elementPow"),
      kind<OxExpressionElementRoot>("elementRoot"),
      kind<OxExpressionAnd>("and"),
      kind<OxExpressionOr>("or"),
      kind<OxExpressionLessThan>("lessThan"),
      kind<OxExpressionGreaterThan>("greaterThan"),
      kind<OxExpressionLessThanOrEqualTo>("lessThanOrEqualTo"),
      kind<OxExpressionGreaterThanOrEqualTo>("greaterThanOrEqualTo"),
      kind<OxExpressionSingleElementColumn>("singleElementColumn"),
      kind<OxExpressionTranspose>("transpose"),
      kind<OxExpressionSingleElementMatrix>("singleElementMatrix"),
      kind<OxExpressionIdentityMatrix>("identityMatrix"),
      kind<OxExpressionDiagonalMatrix>("diagonalMatrix"),
      kind<OxExpressionGeneralColumn>("generalColumn"),
      kind<OxExpressionElementLog>("elementLog"),
      kind<OxExpressionElementLogN>("elementLogN"),
  };
  return table;
}

}  // namespace

TEST(OxExpressionKinds, EveryKindRoundTripsThroughTheContainerByElementName) {
  OxExpressionContainer registry;
  ASSERT_NE(std::unique_ptr<OxXmlObject>(registry.newObjectFromToken(OxExpressionScalarConstant::classToken())), nullptr);
  // Equal counts, together with the creation of each listed kind below, mean that a newly
  // registered kind must also be added to the table.
  EXPECT_EQ(registry.creatorMap().size(), kinds().size());
  // Starts before the loop, so the check at the end covers messages printed for any kind,
  // including those from the self tests.
  Ox::PrintCapture capture;
  for (Kind const& k : kinds()) {
    SCOPED_TRACE(k.element);
    std::unique_ptr<OxExpressionElement> sample(k.testObject());
    EXPECT_EQ(sample->token().localName(), k.element);
    EXPECT_EQ(sample->token().xmlNamespace(), "http://www.oxtoolkit.org/namespace/ct");
    std::unique_ptr<OxXmlObject> created(registry.newObjectFromToken(sample->token()));
    ASSERT_NE(created, nullptr);
    // The registry creates a default object, not a test object, so the comparison is with
    // sample->newObject() and not with the sample.
    EXPECT_TRUE(created->equality(std::unique_ptr<OxXmlObject>(sample->newObject()).get()));

    OxExpressionContainer container;
    container.setTopElement(*sample);
    std::string text;
    ASSERT_TRUE(container.writeToBuffer(text, OxExpressionContainer::classToken()));
    EXPECT_NE(text.find(std::string("<") + k.element), std::string::npos) << text;
    OxExpressionContainer back;
    // A buffer is enough here because the built-in kinds need no library to be loaded.
    ASSERT_TRUE(back.readFromBuffer(text)) << text;
    EXPECT_EQ(back, container) << text;
    ASSERT_NE(back.topElement(), nullptr);
    // The element read back must point to the container that read it, not to the one that wrote
    // the text.
    EXPECT_EQ(back.topElement()->container(), &back);
    // Compares the evaluated results as well as the stored parameters, so the numbers have to
    // survive the text form.
    EXPECT_EQ(back.value(), container.value());
    // A clone compares equal and so does the object it is copied from.
    std::unique_ptr<OxXmlObject> clone(sample->clone());
    EXPECT_TRUE(clone->equality(sample.get()));
    // A container is another class of XML object, so equality must return false for it.
    EXPECT_FALSE(clone->equality(&container));
    EXPECT_TRUE(OxScratchFolder::selfTestOf(*sample));
  }
  EXPECT_TRUE(OxScratchFolder::selfTestOf(OxExpressionContainer()));
  EXPECT_EQ(capture.text(), "");
}

// For the binary kinds the inner node feeds the outer one. Times gives 5.5 * 5.5 * 5.5 = 166.375,
// and minus gives (5.5 - 5.5) - 5.5 = -5.5. For greaterThanOrEqualTo the inner comparison is 1,
// and 1 >= 5.5 is 0; for lessThan it is 0, and 0 < 5.5 is 1.
TEST(OxExpressionKinds, TestObjectsEvaluateToTheirDocumentedValues) {
  struct Case {
    char const* element;
    // For the single element kinds this is one of the surrounding zeros, as their element lies
    // elsewhere. The size is then the more telling check.
    double first;  // element (0, 0)
    unsigned int rows;
    unsigned int columns;
  };
  // Binary test objects are node(node(5.5, 5.5), 5.5).
  Case const cases[] = {
      {"scalarConstant", 5.5, 1, 1},
      {"plus", 16.5, 1, 1},
      {"minus", -5.5, 1, 1},
      {"times", 166.375, 1, 1},
      {"lessThan", 1.0, 1, 1},
      {"greaterThan", 0.0, 1, 1},
      {"lessThanOrEqualTo", 1.0, 1, 1},
      {"greaterThanOrEqualTo", 0.0, 1, 1},
      {"and", 1.0, 1, 1},
      {"or", 1.0, 1, 1},
      {"negative", -5.5, 1, 1},
      {"identityMatrix", 1.0, 12, 12},
      {"generalColumn", 0.25, 12, 1},
      {"diagonalMatrix", 0.25, 5, 4},
      {"singleElementColumn", 0.0, 5, 1},
      {"singleElementMatrix", 0.0, 5, 4},
      {"transpose", 5.5, 1, 1},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.element);
    std::unique_ptr<OxExpressionElement> node;
    // Searches the table by name. A name that is not listed leaves node null, and the assertion
    // below stops the test.
    for (Kind const& k : kinds())
      if (std::string(k.element) == c.element) node.reset(k.testObject());
    ASSERT_NE(node, nullptr);
    OxVelocityControlData const& value = node->value();
    // The size is asserted before value[0][0] is read, so an empty result ends the test and is not
    // indexed.
    ASSERT_EQ(value.rows(), c.rows);
    ASSERT_EQ(value.columns(), c.columns);
    // EXPECT_DOUBLE_EQ allows a difference of a few units in the last place, unlike the exact
    // comparison in the round trip.
    EXPECT_DOUBLE_EQ(value[0][0], c.first);
  }
}
