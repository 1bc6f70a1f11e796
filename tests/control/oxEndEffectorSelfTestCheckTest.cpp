// The kinematic check of the end-effector self tests catches an acceleration
// that is not the derivative of the velocity, and rows left unwritten.

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "control/endEffectors/oxEndEffectorSelfTest.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/endEffectors/oxSlidingEndEffector.h"

namespace {

typedef OxEndEffector::ValueVector ValueVector;
/// What a faulty end-effector does to the acceleration rows it computed.
typedef std::function<void(ValueVector&)> Fault;

/// An end-effector kind whose acceleration rows are spoilt by `fault`.
template <class Kind>
class OxFaultyAcceleration : public Kind {
public:
  explicit OxFaultyAcceleration(Fault fault) : m_fault(std::move(fault)) {}
  void calculateAcceleration(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                             ValueVector& values, unsigned int index) const override {
    Kind::calculateAcceleration(manipulator, state, values, index);
    m_fault(values);
  }

private:
  Fault m_fault;
};

struct FaultCase {
  char const* name;
  Fault fault;
  bool holds;
};

std::vector<FaultCase> const faultCases = {
    {"sound", [](ValueVector&) {}, true},
    {"oneRowOffByTwiceTheTolerance", [](ValueVector& v) { v[1].value() += 2e-5; }, false},
    {"everyRowZero",
     [](ValueVector& v) {
       for (unsigned int i = 0; i < v.size(); ++i) v[i].value() = 0;
     },
     false},
    {"lastRowMissing", [](ValueVector& v) { v.resize(v.size() - 1); }, false},
    {"noRows", [](ValueVector& v) { v.resize(0); }, false},
};

TEST(OxEndEffectorSelfTestCheck, PointAccelerationAgainstTheVelocityDerivative) {
  for (FaultCase const& c : faultCases) {
    SCOPED_TRACE(c.name);
    OxFaultyAcceleration<OxPointEndEffector> e(c.fault);
    EXPECT_EQ(OxEndEffectorSelfTest::accelerationMatchesVelocityDerivative(e, 1e-8), c.holds);
  }
}

TEST(OxEndEffectorSelfTestCheck, SlidingAccelerationInSystemAxes) {
  for (FaultCase const& c : faultCases) {
    SCOPED_TRACE(c.name);
    OxFaultyAcceleration<OxSlidingEndEffector> e(c.fault);
    e.setFrame(OxCoordinateSystemTransformation::testObject());
    EXPECT_EQ(OxEndEffectorSelfTest::slidingAccelerationMatchesInSystem(e, 1e-7), c.holds);
  }
}

/// A sliding end-effector that reports the system acceleration of its frame's
/// origin in frame axes, which is not the rate of its frame-axes velocity
/// rows: the axes turn.
class OxSystemAxesAccelerationSliding : public OxSlidingEndEffector {
public:
  void calculateAcceleration(OxIndividualManipulator const& manipulator, OxManipulatorActiveState& state,
                             ValueVector& values, unsigned int index) const override {
    OxFrameEndEffector whole;
    whole.setLinkIdentifier(linkIdentifier());
    whole.setFrame(frame());
    ValueVector a;
    whole.calculateAcceleration(manipulator, state, a, 0);
    OxCoordinateSystemTransformation F;
    calculateFrameInSystem(manipulator, state, F);
    OxOrientation const toFrame = F.orientation().inverse();
    OxVector const linear = toFrame * OxVector(a[0].value(), a[1].value(), a[2].value());
    OxVector const angular = toFrame * OxVector(a[3].value(), a[4].value(), a[5].value());
    values.resize(index + 5);
    double const rows[] = {linear.y, linear.z, angular.x, angular.y, angular.z};
    for (unsigned int r = 0; r < 5; ++r) values[index + r].value() = rows[r];
  }
};

TEST(OxEndEffectorSelfTestCheck, SlidingRowsMustBeRatesOfTheTurningComponents) {
  OxSystemAxesAccelerationSliding e;
  e.setFrame(OxCoordinateSystemTransformation::testObject());
  EXPECT_FALSE(OxEndEffectorSelfTest::slidingAccelerationMatchesInSystem(e, 1e-7));
}

}  // namespace
