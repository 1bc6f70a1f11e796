#include <gtest/gtest.h>

#include <memory>

#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/oxManipTokens.h"

namespace {

TEST(OxJointActuator, LimitsDefaultsAndCopies) {
  OxJointActuator actuator;
  EXPECT_EQ(actuator.lowerLimit(), -1e300);
  EXPECT_EQ(actuator.upperLimit(), 1e300);
  EXPECT_EQ(actuator.token(), OxManip::OxCompositeJointActuatorToken);
  EXPECT_EQ(OxJointActuator::classToken().localName(), "compositeJointActuator");

  // Any value is accepted, an inverted pair too.
  actuator.setLowerLimit(2.5);
  actuator.setUpperLimit(-1.0);
  EXPECT_EQ(actuator.lowerLimit(), 2.5);
  EXPECT_EQ(actuator.upperLimit(), -1.0);

  OxJointActuator const sample = OxJointActuator::testObject();
  EXPECT_EQ(sample.lowerLimit(), -150.0);
  EXPECT_EQ(sample.upperLimit(), 150.0);
  OxJointActuator assigned;
  assigned = sample;
  EXPECT_EQ(assigned, sample);
  EXPECT_FALSE(assigned == actuator);
  std::unique_ptr<OxXmlObject> clone(sample.clone());
  EXPECT_TRUE(sample.equality(clone.get()));
  std::unique_ptr<OxXmlObject> fresh(sample.newObject());
  EXPECT_TRUE(OxJointActuator::nullObject().equality(fresh.get()));
  EXPECT_FALSE(sample.equality(nullptr));
  EXPECT_TRUE(sample.selfTest());
}

}  // namespace
