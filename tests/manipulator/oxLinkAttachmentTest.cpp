// Link attachments: placement, velocity and acceleration of a frame fixed to
// a labelled link, checked against finite differences of the placement.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxLinkAttachment.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"
#include "oxDynamicsTestUtil.h"

namespace {

typedef OxLinkAttachment::RealVector RealVector;

/// A serial chain of rotational DH links labelled "link0", "link1", ...,
/// each with a primary frame off its DH frame.
OxIndividualManipulator labelledChain(unsigned int n, unsigned int seed) {
  // One generator feeds the whole chain, so the same length and seed repeat it within a run.
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  OxManipulatorLink tail;
  // The test comes before the decrement, so k runs from n - 1 down to 0 and the unsigned counter
  // never wraps inside the body. Links are built from the last one inwards, so that each is
  // complete when it is added to its parent.
  for (unsigned int k = n; k-- > 0;) {
    OxDenavitHartenberg dh;
    dh.setDhA(u(gen));
    dh.setDhAlpha(2.0 * u(gen));
    dh.setDhD(u(gen));
    dh.setPrimaryFrame(OxCoordinateSystemTransformation(OxVector(u(gen), u(gen), u(gen)),
                                                        OxOrientation(1.0, u(gen), u(gen), u(gen))));
    OxManipulatorLink link;
    link.setLinkKinematics(dh);
    link.setLabel("link" + std::to_string(k));
    // On the first pass tail is still an empty link and must not become a child.
    if (k + 1 < n) link.addChild(tail);
    tail = link;
  }
  OxIndividualManipulator m;
  // A shifted and turned base makes sure that results given in the base's frame instead of the
  // system's would be noticed.
  m.setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(0.2, -0.1, 0.4), OxOrientation(0.9, 0.1, -0.3, 0.2)));
  m.addChild(tail);
  return m;
}

// Joint motion with constant acceleration, one entry per joint in each of the three lists, which
// must have equal lengths.
struct Trajectory {
  std::vector<double> q, qd, qdd;

  // Velocity is the exact derivative of position, and acceleration that of velocity, so states
  // taken shortly before and after can be used for differences. With q = 1, qd = 2, qdd = 4 and t
  // = 0.5 the position is 1 + 1 + 0.5 = 2.5 and the velocity 4.
  void setInto(OxManipulatorActiveState& s, double t) const {
    OxPositionState::JointVector p, v, a;
    for (unsigned int i = 0; i < q.size(); ++i) {
      p.pushBack(OxXmlBasicType<double>(q[i] + qd[i] * t + 0.5 * qdd[i] * t * t));
      v.pushBack(OxXmlBasicType<double>(qd[i] + qdd[i] * t));
      a.pushBack(OxXmlBasicType<double>(qdd[i]));
    }
    OxPositionState ps;
    ps.setJointPositions(p);
    OxVelocityState vs;
    vs.setJointVelocities(v);
    OxAccelerationState as;
    as.setJointAccelerations(a);
    s.setPositionState(ps);
    s.setVelocityState(vs);
    s.setAccelerationState(as);
  }
};

Trajectory randomTrajectory(unsigned int n, unsigned int seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-1.5, 1.5);
  Trajectory t;
  for (unsigned int i = 0; i < n; ++i) {
    t.q.push_back(u(gen));
    t.qd.push_back(u(gen));
    t.qdd.push_back(u(gen));
  }
  return t;
}

// Attachment results hold six numbers: the linear part starts at 0 and the angular part at 3, each
// counted from the offset given to the call.
OxVector part(RealVector const& v, unsigned int at) {
  return OxVector(v[at].value(), v[at + 1].value(), v[at + 2].value());
}

void expectNear(OxVector const& a, OxVector const& b, double tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

OxLinkAttachment attachmentTo(std::string const& label, OxCoordinateSystemTransformation const& frame) {
  OxLinkAttachment a;
  a.setLinkIdentifier(label);
  a.setFrame(frame);
  return a;
}

}  // namespace

TEST(OxLinkAttachment, VelocityAndAccelerationMatchFiniteDifferences) {
  unsigned int const n = 4;
  OxIndividualManipulator const m = labelledChain(n, 17);
  OxCoordinateSystemTransformation const offset(OxVector(0.3, -0.7, 0.25), OxOrientation(0.5, -0.2, 0.4, 0.1));
  // Small enough that the error of a central difference, which grows with h squared, stays far
  // below the tolerance of 1e-6, yet large enough that rounding divided by h does too.
  double const h = 1e-5;
  for (unsigned int seed = 1; seed <= 3; ++seed) {
    Trajectory const traj = randomTrajectory(n, seed);
    // Attaching to each link in turn also covers the inner ones, where joints further out must add
    // nothing.
    for (unsigned int k = 0; k < n; ++k) {
      SCOPED_TRACE("link " + std::to_string(k) + ", trajectory " + std::to_string(seed));
      OxLinkAttachment const a = attachmentTo("link" + std::to_string(k), offset);
      OxManipulatorActiveState now, before, after;
      traj.setInto(now, 0.0);
      traj.setInto(before, -h);
      traj.setInto(after, h);
      OxCoordinateSystemTransformation p0, p1;
      a.calculatePlacement(m, before, p0);
      a.calculatePlacement(m, after, p1);
      RealVector v, v0, v1, acc;
      a.calculateVelocity(m, now, v, 0);
      a.calculateVelocity(m, before, v0, 0);
      a.calculateVelocity(m, after, v1, 0);
      a.calculateAcceleration(m, now, acc, 0);
      expectNear(part(v, 0), (p1.translation() - p0.translation()) * (1.0 / (2 * h)), 1e-6);
      expectNear(part(v, 3), angularRate(p0.orientation(), p1.orientation(), h), 1e-6);
      // Acceleration is compared with differences of the velocity checked just above. Second
      // differences of the placement would divide rounding errors by h squared, about 1e-10, and
      // lose the needed accuracy.
      expectNear(part(acc, 0), (part(v1, 0) - part(v0, 0)) * (1.0 / (2 * h)), 1e-6);
      expectNear(part(acc, 3), (part(v1, 3) - part(v0, 3)) * (1.0 / (2 * h)), 1e-6);
    }
  }
}

TEST(OxLinkAttachment, FrameTurningAboutItsOriginGivesTangentialVelocityAndCentripetalAcceleration) {
  // One joint about the base z axis with no offsets: the DH origin rests.
  OxManipulatorLink link;
  link.setLinkKinematics(OxDenavitHartenberg());
  link.setLabel("spinner");
  OxIndividualManipulator m;
  m.addChild(link);
  double const w = 2.0, q = 0.4;
  // One joint at 0.4 turning at a steady rate of 2, so any acceleration found comes from the
  // rotation alone.
  Trajectory const traj{{q}, {w}, {0.0}};
  OxManipulatorActiveState s;
  traj.setInto(s, 0.0);
  OxVector const r0(0.5, 0.0, 0.0);
  OxLinkAttachment const a = attachmentTo("spinner", OxCoordinateSystemTransformation(r0));
  // The attached point lies at about (0.461, 0.195). Its velocity is then about (-0.389, 0.921),
  // of length 2 * 0.5 = 1, and its acceleration points back to the axis with length 4 * 0.5 = 2.
  OxVector const r(0.5 * std::cos(q), 0.5 * std::sin(q), 0.0);
  OxVector const omega(0, 0, w);
  RealVector v, acc;
  a.calculateVelocity(m, s, v, 0);
  a.calculateAcceleration(m, s, acc, 0);
  expectNear(part(v, 0), omega.cross(r), 1e-12);
  expectNear(part(v, 3), omega, 1e-12);
  expectNear(part(acc, 0), r * (-w * w), 1e-12);
  expectNear(part(acc, 3), OxVector(0, 0, 0), 1e-12);
}

TEST(OxLinkAttachment, RestingIdentityAttachmentIsTheLinksPrimaryFrame) {
  OxIndividualManipulator const m = labelledChain(3, 5);
  OxManipulatorActiveState s;
  Trajectory const traj{{0.3, -0.2, 0.9}, {0, 0, 0}, {0, 0, 0}};
  traj.setInto(s, 0.0);
  // An identity offset leaves the attachment on the link's primary frame, not on its DH frame; the
  // two differ in these chains.
  OxLinkAttachment const a = attachmentTo("link2", OxCoordinateSystemTransformation());
  OxCoordinateSystemTransformation placed;
  a.calculatePlacement(m, s, placed);
  OxCoordinateSystemTransformation const expected = m.linkByIdentifier("link2")->primaryFrameInSystem(
      s.activePositionState());
  EXPECT_TRUE(placed.translation().approxEq(expected.translation(), 1e-15));
  RealVector v, acc;
  a.calculateVelocity(m, s, v, 0);
  a.calculateAcceleration(m, s, acc, 0);
  for (unsigned int i = 0; i < 6; ++i) {
    EXPECT_NEAR(v[i].value(), 0.0, 1e-15);
    EXPECT_NEAR(acc[i].value(), 0.0, 1e-15);
  }
}

TEST(OxLinkAttachment, UnknownLabelReportsPlacementAndGivesZeroMotion) {
  OxIndividualManipulator const m = labelledChain(2, 9);
  OxManipulatorActiveState s;
  randomTrajectory(2, 4).setInto(s, 0.0);
  OxLinkAttachment const a = attachmentTo("nowhere", OxCoordinateSystemTransformation());
  // Starts with a recognisable value, so that an output left alone can be told from one reset to
  // identity.
  OxCoordinateSystemTransformation out = OxCoordinateSystemTransformation::testObject();
  Ox::PrintCapture capture;
  a.calculatePlacement(m, s, out);
  EXPECT_EQ(capture.text(), "OxAttachment::calculateFramePlacement():  bad label on link attachment: nowhere.\n");
  EXPECT_TRUE(out == OxCoordinateSystemTransformation::testObject());
  // Nine entries of 5 with an offset of 2: entries 2 to 7 must become zero, and entry 8 behind
  // them must keep its 5.
  RealVector v(9, OxXmlBasicType<double>(5.0));
  a.calculateVelocity(m, s, v, 2);
  a.calculateAcceleration(m, s, v, 2);
  for (unsigned int i = 2; i < 8; ++i) EXPECT_EQ(v[i].value(), 0.0);
  EXPECT_EQ(v[8].value(), 5.0);
  // Only the placement reports the bad label; velocity and acceleration give zeros without a
  // message.
  EXPECT_EQ(capture.count(), 1);
}

TEST(OxLinkAttachment, VelocityAndAccelerationTreatTheCallersVectorAlike) {
  // Both grow a short vector and leave a long one at its length, so that
  // several attachments can share one vector at their offsets.
  OxIndividualManipulator const m = labelledChain(2, 3);
  OxManipulatorActiveState s;
  randomTrajectory(2, 8).setInto(s, 0.0);
  OxLinkAttachment const a = attachmentTo("link1", OxCoordinateSystemTransformation::testObject());
  struct Case {
    // The expected size is the larger of the initial length and offset + 6: a length of 3 at
    // offset 0 grows to 6, and 8 at offset 4 grows to 10.
    unsigned int initial, offset, size;
  } const cases[] = {{12, 0, 12}, {0, 6, 12}, {3, 0, 6}, {8, 4, 10}};
  for (Case const& c : cases) {
    RealVector v(c.initial, OxXmlBasicType<double>(0.0)), acc(c.initial, OxXmlBasicType<double>(0.0));
    a.calculateVelocity(m, s, v, c.offset);
    a.calculateAcceleration(m, s, acc, c.offset);
    EXPECT_EQ(v.size(), c.size) << c.initial << " " << c.offset;
    EXPECT_EQ(acc.size(), c.size) << c.initial << " " << c.offset;
    for (unsigned int i = 0; i < c.offset && i >= c.initial; ++i) EXPECT_EQ(v[i].value(), 0.0);
  }
}

TEST(OxLinkAttachment, RoundTripsAndCompares) {
  OxLinkAttachment const sample = OxLinkAttachment::testObject();
  EXPECT_EQ(sample.linkIdentifier(), "testString");
  std::string buffer;
  ASSERT_TRUE(sample.writeToBuffer(buffer, OxLinkAttachment::classToken()));
  EXPECT_NE(buffer.find("<linkId>testString</linkId>"), std::string::npos) << buffer;
  OxLinkAttachment fresh;
  ASSERT_TRUE(fresh.readFromBuffer(buffer));
  EXPECT_TRUE(fresh == sample);
  OxLinkAttachment other = sample;
  // The manipulator index counts in the comparison, even with the same label and frame.
  other.setManipulatorIndex(3);
  EXPECT_FALSE(other == sample);
}
