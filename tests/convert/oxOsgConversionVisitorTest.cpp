/*
 * Builds small scene graphs in memory, has OxOsgConversionVisitor turn them into polygon meshes,
 * and compares the meshes, their surfaces and the exact printed text with what is expected. The
 * early tests call the static primitive set conversion directly. The later ones let a graph accept
 * a visitor, hand its result to a manipulator through populateManipulatorShape and then reset it,
 * mostly by way of meshesOf. That helper keeps one static manipulator, so the mesh pointers it
 * returns hold only until it is called again. Refused input is expected to leave a message and no
 * partial mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <osg/Geode>
#include <osg/Group>
#include <osg/Image>
#include <osg/MatrixTransform>
#include <osg/Texture2D>
#include <string>
#include <vector>

#include "convert/sceneGraph/oxOsgConversionVisitor.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "tests/convert/oxOsgTestGraphs.h"

// Scene graphs into polygon meshes: primitive sets, arrays, surfaces and
// placement, and graphs that must not be trusted.
namespace {

using Polygons = OxOsgConversionVisitor::Polygons;
using Corners = std::vector<std::vector<unsigned int>>;

// Copies the point indices into plain nested vectors, which EXPECT_EQ can compare and print. The
// order of polygons and of corners is kept, so a triangle with its winding reversed counts as a
// difference.
Corners cornersOf(Polygons const& polygons) {
  Corners out;
  for (unsigned int p = 0; p < polygons.size(); ++p) {
    std::vector<unsigned int> corners;
    for (unsigned int k = 0; k < polygons[p].numPoints(); ++k) corners.push_back(polygons[p].pointIndex(k));
    out.push_back(corners);
  }
  return out;
}

// The new set goes straight into a ref_ptr, whose count keeps it alive while it sits in a table of
// cases.
osg::ref_ptr<osg::PrimitiveSet> arrays(GLenum mode, GLint first, GLsizei count) {
  return new osg::DrawArrays(mode, first, count);
}

// The runs follow one another without gaps from `first`: {3, 0, 4} from 1 covers vertices 1 to 3,
// then nothing, then 4 to 7.
osg::ref_ptr<osg::PrimitiveSet> lengths(GLenum mode, GLint first, std::vector<GLint> const& runs) {
  osg::ref_ptr<osg::DrawArrayLengths> set = new osg::DrawArrayLengths(mode, first);
  for (GLint run : runs) set->push_back(run);
  return set;
}

// The indices are unsigned short, so 65535 is the largest vertex a set made here can name.
osg::ref_ptr<osg::PrimitiveSet> elements(GLenum mode, std::vector<unsigned short> const& indices) {
  osg::ref_ptr<osg::DrawElementsUShort> set = new osg::DrawElementsUShort(mode);
  for (unsigned short i : indices) set->push_back(i);
  return set;
}

// Corners that do not complete a polygon are left out without a message: 7 vertices as triangles
// give (0, 1, 2) and (3, 4, 5), and vertex 6 is unused. In a strip each second triangle has its
// first two corners swapped to keep the winding, so 5 vertices give (0, 1, 2), (2, 1, 3), (2, 3,
// 4). A fan is accepted from an element set but refused from plain arrays.
TEST(OxOsgConversionVisitor, PrimitiveSetsOfEveryModeAndType) {
  using P = osg::PrimitiveSet;
  // A well-formed triangle within its 3 vertices, so the refusal expected below can come only from
  // the type of the set.
  osg::ref_ptr<osg::DrawElementsUInt> wide = new osg::DrawElementsUInt(P::TRIANGLES);
  for (unsigned int i : {0u, 1u, 2u}) wide->push_back(i);
  struct Case {
    char const* name;
    osg::ref_ptr<osg::PrimitiveSet> set;
    // The size of the vertex array the set is checked against; it may be larger than what the set
    // uses.
    unsigned int vertices;
    Corners polygons;
    // The whole text the conversion prints; an empty one demands silence.
    std::string message;
  } const cases[] = {
      {"arrays, triangles of 7", arrays(P::TRIANGLES, 0, 7), 7, {{0, 1, 2}, {3, 4, 5}}, ""},
      {"arrays, triangles from 2", arrays(P::TRIANGLES, 2, 3), 5, {{2, 3, 4}}, ""},
      {"arrays, strip of 5", arrays(P::TRIANGLE_STRIP, 0, 5), 5, {{0, 1, 2}, {2, 1, 3}, {2, 3, 4}}, ""},
      {"arrays, quads", arrays(P::QUADS, 1, 9), 10, {{1, 2, 3, 4}, {5, 6, 7, 8}}, ""},
      {"arrays, polygon", arrays(P::POLYGON, 0, 5), 5, {{0, 1, 2, 3, 4}}, ""},
      {"arrays, polygon of 2", arrays(P::POLYGON, 0, 2), 5, {}, ""},
      {"arrays, points", arrays(P::POINTS, 0, 5), 5, {}, ""},
      {"arrays, lines",
       arrays(P::LINES, 0, 4),
       5,
       {},
       "OxOsgConversionVisitor::convertDrawArraysToPolygonVector : Unhandled primitive set mode (1)\n"},
      {"arrays, fan",
       arrays(P::TRIANGLE_FAN, 0, 4),
       5,
       {},
       "OxOsgConversionVisitor::convertDrawArraysToPolygonVector : Unhandled primitive set mode (6)\n"},
      {"lengths, triangles 6 and 3",
       lengths(P::TRIANGLES, 0, {6, 3}),
       9,
       {{0, 1, 2}, {3, 4, 5}, {6, 7, 8}},
       ""},
      {"lengths, strips 4, 2, 3",
       lengths(P::TRIANGLE_STRIP, 0, {4, 2, 3}),
       9,
       {{0, 1, 2}, {2, 1, 3}, {6, 7, 8}},
       ""},
      {"lengths, polygons 3, 0, 4", lengths(P::POLYGON, 1, {3, 0, 4}), 8, {{1, 2, 3}, {4, 5, 6, 7}}, ""},
      {"lengths, quads",
       lengths(P::QUADS, 0, {4}),
       4,
       {},
       "OxOsgConversionVisitor::convertDrawArrayLengthsToPolygonVector : Unhandled primitive set mode (7)\n"},
      {"elements, triangles", elements(P::TRIANGLES, {0, 1, 2, 2, 1, 3, 0}), 4, {{0, 1, 2}, {2, 1, 3}}, ""},
      {"elements, strip", elements(P::TRIANGLE_STRIP, {3, 2, 1, 0}), 4, {{3, 2, 1}, {1, 2, 0}}, ""},
      {"elements, fan", elements(P::TRIANGLE_FAN, {0, 1, 2, 3, 4}), 5, {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}}, ""},
      {"elements, lines",
       elements(P::LINES, {0, 1}),
       2,
       {},
       "OxOsgConversionVisitor::convertDrawElementsUShortToPolygonVector : Unhandled primitive set mode "
       "(1)\n"},
      {"unsigned int elements",
       wide,
       3,
       {},
       "OxOsgConversionVisitor::convertPrimitiveSetListToPolygonVector : Unhandled primitive set type (5)\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Capture and polygon list are made anew for each case, so neither text nor polygons of one
    // row can satisfy or spoil the next.
    Ox::PrintCapture capture;
    Polygons polygons;
    // The list holds this one set, so the result and the message belong to it alone.
    OxOsgConversionVisitor::convertPrimitiveSetListToPolygonVector({c.set}, c.vertices, polygons);
    EXPECT_EQ(cornersOf(polygons), c.polygons);
    EXPECT_EQ(capture.text(), c.message);
  }
}

// Every index a model file gives is checked against the vertices before
// it makes or indexes anything.
TEST(OxOsgConversionVisitor, SetsReachingPastTheVerticesAreDropped) {
  using P = osg::PrimitiveSet;
  // Plain arrays are refused as a whole: 6 vertices from 2 reach vertex 7, while 7 vertices end at
  // 6. Of the runs {3, 9, 3} the first is kept, the second would cover 3 to 11 of 6 vertices, and
  // the run after it is not converted either. A run of -2 from 0 ends at 0 - 2 - 1 = -3. Element
  // sets lose single polygons instead: (1, 2, 9) and (65535, 0, 1) go and (0, 1, 2) stays.
  struct Case {
    char const* name;
    osg::ref_ptr<osg::PrimitiveSet> set;
    unsigned int vertices;
    // What survives the check, which may be the part of the set before the bad run or beside the
    // bad polygons.
    Corners polygons;
    std::string message;
  } const cases[] = {
      {"arrays past the end",
       arrays(P::TRIANGLES, 2, 6),
       7,
       {},
       "OxOsgConversionVisitor::convertDrawArraysToPolygonVector : vertices 2 to 7 lie outside the 7 "
       "vertices; "
       "dropped\n"},
      {"arrays of a billion",
       arrays(P::TRIANGLE_STRIP, 0, 1 << 30),
       3,
       {},
       "OxOsgConversionVisitor::convertDrawArraysToPolygonVector : vertices 0 to 1073741823 lie outside the "
       "3 "
       "vertices; dropped\n"},
      {"arrays from -1",
       arrays(P::POLYGON, -1, 3),
       3,
       {},
       "OxOsgConversionVisitor::convertDrawArraysToPolygonVector : vertices -1 to 1 lie outside the 3 "
       "vertices; "
       "dropped\n"},
      {"a run past the end",
       lengths(P::TRIANGLES, 0, {3, 9, 3}),
       6,
       {{0, 1, 2}},
       "OxOsgConversionVisitor::convertDrawArrayLengthsToPolygonVector : vertices 3 to 11 lie outside the 6 "
       "vertices; dropped\n"},
      {"a negative run",
       lengths(P::POLYGON, 0, {-2, 3}),
       6,
       {},
       "OxOsgConversionVisitor::convertDrawArrayLengthsToPolygonVector : vertices 0 to -3 lie outside the 6 "
       "vertices; dropped\n"},
      {"an element past the end",
       elements(P::TRIANGLES, {0, 1, 2, 1, 2, 9, 65535, 0, 1}),
       4,
       {{0, 1, 2}},
       "OxOsgConversionVisitor::convertDrawElementsUShortToPolygonVector : 2 polygons name vertices past the "
       "4 "
       "vertices; dropped\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Ox::PrintCapture capture;
    Polygons polygons;
    // For the set of 2^30 vertices the range has to be refused before the strip is built, or this
    // call would try to make about a billion triangles.
    OxOsgConversionVisitor::convertPrimitiveSetListToPolygonVector({c.set}, c.vertices, polygons);
    EXPECT_EQ(cornersOf(polygons), c.polygons);
    EXPECT_EQ(capture.text(), c.message);
  }
}

// Null when the manipulator has been given no shape. The pointer is borrowed from the
// manipulator's container and must not outlive it.
OxShape const* shapeOf(OxIndividualManipulator const& manipulator) {
  return manipulator.shapeContainer().topElement();
}

// Runs one whole conversion in the order the visitor needs: the scale factor before the walk, the
// shape taken after it, the reset last. The meshes are returned in the order in which the shape
// lists them.
std::vector<OxBasePhysicalExtent*> meshesOf(osg::Node& root, double scale = 1.0) {
  // Static because the returned pointers lead into the shape held here. The next call replaces
  // that shape, so results of two calls cannot be used side by side.
  static OxIndividualManipulator manipulator;
  // Needed because a visitor without meshes leaves the manipulator's shape alone. Without this
  // line a graph that converts to nothing would return the meshes of the call before.
  manipulator = OxIndividualManipulator();
  osg::ref_ptr<OxOsgConversionVisitor> visitor = new OxOsgConversionVisitor();
  visitor->setScaleFactor(scale);
  root.accept(*visitor);
  visitor->populateManipulatorShape(manipulator);
  // The meshes are read after the reset, so the shape has to stand on its own without the
  // visitor's state.
  visitor->reset();
  std::vector<OxBasePhysicalExtent*> meshes;
  // A graph without polygons leaves no shape, and the result is then an empty vector.
  if (shapeOf(manipulator) != nullptr) shapeOf(manipulator)->physicalExtent(meshes);
  return meshes;
}

// A single mesh becomes the shape itself, with no union around it; a second mesh makes the shape a
// union of both.
TEST(OxOsgConversionVisitor, OneGeometryIsTheShapeAndTwoAreAUnion) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode();
  geode->addDrawable(OxOsgTestGraphs::square(0.0f).get());
  osg::ref_ptr<OxOsgConversionVisitor> visitor = new OxOsgConversionVisitor();
  geode->accept(*visitor);
  OxIndividualManipulator one;
  visitor->populateManipulatorShape(one);
  ASSERT_NE(shapeOf(one), nullptr);
  EXPECT_EQ(shapeOf(one)->type(), 1u);

  geode->addDrawable(OxOsgTestGraphs::square(1.0f).get());
  // The geode is walked again from the start and now holds both squares. The reset drops the
  // square kept from the first walk, which would otherwise be counted beside them.
  visitor->reset();
  geode->accept(*visitor);
  OxIndividualManipulator two;
  visitor->populateManipulatorShape(two);
  ASSERT_NE(shapeOf(two), nullptr);
  EXPECT_EQ(shapeOf(two)->type(), unsigned(OxShape::OxUnionType));
  std::vector<OxBasePhysicalExtent*> meshes;
  shapeOf(two)->physicalExtent(meshes);
  ASSERT_EQ(meshes.size(), 2u);
  EXPECT_EQ(meshes[0]->points().size(), 4u);
  // Corner 2 of a square at height z is (1, 1, z), so this tells the square at height 1 from the
  // one at 0 and shows that meshes keep the order of the drawables.
  EXPECT_EQ(meshes[1]->point(2), OxVector(1, 1, 1));

  // A reset visitor holds nothing: the manipulator keeps its shape.
  visitor->reset();
  visitor->populateManipulatorShape(one);
  EXPECT_EQ(shapeOf(one)->type(), 1u);
}

// Three ways to have nothing to convert: a set of points, a vertex array of length 0, and a
// geometry with no vertex array at all.
TEST(OxOsgConversionVisitor, GeometriesWithoutPolygonsGiveNoMeshAndPointsNoMessage) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode();
  geode->addDrawable(
      OxOsgTestGraphs::geometry(5, new osg::DrawArrays(osg::PrimitiveSet::POINTS, 0, 5)).get());
  // The set names vertices 0 to 2 of an empty array, yet no range message is expected, so a
  // geometry without vertices has to be passed over before its sets are checked.
  geode->addDrawable(
      OxOsgTestGraphs::geometry(0, new osg::DrawArrays(osg::PrimitiveSet::TRIANGLES, 0, 3)).get());
  geode->addDrawable(new osg::Geometry());
  Ox::PrintCapture capture;
  EXPECT_TRUE(meshesOf(*geode).empty());
  EXPECT_EQ(capture.text(), "");
}

// The placement of the node path, and the scale factor on the vertices and
// on the translations, against the scene graph's own matrix product.
TEST(OxOsgConversionVisitor, MeshesArePlacedByTheNodePathInTheScaledUnits) {
  // The scene graph multiplies row vectors from the left, so the left factor acts first: this
  // matrix rotates and then translates.
  osg::Matrixd const outer =
      osg::Matrixd::rotate(0.7, osg::Vec3d(1, 2, 3)) * osg::Matrixd::translate(100, -20, 5);
  // Scale, quarter turn and translation together, so that a wrong order of the two nodes' matrices
  // shows in the points.
  osg::Matrixd const inner = osg::Matrixd::scale(2, 2, 2) *
                             osg::Matrixd::rotate(osg::PI_2, osg::Vec3d(0, 0, 1)) *
                             osg::Matrixd::translate(0, 0, 100);
  // The path is top, below, geode, so a vertex goes through `inner` first and `outer` second.
  osg::ref_ptr<osg::MatrixTransform> top = new osg::MatrixTransform(outer);
  osg::ref_ptr<osg::MatrixTransform> below = new osg::MatrixTransform(inner);
  osg::ref_ptr<osg::Geode> geode = new osg::Geode();
  osg::ref_ptr<osg::Geometry> geometry =
      OxOsgTestGraphs::geometry(4, new osg::DrawArrays(osg::PrimitiveSet::QUADS, 0, 4));
  geode->addDrawable(geometry.get());
  below->addChild(geode.get());
  top->addChild(below.get());
  // The accessor returns the base array type; the cast holds because the helper always stores a
  // Vec3Array.
  osg::Vec3Array const& vertices = static_cast<osg::Vec3Array const&>(*geometry->getVertexArray());
  for (double scale : {1.0, 0.001}) {
    SCOPED_TRACE(scale);
    std::vector<OxBasePhysicalExtent*> const meshes = meshesOf(*top, scale);
    ASSERT_EQ(meshes.size(), 1u);
    for (unsigned int k = 0; k < vertices.size(); ++k) {
      // Scaling the placed point gives the same as scaling vertex and translations separately:
      // s(vL + t) = (sv)L + st. The rotations and the node's own factor of 2 must therefore not be
      // scaled again.
      osg::Vec3d const expected = (osg::Vec3d(vertices[k]) * inner * outer) * scale;
      OxVector const& got = meshes[0]->point(k);
      // The tolerance grows with the coordinate and does not vanish at zero: about 1e-7 for a
      // value of 100 and 1e-9 for 0.
      EXPECT_NEAR(got.x, expected.x(), 1e-9 * (1 + std::abs(expected.x())));
      EXPECT_NEAR(got.y, expected.y(), 1e-9 * (1 + std::abs(expected.y())));
      EXPECT_NEAR(got.z, expected.z(), 1e-9 * (1 + std::abs(expected.z())));
    }
  }

  // A model in millimetres 100 mm above the origin comes out 0.1 m above it.
  std::vector<OxBasePhysicalExtent*> const metres =
      meshesOf(*OxOsgTestGraphs::placedSquare(0.0f, {0, 0, 100}), 0.001);
  ASSERT_EQ(metres.size(), 1u);
  // Corner 2 of the square is (1, 1, 0), moved to (1, 1, 100) and multiplied by 0.001.
  EXPECT_TRUE(metres[0]->point(2).approxEq(OxVector(0.001, 0.001, 0.1), 1e-12));
}

// A good geometry with all three arrays is converted first, then copies of it with one thing
// changed each. Three stored vertices are spread over four points by an index array, so the set of
// four vertices is in range only once the indices are applied.
TEST(OxOsgConversionVisitor, IndexArraysNormalsAndTextureCoordinates) {
  osg::ref_ptr<osg::Geometry> geometry =
      OxOsgTestGraphs::geometry(3, new osg::DrawArrays(osg::PrimitiveSet::TRIANGLES, 0, 4));
  // With vertex k at (k, 2k, 3k), the order 2, 0, 1, 2 gives the points (2, 4, 6), (0, 0, 0), (1,
  // 2, 3) and (2, 4, 6).
  osg::ref_ptr<osg::IntArray> order = new osg::IntArray();
  for (int i : {2, 0, 1, 2}) order->push_back(i);
  // The index array travels as the user data of the vertex array, which is where the visitor looks
  // for it.
  geometry->getVertexArray()->setUserData(order.get());
  osg::ref_ptr<osg::Vec3Array> normals = new osg::Vec3Array();
  // Four normals match the points after indexing, not the three stored vertices. The texture
  // coordinates below are counted the same way.
  for (int i = 0; i < 4; ++i) normals->push_back(osg::Vec3(0, 0, 1));
  geometry->setNormalArray(normals.get(), osg::Array::BIND_PER_VERTEX);
  osg::ref_ptr<osg::Vec2Array> uv = new osg::Vec2Array();
  for (int i = 0; i < 4; ++i) uv->push_back(osg::Vec2(0.25f * i, 1.0f));
  geometry->setTexCoordArray(0, uv.get());
  osg::ref_ptr<osg::Geode> geode = new osg::Geode();
  geode->addDrawable(geometry.get());

  {
    Ox::PrintCapture capture;
    std::vector<OxBasePhysicalExtent*> const meshes = meshesOf(*geode);
    ASSERT_EQ(meshes.size(), 1u);
    OxBasePhysicalExtent const& mesh = *meshes[0];
    ASSERT_EQ(mesh.points().size(), 4u);
    EXPECT_EQ(mesh.point(0), OxVector(2, 4, 6));
    EXPECT_EQ(mesh.point(3), OxVector(2, 4, 6));
    EXPECT_EQ(mesh.normals().size(), 4u);
    ASSERT_EQ(mesh.rasterMapPoints().size(), 4u);
    // Coordinate i is (0.25 i, 1), so the third is (0.5, 1).
    EXPECT_EQ(mesh.rasterMapPoints()[2], OxPlanarVector(0.5, 1.0));
    // The one triangle must refer to a texture point and a normal at each corner; having the
    // arrays in the mesh is not enough.
    EXPECT_EQ(mesh.getPolygon(0, 0).numRasterPoints(), 3u);
    EXPECT_EQ(mesh.getPolygon(0, 0).numNormals(), 3u);
    EXPECT_EQ(capture.text(), "");
  }

  // Normals or texture coordinates that do not fit are left out and the mesh stays; vertices that
  // cannot be read cost the mesh. With 3 stored vertices the valid indices are 0 to 2, so
  // appending 3 or writing -1 loses the whole array, not just one corner.
  struct Case {
    char const* name;
    // Changes one thing in a copy of the good geometry. A plain function pointer is enough, as
    // none of the lambdas captures anything.
    void (*spoil)(osg::Geometry&);
    // With 0 meshes the other two counts are not looked at.
    std::size_t normals, rasterPoints, meshes;  // normals 1: the triangle's own, the file's not used
    std::string message;
  } const cases[] = {
      {"one normal for all",
       [](osg::Geometry& g) { g.setNormalArray(new osg::Vec3Array(1), osg::Array::BIND_OVERALL); }, 1, 4, 1,
       ""},
      {"too few normals",
       [](osg::Geometry& g) { g.setNormalArray(new osg::Vec3Array(3), osg::Array::BIND_PER_VERTEX); }, 1, 4,
       1, "OxOsgConversionVisitor::apply : 3 normals for 4 vertices; normals not used\n"},
      {"too many texture coordinates", [](osg::Geometry& g) { g.setTexCoordArray(0, new osg::Vec2Array(9)); },
       4, 0, 1,
       "OxOsgConversionVisitor::apply : 9 texture coordinates for 4 vertices; texture coordinates not "
       "used\n"},
      {"three-component texture coordinates",
       [](osg::Geometry& g) { g.setTexCoordArray(0, new osg::Vec3Array(4)); }, 4, 0, 1,
       "OxOsgConversionVisitor::convertArrayToPlanarVectorVector : Unhandled array type (28)\n"},
      {"four-component normals",
       [](osg::Geometry& g) { g.setNormalArray(new osg::Vec4Array(4), osg::Array::BIND_PER_VERTEX); }, 1, 4,
       1, "OxOsgConversionVisitor::convertArrayToXmlVectorVector : Unhandled array type (29)\n"},
      {"an index past the vertices",
       [](osg::Geometry& g) { static_cast<osg::IntArray&>(*g.getVertexArray()->getUserData()).push_back(3); },
       0, 0, 0,
       "OxOsgConversionVisitor::convertArrayToXmlVectorVector : index 3 outside the 3 elements; array not "
       "used\n"},
      {"a negative index",
       [](osg::Geometry& g) { static_cast<osg::IntArray&>(*g.getVertexArray()->getUserData())[0] = -1; }, 0,
       0, 0,
       "OxOsgConversionVisitor::convertArrayToXmlVectorVector : index -1 outside the 3 elements; array not "
       "used\n"},
      {"unsigned indices", [](osg::Geometry& g) { g.getVertexArray()->setUserData(new osg::UIntArray(4)); },
       0, 0, 0, "OxOsgConversionVisitor::convertArrayToXmlVectorVector : Unhandled indices type (6)\n"},
      {"double vertices", [](osg::Geometry& g) { g.setVertexArray(new osg::Vec3dArray(4)); }, 0, 0, 0,
       "OxOsgConversionVisitor::convertArrayToXmlVectorVector : Unhandled array type (31)\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The deep copy keeps a row's change out of the geometry the later rows start from.
    osg::ref_ptr<osg::Geometry> spoilt =
        static_cast<osg::Geometry*>(geometry->clone(osg::CopyOp::DEEP_COPY_ALL));
    // Two rows write into the index array itself, so each copy gets its own; a shared one would
    // carry the bad index into the rows after it.
    spoilt->getVertexArray()->setUserData(new osg::IntArray(*order));
    c.spoil(*spoilt);
    osg::ref_ptr<osg::Geode> holder = new osg::Geode();
    holder->addDrawable(spoilt.get());
    Ox::PrintCapture capture;
    std::vector<OxBasePhysicalExtent*> const meshes = meshesOf(*holder);
    // Ends the test on a wrong count, which keeps meshes[0] below from being read out of an empty
    // vector.
    ASSERT_EQ(meshes.size(), c.meshes);
    if (c.meshes == 1) {
      EXPECT_EQ(meshes[0]->normals().size(), c.normals);
      EXPECT_EQ(meshes[0]->rasterMapPoints().size(), c.rasterPoints);
    }
    EXPECT_EQ(capture.text(), c.message);
  }
}

// The data map of a graph's single mesh. With no mesh or several it returns an empty map, in which
// realOf and textOf find nothing.
OxDataMap surfaceOf(osg::Node& root) {
  std::vector<OxBasePhysicalExtent*> const meshes = meshesOf(root);
  if (meshes.size() != 1) return OxDataMap();
  OxShape::SurfaceMap const& surfaces = meshes[0]->surfaces();
  OxXmlBasicType<std::string> const key("");
  // A mesh without any material still has one surface entry, whose map is empty.
  EXPECT_EQ(surfaces.size(), 1u);
  OxDataMap surface;
  surfaces.lookup(key, surface);
  return surface;
}

// -1 stands for a missing entry. No colour or shininess in these tests is negative, so an absent
// key cannot pass for an expected value.
double realOf(OxDataMap const& map, std::string const& key) {
  double value = -1.0;
  return map.lookup(key, value) ? value : -1.0;
}

// Gives a missing entry a visible text, so the tests can ask for absence by comparing with
// "(none)".
std::string textOf(OxDataMap const& map, std::string const& key) {
  std::string value;
  return map.lookup(key, value) ? value : "(none)";
}

// One geode is changed step by step, so each block relies on the state left by the one before: no
// material, one on the geode, one on the geometry, then textures.
TEST(OxOsgConversionVisitor, SurfacesFromMaterialsAndTextures) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode();
  osg::ref_ptr<osg::Geometry> geometry = OxOsgTestGraphs::square(0.0f);
  geode->addDrawable(geometry.get());
  EXPECT_EQ(surfaceOf(*geode), OxDataMap());

  geode->getOrCreateStateSet()->setAttribute(OxOsgTestGraphs::material(0.75f).get());
  OxDataMap surface = surfaceOf(*geode);
  EXPECT_DOUBLE_EQ(realOf(surface, "oxDiffuseRed"), 0.75);
  // The colour is stored as a float, and 0.4 has no exact binary form. The float literal widens to
  // the same double, where a plain 0.4 would differ by more than the comparison allows.
  EXPECT_DOUBLE_EQ(realOf(surface, "oxAmbientAlpha"), 0.4f);
  EXPECT_DOUBLE_EQ(realOf(surface, "oxSpecularBlue"), 1.0);
  EXPECT_DOUBLE_EQ(realOf(surface, "oxEmissionAlpha"), 1.0);
  EXPECT_DOUBLE_EQ(realOf(surface, "oxShininess"), 16.0);
  // Starts at 0 so that only a real look-up can make it 1.
  unsigned int bothSides = 0;
  EXPECT_TRUE(surface.lookup(std::string("oxRenderBothSides"), bothSides));
  EXPECT_EQ(bothSides, 1u);

  // The geometry's material over the geode's.
  geometry->getOrCreateStateSet()->setAttribute(OxOsgTestGraphs::material(0.25f).get());
  EXPECT_DOUBLE_EQ(realOf(surfaceOf(*geode), "oxDiffuseRed"), 0.25);

  // The image has a file name and no pixels; the name is what the surface takes from it.
  osg::ref_ptr<osg::Image> image = new osg::Image();
  image->setFileName("bricks.png");
  osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D(image.get());
  // The surface names no mipmap filters: the part within a level is kept, so LINEAR_MIPMAP_NEAREST
  // becomes GL_LINEAR.
  texture->setFilter(osg::Texture::MIN_FILTER, osg::Texture::LINEAR_MIPMAP_NEAREST);
  texture->setFilter(osg::Texture::MAG_FILTER, osg::Texture::NEAREST);
  geometry->getStateSet()->setTextureAttributeAndModes(0, texture.get(), osg::StateAttribute::ON);
  surface = surfaceOf(*geode);
  EXPECT_EQ(textOf(surface, "oxTextureFilename"), "bricks.png");
  EXPECT_EQ(textOf(surface, "oxTextureMinFilter"), "GL_LINEAR");
  EXPECT_EQ(textOf(surface, "oxTextureMagFilter"), "GL_NEAREST");
  // The texture is added to the material's entries and does not replace them.
  EXPECT_DOUBLE_EQ(realOf(surface, "oxDiffuseRed"), 0.25);

  {
    // Switched off, the texture does not count.
    geometry->getStateSet()->setTextureMode(0, GL_TEXTURE_2D, osg::StateAttribute::OFF);
    Ox::PrintCapture capture;
    EXPECT_EQ(textOf(surfaceOf(*geode), "oxTextureFilename"), "(none)");
    EXPECT_EQ(capture.text(), "");
    // Back on for the next block, which needs two active textures; with unit 0 off only unit 1
    // would count.
    geometry->getStateSet()->setTextureMode(0, GL_TEXTURE_2D, osg::StateAttribute::ON);
  }
  {
    // The same texture on a second unit already counts as two. Neither is used, but the material
    // is kept.
    geometry->getStateSet()->setTextureAttributeAndModes(1, texture.get(), osg::StateAttribute::ON);
    Ox::PrintCapture capture;
    surface = surfaceOf(*geode);
    EXPECT_EQ(capture.text(), "Do not know how to handle more than one texture!\n");
    EXPECT_EQ(textOf(surface, "oxTextureFilename"), "(none)");
    EXPECT_DOUBLE_EQ(realOf(surface, "oxDiffuseRed"), 0.25);
  }
  {
    osg::ref_ptr<osg::StateSet> modeless = new osg::StateSet();
    // Sets the attribute without its mode, unlike setTextureAttributeAndModes above, so there is a
    // texture but no texture mode to go with it.
    modeless->setTextureAttribute(0, texture.get());
    Ox::PrintCapture capture;
    EXPECT_EQ(OxOsgConversionVisitor::getTexture(modeless.get()), nullptr);
    EXPECT_EQ(capture.text(), "Must have exactly one texture mode!\n");
  }
}

// A subgraph shared many times over would make a small file convert for
// ever: the work is bounded and the stop is reported.
/// A drawable that draws by itself and holds no geometry to convert.
class PlainDrawable : public osg::Drawable {
public:
  PlainDrawable() = default;
  PlainDrawable(PlainDrawable const& other, osg::CopyOp const& op) : osg::Drawable(other, op) {}
  // Supplies the library and class names that the visitor prints as oxTest::PlainDrawable, and the
  // clone functions that need the two constructors above.
  META_Node(oxTest, PlainDrawable);
  void drawImplementation(osg::RenderInfo&) const override {}
};

// Geometries are nodes: one placed directly under a group or a transform is
// converted as one inside a geode is; a drawable that is not a geometry is
// named, wherever it sits.
TEST(OxOsgConversionVisitor, GeometriesUnderGroupsAreConvertedAndOtherDrawablesNamed) {
  osg::ref_ptr<osg::Group> root = new osg::Group();
  osg::ref_ptr<osg::Geometry> loose = OxOsgTestGraphs::square(2.0f);
  // The state set hangs on the geometry itself, with no geode above it to supply a material.
  osg::ref_ptr<osg::StateSet> red = new osg::StateSet();
  red->setAttribute(OxOsgTestGraphs::material(0.75f).get());
  loose->setStateSet(red.get());
  root->addChild(loose.get());
  osg::ref_ptr<osg::MatrixTransform> placed = new osg::MatrixTransform(osg::Matrix::translate(0, 0, 10));
  placed->addChild(OxOsgTestGraphs::square(0.0f).get());
  root->addChild(placed.get());
  root->addChild(OxOsgTestGraphs::placedSquare(1.0f, {0, 0, 0}).get());
  Ox::PrintCapture capture;
  std::vector<OxBasePhysicalExtent*> const meshes = meshesOf(*root);
  EXPECT_EQ(capture.text(), "");
  ASSERT_EQ(meshes.size(), 3u);
  // Meshes come in the order of the children, and the height of corner 2 tells them apart: 2 for
  // the loose square, 10 for the moved one, 1 for the one in a geode.
  EXPECT_EQ(meshes[0]->point(2), OxVector(1, 1, 2));
  EXPECT_EQ(meshes[1]->point(2), OxVector(1, 1, 10));
  EXPECT_EQ(meshes[2]->point(2), OxVector(1, 1, 1));
  // surfaceOf needs a graph of exactly one mesh, so the loose geometry gets a second parent of its
  // own.
  osg::ref_ptr<osg::Group> alone = new osg::Group();
  alone->addChild(loose.get());
  EXPECT_DOUBLE_EQ(realOf(surfaceOf(*alone), "oxDiffuseRed"), 0.75);

  osg::ref_ptr<osg::Group> others = new osg::Group();
  others->addChild(new PlainDrawable());
  osg::ref_ptr<osg::Geode> geode = new osg::Geode();
  geode->addDrawable(new PlainDrawable());
  others->addChild(geode.get());
  Ox::PrintCapture refused;
  EXPECT_TRUE(meshesOf(*others).empty());
  std::string const named =
      "OxOsgConversionVisitor::apply : a drawable of class oxTest::PlainDrawable is not a geometry; not "
      "converted\n";
  // One message for the drawable directly under the group and one for the drawable in the geode,
  // with the same wording.
  EXPECT_EQ(refused.text(), named + named);
}

// Forty doublings give 2^40 paths to one leaf, about 10^12, from a graph of some forty nodes. Only
// a bound on the work, not on the number of nodes, can stop the walk.
TEST(OxOsgConversionVisitor, SharedSubgraphsMetOverAndOverStopTheConversion) {
  osg::ref_ptr<osg::Geode> leaf = new osg::Geode();
  // Meeting the leaf once costs 30 points and 10 triangles of 3 corners, 60 units besides the node
  // visits.
  leaf->addDrawable(OxOsgTestGraphs::geometry(30, new osg::DrawArrays(osg::PrimitiveSet::TRIANGLES, 0, 30)));
  osg::ref_ptr<osg::Group> top = new osg::Group();
  top->addChild(leaf.get());
  for (int level = 0; level < 40; ++level) {
    osg::ref_ptr<osg::Group> doubled = new osg::Group();
    doubled->addChild(top.get());
    doubled->addChild(top.get());
    // The new group's children hold the old top alive when the variable moves on.
    top = doubled;
  }
  osg::ref_ptr<OxOsgConversionVisitor> visitor = new OxOsgConversionVisitor();
  EXPECT_EQ(visitor->workLimit(), std::uint64_t(1) << 26);
  // Far below the default of 2^26 = 67108864, so the stop comes after a few hundred steps at most
  // of leaves and groups.
  visitor->setWorkLimit(10000);
  Ox::PrintCapture capture;
  top->accept(*visitor);
  EXPECT_FALSE(visitor->complete());
  EXPECT_EQ(capture.text(),
            "OxOsgConversionVisitor::apply : the graph needs more than 10000 node visits, points and polygon "
            "corners; conversion stopped\n");
  OxIndividualManipulator manipulator;
  visitor->populateManipulatorShape(manipulator);
  std::vector<OxBasePhysicalExtent*> meshes;
  shapeOf(manipulator)->physicalExtent(meshes);
  // What was converted before the stop can still be taken. At 60 units each, at most 166 meshes
  // fit into 10000.
  EXPECT_LE(meshes.size() * 60, 10000u);
  visitor->reset();
  // A reset visitor reports itself complete again, so the stop does not stick to later
  // conversions.
  EXPECT_TRUE(visitor->complete());

  // Within the limit the shared leaf is converted every time it is met.
  osg::ref_ptr<osg::Group> twice = new osg::Group();
  twice->addChild(leaf.get());
  twice->addChild(leaf.get());
  EXPECT_EQ(meshesOf(*twice).size(), 2u);
}

// Vertex 1 belongs only to the triangle (0, 1, 2), yet the whole mesh goes, with the triangle (0,
// 2, 3) too. Other meshes of the same geode are kept.
TEST(OxOsgConversionVisitor, MeshesOfCoordinatesThatAreNotFiniteAreDropped) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode();
  osg::ref_ptr<osg::Geometry> bad = OxOsgTestGraphs::square(0.0f);
  (*static_cast<osg::Vec3Array*>(bad->getVertexArray()))[1].x() = std::numeric_limits<float>::infinity();
  geode->addDrawable(bad.get());
  geode->addDrawable(OxOsgTestGraphs::square(1.0f).get());
  Ox::PrintCapture capture;
  std::vector<OxBasePhysicalExtent*> const meshes = meshesOf(*geode);
  ASSERT_EQ(meshes.size(), 1u);
  // A height of 1 shows that the second square is the one that remained.
  EXPECT_EQ(meshes[0]->point(0).z, 1.0);
  EXPECT_EQ(capture.text(),
            "OxOsgConversionVisitor::apply : a mesh with coordinates that are not finite; dropped\n");
}

TEST(OxOsgConversionVisitor, AGraphThatContainsItselfStopsTheConversion) {
  osg::ref_ptr<osg::Group> loop = new osg::Group();
  loop->addChild(OxOsgTestGraphs::placedSquare(0.0f, {0, 0, 1}).get());
  // The group becomes its own child, so the path grows by one node per turn and never ends by
  // itself. The small square costs little per turn, and the depth limit is reached long before the
  // default work limit.
  loop->addChild(loop.get());
  osg::ref_ptr<OxOsgConversionVisitor> visitor = new OxOsgConversionVisitor();
  Ox::PrintCapture capture;
  loop->accept(*visitor);
  // The group holds a counted reference to itself, which would keep it alive for ever; taking the
  // child out breaks the cycle.
  loop->removeChild(loop.get());
  EXPECT_FALSE(visitor->complete());
  EXPECT_EQ(
      capture.text(),
      "OxOsgConversionVisitor::apply : a node path deeper than 1024 nodes (a graph that contains itself?); "
      "conversion stopped\n");
}

}  // namespace
