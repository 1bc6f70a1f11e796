/*
 * Writes shape containers and shape vectors to text buffers, reads them back and checks the
 * values, the chain of bounding volumes and the container that each shape points to. Two small
 * subclasses register a ball and a block kind beside the library's own, and a shared ball with two
 * volumes serves as the sample. Further tests cover copies, moves, edits of empty and filled
 * containers, and documents that must be refused. A container whose read fails keeps the shape it
 * held, whereas a shape that is read directly is changed in place.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/elements/oxShapePointEvent.h"
#include "geometry/oxGeomTokens.h"
#include "geometry/primitives/oxHalfSpace.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "geometry/shapes/oxShapeVector.h"
#include "tests/geometry/oxTestShapes.h"
#include "xml/oxXmlBaseVariableCompoundType.h"
#include "xml/oxXmlReader.h"

using oxtest::TestBall;
using oxtest::TestBlock;

namespace {

// The containers with the test kinds registered beside their own.
class TestShapeContainer : public OxShapeContainer {
public:
  void registerComponentCreators() override {
    // The base registration comes first so that the library's own kinds stay known; the test kinds
    // are added to them.
    OxShapeContainer::registerComponentCreators();
    registerComponentCreator(oxtest::TestBallToken, &TestBall::creator);
    registerComponentCreator(oxtest::TestBlockToken, &TestBlock::creator);
  }
  // Both overrides return the derived class, so an object made through the base interface still
  // knows the test kinds.
  OxXmlObject* clone() const override { return new TestShapeContainer(*this); }
  OxXmlObject* newObject() const override { return new TestShapeContainer(); }
};

// The same extension for the vector, which registers its kinds separately from the container.
class TestShapeVector : public OxShapeVector {
public:
  void registerComponentCreators() override {
    OxShapeVector::registerComponentCreators();
    registerComponentCreator(oxtest::TestBallToken, &TestBall::creator);
    registerComponentCreator(oxtest::TestBlockToken, &TestBlock::creator);
  }
  OxXmlObject* clone() const override { return new TestShapeVector(*this); }
  OxXmlObject* newObject() const override { return new TestShapeVector(); }
};

// Sample shape with several members set and two bounding volumes, each enclosing the one before:
// the ball of radius 0.5 fits into the cube of half size 0.5, whose corners are 0.866 from the
// centre and so within the ball of radius 0.9.
TestBall ballWithChain() {
  TestBall ball(OxVector(1, 2, 3), 0.5);
  ball.setIdentifier("tip");
  ball.setSurfaceProperty("steel");
  ball.surfaces().add(std::string("steel"), OxDataMap::blueColor());
  ball.setDetailLevel(2);
  ball.setBypassDynamics(true);
  ball.addExplicitBoundingVolume(TestBlock(OxVector(1, 2, 3), OxVector(0.5, 0.5, 0.5)));
  ball.addExplicitBoundingVolume(TestBall(OxVector(1, 2, 3), 0.9));
  return ball;
}

/// Every element of the two chains compares equal, and each links back.
void expectSameChain(OxShape const& a, OxShape const& b) {
  // The chains are walked in step until one of them ends. Only the first chain has its back links
  // checked, so callers pass the freshly read shape first.
  OxShape const* x = &a;
  OxShape const* y = &b;
  while (x && y) {
    EXPECT_TRUE(x->equality(y));
    if (x->lowerFidelityRepresentation()) {
      EXPECT_EQ(x->lowerFidelityRepresentation()->higherFidelityRepresentation(), x);
    }
    x = x->lowerFidelityRepresentation();
    y = y->lowerFidelityRepresentation();
  }
  // Both pointers must have run out together; a chain that lost or gained a volume leaves one of
  // them set.
  EXPECT_EQ(x, nullptr);
  EXPECT_EQ(y, nullptr);
}

TEST(OxShapeContainer, RoundTripKeepsTheShapeAndItsChain) {
  TestShapeContainer container;
  container.setTopElement(ballWithChain());
  ASSERT_NE(container.topElement(), nullptr);
  // The shape must point to the container that holds it, because nested volumes are created
  // through that container when the shape is read.
  EXPECT_EQ(container.topElement()->container(), &container);

  std::string buffer;
  ASSERT_TRUE(container.writeToBuffer(buffer, OxGeom::OxShapeContainerToken));
  TestShapeContainer read;
  Ox::PrintCapture capture;
  ASSERT_TRUE(read.readFromBuffer(buffer));
  EXPECT_EQ(capture.text(), "");
  EXPECT_EQ(read, container);
  ASSERT_NE(read.topElement(), nullptr);
  EXPECT_EQ(read.topElement()->container(), &read);
  expectSameChain(*read.topElement(), *container.topElement());
  // The nested volume must know the new container too, not just the top shape.
  EXPECT_EQ(read.topElement()->lowerFidelityRepresentation()->container(), &read);

  // Members in byte order of their names, then the nested volume.
  std::size_t const bypass = buffer.find("bypassDynamics");
  std::size_t const surfaces = buffer.find("<surfaces");
  std::size_t const nested = buffer.find("testBlock");
  // find() gives npos, the largest value, for a missing text, so a single comparison could pass by
  // accident. The last check, that the nested volume was found, closes the chain: whatever is
  // ordered before it must have been found as well.
  EXPECT_LT(bypass, surfaces);
  EXPECT_LT(buffer.find("shapeIdentifier"), surfaces);
  EXPECT_LT(surfaces, buffer.find("useAABB"));
  EXPECT_LT(buffer.find("useAABB"), nested);
  EXPECT_NE(nested, std::string::npos);
}

TEST(OxShapeContainer, CopyAndAssignmentContainTheirClone) {
  TestShapeContainer container;
  container.setTopElement(ballWithChain());
  // The container's own address merely serves as a recognisable non-null pointer. The test
  // compares it and does not use it as a stated system.
  container.setStatedSystem(reinterpret_cast<OxStatedSystem const*>(&container));
  TestShapeContainer copy(container);
  ASSERT_NE(copy.topElement(), nullptr);
  // The copy must own a clone. A shared shape could point to one of the two containers only.
  EXPECT_NE(copy.topElement(), container.topElement());
  EXPECT_EQ(copy.topElement()->container(), &copy);
  EXPECT_EQ(copy.statedSystem(), container.statedSystem());
  EXPECT_EQ(copy, container);

  TestShapeContainer assigned;
  assigned = container;
  EXPECT_EQ(assigned.topElement()->container(), &assigned);
  EXPECT_EQ(assigned, container);

  // The stated system is not compared.
  assigned.setStatedSystem(nullptr);
  EXPECT_EQ(assigned, container);

  TestShapeContainer empty;
  EXPECT_NE(empty, container);
  EXPECT_EQ(empty, TestShapeContainer());
  // Giving the container an outer container passes it on to the shape, which from then on reports
  // the outer one.
  assigned.setContainer(&empty);
  EXPECT_EQ(assigned.topElement()->container(), &empty);
}

// A move must hand over the same shape object without cloning it. The plain container can hold a
// test ball because setting a shape needs no registered creator; only reading one does.
TEST(OxShapeContainer, MovesHandTheShapeOver) {
  OxShapeContainer original;
  original.setTopElement(ballWithChain());
  original.setStatedSystem(reinterpret_cast<OxStatedSystem const*>(&original));
  // The move is made from a copy, so that the original remains for comparison.
  OxShapeContainer source(original);
  // Remembers the address, since equal values alone would not tell a move from a copy.
  OxShape const* const shape = source.topElement();
  OxShapeContainer moved(std::move(source));
  EXPECT_EQ(moved.topElement(), shape);
  EXPECT_EQ(moved.topElement()->container(), &moved);
  EXPECT_EQ(moved.statedSystem(), original.statedSystem());
  EXPECT_EQ(moved, original);
  EXPECT_EQ(source.topElement(), nullptr);
  // The moved-from container equals a new one, which makes its state after the move a defined one.
  EXPECT_EQ(source, OxShapeContainer());

  OxShapeContainer assigned;
  // The target already holds a shape, so the move assignment has to replace it and not just fill
  // an empty container.
  assigned.setTopElement(TestBall(OxVector(0, 0, 0), 1.0));
  assigned = std::move(moved);
  EXPECT_EQ(assigned.topElement(), shape);
  EXPECT_EQ(assigned.topElement()->container(), &assigned);
  EXPECT_EQ(assigned, original);
  EXPECT_EQ(moved.topElement(), nullptr);
  // The moved-from container holds shapes again like a new one.
  moved = original;
  EXPECT_EQ(moved, original);
}

TEST(OxShapeContainer, ForwardsEditsToItsShape) {
  // An empty container accepts every edit below without effect. The calls that return a result
  // answer false, and no shape is created along the way.
  TestShapeContainer empty;
  OxShapePointEvent event;
  OxLineSegment const segment(OxVector(0, 0, 0), OxVector(1, 0, 0));
  EXPECT_FALSE(empty.intersectLineSegment(segment, event, 0));
  empty.scaleBy(2.0);
  empty.transformBy(OxCoordinateSystemTransformation(OxVector(1, 0, 0)));
  empty.addExplicitBoundingVolume(TestBall());
  empty.deleteBoundingVolumes();
  EXPECT_FALSE(empty.addBoundingVolume(OxShape::OxSphereType));
  EXPECT_EQ(empty.topElement(), nullptr);

  TestShapeContainer container;
  container.setTopElement(TestBall(OxVector(1, 0, 0), 1.0));
  // Scaling acts about the origin and moves the centre too: (1, 0, 0) with radius 1 becomes (2, 0,
  // 0) with radius 2, and the translation then gives (2, 1, 0). In the other order the centre
  // would end at (2, 2, 0).
  container.scaleBy(2.0);
  container.transformBy(OxCoordinateSystemTransformation(OxVector(0, 1, 0)));
  auto const* ball = dynamic_cast<TestBall const*>(container.topElement());
  ASSERT_NE(ball, nullptr);
  EXPECT_EQ(ball->centre(), OxVector(2, 1, 0));
  EXPECT_EQ(ball->radius(), 2.0);
  container.addExplicitBoundingVolume(TestBlock());
  EXPECT_NE(container.topElement()->lowerFidelityRepresentation(), nullptr);
  // The segment starts at the origin, 2.236 from the centre and outside the ball of radius 2, and
  // ends at (1, 0, 0), 1.414 from it and inside, so it has to cross the surface.
  EXPECT_TRUE(container.intersectLineSegment(segment, event, 3));
  container.deleteBoundingVolumes();
  EXPECT_EQ(container.topElement()->lowerFidelityRepresentation(), nullptr);
}

// Opening tag shared by the documents below. It binds the prefix mn to the geometry namespace, and
// each complete document has to add the closing tag itself.
std::string const theHeader = "<mn:shapeContainer xmlns:mn=\"" + OxGeom::OxGeomNamespace + "\">";

TEST(OxShapeContainer, BadDocuments) {
  // A null message means that the printed text is not checked, while an empty one demands silence.
  // holdsVolume counts only if a shape is held.
  struct Case {
    char const* name;
    std::string document;
    bool result;
    bool holdsShape;
    bool holdsVolume;
    char const* message;
  };
  // Each refused document leaves the container empty, as it was before the read; a partly read
  // shape is not kept. The last case is the counterpart that must succeed without a message.
  Case const cases[] = {
      {"empty", "", false, false, false, nullptr},
      {"not xml", "no markup here", false, false, false, nullptr},
      // The ball is cut off before its end tag: a shape that fails its read.
      {"truncated", theHeader + "<mn:testBall><mn:radius>2</mn:radius>", false, false, false, nullptr},
      {"unknown kind", theHeader + "<mn:extentDifference/></mn:shapeContainer>", false, false, false,
       nullptr},
      // A shape whose volume is of no known kind is refused like any shape
      // that fails its read.
      {"unknown nested volume",
       theHeader +
           "<mn:testBall><mn:radius>2</mn:radius><mn:torus><mn:radius>7</mn:radius></mn:torus></"
           "mn:testBall>" +
           "</mn:shapeContainer>",
       false, false, false, nullptr},
      {"nested volume", theHeader + "<mn:testBall><mn:testBlock/></mn:testBall></mn:shapeContainer>", true,
       true, true, ""},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    TestShapeContainer container;
    Ox::PrintCapture capture;
    EXPECT_EQ(container.readFromBuffer(c.document), c.result);
    EXPECT_EQ(container.topElement() != nullptr, c.holdsShape);
    if (container.topElement()) {
      EXPECT_EQ(container.topElement()->lowerFidelityRepresentation() != nullptr, c.holdsVolume);
      auto const* ball = dynamic_cast<TestBall const*>(container.topElement());
      if (ball && c.result) {
        EXPECT_NE(ball->radius(), 7.0);
      }
    }
    if (c.message) {
      EXPECT_EQ(capture.text(), c.message);
    }
  }
}

TEST(OxShapeContainer, ARefusedShapeFailsTheReadAndTheHeldShapeStays) {
  // A half space written without a normal is refused when read.
  OxShapeContainer floorless;
  // A default half space has no normal. Writing it succeeds and the refusal comes on reading,
  // which makes this an easy source of a well-formed but refused document.
  floorless.setTopElement(OxHalfSpace());
  std::string refused;
  ASSERT_TRUE(floorless.writeToBuffer(refused, OxGeom::OxShapeContainerToken));
  OxShapeContainer floor;
  floor.setTopElement(OxHalfSpace::testObject());
  std::string accepted;
  ASSERT_TRUE(floor.writeToBuffer(accepted, OxGeom::OxShapeContainerToken));

  // The container starts with a shape of its own so that the failed read has something to
  // preserve.
  OxShapeContainer container = OxShapeContainer::testObject();
  Ox::PrintCapture capture;
  EXPECT_FALSE(container.readFromBuffer(refused));
  EXPECT_NE(capture.text().find("OxHalfSpace::read-->the half space has no normal (missing or zero)\n"),
            std::string::npos);
  ASSERT_NE(container.topElement(), nullptr);
  // The held shape keeps its value and, as the next line checks, its link to the container.
  EXPECT_TRUE(*container.topElement() == *OxShapeContainer::testObject().topElement());
  EXPECT_EQ(container.topElement()->container(), &container);

  // After a refusal the same container can still read a good document, which then replaces the
  // held shape.
  EXPECT_TRUE(container.readFromBuffer(accepted));
  EXPECT_NE(dynamic_cast<OxHalfSpace const*>(container.topElement()), nullptr);

  // A shape vector leaves the refused shape out and reads the others.
  OxShapeVector shapes;
  shapes.pushBack(OxSphere::testObject());
  shapes.pushBack(OxHalfSpace());
  shapes.pushBack(OxHalfSpace::testObject());
  std::string text;
  ASSERT_TRUE(shapes.writeToBuffer(text, OxGeom::OxShapeVectorToken));
  OxShapeVector back;
  // The vector reports false because one shape was refused, yet it keeps the other two in their
  // order. A caller must not take false to mean that the vector is empty.
  EXPECT_FALSE(back.readFromBuffer(text));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_NE(dynamic_cast<OxSphere const*>(&back[0]), nullptr);
  EXPECT_NE(dynamic_cast<OxHalfSpace const*>(&back[1]), nullptr);
}

TEST(OxShapeContainer, UnknownNestedTokenDropsTheOldVolume) {
  TestBall ball;
  ball.addExplicitBoundingVolume(TestBlock());
  TestShapeContainer container;
  container.setTopElement(ball);
  std::string const body =
      "<mn:testBall xmlns:mn=\"" + OxGeom::OxGeomNamespace + "\"><mn:torus/></mn:testBall>";
  Ox::PrintCapture capture;
  // Here the shape itself reads the document, not its container. It is edited in place, so the old
  // block is gone although the read fails. The namespace is declared on the ball because the ball
  // is the root element.
  EXPECT_FALSE(container.topElement()->readFromBuffer(body));
  EXPECT_NE(capture.text().find("\"torus\" tag not registered"), std::string::npos) << capture.text();
  EXPECT_EQ(container.topElement()->lowerFidelityRepresentation(), nullptr);
}

TEST(OxShapeContainer, NestedVolumeWithoutContainerIsRefused) {
  TestBall ball;
  ball.addExplicitBoundingVolume(TestBlock());
  std::string const body =
      "<mn:testBall xmlns:mn=\"" + OxGeom::OxGeomNamespace + "\">\n<mn:testBlock/></mn:testBall>";
  Ox::PrintCapture capture;
  // The ball stands alone, so there is no container to supply a creator for the nested block. The
  // block in the document is refused before the old volume is touched, and the ball keeps that
  // one.
  ball.readFromBuffer(body);
  EXPECT_EQ(
      capture.text(),
      "OxShape::readValueFromSpecialToken(): Unable to read token: testBlock on line 2 due to NULL container "
      "pointer.\n");
  EXPECT_NE(ball.lowerFidelityRepresentation(), nullptr);
}

TEST(OxShapeContainer, HostileNestingIsCapped) {
  // Far beyond the limit of 256 named in the message. Reading nested volumes goes one level deeper
  // for each of them, so the limit bounds the depth that a document can demand.
  unsigned int const levels = 5000;
  std::string document = theHeader;
  for (unsigned int i = 0; i < levels; ++i) document += "<mn:testBall>";
  for (unsigned int i = 0; i < levels; ++i) document += "</mn:testBall>";
  document += "</mn:shapeContainer>";
  TestShapeContainer container;
  // The radius of 3 identifies the held shape after the read; the balls in the document state no
  // radius.
  container.setTopElement(TestBall(OxVector(), 3.0));
  Ox::PrintCapture capture;
  // The volume past the cap is refused, and with it each volume around it:
  // the container keeps what it held.
  EXPECT_FALSE(container.readFromBuffer(document));
  EXPECT_NE(capture.text().find("bounding volumes nested deeper than 256"), std::string::npos);
  auto const* held = dynamic_cast<TestBall const*>(container.topElement());
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->radius(), 3.0);
  EXPECT_EQ(held->lowerFidelityRepresentation(), nullptr);
}

TEST(OxShapeContainer, KindsFromTheReadersFactory) {
  // The plain container knows no test kind; the reader's factory does. The
  // nested volumes come from the container's own creators only.
  OxXmlFactory factory;
  // Only the ball is registered with the factory. The block is left out on purpose, for the second
  // half of the test.
  factory.registerComponentCreator(oxtest::TestBallToken, &TestBall::creator);
  // Writes the source, then reads it through a reader that carries the factory. The reader must
  // have advanced to the root element before the container reads from it. The checks are EXPECT
  // and not ASSERT because a function that returns a value cannot use ASSERT.
  auto readThroughFactory = [&factory](TestShapeContainer const& source, OxShapeContainer& container) {
    std::string buffer;
    EXPECT_TRUE(source.writeToBuffer(buffer, OxGeom::OxShapeContainerToken));
    std::istringstream stream(buffer);
    OxXmlReader reader("buffer", stream);
    reader.setFactoryPointer(&factory);
    EXPECT_EQ(reader.readXml(), 1);
    return container.read(reader);
  };
  TestShapeContainer plain;
  plain.setTopElement(TestBall(OxVector(1, 2, 3), 2.0));
  OxShapeContainer container;
  ASSERT_TRUE(readThroughFactory(plain, container));
  ASSERT_NE(container.topElement(), nullptr);
  EXPECT_TRUE(container.topElement()->equality(plain.topElement()));
  EXPECT_EQ(container.topElement()->container(), &container);

  // The unknown nested volume is skipped whole (its members are not the
  // shape's) and refuses the shape: the container keeps what it held.
  TestShapeContainer chained;
  chained.setTopElement(ballWithChain());
  Ox::PrintCapture capture;
  // The factory can create the ball, but its nested block is unknown to the plain container, so
  // the whole shape is refused.
  EXPECT_FALSE(readThroughFactory(chained, container));
  EXPECT_NE(capture.text().find("\"testBlock\" tag not registered"), std::string::npos);
  ASSERT_NE(container.topElement(), nullptr);
  EXPECT_TRUE(container.topElement()->equality(plain.topElement()));
}

TEST(OxShapeContainer, ShapeSchemaCoversTheContainersKinds) {
  TestShapeContainer container;
  // The shape is put into a container first, because the schema lists the kinds that may be nested
  // in it and those come from the container's creators.
  container.setTopElement(TestBall());
  std::string const file = std::string(OX_TEST_BINARY_DIR) + "/shape-schema.xml";
  ASSERT_TRUE(container.topElement()->createSchema(file, oxtest::TestBallToken));
  // The schema is written beside the requested name with the namespace prefix inserted:
  // shape-schema.xml leads to shape-schema.mn.xsd.
  std::ifstream in(std::string(OX_TEST_BINARY_DIR) + "/shape-schema.mn.xsd");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("\"shapeIdentifier\""), std::string::npos) << text.str();
  // The ball has no volume, so the block can appear here only as a permitted kind and not as
  // content.
  EXPECT_NE(text.str().find("\"testBlock\""), std::string::npos) << text.str();
}

TEST(OxShapeVector, RoundTripScaleAndContainers) {
  TestShapeVector vector;
  vector.pushBack(ballWithChain());
  vector.pushBack(TestBlock(OxVector(1, 1, 1), OxVector(1, 2, 3)));
  ASSERT_EQ(vector.size(), 2u);
  // Elements point to the vector that holds them, as a single shape points to its container.
  EXPECT_EQ(vector[0].container(), &vector);

  std::string buffer;
  ASSERT_TRUE(vector.writeToBuffer(buffer, OxGeom::OxShapeVectorToken));
  TestShapeVector read;
  Ox::PrintCapture capture;
  ASSERT_TRUE(read.readFromBuffer(buffer));
  EXPECT_EQ(capture.text(), "");
  EXPECT_EQ(read, vector);
  ASSERT_EQ(read.size(), 2u);
  expectSameChain(read[0], vector[0]);
  EXPECT_EQ(read[0].container(), &read);

  TestShapeVector copy(read);
  // The second element is checked so that a copy which relinks the first one only would fail.
  EXPECT_EQ(copy[1].container(), &copy);

  read.scaleBy(2.0);
  // Scaling reaches every element: the radius goes from 0.5 to 1 and the half size from (1, 2, 3)
  // to (2, 4, 6). A cast to a reference throws if the element is of another kind, which fails the
  // test.
  EXPECT_EQ(dynamic_cast<TestBall const&>(read[0]).radius(), 1.0);
  EXPECT_EQ(dynamic_cast<TestBlock const&>(read[1]).halfSize(), OxVector(2, 4, 6));
  TestShapeVector empty;
  empty.scaleBy(2.0);
  EXPECT_EQ(empty.size(), 0u);
}

}  // namespace
