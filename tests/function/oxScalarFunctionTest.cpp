// Scalar functions of one variable and their container.

#include <gtest/gtest.h>

#include "function/oxLinearScalarFunction.h"
#include "function/oxScalarFunctionContainer.h"

// Checks a straight line given by its values at 0 and 1, and the container that holds such a
// function. The line is not clamped: from -0.5 to 1.5 it gives -0.5 + 0.25 * 2 = 0 at 0.25 and
// goes on to 3.5 at 2. The container keeps its own copy of the function and passes evaluation,
// slope and setters on to it; when empty it answers zero.
TEST(OxLinearScalarFunction, RunsFromStartToEndValue) {
  OxLinearScalarFunction f;
  f.setStartValue(-0.5);
  f.setEndValue(1.5);
  struct Case {
    double x, value;
  } const cases[] = {{0.0, -0.5}, {1.0, 1.5}, {0.25, 0.0}, {-1.0, -2.5}, {2.0, 3.5}};
  for (Case const& c : cases) EXPECT_DOUBLE_EQ(f.evaluate(c.x), c.value) << c.x;
}

TEST(OxLinearScalarFunction, GivesItsStartAndEndValuesExactly) {
  // Ranges whose start plus length rounds away from the end: joint limits
  // in degrees, and ends of very different magnitude.
  struct Case {
    char const* name;
    double start, end;
  } const cases[] = {{"-180 to 5 degrees", -3.141592653589793, 0.08726646259971647},
                     {"-170 to 120 degrees", -2.9670597283903604, 2.0943951023931953},
                     {"-120 degrees to 0.1", -2.0943951023931953, 0.1},
                     {"-1000 to 0.001", -1000.0, 0.001},
                     {"1e6 to 0.001", 1e6, 0.001}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxLinearScalarFunction const f(c.start, c.end);
    // EXPECT_EQ asks for the identical double, where EXPECT_DOUBLE_EQ would accept a difference of
    // a few units in the last place.
    EXPECT_EQ(f.evaluate(0.0), c.start);
    EXPECT_EQ(f.evaluate(1.0), c.end);
  }
}

TEST(OxLinearScalarFunction, DerivativeMatchesCentralDifferences) {
  OxLinearScalarFunction const f(0.3, -2.1);
  double const h = 1e-5;
  for (double x : {-0.7, 0.0, 0.4, 1.3})
    EXPECT_NEAR(f.derivative(x), (f.evaluate(x + h) - f.evaluate(x - h)) / (2 * h), 1e-8) << x;
}

TEST(OxScalarFunctionContainer, ForwardsToItsOwnCopyOfTheFunction) {
  OxLinearScalarFunction f(1.0, 3.0);
  OxScalarFunctionContainer container;
  container.setTopElement(f);
  // Changing the original must not reach the container: its copy still gives 1 + 0.5 * 2 = 2,
  // where a shared function would give 50.5.
  f.setEndValue(100.0);
  EXPECT_DOUBLE_EQ(container.evaluate(0.5), 2.0);
  EXPECT_DOUBLE_EQ(container.derivative(0.5), 2.0);

  // The setters act on the held function, which now runs from -1 to 1 and gives -1 + 0.75 * 2 =
  // 0.5 at 0.75.
  container.setStartValue(-1.0);
  container.setEndValue(1.0);
  EXPECT_DOUBLE_EQ(container.startValue(), -1.0);
  EXPECT_DOUBLE_EQ(container.endValue(), 1.0);
  EXPECT_DOUBLE_EQ(container.evaluate(0.75), 0.5);
  EXPECT_DOUBLE_EQ(container.derivative(0.75), 2.0);

  OxScalarFunctionContainer copy = container;
  copy.setEndValue(5.0);
  EXPECT_DOUBLE_EQ(container.endValue(), 1.0) << "assignment copies the function";
}

TEST(OxScalarFunctionContainer, EmptyContainerGivesZeroAndIgnoresSetters) {
  OxScalarFunctionContainer empty;
  EXPECT_TRUE(empty.isEmpty());
  // With no function to receive them, the values are dropped, and the container still equals the
  // null object.
  empty.setStartValue(4.0);
  empty.setEndValue(5.0);
  EXPECT_EQ(empty.evaluate(0.5), 0.0);
  EXPECT_EQ(empty.derivative(0.5), 0.0);
  EXPECT_EQ(empty.startValue(), 0.0);
  EXPECT_TRUE(empty == OxScalarFunctionContainer::nullObject());
}
