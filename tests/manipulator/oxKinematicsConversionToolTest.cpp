/*
 * Checks that converting a manipulator's Denavit-Hartenberg links to Craig's form leaves each body
 * where it was. Link recipes are turned into labelled chains, each chain is placed in a stated
 * system behind one-link decoys, and the tool converts it. The helpers then place the bodies of
 * both systems at matching joint positions and compare them, after working out how old joint
 * values map to new ones by converting a second, slightly stepped state. Further tests cover
 * refusals with their exact messages, normalised signs and values, joint limits moved by whole
 * turns, and primary frames reduced to identity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/stated/oxKinematicsConversionTool.h"
#include "manipulator/stated/oxStatedSystem.h"

namespace {

using Xform = OxCoordinateSystemTransformation;
double const kPi = 3.14159265358979323846;

// Recipe for one link, filled in by brace lists. The joint type comes last and has a default, so
// the lists can leave it out.
struct LinkSpec {
  unsigned int kind;
  double a, alpha, d;
  // Reaches the link only for the three general kinds; linkOf ignores it for the others.
  Xform precursor;
  Xform primary;
  unsigned int joint = OxDenavitHartenberg::Rotational;
};

// The order in which the arguments are evaluated is unspecified, so one seed may give other frames
// on another toolchain. The tests therefore compare results within one run and expect no
// particular frame.
Xform randomXform(std::mt19937& gen) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  OxOrientation q(u(gen), u(gen), u(gen), u(gen));
  return Xform(OxVector(u(gen), u(gen), u(gen)), q);
}

// The index sets the label and also varies the mass properties and the actuator, so that links of
// one chain can be told apart. Link 2, for example, is called "link-2" and its mass is shifted by
// (0.2, -0.2, 0.05). Passing the same index twice gives two links with one label, which a refusal
// test relies on.
OxManipulatorLink linkOf(LinkSpec const& s, unsigned int i) {
  OxDenavitHartenberg dh;
  dh.setJointType(s.joint);
  dh.setDhType(s.kind);
  dh.setDhA(s.a);
  dh.setDhAlpha(OxAngle(s.alpha));
  dh.setDhD(s.d);
  if (s.kind == OxDenavitHartenberg::GeneralCraig || s.kind == OxDenavitHartenberg::GeneralPaul ||
      s.kind == OxDenavitHartenberg::General)
    dh.setPrecursor(s.precursor);
  OxManipulatorLink link;
  link.setLabel("link-" + std::to_string(i));
  link.setLinkKinematics(dh);
  link.setPrimaryFrame(s.primary);
  OxRigidBodyMassProperties mass =
      OxRigidBodyMassProperties::uniformSolidAxisAlignedRectangularPrism(1.0 + i, 0.3, 0.2, 0.1);
  mass.transformBy(OxVector(0.1 * i, -0.2, 0.05));
  link.setMassProperties(mass);
  link.setJointActuator(
      OxJointActuator(0.0, 0.0, 1.0, -1.0 - 0.1 * i, 1.5, 1e300, 0.0, -1e300, 1e300, 0.0, 0.0));
  return link;
}

// Turns the specs into one serial chain below a base with mass of its own. For three specs, link 1
// takes link 2, link 0 takes link 1, and the manipulator takes link 0. An empty list gives a bare
// base without joints.
OxIndividualManipulator chainOf(std::vector<LinkSpec> const& specs, std::string const& label) {
  // Serves only as a flag: null until the first link is built, afterwards the address of the local
  // chain.
  OxManipulatorLink* tip = nullptr;
  OxIndividualManipulator m;
  m.setLabel(label);
  OxRigidBodyMassProperties baseMass = OxRigidBodyMassProperties::uniformSolidSphere(2.0, 0.2);
  // The base's mass is shifted off its origin, so a wrong rotation of the base would show in its
  // centre of mass as well as a wrong translation.
  baseMass.transformBy(OxVector(0.3, 0.1, -0.2));
  m.setMassProperties(baseMass);
  // Built from the tip inwards: each link holds its successor.
  OxManipulatorLink chain;
  // The counter is signed because it has to reach -1 to end the loop; an unsigned one would wrap
  // round. With no specs it starts at -1 and the body is skipped.
  for (int i = static_cast<int>(specs.size()) - 1; i >= 0; --i) {
    OxManipulatorLink link = linkOf(specs[i], static_cast<unsigned int>(i));
    // The successor has to be added before chain is overwritten, or the link would be given itself
    // as its child.
    if (tip != nullptr) link.addChild(chain);
    chain = link;
    tip = &chain;
  }
  if (tip != nullptr) m.addChild(chain);
  return m;
}

// The kinds repeat in turn when the chain is longer than the list: with five kinds, link 5 gets
// kinds[0] again. The list must not be empty, since its size is the divisor. Alpha is drawn
// between -3 and 3, just short of a half turn either way.
std::vector<LinkSpec> randomChain(unsigned int n, unsigned int seed, std::vector<unsigned int> const& kinds) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::vector<LinkSpec> specs;
  for (unsigned int i = 0; i < n; ++i)
    specs.push_back(
        {kinds[i % kinds.size()], u(gen), 3.0 * u(gen), u(gen), randomXform(gen), randomXform(gen)});
  return specs;
}

/// A stated system whose manipulator `index` is the chain; the others are
/// one-link decoys.
OxStatedSystem statedSystemOf(std::vector<LinkSpec> const& specs, unsigned int index, std::mt19937& gen) {
  OxStatedSystem s;
  std::vector<LinkSpec> const decoy{{OxDenavitHartenberg::Craig, 0.5, 0.2, 0.1, Xform(), Xform()}};
  // The chain is added last, so it sits at the requested index. Index 2 gives decoys "m0" and "m1"
  // and then the chain as "m2".
  for (unsigned int k = 0; k <= index; ++k) {
    OxIndividualManipulator const m = chainOf(k == index ? specs : decoy, "m" + std::to_string(k));
    OxPositionState p;
    p.setCoordSysXForm(randomXform(gen));
    // Joint positions start at -0.4 and rise by 0.3, giving -0.4, -0.1, 0.2 and so on, so
    // neighbouring joints never share a value.
    for (unsigned int j = 0; j < m.jointDof(); ++j)
      p.jointPositions().pushBack(OxXmlBasicType<double>(0.3 * j - 0.4));
    OxVelocityState v;
    v.jointVelocities().resize(m.jointDof());
    if (k == 0)
      s.setFromManipulator(m);
    else
      s.addManipulator(m, p, v);
    // Manipulator 0 came in through setFromManipulator, which takes no state, so its positions and
    // velocities are set afterwards.
    if (k == 0) {
      s.setIndividualPositionState(0, p);
      s.setIndividualVelocityState(0, v);
    }
  }
  return s;
}

/// The system placements of every link body (primary frame) and of every
/// centre of mass, the base included, at joint positions q.
struct Bodies {
  std::vector<Xform> primary;
  // One entry longer than primary: com[0] belongs to the base and com[i + 1] to link i, while
  // primary[i] belongs to link i.
  std::vector<OxVector> com;
};

Bodies bodiesAt(OxStatedSystem const& s, unsigned int index, std::vector<double> const& q) {
  OxIndividualManipulator const& m = s.system().manipulators()[index];
  // Starting from the system's own position state keeps the random base placement; only the joint
  // values are replaced. The list q must not be longer than the joints in that state.
  OxPositionState p = s.state().positionStates()[index];
  for (unsigned int j = 0; j < q.size(); ++j) p.jointPositions()[j].setValue(q[j]);
  OxManipulatorActiveState active;
  active.setPositionState(p);
  Bodies b;
  // The conversion may move a link's DH frame, and then the centre of mass has other coordinates
  // in it. Only the product of frame and centre is expected to stay, so that is what gets
  // compared.
  auto comOf = [&](OxManipulatorLink const& link) {
    OxVector c;
    link.massPropertiesInDHFrame().getCenterOfMass(c);
    return link.dhFrameInSystem(active.activePositionState()) * c;
  };
  b.com.push_back(comOf(m));
  for (unsigned int i = 0; i < m.jointDof(); ++i) {
    OxManipulatorLink const* link = m.linkByIndex(i);
    b.primary.push_back(link->primaryFrameInSystem(active.activePositionState()));
    b.com.push_back(comOf(*link));
  }
  return b;
}

/// Joint j of the converted system at old position q is signs[j] * q +
/// offsets[j]; found from two conversions whose states differ by a step.
using Convert = std::function<bool(OxStatedSystem const&, OxStatedSystem&)>;

// Requires the conversion to act on each joint as a sign and an offset. The convert argument has
// to repeat the conversion that produced the after system, or the signs found here would not
// belong to it. A failed ASSERT leaves only this helper, and the calling test goes on.
void expectSameBodies(OxStatedSystem const& before, OxStatedSystem const& after, unsigned int index,
                      Convert const& convert, std::mt19937& gen) {
  auto const& q0 = before.state().positionStates()[index].jointPositions();
  auto const& q1 = after.state().positionStates()[index].jointPositions();
  ASSERT_EQ(q0.size(), q1.size());
  OxStatedSystem stepped = before;
  OxPositionState p = before.state().positionStates()[index];
  // All joints are stepped at once, since each new joint value is expected to follow only its own
  // old one. The step of 0.125 is a power of two, so dividing by it adds no rounding.
  for (unsigned int j = 0; j < p.jointPositions().size(); ++j)
    p.jointPositions()[j].setValue(p.jointPositions()[j].value() + 0.125);
  stepped.setIndividualPositionState(index, p);
  OxStatedSystem steppedAfter;
  ASSERT_TRUE(convert(stepped, steppedAfter));
  auto const& q2 = steppedAfter.state().positionStates()[index].jointPositions();
  std::vector<double> signs;
  for (unsigned int j = 0; j < q0.size(); ++j) {
    // The ratio must be 1 or -1. If the second conversion landed a whole turn away from the first,
    // the ratio would be off by about 50 and the check would stop here.
    double const sign = (q2[j].value() - q1[j].value()) / 0.125;
    ASSERT_NEAR(std::fabs(sign), 1.0, 1e-9) << j;
    signs.push_back(sign > 0 ? 1.0 : -1.0);
  }
  std::uniform_real_distribution<double> u(-kPi, kPi);
  for (int trial = 0; trial < 5; ++trial) {
    std::vector<double> qa, qb;
    for (unsigned int j = 0; j < q0.size(); ++j) {
      // The first trial uses the stored positions, for which the mapping returns exactly the
      // converted system's stored positions, so the two states themselves are compared. The other
      // four trials use random angles.
      double const q = trial == 0 ? q0[j].value() : u(gen);
      qa.push_back(q);
      // With q0 = -0.4, q1 = 1.0 and sign -1, an old position of 0.1 maps to -1 * (0.1 + 0.4) +
      // 1.0 = 0.5.
      qb.push_back(signs[j] * (q - q0[j].value()) + q1[j].value());
    }
    Bodies const a = bodiesAt(before, index, qa);
    Bodies const b = bodiesAt(after, index, qb);
    for (unsigned int i = 0; i < a.primary.size(); ++i) {
      SCOPED_TRACE("link " + std::to_string(i));
      EXPECT_TRUE(a.primary[i].translation().approxEq(b.primary[i].translation(), 1e-10));
      // A quaternion and its negative describe the same rotation, so either sign of the converted
      // orientation is accepted.
      OxOrientation const& r = b.primary[i].orientation();
      EXPECT_TRUE(
          a.primary[i].orientation().approxEq(r, 1e-10) ||
          a.primary[i].orientation().approxEq(OxOrientation(-r.q0(), -r.q1(), -r.q2(), -r.q3()), 1e-10));
    }
    for (unsigned int i = 0; i < a.com.size(); ++i) {
      SCOPED_TRACE("centre of mass " + std::to_string(i));
      EXPECT_TRUE(a.com[i].approxEq(b.com[i], 1e-10));
    }
  }
}

// Checks the form of the result only, not its placement: each link must be of the Craig kind, and
// its precursor must have no effect.
void expectAllCraig(OxStatedSystem const& s, unsigned int index) {
  OxIndividualManipulator const& m = s.system().manipulators()[index];
  for (unsigned int i = 0; i < m.jointDof(); ++i) {
    auto const* dh =
        dynamic_cast<OxDenavitHartenberg const*>(m.linkByIndex(i)->linkKinematicsContainer().topElement());
    ASSERT_NE(dh, nullptr);
    EXPECT_EQ(dh->dhType(), static_cast<unsigned int>(OxDenavitHartenberg::Craig)) << i;
    EXPECT_TRUE(dh->precursor() == Xform() || dh->precursor().mode() == Xform::Identity) << i;
  }
}

// Runs each mix of kinds at three lengths. In the mixed case the General kind stands fifth, so
// only the six-link chain contains it; as a first link it would make the conversion return false,
// as a later test shows.
TEST(OxKinematicsConversionTool, EveryLinkBodyStaysAtRandomConfigurations) {
  struct Case {
    char const* name;
    std::vector<unsigned int> kinds;
    // Position of the chain in the system; a value above 0 puts decoys in front of it, which the
    // conversion must leave alone.
    unsigned int index;
  } const cases[] = {
      {"craig", {OxDenavitHartenberg::Craig}, 0},
      {"paul", {OxDenavitHartenberg::Paul}, 0},
      {"general craig", {OxDenavitHartenberg::GeneralCraig}, 1},
      {"general paul", {OxDenavitHartenberg::GeneralPaul}, 2},
      {"mixed",
       {OxDenavitHartenberg::Paul, OxDenavitHartenberg::GeneralCraig, OxDenavitHartenberg::Craig,
        OxDenavitHartenberg::GeneralPaul, OxDenavitHartenberg::General},
       1},
  };
  OxKinematicsConversionTool const tool;
  for (Case const& c : cases) {
    for (unsigned int n : {1u, 2u, 6u}) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(n) + " links");
      // Supplies the base placements and later the random joint angles. The chain has a seed of
      // its own, so its geometry does not depend on how many numbers are drawn here.
      std::mt19937 gen(100 + n);
      OxStatedSystem const from = statedSystemOf(randomChain(n, 7 * n, c.kinds), c.index, gen);
      OxStatedSystem to;
      Ox::PrintCapture capture;
      ASSERT_TRUE(tool.convertManipulatorToCraigsDhForm(from, to, c.index));
      // Checked before the comparison below, which converts again while the same capture is still
      // active.
      EXPECT_EQ(capture.count(), 0) << capture.text();
      expectAllCraig(to, c.index);
      expectSameBodies(
          from, to, c.index,
          [&](OxStatedSystem const& f, OxStatedSystem& t) {
            return tool.convertManipulatorToCraigsDhForm(f, t, c.index);
          },
          gen);
      // The other manipulators are untouched.
      for (unsigned int k = 0; k < c.index; ++k)
        EXPECT_TRUE(to.state().positionStates()[k] == from.state().positionStates()[k]);
    }
  }
}

// Covers the axis pairs whose common normal is not well defined: parallel axes have many,
// intersecting axes have one of zero length, and coincident axes have both conditions. Link 0 is
// all zeros, so the expected a and alpha of link 1 are simply the ones given in its spec.
TEST(OxKinematicsConversionTool, SpecialAxisConfigurations) {
  struct Case {
    char const* name;
    std::vector<LinkSpec> specs;
    double a1, alpha1;  // expected a and alpha of link 1
  } const cases[] = {
      {"parallel axes",
       {{OxDenavitHartenberg::Craig, 0, 0, 0, Xform(), Xform()},
        {OxDenavitHartenberg::Craig, 0.7, 0, 0.2, Xform(), Xform()}},
       0.7,
       0.0},
      {"intersecting axes",
       {{OxDenavitHartenberg::Craig, 0, 0, 0, Xform(), Xform()},
        {OxDenavitHartenberg::Craig, 0, 0.5, 0.3, Xform(), Xform()}},
       0.0,
       0.5},
      {"coincident axes",
       {{OxDenavitHartenberg::Craig, 0, 0, 0, Xform(), Xform()},
        {OxDenavitHartenberg::Craig, 0, 0, 0.4, Xform(), Xform()}},
       0.0,
       0.0},
  };
  OxKinematicsConversionTool const tool;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::mt19937 gen(3);
    OxStatedSystem const from = statedSystemOf(c.specs, 0, gen);
    OxStatedSystem to;
    ASSERT_TRUE(tool.convertManipulatorToCraigsDhForm(from, to, 0));
    auto const* dh = dynamic_cast<OxDenavitHartenberg const*>(
        to.system().manipulators()[0].linkByIndex(1)->linkKinematicsContainer().topElement());
    ASSERT_NE(dh, nullptr);
    EXPECT_NEAR(dh->dhA(), c.a1, 1e-12);
    // Only the size of alpha is compared. The common normal may point either way, and turning it
    // round flips the sign of the twist.
    EXPECT_NEAR(std::fabs(dh->dhAlpha().value().value()), c.alpha1, 1e-12);
    expectSameBodies(
        from, to, 0,
        [&](OxStatedSystem const& f, OxStatedSystem& t) {
          return tool.convertManipulatorToCraigsDhForm(f, t, 0);
        },
        gen);
  }
}

// Goes through the refusals and two borderline cases. The output system is shared by the blocks,
// so finding it equal to the latest input shows that the refused call did write it and left
// nothing of the earlier result.
TEST(OxKinematicsConversionTool, RefusesWhatItCannotConvert) {
  std::mt19937 gen(5);
  OxKinematicsConversionTool const tool;
  std::vector<LinkSpec> prismatic = randomChain(3, 1, {OxDenavitHartenberg::Craig});
  // One prismatic joint in the middle is enough to refuse the whole chain.
  prismatic[1].joint = OxDenavitHartenberg::Prismatic;
  OxStatedSystem const withPrismatic = statedSystemOf(prismatic, 0, gen);
  OxStatedSystem to;
  {
    Ox::PrintCapture capture;
    EXPECT_FALSE(tool.convertManipulatorToCraigsDhForm(withPrismatic, to, 0));
    EXPECT_EQ(capture.text(),
              "OxKinematicsConversionTool::convertManipulatorToCraigsDhForm(): system with non-rotational DH "
              "kinematics cannot be converted.\n");
    EXPECT_TRUE(to == withPrismatic);
  }
  {
    Ox::PrintCapture capture;
    // The system holds a single manipulator, so 0 is the only valid index.
    EXPECT_FALSE(tool.convertManipulatorToCraigsDhForm(withPrismatic, to, 4));
    EXPECT_EQ(capture.text(),
              "OxKinematicsConversionTool::convertManipulatorToCraigsDhForm(): index (4) out of range\n");
  }
  // A branch: link 0 holds two children.
  OxIndividualManipulator tree = chainOf(randomChain(1, 2, {OxDenavitHartenberg::Craig}), "tree");
  OxStatedSystem branched;
  {
    OxIndividualManipulator m;
    OxManipulatorLink root = linkOf(randomChain(1, 3, {OxDenavitHartenberg::Craig})[0], 0);
    root.addChild(linkOf(randomChain(1, 4, {OxDenavitHartenberg::Craig})[0], 1));
    root.addChild(linkOf(randomChain(1, 5, {OxDenavitHartenberg::Craig})[0], 2));
    m.addChild(root);
    branched.setFromManipulator(m);
  }
  {
    Ox::PrintCapture capture;
    EXPECT_FALSE(tool.convertManipulatorToCraigsDhForm(branched, to, 0));
    EXPECT_NE(capture.text().find("bifurcating"), std::string::npos);
    EXPECT_TRUE(to == branched);
  }
  // Links are rewritten by label: two links of one label are refused.
  {
    std::vector<LinkSpec> const specs = randomChain(2, 6, {OxDenavitHartenberg::Craig});
    OxIndividualManipulator m;
    OxManipulatorLink root = linkOf(specs[0], 0);
    // Index 0 is passed a second time on purpose, which labels this link "link-0" like its parent.
    root.addChild(linkOf(specs[1], 0));
    m.addChild(root);
    OxStatedSystem twins;
    twins.setFromManipulator(m);
    Ox::PrintCapture capture;
    EXPECT_FALSE(tool.convertManipulatorToCraigsDhForm(twins, to, 0));
    EXPECT_EQ(capture.text(),
              "OxKinematicsConversionTool::convertManipulatorToCraigsDhForm(): the links need labels of "
              "their own.\n");
  }
  // A first link of the general kind fails, the rest is converted.
  {
    std::vector<LinkSpec> const specs = randomChain(
        3, 8, {OxDenavitHartenberg::General, OxDenavitHartenberg::Paul, OxDenavitHartenberg::Craig});
    OxStatedSystem const general = statedSystemOf(specs, 0, gen);
    // False does not mean here that the output is unusable: the result must still keep each body
    // in place.
    EXPECT_FALSE(tool.convertManipulatorToCraigsDhForm(general, to, 0));
    expectSameBodies(
        general, to, 0,
        [&](OxStatedSystem const& f, OxStatedSystem& t) {
          // The result is dropped and true returned because expectSameBodies asserts on it, while
          // this conversion is known to answer false.
          tool.convertManipulatorToCraigsDhForm(f, t, 0);
          return true;
        },
        gen);
  }
  // No joints converts to itself.
  OxStatedSystem empty;
  empty.setFromManipulator(OxIndividualManipulator());
  EXPECT_TRUE(tool.convertManipulatorToCraigsDhForm(empty, to, 0));
  EXPECT_TRUE(to == empty);
  (void)tree;
}

// Asks the conversion for chosen signs and values on top of Craig's form. The bodies must stay put
// for each request, and an empty list means that nothing is asked for that quantity.
TEST(OxKinematicsConversionTool, NormalisationKeepsTheBodies) {
  OxKinematicsConversionTool const tool;
  std::mt19937 gen(9);
  std::vector<unsigned int> const kinds{OxDenavitHartenberg::Paul, OxDenavitHartenberg::Craig,
                                        OxDenavitHartenberg::GeneralCraig};
  struct Case {
    char const* name;
    // Entry i is for link i; true asks for a value that is not negative, false for one that is not
    // positive.
    std::vector<bool> alphaSigns, dSigns;
    // Two entries each, the first for link 0 and the second for the last link. The base frame and
    // the last link's frame are not fixed by two neighbouring axes, which leaves room to choose
    // these values without moving a body.
    std::vector<double> dValues, lowerLimits;
  } const cases[] = {
      {"nothing asked", {}, {}, {}, {}},
      {"all positive", {true, true, true, true}, {true, true, true, true}, {}, {}},
      {"all negative", {false, false, false, false}, {false, false, false, false}, {}, {}},
      {"mixed signs", {true, false, true, false}, {false, true, true, false}, {}, {}},
      {"first and last d", {true, true}, {}, {0.25, -0.5}, {}},
      {"first and last lower limits", {}, {}, {}, {-2.0, 0.5}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The chain is the same in each case because its seed is fixed, but gen runs on, so the base
    // placement changes from case to case. With three kinds and four links, link 3 is of the Paul
    // kind again.
    OxStatedSystem const from = statedSystemOf(randomChain(4, 11, kinds), 0, gen);
    OxStatedSystem to;
    // Handed over by address as an optional value, with null for no request. It has to outlive the
    // lambda's later calls inside expectSameBodies.
    double const firstA = 0.2;
    Convert const convert = [&](OxStatedSystem const& f, OxStatedSystem& t) {
      return tool.convertManipulatorToCraigsDhForm(f, t, 0, c.alphaSigns, c.dSigns, c.dValues, c.lowerLimits,
                                                   c.dValues.empty() ? nullptr : &firstA, nullptr);
    };
    ASSERT_TRUE(convert(from, to));
    // Converted without any request, as the reference for the width of the joint limits.
    OxStatedSystem plainTo;
    ASSERT_TRUE(tool.convertManipulatorToCraigsDhForm(from, plainTo, 0));
    expectAllCraig(to, 0);
    expectSameBodies(from, to, 0, convert, gen);
    OxIndividualManipulator const& m = to.system().manipulators()[0];
    for (unsigned int i = 0; i < m.jointDof(); ++i) {
      auto const* dh =
          dynamic_cast<OxDenavitHartenberg const*>(m.linkByIndex(i)->linkKinematicsContainer().topElement());
      // Zero satisfies either sign.
      if (i < c.dSigns.size() && c.dValues.empty()) {
        EXPECT_TRUE(c.dSigns[i] ? dh->dhD() >= 0 : dh->dhD() <= 0) << i;
      }
      if (i < c.alphaSigns.size() && c.dValues.empty()) {
        // Brings alpha into the range from -pi to pi before its sign is judged: 4.0 becomes about
        // -2.28 and counts as negative.
        double const alpha = std::remainder(dh->dhAlpha().value().value(), 2 * kPi);
        // A half turn is both pi and -pi: rounding may leave it on either side.
        bool const halfTurn = std::abs(std::abs(alpha) - kPi) < 1e-9;
        EXPECT_TRUE(halfTurn || (c.alphaSigns[i] ? alpha >= -1e-12 : alpha <= 1e-12))
            << i << " alpha " << alpha;
      }
    }
    // Asking for a lower limit shifts both limits together, so the range keeps its width: limits
    // of -1 and 1.5 would become -2 and 0.5.
    if (!c.lowerLimits.empty()) {
      OxJointActuator const& first = m.linkByIndex(0)->jointActuator();
      OxJointActuator const& last = m.linkByIndex(3)->jointActuator();
      EXPECT_EQ(first.lowerLimit(), -2.0);
      EXPECT_EQ(last.lowerLimit(), 0.5);
      OxIndividualManipulator const& plain = plainTo.system().manipulators()[0];
      EXPECT_NEAR(first.upperLimit() - first.lowerLimit(),
                  plain.linkByIndex(0)->jointActuator().upperLimit() -
                      plain.linkByIndex(0)->jointActuator().lowerLimit(),
                  1e-12);
    }
    if (!c.dValues.empty()) {
      auto const* first =
          dynamic_cast<OxDenavitHartenberg const*>(m.linkByIndex(0)->linkKinematicsContainer().topElement());
      auto const* last =
          dynamic_cast<OxDenavitHartenberg const*>(m.linkByIndex(3)->linkKinematicsContainer().topElement());
      // Compared exactly, since requested values are expected to be stored as given and not
      // recomputed.
      EXPECT_EQ(first->dhD(), 0.25);
      EXPECT_EQ(first->dhA(), 0.2);
      EXPECT_EQ(last->dhD(), -0.5);
    }
  }
}

// The limits are set to a quarter turn either side of 0, so the shift is the multiple of 2 pi
// nearest to the centre. A centre of 3.2 lies just beyond pi and gives one turn, 3.1 lies just
// short of it and gives none.
TEST(OxKinematicsConversionTool, RecentersLimitsByWholeTurns) {
  OxKinematicsConversionTool const tool;
  struct Case {
    double center;
    double expectedShift;
  } const cases[] = {{7.0, 2 * kPi}, {3.2, 2 * kPi}, {3.1, 0.0}, {-7.0, -2 * kPi}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.center);
    std::mt19937 gen(1);
    std::vector<LinkSpec> specs = randomChain(1, 1, {OxDenavitHartenberg::Craig});
    OxStatedSystem s = statedSystemOf(specs, 0, gen);
    {
      OxIndividualManipulator m = s.system().manipulators()[0];
      m.setJointLimit("link-0", true, -kPi / 2);
      m.setJointLimit("link-0", false, kPi / 2);
      // The limits were changed on a copy, which is put back here with the state it had before.
      s.exchangeManipulator(0, m, s.state().positionStates()[0], s.state().velocityStates()[0]);
    }
    // Read first, because the call below changes the system in place.
    double const q = s.state().positionStates()[0].jointPositions()[0].value();
    ASSERT_TRUE(tool.recenterJointLimits(s, 0, {c.center}));
    OxJointActuator const& actuator = s.system().manipulators()[0].linkByIndex(0)->jointActuator();
    EXPECT_NEAR(actuator.lowerLimit(), -kPi / 2 + c.expectedShift, 1e-12);
    EXPECT_NEAR(actuator.upperLimit(), kPi / 2 + c.expectedShift, 1e-12);
    // The position must move by the same turns as the limits, or the joint would end up outside
    // its own range.
    EXPECT_NEAR(s.state().positionStates()[0].jointPositions()[0].value(), q + c.expectedShift, 1e-12);
  }
  OxStatedSystem s;
  Ox::PrintCapture capture;
  EXPECT_FALSE(tool.recenterJointLimits(s, 3, {}));
  EXPECT_EQ(capture.text(), "OxKinematicsConversionTool::recenterJointLimits(): bad manipulator index, 3\n");

  // A manipulator without a position state.
  std::mt19937 gen(1);
  OxStatedSystem stateless = statedSystemOf(randomChain(1, 1, {OxDenavitHartenberg::Craig}), 0, gen);
  stateless.setPositionStates(OxXmlVectorType<OxPositionState>());
  OxStatedSystem const before = stateless;
  // The capture still holds the message of the bad index and would otherwise add it to the next
  // text.
  capture.clear();
  EXPECT_FALSE(tool.recenterJointLimits(stateless, 0, {7.0}));
  EXPECT_EQ(capture.text(),
            "OxKinematicsConversionTool::recenterJointLimits(): bad state for manipulator index 0\n");
  EXPECT_TRUE(stateless.system() == before.system());
}

// A centre billions of turns from the limits would be walked to one turn at a
// time: the turn count overflowed and the limits moved the wrong way, or the
// walk never ended. Such a centre is refused before any joint moves.
TEST(OxKinematicsConversionTool, RefusesACentreTooManyTurnsAway) {
  OxKinematicsConversionTool const tool;
  std::mt19937 gen(1);
  OxStatedSystem s = statedSystemOf(randomChain(2, 1, {OxDenavitHartenberg::Craig}), 0, gen);
  OxStatedSystem const before = s;
  Ox::PrintCapture capture;
  // The centre of joint 0 could be reached. Both joints staying as they were shows that all
  // centres are checked before the first one is applied.
  EXPECT_FALSE(tool.recenterJointLimits(s, 0, {7.0, 2e10}));
  EXPECT_EQ(capture.text(),
            "OxKinematicsConversionTool::recenterJointLimits(): the centre 2e+10 of joint 1 lies too many "
            "turns from its limits\n");
  EXPECT_TRUE(s.system() == before.system());
  EXPECT_TRUE(s.state() == before.state());
}

// Primary frames are meant to change here, so only the centres of mass are compared. Both systems
// get the same joint positions, which means that the step must not alter what a joint value stands
// for.
TEST(OxKinematicsConversionTool, IdentityPrimaryFramesKeepTheBodies) {
  OxKinematicsConversionTool const tool;
  std::mt19937 gen(2);
  OxStatedSystem const from = statedSystemOf(randomChain(3, 4, {OxDenavitHartenberg::Paul}), 1, gen);
  // The tool works in place, so the original is kept for the comparison.
  OxStatedSystem to = from;
  ASSERT_TRUE(tool.reconfigureForIdentityPrimaryFrames(to, 1));
  OxIndividualManipulator const& m = to.system().manipulators()[1];
  for (unsigned int i = 0; i < m.jointDof(); ++i)
    EXPECT_TRUE(m.linkByIndex(i)->primaryFrame().approxEq(Xform(), 1e-15));
  std::vector<double> q{0.1, -0.5, 2.0};
  Bodies const a = bodiesAt(from, 1, q);
  Bodies const b = bodiesAt(to, 1, q);
  for (unsigned int i = 0; i < a.com.size(); ++i) EXPECT_TRUE(a.com[i].approxEq(b.com[i], 1e-12)) << i;
  Ox::PrintCapture capture;
  EXPECT_FALSE(tool.reconfigureForIdentityPrimaryFrames(to, 5));
  EXPECT_EQ(capture.text(),
            "OxKinematicsConversionTool::reconfigureForIdentityPrimaryFrames(): bad manipulator index, 5\n");
}

TEST(OxKinematicsConversionTool, XmlObjectIsEmpty) {
  OxKinematicsConversionTool const tool;
  // The clone is a new object that the caller has to delete.
  std::unique_ptr<OxXmlObject> const clone(tool.clone());
  EXPECT_TRUE(tool.equality(clone.get()));
  EXPECT_FALSE(tool.equality(nullptr));
  OxDenavitHartenberg const other;
  EXPECT_FALSE(tool.equality(&other));
}

}  // namespace
