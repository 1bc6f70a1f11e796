#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxQuadrilateralBoundObjects.h"
#include "manipulator/oxManipTokens.h"
#include "tests/geometry/oxTestShapes.h"

namespace {

using Csx = OxCoordinateSystemTransformation;

struct Kind {
  char const* name;
  std::function<OxQuadrilateralBoundObject*()> make;
};

Kind const theKinds[] = {
    {"quadrilateralFixedSliderJointOAObject", [] { return new OxQuadrilateralFixedSliderJointOAObject(); }},
    {"quadrilateralFixedSliderJointCBObject", [] { return new OxQuadrilateralFixedSliderJointCBObject(); }},
    {"quadrilateralPivotedSliderJointBObject", [] { return new OxQuadrilateralPivotedSliderJointBObject(); }},
    {"quadrilateralPivotedSliderJointCObject", [] { return new OxQuadrilateralPivotedSliderJointCObject(); }},
};

TEST(OxQuadrilateralBoundObjects, EveryKindRoundTrips) {
  for (Kind const& kind : theKinds) {
    SCOPED_TRACE(kind.name);
    std::unique_ptr<OxQuadrilateralBoundObject> object(kind.make());
    EXPECT_EQ(object->token().localName(), kind.name);
    EXPECT_EQ(object->token().namespaceAndToken(), OxManip::OxManipNamespace + kind.name);
    EXPECT_EQ(object->shape(), nullptr);
    EXPECT_EQ(object->primaryFrame(), Csx());
    EXPECT_EQ(object->linkIdentifier(), "");

    // A default object writes its empty shape container and reads back equal.
    std::string buffer;
    ASSERT_TRUE(object->writeToBuffer(buffer, object->token()));
    std::unique_ptr<OxXmlObject> fresh(object->newObject());
    ASSERT_TRUE(fresh->readFromBuffer(buffer)) << buffer;
    EXPECT_TRUE(fresh->equality(object.get()));

    object->setlinkIdentifier("slider <B>");
    object->setPrimaryFrame(Csx::testObject());
    ASSERT_TRUE(object->writeToBuffer(buffer, object->token()));
    EXPECT_NE(buffer.find("<linkIndentifier>slider &lt;B&gt;</linkIndentifier>"), std::string::npos)
        << buffer;
    fresh.reset(object->newObject());
    ASSERT_TRUE(fresh->readFromBuffer(buffer)) << buffer;
    EXPECT_TRUE(fresh->equality(object.get()));
    EXPECT_EQ(static_cast<OxQuadrilateralBoundObject&>(*fresh).linkIdentifier(), "slider <B>");
    EXPECT_TRUE(object->selfTest());

    // Another kind with the same members is not equal.
    for (Kind const& other : theKinds) {
      if (&other == &kind) continue;
      std::unique_ptr<OxQuadrilateralBoundObject> o(other.make());
      o->setlinkIdentifier("slider <B>");
      o->setPrimaryFrame(Csx::testObject());
      EXPECT_FALSE(o->equality(object.get()));
    }
    EXPECT_FALSE(object->equality(nullptr));
  }
}

TEST(OxQuadrilateralBoundObjects, CopiesAreDeepAndCompareEqual) {
  OxQuadrilateralPivotedSliderJointCObject object;
  object.setlinkIdentifier("fourBar");
  oxtest::TestBall ball;
  ball.setCentre(OxVector(1, 2, 3));
  object.setShape(ball);
  ASSERT_NE(object.shape(), nullptr);

  OxQuadrilateralPivotedSliderJointCObject copy(object);
  EXPECT_TRUE(copy == object);
  ASSERT_NE(copy.shape(), nullptr);
  EXPECT_NE(copy.shape(), object.shape());
  oxtest::TestBall other;
  other.setCentre(OxVector(-1, 0, 0));
  copy.setShape(other);
  EXPECT_FALSE(copy == object);
  EXPECT_EQ(static_cast<oxtest::TestBall const*>(object.shape())->centre(), OxVector(1, 2, 3));

  OxQuadrilateralPivotedSliderJointCObject assigned;
  assigned = object;
  EXPECT_TRUE(assigned == object);
  assigned.setlinkIdentifier("other");
  EXPECT_FALSE(assigned == object);
  std::unique_ptr<OxXmlObject> clone(object.clone());
  EXPECT_TRUE(clone->equality(&object));
}

TEST(OxQuadrilateralBoundObjects, BadDocuments) {
  OxQuadrilateralFixedSliderJointOAObject object;
  object.setlinkIdentifier("kept");
  Ox::PrintCapture capture;
  EXPECT_FALSE(object.readFromBuffer(""));
  EXPECT_FALSE(object.readFromBuffer("<quadrilateralFixedSliderJointOAObject"));
  EXPECT_EQ(object.linkIdentifier(), "kept");
  EXPECT_GT(capture.count(), 0);
  // A truncated document keeps what it read and reports the rest.
  std::string buffer;
  object.setPrimaryFrame(OxCoordinateSystemTransformation::testObject());
  ASSERT_TRUE(object.writeToBuffer(buffer, object.token()));
  OxQuadrilateralFixedSliderJointOAObject truncated;
  truncated.readFromBuffer(buffer.substr(0, buffer.size() / 2));
  EXPECT_EQ(truncated.shape(), nullptr);
}

}  // namespace
