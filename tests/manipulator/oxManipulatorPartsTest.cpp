/*
 * Checks the parts of the manipulator link tree by building small objects, writing them to XML
 * text, reading them back and comparing. A shared helper does the write and read, and a typed
 * suite applies one set of protocol checks to the types without shapes. Separate tests then cover
 * exact element text, vectors that mix bound object kinds, and the deformable link, which keeps
 * its own copies of a source link's shapes together with a lookup map. Several checks pin down
 * what equality and the written form leave out, so a change to a class's members can show up here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/actuators/oxDamperProperties.h"
#include "manipulator/actuators/oxLinkPointEvent.h"
#include "manipulator/actuators/oxSpringProperties.h"
#include "manipulator/model/oxDeformableManipulatorLink.h"
#include "manipulator/model/oxGeneralBoundObjectVector.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorPointEvent.h"
#include "manipulator/model/oxQuadrilateralBoundObjects.h"
#include "manipulator/oxManipTokens.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

OxToken const theRoot = OxManip::OxManipNamespace + "sample";

// Writes the sample under theRoot and reads the text into a default-constructed T. The
// expectations don't abort, so a failed write or read still returns an object and the caller's
// comparison fails as well. The optional text receives the XML for substring checks and failure
// messages.
template <class T>
T readBack(T const& sample, std::string* text = nullptr) {
  std::string buffer;
  EXPECT_TRUE(sample.writeToBuffer(buffer, theRoot));
  T back;
  EXPECT_TRUE(back.readFromBuffer(buffer));
  if (text) *text = buffer;
  return back;
}

/// Every XML class of the link tree whose sample holds no shapes: the sample
/// round-trips, the object protocol holds and bad input fails cleanly.
template <class T>
class LinkTreeXmlTypes : public ::testing::Test {};

using Types = ::testing::Types<OxManipulatorPointEvent, OxLinkPointEvent, OxSpringProperties,
                               OxDamperProperties, OxIndividualManipulator, OxGeneralBoundObjectVector>;
TYPED_TEST_SUITE(LinkTreeXmlTypes, Types);

TYPED_TEST(LinkTreeXmlTypes, RoundTripAndObjectProtocol) {
  TypeParam const sample = TypeParam::testObject();
  std::string text;
  TypeParam const back = readBack(sample, &text);
  EXPECT_TRUE(back == sample) << text;
  EXPECT_TRUE(OxScratchFolder::selfTestOf(sample));
  EXPECT_TRUE(back.equality(&sample));
  EXPECT_FALSE(back.equality(nullptr));
  // clone() and newObject() hand over raw pointers that the caller owns, hence the unique_ptr.
  std::unique_ptr<OxXmlObject> clone(sample.clone());
  EXPECT_TRUE(clone->equality(&sample));
  std::unique_ptr<OxXmlObject> fresh(sample.newObject());
  TypeParam const null = TypeParam::nullObject();
  // newObject() yields the null state of the same type, not a copy of the object it is called on.
  EXPECT_TRUE(fresh->equality(&null));

  // Collects the messages of the reads below, which are meant to fail.
  Ox::PrintCapture quiet;
  // Starting from a filled object shows that a rejected read leaves the previous contents as they
  // were.
  TypeParam target = sample;
  EXPECT_FALSE(target.readFromBuffer(""));
  EXPECT_FALSE(target.readFromBuffer("plain words"));
  EXPECT_TRUE(target == sample);
  TypeParam cut;
  // Keeping two thirds of the text, for example 200 of 300 characters, loses the closing root tag,
  // so the XML is no longer well formed. What cut holds afterwards is left unchecked.
  EXPECT_FALSE(cut.readFromBuffer(text.substr(0, text.size() * 2 / 3)));
}

// ---------------------------------------------------------------------------

TEST(ManipulatorPointEvent, MembersAndForm) {
  OxManipulatorPointEvent const empty;
  EXPECT_TRUE(empty == OxManipulatorPointEvent::nullObject());
  EXPECT_FALSE(empty == OxManipulatorPointEvent::testObject());
  OxManipulatorPointEvent const sample = OxManipulatorPointEvent::testObject();
  EXPECT_DOUBLE_EQ(sample.distance(), 5.0);
  EXPECT_EQ(sample.linkID(), 2u);
  EXPECT_EQ(sample.shapeID(), 3u);
  EXPECT_FALSE(sample.isImpacted());

  OxManipulatorPointEvent other = sample;
  // This value is above the signed 32-bit maximum of 2147483647. Formatting it as signed would
  // give -2, so the text check below proves that ids are written unsigned.
  other.setLinkID(0xFFFFFFFEu);
  EXPECT_FALSE(other == sample);

  std::string text;
  OxManipulatorPointEvent const back = readBack(other, &text);
  EXPECT_NE(text.find("<linkId>4294967294</linkId>"), std::string::npos) << text;
  EXPECT_NE(text.find("<shapeId>3</shapeId>"), std::string::npos) << text;
  EXPECT_TRUE(back == other);

  // Passes the derived event through a reference to its base. Equality has to look at the dynamic
  // type, not just the static one.
  OxLinkPointEvent const& asLink = sample;
  EXPECT_FALSE(OxLinkPointEvent::testObject().equality(&asLink));
}

// ---------------------------------------------------------------------------

TEST(GeneralBoundObjects, VectorOfEveryKindRoundTrips) {
  OxGeneralBoundObjectVector objects;
  OxQuadrilateralFixedSliderJointOAObject oa;
  oa.setlinkIdentifier("slider");
  oa.setShape(OxSphere::testObject());
  oa.setPrimaryFrame(OxCoordinateSystemTransformation::testObject());
  objects.pushBack(oa);
  objects.pushBack(OxQuadrilateralFixedSliderJointCBObject());
  objects.pushBack(OxQuadrilateralPivotedSliderJointBObject());
  objects.pushBack(OxQuadrilateralPivotedSliderJointCObject());

  // Shapes of bound objects are kept in memory; the written form is checked
  // without them, since the shape kinds register with their containers.
  OxGeneralBoundObjectVector plain = objects;
  OxQuadrilateralFixedSliderJointOAObject plainOa;
  plainOa.setlinkIdentifier("slider");
  plainOa.setPrimaryFrame(OxCoordinateSystemTransformation::testObject());
  // Swaps in the element without a shape at position 0, so the order of kinds that the casts below
  // rely on stays the same.
  plain.exchange(0, plainOa);
  std::string text;
  OxGeneralBoundObjectVector const back = readBack(plain, &text);
  ASSERT_EQ(back.size(), 4u);
  EXPECT_TRUE(back == plain) << text;
  // The elements come back through a general interface, so the casts confirm that reading rebuilt
  // each concrete kind at its old position.
  EXPECT_NE(dynamic_cast<OxQuadrilateralFixedSliderJointOAObject const*>(&back[0]), nullptr);
  EXPECT_NE(dynamic_cast<OxQuadrilateralFixedSliderJointCBObject const*>(&back[1]), nullptr);
  EXPECT_NE(dynamic_cast<OxQuadrilateralPivotedSliderJointBObject const*>(&back[2]), nullptr);
  EXPECT_NE(dynamic_cast<OxQuadrilateralPivotedSliderJointCObject const*>(&back[3]), nullptr);
  EXPECT_EQ(static_cast<OxQuadrilateralBoundObject const&>(back[0]).linkIdentifier(), "slider");

  // Copies are deep.
  OxGeneralBoundObjectVector copy = objects;
  copy[0].setShape(OxSphere(OxVector(9, 9, 9), 1.0, 3));
  EXPECT_FALSE(copy == objects);
  // Stops the test here if the shape is missing, because the next line dereferences it.
  ASSERT_NE(objects[0].shape(), nullptr);
  EXPECT_TRUE(objects[0].shape()->equality(oa.shape()));
  EXPECT_FALSE(copy[0].shape()->equality(oa.shape()));

  // An unknown kind is reported and skipped and fails the read; the others stay.
  std::string hostile = text;
  // The search text leaves out the closing bracket, so it matches whether or not the tag has
  // attributes. The unknown element lands between the first and second objects, so a size of 4
  // proves that reading went on after it.
  hostile.insert(hostile.find("<quadrilateralFixedSliderJointCBObject"), "<mysteryObject/>");
  OxGeneralBoundObjectVector tolerant;
  Ox::PrintCapture capture;
  EXPECT_FALSE(tolerant.readFromBuffer(hostile));
  EXPECT_EQ(tolerant.size(), 4u);
  EXPECT_NE(capture.text().find("mysteryObject"), std::string::npos);
}

// ---------------------------------------------------------------------------

OxSphere deformableSphere(double x, bool deformable) {
  OxSphere sphere(OxVector(x, 0, 0), 0.5, 3);
  sphere.setDeformable(deformable);
  return sphere;
}

TEST(DeformableManipulatorLink, InitCopiesTheDeformableShapes) {
  OxManipulatorLink source;
  source.setShape(deformableSphere(1.0, true));
  OxDeformableManipulatorLink link;
  EXPECT_FALSE(link.deformable());
  link.init(&source);
  EXPECT_EQ(link.pLink(), &source);
  ASSERT_EQ(link.morphedShapeVector().size(), 1u);
  EXPECT_TRUE(link.deformable());
  // The map goes from a source shape's proximity database index to a position in the morphed
  // vector, here id to 0. getDeformableShape(id) follows that path, and id + 1 has no entry, so it
  // gives null.
  unsigned int const id = source.shapeByIndex(0)->proximityDatabaseIndex();
  ASSERT_EQ(link.linkShapeToMorphedShapeMap().count(id), 1u);
  EXPECT_EQ(link.linkShapeToMorphedShapeMap().at(id), 0u);
  OxShape* morphed = link.getDeformableShape(id);
  ASSERT_NE(morphed, nullptr);
  // A different address with equal contents means the link holds its own copy.
  EXPECT_NE(morphed, source.shapeByIndex(0));
  EXPECT_TRUE(morphed->equality(source.shapeByIndex(0)));
  EXPECT_EQ(link.getDeformableShape(id + 1), nullptr);

  // A second source replaces everything of the first; a rigid one adds
  // nothing and leaves the flag.
  OxManipulatorLink rigid;
  rigid.setShape(deformableSphere(2.0, false));
  link.init(&rigid);
  EXPECT_EQ(link.morphedShapeVector().size(), 0u);
  EXPECT_TRUE(link.linkShapeToMorphedShapeMap().empty());
  // The flag stays set although no shapes are left, so deformable() alone doesn't prove that the
  // vector has entries.
  EXPECT_TRUE(link.deformable());

  Ox::PrintCapture capture;
  link.init(nullptr);
  EXPECT_EQ(capture.text(), "OxDeformableManipulatorLink::init() link pointer NULL. \n");
  // A null argument only prints the message; the earlier source stays attached.
  EXPECT_EQ(link.pLink(), &rigid);
}

TEST(DeformableManipulatorLink, ConstLookupNeedsTheFlag) {
  OxDeformableManipulatorLink link;
  OxShapeVector shapes;
  shapes.pushBack(OxSphere::testObject());
  link.setMorphedShapeVector(shapes);
  // With one shape stored, key 7 leads to valid position 0, while key 8 leads to position 5, past
  // the end.
  OxDeformableManipulatorLink::ShapeMap map{{7u, 0u}, {8u, 5u}};
  link.setLinkShapeToMorphedShapeMap(map);
  OxDeformableManipulatorLink const& view = link;
  // The const overload returns null until the deformable flag is set, while the non-const one
  // ignores the flag.
  EXPECT_EQ(view.getDeformableShape(7), nullptr);
  EXPECT_NE(link.getDeformableShape(7), nullptr);
  EXPECT_EQ(link.getDeformableShape(8), nullptr);  // position beyond the shapes
  link.setDeformable(true);
  EXPECT_NE(view.getDeformableShape(7), nullptr);
}

TEST(DeformableManipulatorLink, ComparisonCopiesAndForm) {
  OxManipulatorLink source;
  OxDeformableManipulatorLink a;
  a.setLinkKinematicsMorphed(true);
  a.setMassPropertiesMorphed(true);
  OxDeformableManipulatorLink::FlagVector flags(2, OxXmlBasicType<bool>(true));
  a.setShapeMorphedVector(flags);
  OxDeformableManipulatorLink b = a;
  b.setpLink(&source);
  b.setLinkShapeToMorphedShapeMap({{1u, 0u}});
  // The source pointer and the lookup map differ here, yet the links are equal: neither takes part
  // in the comparison, unlike the morphed flags.
  EXPECT_TRUE(a == b);
  b.setMassPropertiesInDHFrameMorphed(true);
  EXPECT_FALSE(a == b);

  OxDeformableManipulatorLink withSource = a;
  withSource.setpLink(&source);
  withSource.setLinkShapeToMorphedShapeMap({{1u, 0u}});
  std::string text;
  OxDeformableManipulatorLink const back = readBack(withSource, &text);
  EXPECT_TRUE(back == withSource) << text;
  // Neither the pointer nor the map survives the round trip, so a link that was read needs both
  // set again before lookups by id can work.
  EXPECT_EQ(back.pLink(), nullptr);
  EXPECT_TRUE(back.linkShapeToMorphedShapeMap().empty());
  EXPECT_NE(text.find("<linkKinematicsMorphed>1</linkKinematicsMorphed>"), std::string::npos);

  OxDeformableManipulatorLink const sample = OxDeformableManipulatorLink::testObject();
  EXPECT_TRUE(sample.linkKinematicsMorphed());
  ASSERT_EQ(sample.morphedShapeVector().size(), 2u);
  EXPECT_EQ(sample.morphedShapeVector()[0].type(), static_cast<unsigned int>(OxShape::OxCapsuleType));
  EXPECT_EQ(sample.morphedShapeVector()[1].type(), static_cast<unsigned int>(OxShape::OxSphereType));
  OxDeformableManipulatorLink const copy(sample);
  EXPECT_TRUE(copy == sample);
  // Distinct element addresses show that copying a link duplicates its shapes instead of sharing
  // them.
  EXPECT_NE(&copy.morphedShapeVector()[0], &sample.morphedShapeVector()[0]);
  EXPECT_FALSE(sample.equality(&source));
}

}  // namespace
