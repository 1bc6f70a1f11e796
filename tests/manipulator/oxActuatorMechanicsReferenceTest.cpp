// The actuator mechanics read their lists once and fold the stopper, viscous
// and Coulomb terms into the output torque. The straightforward form they
// replace is kept here; on random actuators and states the two must agree bit
// for bit: torques, messages and every list they write.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxActuatorMechanics.h"
#include "oxActuatorTestSupport.h"

namespace {

using OxActuatorMechanics::Parameters;

/// The mechanics as first written: every list read through its accessor and
/// checked by each term on its own.
namespace Reference {

bool inRange(unsigned int i, unsigned int size) { return i < size; }

// The wording is part of what is compared: outcomeOf captures the printed text, so a changed
// character here shows up as a disagreement.
void outOfRange(char const* owner, char const* function) {
  Ox::Print::instance().write(4, "%s::%s()->index out of range\n", owner, function);
}

void zeroGearRatio(char const* owner, char const* function) {
  Ox::Print::instance().write(4, "%s::%s(): gear ratio 0, torque taken as 0\n", owner, function);
}

// Only ever lengthens the list: with one entry and i = 2 it gets three, while a list that already
// reaches i keeps its size.
template <class Vector>
void growToHold(Vector& list, unsigned int i) {
  if (list.size() <= i) list.resize(i + 1);
}

// Works on the motor's speed, not the joint's. The order of the factors matters for a comparison
// of bits, since regrouping floating-point products can change the last one.
double viscousFrictionTorque(Parameters const& p, OxJointActuatorStates const& s, char const* owner) {
  if (!inRange(s.index, s.actuator.motorVelocities().size())) {
    outOfRange(owner, "viscousFrictionTorque");
    return 0.0;
  }
  return s.actuator.motorVelocities()[s.index].value() * p.frictionCoefficient * p.gearRatio;
}

// The stoppers act as a spring and damper that set in one zone width inside each limit. With a
// lower limit of -1 and a zone of 0.3 the edge is -0.7; at q = -0.8, at rest and with a spring of
// 100, the torque is -10. Callers subtract it from the drive, so this pushes the joint back up.
double stopperTorque(Parameters const& p, OxJointActuatorStates const& s, char const* owner) {
  if (!inRange(s.index, s.position.jointPositions().size()) ||
      !inRange(s.index, s.velocity.jointVelocities().size())) {
    outOfRange(owner, "stopperTorque");
    return 0.0;
  }
  double const q = s.position.jointPositions()[s.index].value();
  double const qd = s.velocity.jointVelocities()[s.index].value();
  double const lowerEdge = p.lowerLimit + p.stopperZone;
  double const upperEdge = p.upperLimit - p.stopperZone;
  double torque = 0.0;
  if (q < lowerEdge) torque = p.stopperDampingCoefficient * qd - p.stopperSpringCoefficient * (lowerEdge - q);
  // Added to the lower term rather than replacing it, because wide zones can overlap. Limits of
  // -0.52 and 0.52 with a zone of 0.58 put the edges at 0.06 and -0.06, so at q = 0 both stoppers
  // act.
  if (q > upperEdge)
    torque = torque + p.stopperSpringCoefficient * (q - upperEdge) + p.stopperDampingCoefficient * qd;
  return torque;
}

// Coulomb friction with memory: below the limiting speed the motor sticks to a remembered centre,
// above it a constant friction opposes the motion. x is a torque on the joint side, divided by the
// gear ratio for the motor side and multiplied back on return. With x = 6, a ratio of 3 and a
// breakaway of 1.5, m = 2 is cut to 1.5 and the result is 4.5.
double dryFrictionTorque(Parameters const& p, double x, OxJointActuatorStates const& s, char const* owner) {
  OxActuatorState& a = s.actuator;
  unsigned int const i = s.index;
  if (!inRange(i, a.motorPositions().size()) || !inRange(i, a.motorVelocities().size()) ||
      !inRange(i, a.staticFrictionModes().size())) {
    outOfRange(owner, "dryFrictionTorque");
    return 0.0;
  }
  double const theta = a.motorPositions()[i].value();
  double const omega = a.motorVelocities()[i].value();
  double const breakaway = p.staticCoulombFriction;
  double friction = 0.0;
  if (p.limitingVelocityStickRegion > std::fabs(omega)) {
    growToHold(a.springDamperCenters(), i);
    // The centre is set only on entry into the stick region, so the spring starts unstretched.
    // Setting it at every call would keep the spring term at zero.
    if (!a.staticFrictionModes()[i].value()) {
      a.staticFrictionModes()[i].setValue(true);
      a.springDamperCenters()[i].setValue(theta);
    }
    // Checked after the flag and the centre have been written, so a zero ratio still leaves those
    // changes behind. Moving this test up would alter the lists being compared.
    if (p.gearRatio == 0.0) {
      zeroGearRatio(owner, "dryFrictionTorque");
      return 0.0;
    }
    double const m = x / p.gearRatio;
    if (m < -breakaway)
      friction = -breakaway;
    else if (m > breakaway)
      friction = breakaway;
    else
      friction = m + p.staticCoulombSpringCoefficient * (theta - a.springDamperCenters()[i].value()) +
                 p.staticCoulombDamperCoefficient * omega;
  } else {
    double const sliding = p.kineticCoulombFrictionPercentage * breakaway;
    // With a limiting velocity of 0 a motor at rest comes here too, as 0 > 0 is false, and takes
    // the positive sign. The old centre stays in its list until the next entry into sticking
    // replaces it.
    friction = omega < 0.0 ? -sliding : sliding;
    a.staticFrictionModes()[i].setValue(false);
  }
  return friction * p.gearRatio;
}

// Torque through the elastic joint, from the motor position measured against the joint position at
// the motor side, qN. Besides returning the torque it stores it in outputTorques, a side effect
// that acceleration relies on for flexible actuators as well.
double nonRigidOutputTorque(Parameters const& p, OxJointActuatorStates const& s, char const* owner) {
  OxActuatorState& a = s.actuator;
  unsigned int const i = s.index;
  if (!inRange(i, s.position.jointPositions().size()) || !inRange(i, a.motorPositions().size()) ||
      !inRange(i, s.velocity.jointVelocities().size()) || !inRange(i, a.motorVelocities().size())) {
    outOfRange(owner, "nonRigidOutputTorque");
    return 0.0;
  }
  growToHold(a.outputTorques(), i);
  double const n = p.gearRatio;
  if (n == 0.0) {
    zeroGearRatio(owner, "nonRigidOutputTorque");
    a.outputTorques()[i].setValue(0.0);
    return 0.0;
  }
  double const q = s.position.jointPositions()[i].value();
  double const qd = s.velocity.jointVelocities()[i].value();
  double const theta = a.motorPositions()[i].value();
  double const omega = a.motorVelocities()[i].value();
  double const qN = q * n;
  double torque = 0.0;
  // Inside the backlash gap nothing touches and the torque is zero. With q = 1, a ratio of 10 and
  // a backlash of 0.2 the gap runs from 9.8 to 10: theta = 9.9 gives no torque, theta = 9.7
  // engages as 9.9 and stretches the spring by 9.9 / 10 - 1 = -0.01, and theta = 10.5 stretches it
  // by 0.05.
  if (!(qN - p.backlash < theta && theta < qN)) {
    double const engaged = theta <= qN - p.backlash ? theta + p.backlash : theta;
    torque = p.jointFlexibilityStiffness * (engaged / n - q) + p.jointFlexibilityDamping * (omega / n - qd);
  }
  a.outputTorques()[i].setValue(torque);
  return torque;
}

// Only the joint position is checked here. Each term checks the lists it needs, reports for itself
// and counts as 0 when one is too short, so a single call can print several messages and still
// store a result.
double outputTorque(Parameters const& p, double u, double load, OxJointActuatorStates const& s,
                    char const* owner, bool frictionSeesLinearTorque) {
  if (!inRange(s.index, s.position.jointPositions().size())) {
    outOfRange(owner, "outputTorque");
    return 0.0;
  }
  growToHold(s.actuator.outputTorques(), s.index);
  // The output list has grown before this branch, so it is longer even if the flexible form then
  // finds another list too short and returns early.
  if (!p.isRigid) return Reference::nonRigidOutputTorque(p, s, owner);
  double const drive = u * p.gearRatio;
  // The Reference:: prefix is needed: Parameters comes from OxActuatorMechanics, so
  // argument-dependent lookup would also find the functions of the same name there.
  double const linear = Reference::stopperTorque(p, s, owner) + Reference::viscousFrictionTorque(p, s, owner);
  // The load only helps decide how much friction is met; it is not subtracted from the result.
  // With a drive of 6, a load of 0.5, a linear part of 1 and a friction of 3, the friction sees
  // 4.5 or 5.5 depending on the flag, and the result is 6 - 1 - 3 = 2.
  double const friction = Reference::dryFrictionTorque(
      p, frictionSeesLinearTorque ? drive - load - linear : drive - load, s, owner);
  double const result = drive - linear - friction;
  s.actuator.outputTorques()[s.index].setValue(result);
  return result;
}

// A flexible actuator with inertia gets its motor acceleration from the torque balance; otherwise
// the motor follows the joint through the gear. In the first case x = 6, a friction of 4.5, a
// ratio of 3 and an inertia of 0.5 give 1.5 / 3 / 0.5 = 1.
void acceleration(Parameters const& p, double u, OxJointActuatorStates const& s, char const* owner) {
  OxActuatorState& a = s.actuator;
  unsigned int const i = s.index;
  if (!p.isRigid && p.inertia != 0.0) {
    growToHold(a.motorAccelerations(), i);
    // Returns before any term runs, so a zero ratio prints one message here and leaves the
    // friction state and output torques alone.
    if (p.gearRatio == 0.0) {
      zeroGearRatio(owner, "acceleration");
      a.motorAccelerations()[i].setValue(0.0);
      return;
    }
    double const x = u * p.gearRatio -
                     (Reference::stopperTorque(p, s, owner) + Reference::viscousFrictionTorque(p, s, owner)) -
                     Reference::nonRigidOutputTorque(p, s, owner);
    double const friction = Reference::dryFrictionTorque(p, x, s, owner);
    a.motorAccelerations()[i].setValue((x - friction) / p.gearRatio / p.inertia);
    return;
  }
  // Unlike the flexible branch, this one does not lengthen the acceleration list; a missing entry
  // is reported and nothing is written.
  if (!inRange(i, a.motorAccelerations().size()) || !inRange(i, s.acceleration.jointAccelerations().size())) {
    outOfRange(owner, "acceleration");
    return;
  }
  a.motorAccelerations()[i].setValue(s.acceleration.jointAccelerations()[i].value() * p.gearRatio);
}

}  // namespace Reference

/// A random actuator whose terms all take part: limits and stopper zone
/// around the joint positions drawn, a stick region about as wide as the
/// motor speeds, a breakaway torque about as large as the drive; rigid seven
/// times in ten, a zero gear ratio one time in ten.
Parameters randomParameters(std::mt19937& random) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  std::uniform_real_distribution<double> positive(0.0, 2.0);
  Parameters p;
  // Zero one time in five, which sends flexible actuators down the branch of acceleration where
  // the motor follows the joint.
  p.inertia = random() % 5 == 0 ? 0.0 : positive(random);
  p.frictionCoefficient = positive(random);
  // Negative ratios are drawn as well, so sign errors in dividing and multiplying by the ratio can
  // show.
  p.gearRatio = random() % 10 == 0 ? 0.0 : 10.0 * unit(random);
  p.lowerLimit = -1.0 + 0.5 * unit(random);
  p.upperLimit = 1.0 + 0.5 * unit(random);
  p.stopperZone = 0.3 * positive(random);
  p.stopperSpringCoefficient = 100.0 * positive(random);
  p.stopperDampingCoefficient = 10.0 * positive(random);
  p.staticCoulombFriction = positive(random);
  p.kineticCoulombFrictionPercentage = 0.5 * positive(random);
  p.staticCoulombSpringCoefficient = 10.0 * positive(random);
  p.staticCoulombDamperCoefficient = positive(random);
  // Ranges up to 10 while motor speeds stay within 2: above 2 every drawn speed sticks, and
  // smaller values let some motors slide.
  p.limitingVelocityStickRegion = 5.0 * positive(random);
  p.isRigid = random() % 10 < 7;
  p.jointFlexibilityStiffness = 1000.0 * positive(random);
  p.jointFlexibilityDamping = 10.0 * positive(random);
  p.backlash = 0.2 * positive(random);
  return p;
}

/// Random states of one to three joints. Each actuator list is as long as
/// the joints most of the time and one shorter or longer (or empty) now and
/// then, so that every range check and every growing list is met.
ActuatorFixture randomStates(std::mt19937& random) {
  std::uniform_real_distribution<double> value(-2.0, 2.0);
  unsigned int const n = 1 + random() % 3;
  ActuatorFixture f({}, {}, {});
  // Of eight picks, one empties the list, one makes it a joint shorter, one a joint longer, and
  // five fit. For a single joint the shorter list is empty too.
  auto length = [&](unsigned int joints) {
    unsigned int const pick = random() % 8;
    return pick == 0 ? 0u : pick == 1 ? joints - 1 : pick == 2 ? joints + 1 : joints;
  };
  auto fill = [&](OxActuatorState::RealVector& list, unsigned int size) {
    for (unsigned int k = 0; k < size; ++k) list.pushBack(OxXmlBasicType<double>(value(random)));
  };
  fill(f.position.jointPositions(), n);
  // Sometimes shorter than the positions, so that the stopper's and the elastic joint's checks on
  // velocities are met on their own.
  fill(f.velocity.jointVelocities(), random() % 8 == 0 ? n - 1 : n);
  fill(f.acceleration.jointAccelerations(), length(n));
  OxActuatorState& a = f.actuator;
  fill(a.outputTorques(), length(n));
  fill(a.motorPositions(), length(n));
  fill(a.motorVelocities(), length(n));
  fill(a.motorAccelerations(), length(n));
  fill(a.springDamperCenters(), length(n));
  // Flags are drawn apart from the centres, so a motor may already be sticking with its spring
  // stretched, or may just be entering the stick region.
  for (unsigned int k = 0, size = length(n); k < size; ++k)
    a.staticFrictionModes().pushBack(OxXmlBasicType<bool>(random() % 2 == 0));
  return f;
}

// Comparing bits is stricter than == on doubles: it tells 0.0 from -0.0, and it lets identical
// NaNs match. The copy through memcpy reads the representation without breaking aliasing rules.
std::vector<std::uint64_t> bitsOf(OxActuatorState::RealVector const& list) {
  std::vector<std::uint64_t> bits(list.size());
  for (unsigned int k = 0; k < list.size(); ++k) std::memcpy(&bits[k], &list[k].value(), sizeof bits[k]);
  return bits;
}

std::vector<bool> flagsOf(OxActuatorState::FlagVector const& list) {
  std::vector<bool> flags;
  for (unsigned int k = 0; k < list.size(); ++k) flags.push_back(list[k].value());
  return flags;
}

std::uint64_t bitsOf(double v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

/// What one operation leaves behind: its value, its messages and the lists
/// of the actuator state it may write.
struct Outcome {
  std::uint64_t value;
  std::string messages;
  std::vector<std::vector<std::uint64_t>> lists;
  std::vector<bool> modes;
};

using Operation = std::function<double(OxJointActuatorStates const&)>;

// The fixture is taken by value, so both forms start from the same untouched states although the
// operation writes to them. The capture has to exist before the operation runs, or its messages
// would be missed.
Outcome outcomeOf(Operation const& operation, ActuatorFixture f, unsigned int index) {
  Ox::PrintCapture capture;
  double const value = operation(f.at(index));
  OxActuatorState const& a = f.actuator;
  return {bitsOf(value),
          capture.text(),
          {bitsOf(a.outputTorques()), bitsOf(a.motorPositions()), bitsOf(a.motorVelocities()),
           bitsOf(a.motorAccelerations()), bitsOf(a.springDamperCenters())},
          flagsOf(a.staticFrictionModes())};
}

TEST(OxActuatorMechanics, AgreesWithTheStraightforwardFormBitForBit) {
  // The fixed seed makes a failing trial repeatable. Adding, dropping or reordering a draw changes
  // the inputs of what follows it.
  std::mt19937 random(91);
  std::uniform_real_distribution<double> drive(-3.0, 3.0);
  char const* const owner = "Owner";
  int messages = 0;
  for (int trial = 0; trial < 600; ++trial) {
    Parameters const p = randomParameters(random);
    ActuatorFixture const states = randomStates(random);
    // One past the last joint now and then, for the joint's own check.
    unsigned int const joints = states.position.jointPositions().size();
    // An index equal to the joint count can still lie inside an actuator list that was drawn one
    // longer, which separates the joint check from the list checks. The modulo is sound because
    // there is at least one joint.
    unsigned int const index = random() % 6 == 0 ? joints : random() % joints;
    double const u = drive(random);
    double const load = drive(random);
    double const x = 10.0 * drive(random);
    bool const seesLinear = random() % 2 == 0;
    struct Pair {
      char const* name;
      Operation now;
      Operation before;
    };
    // The lambdas refer to this trial's parameters and draws, and are run before the trial ends.
    Pair const pairs[] = {
        {"outputTorque",
         [&](OxJointActuatorStates const& s) {
           return OxActuatorMechanics::outputTorque(p, u, load, s, owner, seesLinear);
         },
         [&](OxJointActuatorStates const& s) {
           return Reference::outputTorque(p, u, load, s, owner, seesLinear);
         }},
        {"stopperTorque",
         [&](OxJointActuatorStates const& s) { return OxActuatorMechanics::stopperTorque(p, s, owner); },
         [&](OxJointActuatorStates const& s) { return Reference::stopperTorque(p, s, owner); }},
        {"viscousFrictionTorque",
         [&](OxJointActuatorStates const& s) {
           return OxActuatorMechanics::viscousFrictionTorque(p, s, owner);
         },
         [&](OxJointActuatorStates const& s) { return Reference::viscousFrictionTorque(p, s, owner); }},
        {"dryFrictionTorque",
         [&](OxJointActuatorStates const& s) {
           return OxActuatorMechanics::dryFrictionTorque(p, x, s, owner);
         },
         [&](OxJointActuatorStates const& s) { return Reference::dryFrictionTorque(p, x, s, owner); }},
        {"nonRigidOutputTorque",
         [&](OxJointActuatorStates const& s) {
           return OxActuatorMechanics::nonRigidOutputTorque(p, s, owner);
         },
         [&](OxJointActuatorStates const& s) { return Reference::nonRigidOutputTorque(p, s, owner); }},
        {"acceleration",
         [&](OxJointActuatorStates const& s) {
           // There is no value to compare, so 0.0 stands in on both sides and agreement rests on
           // the messages and lists.
           OxActuatorMechanics::acceleration(p, u, s, owner);
           return 0.0;
         },
         [&](OxJointActuatorStates const& s) {
           Reference::acceleration(p, u, s, owner);
           return 0.0;
         }},
    };
    for (Pair const& pair : pairs) {
      Outcome const now = outcomeOf(pair.now, states, index);
      Outcome const before = outcomeOf(pair.before, states, index);
      SCOPED_TRACE(std::string(pair.name) + ", trial " + std::to_string(trial));
      EXPECT_EQ(now.value, before.value);
      EXPECT_EQ(now.messages, before.messages);
      EXPECT_EQ(now.lists, before.lists);
      EXPECT_EQ(now.modes, before.modes);
      // Counts operations that printed something, up to six in a trial, rather than single
      // messages.
      if (!before.messages.empty()) ++messages;
    }
  }
  // The draw must reach the messages, not only the quiet paths.
  EXPECT_GT(messages, 100);
}

}  // namespace
