/*
 * Checks the records that hold one entry per end-effector: value lists for velocity, force and
 * acceleration, and frames for placement. Nested doubles become value lists, go into a record, and
 * come back as a count or as one flat vector. The placement test carries one object through
 * growth, interpolation and guide frames, so its later checks depend on the frames set earlier.
 * Refused calls are judged by their return value, their captured message and the output they leave
 * alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "control/endEffectors/oxManipEndEffectorAcceleration.h"
#include "control/endEffectors/oxManipEndEffectorForce.h"
#include "control/endEffectors/oxManipEndEffectorPlacement.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "oxEndEffectorTestModels.h"

namespace {

using namespace OxEndEffectorTestModels;
typedef OxManipulatorEndEffectorVelocity::Lists Lists;
typedef OxManipulatorEndEffectorVelocity::Values Values;

Lists lists(std::vector<std::vector<double> > const& v) {
  Lists out;
  for (auto const& list : v) {
    Values values;
    for (double d : list) values.pushBack(OxXmlBasicType<double>(d));
    out.pushBack(values);
  }
  return out;
}

TEST(OxEndEffectorRecords, ValuesAreCountedAndFlattenedInSetOrder) {
  OxManipulatorEndEffectorVelocity v;
  std::vector<double> out(4, 1.0);
  EXPECT_EQ(v.doc(), 0u);
  // The vector starts with four values, so an empty result shows that the call replaces the
  // contents instead of appending.
  v.getSingleVector(out);
  EXPECT_TRUE(out.empty());
  // The counts add up as 3 + 6 + 0 = 9; an empty list keeps its place as entry 2 but adds no
  // value.
  v.setGeneralEndEffectorVelocities(lists({{1, 2, 3}, {4, 5, 6, 7, 8, 9}, {}}));
  EXPECT_EQ(v.doc(), 9u);
  v.getSingleVector(out);
  EXPECT_EQ(out, (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(v.doc({1, 0}), 9u);
  EXPECT_EQ(v.doc({}), 0u);
  // The given indices set the order: entry 1 with its six values comes first, then entry 0 with
  // its three.
  v.getSingleVector({1, 0}, out);
  EXPECT_EQ(out, (std::vector<double>{4, 5, 6, 7, 8, 9, 1, 2, 3}));
  // Index 3 equals the number of lists, so it is the first one refused. Setting an entry replaces
  // it and cannot add one.
  EXPECT_FALSE(v.setGeneralEndEffectorVelocity(3, Values()));
  EXPECT_TRUE(v.setGeneralEndEffectorVelocity(2, lists({{5}})[0]));
  EXPECT_EQ(v.doc(), 10u);
  EXPECT_EQ(OxManipulatorEndEffectorVelocity(lists({{1}, {2, 3}})).doc(), 3u);

  OxManipulatorEndEffectorForce f = OxManipulatorEndEffectorForce::testObject();
  EXPECT_EQ(f.doc(), 4u);
  f.getSingleVector(out);
  EXPECT_EQ(out, std::vector<double>(4, 2.0));
}

TEST(OxEndEffectorRecords, AccelerationsKeepOneFramePerList) {
  OxManipulatorEndEffectorAcceleration a;
  // One frame is set before three lists arrive. The frames grow to match: frame 0 survives and the
  // new ones are default transformations.
  a.setOffsetTransformations(
      OxManipulatorEndEffectorAcceleration::FrameVector(1, OxCoordinateSystemTransformation::testObject()));
  a.setGeneralEndEffectorAccelerations(lists({{1}, {2}, {3}}));
  ASSERT_EQ(a.offsetTransformations().size(), 3u);
  EXPECT_EQ(a.offsetTransformations()[0], OxCoordinateSystemTransformation::testObject());
  EXPECT_EQ(a.offsetTransformations()[2], OxCoordinateSystemTransformation());
  // Dropping the frames must not drop the lists, so the count of values stays at 3.
  a.setOffsetTransformations(OxManipulatorEndEffectorAcceleration::FrameVector());
  EXPECT_EQ(a.doc(), 3u);
}

TEST(OxEndEffectorRecords, PlacementsIndexInterpolateAndGuide) {
  OxManipulatorEndEffectorPlacement p = OxManipulatorEndEffectorPlacement::testObject();
  EXPECT_EQ(p.numEndEffectors(), 2u);
  Ox::PrintCapture capture;
  EXPECT_FALSE(p.setOffsetInSystem(2, OxCoordinateSystemTransformation()));
  EXPECT_EQ(capture.text(), "OxManipulatorEndEffectorPlacement::setOffsetInSystem(), bad index (2).");
  OxCoordinateSystemTransformation const moved(OxVector(1, 0, 0), OxOrientation::zRotation(1.0));
  EXPECT_TRUE(p.setOffsetInSystem(1, moved));
  // Growth appends a default frame and leaves index 1 at the moved frame, which the guide frame
  // checks below rely on.
  p.setOffsetTransformationSize(3);
  EXPECT_EQ(p.offsetTransformations()[2], OxCoordinateSystemTransformation());

  OxManipulatorEndEffectorPlacement a, b, c;
  a.resize(2);
  b.resize(2);
  b.setOffsetInSystem(0, moved);
  EXPECT_TRUE(c.linearInterpolation(a, b, 0.0));
  EXPECT_EQ(c, a);
  EXPECT_TRUE(c.linearInterpolation(a, b, 1.0));
  EXPECT_TRUE(c.offsetTransformations()[0].approxEq(moved, 1e-15));
  // The placement p has three frames by now and a has two, so the interpolation is refused and c
  // still has its two.
  EXPECT_FALSE(c.linearInterpolation(a, p, 0.5));
  EXPECT_EQ(c.size(), 2u);

  Model const& model = models()[0];
  Motion const motion = motionFor(model.manipulator, false);
  OxManipulatorActiveState s;
  motion.setInto(model.manipulator, 0.0, s);
  OxPointEndEffector e;
  e.setLinkIdentifier("no link of that name");
  // Not relative: the stored frame, whether or not the link exists.
  EXPECT_EQ(p.guideFrameInSystem(1, e, model.manipulator, s.activePositionState()), moved);
  OxEndEffectorRelativeLinkData rel;
  rel.setIsRelativeLink(true);
  rel.setRelativeLinkID(model.ancestor);
  e.setRelativeLinkData(rel);
  // For a relative end-effector the stored frame is taken in the axes of the reference link, so
  // the expected guide frame is the link's frame times the stored one.
  OxCoordinateSystemTransformation const L =
      model.manipulator.linkByIdentifier(model.ancestor)->primaryFrameInSystem(s.activePositionState());
  EXPECT_TRUE(
      p.guideFrameInSystem(1, e, model.manipulator, s.activePositionState()).approxEq(L * moved, 1e-15));

  capture.clear();
  // The output starts as a known frame, so the checks after both failures can tell that it was not
  // written.
  OxCoordinateSystemTransformation frame = moved;
  EXPECT_FALSE(p.guideFrameInSystem(7, rel, model.manipulator, s.activePositionState(), frame));
  EXPECT_EQ(capture.text(), "OxManipulatorEndEffectorPlacement::guideFrameInSystem(), bad index (7).");
  EXPECT_EQ(frame, moved);
  rel.setRelativeLinkID("gone");
  e.setRelativeLinkData(rel);
  capture.clear();
  EXPECT_FALSE(p.guideFrameInSystem(1, rel, model.manipulator, s.activePositionState(), frame));
  EXPECT_EQ(frame, moved);
  EXPECT_EQ(capture.text(),
            "OxManipulatorEndEffectorPlacement::guideFrameInSystem(), bad reference link ID: gone.\n");
  // The overload that returns a frame has no status to give, so an unknown reference link yields
  // the default transformation.
  EXPECT_EQ(p.guideFrameInSystem(1, e, model.manipulator, s.activePositionState()),
            OxCoordinateSystemTransformation());
}

TEST(OxEndEffectorRecords, TheVelocityDocumentElementEndsInToken) {
  std::string text;
  ASSERT_TRUE(OxManipulatorEndEffectorVelocity::testObject().writeToBuffer(
      text, OxControl::OxManipulatorEndEffectorVelocityToken));
  EXPECT_NE(text.find("manipulatorEndEffectorVelocityToken"), std::string::npos);
}

}  // namespace
