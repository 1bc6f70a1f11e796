/*
 * Checks the contact records as plain values: the frame, tolerance comparison and XML text of a
 * contact region, then equality, copying and text form of the collision events, the collision
 * descriptor and the external force description. The cases take a test object or a default one,
 * change a single member and expect the comparison to notice. The two tests share no objects, so
 * either can run alone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "manipulator/actuators/oxCollisionDescriptor.h"
#include "manipulator/actuators/oxContactRegion.h"
#include "manipulator/actuators/oxLinkCollisionEvent.h"
#include "manipulator/actuators/oxShapeCollisionEvent.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxExternalForceDescription.h"

namespace {

TEST(OxContactRegion, TransformsItsFrameAndComparesWithinATolerance) {
  OxContactRegion const sample = OxContactRegion::testObject();
  OxContactRegion region = sample;
  region.transformBy(OxCoordinateSystemTransformation());
  EXPECT_TRUE(region == sample);
  OxOrientation q;
  q.setFromAngleAxis(0.9, OxVector(1, -1, 2));
  OxCoordinateSystemTransformation const T(OxVector(0.5, -1.0, 2.0), q);
  region.transformBy(T);
  // T multiplies from the left, so it acts in the frame the region was expressed in; the moments
  // do not take part and keep their values.
  EXPECT_TRUE(region.contactFrame().approxEq(T * sample.contactFrame(), 1e-15));
  EXPECT_EQ(region.momentX(), 3.0);
  EXPECT_FALSE(region.approxEq(sample, 1e-6));
  region.transformBy(T.inverse());
  EXPECT_TRUE(region.approxEq(sample, 1e-12));

  OxContactRegion other = sample;
  EXPECT_TRUE(other.approxEq(sample, 0.0));
  // The offset of 1e-9 lies between the two tolerances below, so the same pair fails at 0.0 and
  // passes at 1e-8.
  other.setMomentY(2.0 + 1e-9);
  EXPECT_FALSE(other.approxEq(sample, 0.0));
  EXPECT_TRUE(other.approxEq(sample, 1e-8));

  OxPlane const plane = OxContactRegion().principalPlane();
  EXPECT_EQ(plane.basePoint(), OxVector(0, 0, 0));
  EXPECT_EQ(plane.normal(), OxVector(1, 0, 0));

  std::string text;
  ASSERT_TRUE(sample.writeToBuffer(text, OxManip::OxContactRegionToken));
  OxContactRegion back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back.approxEq(sample, 1e-12)) << text;
}

TEST(OxContactRecords, EventsAndDescriptorsCompareEveryMember) {
  OxShapeCollisionEvent const event = OxShapeCollisionEvent::testObject();
  OxShapeCollisionEvent other = event;
  EXPECT_TRUE(other == event);
  other.setContactShapeID(2);
  EXPECT_FALSE(other == event);

  OxLinkCollisionEvent const linkEvent = OxLinkCollisionEvent::testObject();
  OxLinkCollisionEvent copy(linkEvent);
  EXPECT_TRUE(copy == linkEvent);
  copy.setContactManipulatorID(4);
  EXPECT_FALSE(copy == linkEvent);

  // Descriptors compare their links as addresses and include the system
  // contact point, which stays zero unless a caller sets it.
  OxManipulatorLink const a;
  // Both links are default ones with equal content, so only their addresses can make the two
  // descriptors differ.
  OxManipulatorLink const b;
  OxCollisionDescriptor first;
  first.setLink1Pointer(&a);
  OxCollisionDescriptor second;
  second.setLink1Pointer(&b);
  EXPECT_FALSE(first == second);
  EXPECT_EQ(first.collisionPointSystem(), OxVector());
  OxCollisionDescriptor third(first);
  EXPECT_TRUE(third == first);
  third.setCollisionPointSystem(OxVector(1, 0, 0));
  EXPECT_FALSE(third == first);
  EXPECT_FALSE(OxCollisionDescriptor().selfTest());

  // Both in-memory records write an element without children; reading one
  // changes nothing.
  for (OxXmlObject const* record :
       {static_cast<OxXmlObject const*>(&third), static_cast<OxXmlObject const*>(&linkEvent)}) {
    std::string text;
    ASSERT_TRUE(record->writeToBuffer(text, OxManip::OxCollisionDescriptorToken));
    // Two tags meet as "><" only where one element directly follows or contains another, so its
    // absence shows a single element.
    EXPECT_EQ(text.find("><"), std::string::npos) << text;
    // The clone starts with the record's values, so equality after the read shows that reading
    // left them alone. The caller owns it.
    std::unique_ptr<OxXmlObject> back(record->clone());
    EXPECT_TRUE(back->readFromBuffer(text));
    EXPECT_TRUE(back->equality(record));
  }

  // An external force description copies the weight of its point.
  OxExternalForceDescription description;
  description.setApplicationWeight(2.5);
  EXPECT_EQ(OxExternalForceDescription(description).applicationWeight(), 2.5);
  OxExternalForceDescription assigned;
  assigned = description;
  EXPECT_EQ(assigned.applicationWeight(), 2.5);
}

}  // namespace
