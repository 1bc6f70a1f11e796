/*
 * Checks the objects that attach a shape to a corner of a quadrilateral link: their XML form,
 * their copies and the place they report in the system. A bound object finds its link by label in
 * the manipulator, takes the joint value from the state at that link's index, and multiplies the
 * corner frame by its own primary frame. When a lookup fails it prints one message and returns the
 * location it had before, so the order of calls on one object matters. fourBarManipulator and
 * stateAt supply the model and the state for the location tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxQuadrilateralBoundObjects.h"
#include "manipulator/model/oxQuadrilateralTypeLink.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/state/oxManipActiveState.h"
#include "tests/geometry/oxTestShapes.h"

namespace {

using Csx = OxCoordinateSystemTransformation;

// Pairs the expected XML element name with a factory. The caller owns what make returns, and the
// tests put it into a unique_ptr at once.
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

    // The angle brackets force escaping: they must appear as &lt; and &gt; in the text and come
    // back as the plain characters.
    object->setlinkIdentifier("slider <B>");
    object->setPrimaryFrame(Csx::testObject());
    ASSERT_TRUE(object->writeToBuffer(buffer, object->token()));
    EXPECT_NE(buffer.find("<linkIndentifier>slider &lt;B&gt;</linkIndentifier>"), std::string::npos)
        << buffer;
    // Reads into a new object, so that nothing left from the first read can make the comparison
    // pass.
    fresh.reset(object->newObject());
    ASSERT_TRUE(fresh->readFromBuffer(buffer)) << buffer;
    EXPECT_TRUE(fresh->equality(object.get()));
    EXPECT_EQ(static_cast<OxQuadrilateralBoundObject&>(*fresh).linkIdentifier(), "slider <B>");

    // Another kind with the same members is not equal.
    for (Kind const& other : theKinds) {
      // Both references point into theKinds, so comparing addresses is enough to skip the kind
      // itself. The remaining three get the same label and frame, leaving the type as the only
      // difference; over the outer loop each pair is compared in both directions.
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
  // Equal content at a different address shows that the copy owns a shape of its own. Replacing it
  // below must leave the original's centre at (1, 2, 3).
  EXPECT_NE(copy.shape(), object.shape());
  oxtest::TestBall other;
  other.setCentre(OxVector(-1, 0, 0));
  copy.setShape(other);
  EXPECT_FALSE(copy == object);
  // The cast is unchecked and holds only because a TestBall was passed to setShape above.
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
  // A label set beforehand shows whether a failed read disturbs the object: neither the empty text
  // nor the unfinished start tag may change it.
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
  // The cut falls at half the byte count, wherever that lands among the elements. The result of
  // the read is not checked, only that no shape appears, as the written object had none.
  truncated.readFromBuffer(buffer.substr(0, buffer.size() / 2));
  EXPECT_EQ(truncated.shape(), nullptr);
}

// The label is the key that linkByIdentifier and the bound objects' link identifiers are matched
// against, so labels within one manipulator should differ.
OxManipulatorLink labelledLink(std::string const& label, OxLinkKinematics const& kinematics) {
  OxManipulatorLink link;
  link.setLabel(label);
  link.setLinkKinematics(kinematics);
  return link;
}

/// A fixed-slider four-bar as the first joint, carrying a pivoted-slider
/// four-bar, and a Denavit-Hartenberg branch beside them; identity base.
OxIndividualManipulator fourBarManipulator() {
  // testObject() is the fixed slider and testObject2() the pivoted one. The child is attached
  // before this link is added to the manipulator, so that the whole branch goes in together.
  OxManipulatorLink fixed = labelledLink("fixed", OxQuadrilateralTypeLink::testObject());
  fixed.addChild(labelledLink("pivoted", OxQuadrilateralTypeLink::testObject2()));
  OxDenavitHartenberg dh;
  dh.setDhA(0.3);
  OxIndividualManipulator m;
  m.addChild(fixed);
  m.addChild(labelledLink("arm", dh));
  return m;
}

// Sets joint positions only, in the order of q: the entry at position i belongs to the link whose
// index is i. A short vector therefore leaves later links without a value.
OxManipulatorActiveState stateAt(std::vector<double> const& q) {
  OxPositionState p;
  OxPositionState::JointVector joints;
  for (double v : q) joints.pushBack(OxXmlBasicType<double>(v));
  p.setJointPositions(joints);
  OxManipulatorActiveState s;
  s.setPositionState(p);
  return s;
}

TEST(OxQuadrilateralBoundObjects, LocationFollowsTheCornerFrames) {
  OxIndividualManipulator const m = fourBarManipulator();
  // The expected corners below rest on this link being joint 0, with no parent frame in front of
  // it.
  ASSERT_EQ(m.linkByIdentifier("fixed")->linkIndex(), 0u);
  OxManipulatorActiveState s = stateAt({0.0, 0.0, 0.0});
  Csx const offset = Csx::testObject();

  // The corners of the fixed slider at q = 0, placed by the primary frame.
  OxQuadrilateralFixedSliderJointOAObject oa;
  oa.setlinkIdentifier("fixed");
  oa.setPrimaryFrame(offset);
  // At q = 0 corner A lies at (1, 0, 0) without rotation, so the object's orientation must be that
  // of the primary frame alone. The CB object below keeps its default identity frame and therefore
  // shows its bare corner, (1, 0.5, 0).
  Csx const& a = oa.locationInSystem(s, m);
  EXPECT_TRUE(
      a.translation().approxEq((Csx(OxVector(1, 0, 0), OxOrientation()) * offset).translation(), 1e-12));
  EXPECT_TRUE(a.orientation().approxEq(offset.orientation(), 1e-12));
  OxQuadrilateralFixedSliderJointCBObject cb;
  cb.setlinkIdentifier("fixed");
  EXPECT_TRUE(cb.locationInSystem(s, m).translation().approxEq(OxVector(1, 0.5, 0), 1e-12));
  EXPECT_TRUE(cb.locationInSystem(s, m).orientation().approxEq(OxOrientation(), 1e-12));

  // On a later joint the corner hangs from the parent's DH frame, for the
  // state's joint values.
  s = stateAt({0.2, -0.1, 0.4});
  OxManipulatorLink const* fixed = m.linkByIdentifier("fixed");
  OxQuadrilateralTypeLink const& pivoted = static_cast<OxQuadrilateralTypeLink const&>(
      *m.linkByIdentifier("pivoted")->linkKinematicsContainer().topElement());
  // The pivoted link reads entry 1 of the state, here -0.1. The entries 0.2 and 0.4 belong to
  // other joints, and using one of them would move the corner.
  double const q1 = s.positionState().jointPositions()[1].value();
  OxQuadrilateralPivotedSliderJointBObject b;
  OxQuadrilateralPivotedSliderJointCObject c;
  for (OxQuadrilateralBoundObject* o :
       {static_cast<OxQuadrilateralBoundObject*>(&b), static_cast<OxQuadrilateralBoundObject*>(&c)}) {
    o->setlinkIdentifier("pivoted");
    o->setPrimaryFrame(offset);
  }
  // Read from left to right, the product goes from the system to the parent's DH frame, then to
  // the corner, then to the object. The factors do not commute, so their order must stay.
  Csx const parent = fixed->dhFrameInSystem(s.activePositionState());
  Csx const expectB = parent * pivoted.frameBTransform(q1) * offset;
  Csx const expectC = parent * pivoted.frameCTransform(q1) * offset;
  EXPECT_TRUE(b.locationInSystem(s, m).translation().approxEq(expectB.translation(), 1e-12));
  EXPECT_TRUE(b.locationInSystem(s, m).orientation().approxEq(expectB.orientation(), 1e-12));
  EXPECT_TRUE(c.locationInSystem(s, m).translation().approxEq(expectC.translation(), 1e-12));
  EXPECT_TRUE(c.locationInSystem(s, m).orientation().approxEq(expectC.orientation(), 1e-12));
  // Makes sure that the B and C expectations really differ; otherwise an object using the wrong
  // corner could still pass.
  EXPECT_FALSE(expectB.translation().approxEq(expectC.translation(), 1e-6));

  // A copy starts from the identity and compares equal.
  OxQuadrilateralPivotedSliderJointBObject copy(b);
  EXPECT_TRUE(copy == b);
  // b has already worked out a location. With a label that matches no link, the copy can only
  // return what it holds, and the identity shows that b's location was not carried over.
  copy.setlinkIdentifier("none");
  Ox::PrintCapture capture;
  EXPECT_EQ(copy.locationInSystem(s, m), Csx());
}

TEST(OxQuadrilateralBoundObjects, UnsuitableLinksAreReportedAndKeepTheLocation) {
  OxIndividualManipulator const m = fourBarManipulator();
  // label and joints describe the failing call: the link to look up and the number of zero joint
  // values in the state. message is the complete expected output, including the line break.
  struct Case {
    char const* what;
    std::function<OxQuadrilateralBoundObject*()> make;
    char const* label;
    std::size_t joints;
    std::string message;
  };
  // Each row fails at one check: the link lookup, the kinematics type, the slider type or the
  // joint index. In the last row the pivoted link needs entry 1, but a state with one joint has
  // only entry 0.
  Case const cases[] = {
      {"no such link", [] { return new OxQuadrilateralFixedSliderJointOAObject(); }, "nothing", 3,
       "OxQuadrilateralFixedSliderJointOAObject::location - invalid link identifier.\n"},
      {"Denavit-Hartenberg joint", [] { return new OxQuadrilateralPivotedSliderJointBObject(); }, "arm", 3,
       "OxQuadrilateralPivotedSliderJointBObject::location - link kinematics must be of type "
       "OxQuadrilateralTypeLink.\n"},
      {"OA on a pivoted slider", [] { return new OxQuadrilateralFixedSliderJointOAObject(); }, "pivoted", 3,
       "OxQuadrilateralFixedSliderJointOAObject::location - incompatible joint type. FIXED_SLIDER "
       "expected.\n"},
      {"CB on a pivoted slider", [] { return new OxQuadrilateralFixedSliderJointCBObject(); }, "pivoted", 3,
       "OxQuadrilateralFixedSliderJointCBObject::location - incompatible joint type. FIXED_SLIDER "
       "expected.\n"},
      {"C on a fixed slider", [] { return new OxQuadrilateralPivotedSliderJointCObject(); }, "fixed", 3,
       "OxQuadrilateralPivotedSliderJointCObject::location - incompatible joint type. PIVOTED_SLIDER "
       "expected.\n"},
      {"joint outside the state", [] { return new OxQuadrilateralPivotedSliderJointCObject(); }, "pivoted", 1,
       "OxQuadrilateralPivotedSliderJointCObject::location - out of range index.\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<OxQuadrilateralBoundObject> object(c.make());
    // A first, successful call on a suitable link leaves a location that
    // the failing call must keep.
    object->setlinkIdentifier(object->token() == OxQuadrilateralFixedSliderJointOAObject::classToken() ||
                                      object->token() == OxQuadrilateralFixedSliderJointCBObject::classToken()
                                  ? "fixed"
                                  : "pivoted");
    OxManipulatorActiveState good = stateAt({0.3, 0.1, 0.0});
    // Stored by value, so the later call on the same object cannot alter it. It must differ from
    // the identity, or a location that was reset could not be told from one that was kept.
    Csx const before = object->locationInSystem(good, m);
    EXPECT_NE(before, Csx());
    object->setlinkIdentifier(c.label);
    OxManipulatorActiveState s = stateAt(std::vector<double>(c.joints, 0.0));
    // Capturing starts after the successful call, so the count of 1 belongs to the failing call
    // alone.
    Ox::PrintCapture capture;
    EXPECT_EQ(object->locationInSystem(s, m), before);
    EXPECT_EQ(capture.count(), 1);
    EXPECT_EQ(capture.lastType(), 4);
    EXPECT_EQ(capture.text(), c.message);
  }
}

}  // namespace
