/*
 * Exercises an input object that holds joint values and a general force. The joint values come
 * from column 0 of a matrix; a matrix with an empty row is refused and leaves the earlier values
 * in place. The sample object is then copied, changed and cloned, which shows that equality covers
 * the general force and also works through a base-class pointer.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundCore/oxPrint.h"
#include "matrixUtilities/oxReArray.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"
#include "simulation/oxSimTokens.h"
#include "tests/simulation/oxSimTestSupport.h"

namespace {

using namespace OxSimTest;

TEST(OxManipulatorControlInput, InputsFromTheFirstColumn) {
  OxManipulatorControlInput input;
  EXPECT_EQ(input.jointControlInputs().size(), 0u);
  EXPECT_EQ(input.generalControlInput(), OxGeneralForce());
  OxReArray a(3, 2);
  for (unsigned int i = 0; i < 3; ++i) {
    a[i][0] = 1.0 + i;
    // Column 1 differs from column 0, so reading the wrong column would fail the comparison below.
    a[i][1] = -9.0;
  }
  ASSERT_TRUE(input.setJointControlInputs(a));
  EXPECT_EQ(input.jointControlInputs(), reals({1.0, 2.0, 3.0}));
  // A matrix without rows is accepted and clears the values.
  ASSERT_TRUE(input.setJointControlInputs(OxReArray(0, 0)));
  EXPECT_EQ(input.jointControlInputs().size(), 0u);

  // A row without a value changes nothing.
  input.setJointControlInputs(reals({5.0}));
  OxReArray ragged(2, 1);
  ragged[1].clear();
  Ox::PrintCapture capture;
  EXPECT_FALSE(input.setJointControlInputs(ragged));
  EXPECT_EQ(capture.lastType(), 4);
  EXPECT_EQ(input.jointControlInputs(), reals({5.0}));
}

TEST(OxManipulatorControlInput, SampleCopiesAndCompares) {
  OxManipulatorControlInput const sample = OxManipulatorControlInput::testObject();
  EXPECT_EQ(sample.jointControlInputs(), reals({1.0, 2.0, -3.0, 0.0}));
  EXPECT_FALSE(sample.generalControlInput() == OxGeneralForce());
  OxManipulatorControlInput copy(sample);
  EXPECT_EQ(copy, sample);
  copy.generalControlInput().setToZero();
  EXPECT_FALSE(copy == sample);
  std::unique_ptr<OxXmlObject> clone(sample.clone());
  EXPECT_TRUE(sample.equality(clone.get()));
  EXPECT_FALSE(sample.equality(nullptr));
}

}  // namespace
