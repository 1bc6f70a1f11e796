/*
 * Checks the VRML97 loader end to end: a small scene is written to disk and loaded into a fresh
 * document, then the resulting shapes and the printed messages are compared with what is expected.
 * Scenes go through the fixture's load(), which fills a Loaded, and the free helpers read a
 * vertex, a corner, a polygon count or a surface entry from its shapes. Only the test of file
 * names and failures calls the loader directly, because load() has one fixed file name. Input the
 * loader cannot convert should print a message and still load, so those tests look at the flag,
 * the text and the shape count together.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "convertSystem/formats/oxSystemVrml97Loader.h"
#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/shapes/oxExtentUnion.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

// The result of one load. The shape pointers are owned by the document beside them, so they are
// valid only as long as this object lives and its document is not loaded again. Each scene
// therefore gets its own Loaded, which also keeps shapes of an earlier scene out of the list.
struct Loaded {
  bool ok = false;
  std::string messages;
  OxVisualizableStatedSystem document;
  std::vector<OxShape const*> shapes;  // into document
};

class OxVrml97Files : public OxSelfTestScratch {
protected:
  /// Writes `body` after the header to "t.wrl" and loads it.
  void load(std::string const& body, Loaded& out) {
    {
      // The inner block closes the stream before the loader opens the same file; otherwise the
      // text could still sit in the buffer and the loader would see a short or empty scene. An
      // existing "t.wrl" is truncated, so a test can call load() repeatedly.
      std::ofstream file("t.wrl");
      file << "#VRML V2.0 utf8\n" << body;
    }
    // The capture has to exist before the loader runs, and its text is copied out before it goes
    // out of scope. Messages are stored even for a failed load, so that a test can print them.
    Ox::PrintCapture capture;
    out.ok = OxSystemVrml97Loader().loadVisualizableStatedSystemFromFile(out.document, "t.wrl");
    out.messages = capture.text();
    if (!out.ok) return;
    OxManipulatorSystem const& system = out.document.statedSystem().system();
    // A gtest ASSERT only leaves the function it stands in, and that function must return void. A
    // failure here ends load() with an empty shape list, and the calling test goes on to its own
    // checks.
    ASSERT_EQ(system.manipulators().size(), 1u);
    OxShape const* top = system.manipulators()[0].shapeContainer().topElement();
    // A scene that yields no geometry may have no top element. That is a valid result, seen by the
    // test as an empty list.
    if (top == nullptr) return;
    // Several shapes arrive wrapped in a union, while a single one can be the top element itself.
    // Both forms are flattened to the same list, so tests need not know which one the loader
    // chose.
    if (auto const* u = dynamic_cast<OxExtentUnion const*>(top)) {
      for (unsigned n = 0;; ++n) {
        // The counter is passed along with n and starts from zero for each query, because each
        // query counts the union's shapes afresh. The loop has no upper bound of its own and ends
        // at the first null.
        unsigned counter = 0;
        OxShape const* s = u->getNthNonBoundingShape(n, counter);
        if (s == nullptr) break;
        out.shapes.push_back(s);
      }
      if (out.shapes.empty() && u->numShapesInUnion() == 0) return;
    } else {
      out.shapes.push_back(top);
    }
  }
};

// A red unit cube. Tests recognise it by half extents of 0.5 and a diffuse red of 1, and splice it
// into larger scenes as a complete node.
std::string const box1 = "Shape { appearance Appearance { material Material { diffuseColor 1 0 0 } } "
                         "geometry Box { size 1 1 1 } }";

// Reads the first vertex in stored order, so it needs a mesh with at least one point. For
// triangleAt(x) that vertex starts as (x, 0, 0), which makes it a marker for where the triangle
// was moved and for which triangle it is.
OxVector firstPoint(OxShape const* shape) { return shape->physicalExtent()->points().vectorContainer().front(); }

/// Minimum corner of a mesh.
OxVector lowCorner(OxShape const* shape) {
  // Starts far above any coordinate used here, so the first point replaces each component. The
  // three axes are minimised separately, hence the result need not be a vertex of the mesh.
  OxVector low(1e9, 1e9, 1e9);
  for (OxVector const& p : shape->physicalExtent()->points().vectorContainer())
    for (int i = 0; i < 3; ++i) low[i] = std::min(low[i], p[i]);
  return low;
}

/// A one-triangle face set at (x, 0, 0), (x + 1, 0, 0), (x, 1, 0).
std::string triangleAt(double x) {
  // The x position doubles as an identity: triangles at 0, 10 and 20 can be told apart after
  // loading by their first vertex alone.
  std::ostringstream t;
  t << "Shape { appearance Appearance { material Material { diffuseColor 1 1 1 } } geometry IndexedFaceSet { "
    << "coord Coordinate { point [ " << x << " 0 0, " << x + 1 << " 0 0, " << x << " 1 0 ] } coordIndex [ 0 1 2 "
    << "-1 ] } }";
  return t.str();
}

// Adds up the polygons over the surface groups, since a mesh keeps them grouped by surface. A
// shape that is not a polygon mesh counts as 0, the same as a mesh without faces, so tests that
// care about the difference check the type separately.
unsigned polygonCount(OxShape const* shape) {
  auto const* mesh = dynamic_cast<OxPolyPhysicalExtent const*>(shape);
  if (mesh == nullptr) return 0;
  unsigned n = 0;
  auto const& groups = mesh->surfKeyPolyVecPairVector();
  for (unsigned g = 0; g < groups.size(); ++g) n += groups[g].second().size();
  return n;
}

// Returns a surface entry read as a double, or -99 when the surface or the entry is missing. An
// entry stored under another type also gives -99, which the face set test relies on. No colour or
// alpha expected here is negative, so -99 cannot be mistaken for a real value.
double property(OxShape const* shape, char const* key) {
  OxDataMap map;
  double value = -99;
  if (shape->physicalExtent()->surfaces().lookup(OxXmlBasicType<std::string>(std::string()), map))
    map.lookup(std::string(key), value);
  return value;
}

}  // namespace

// Follows the vertex (1, 0, 0) through one Transform at a time. With rotation and translation it
// turns to (0, 1, 0) and then moves to (1, 1, 0). With the centre at 0.5, it lies 0.5 to the
// right, a half turn puts it 0.5 to the left, and it ends at 0. With scaleOrientation, the stretch
// by 2 acts along the 45 degree diagonal: (1, 0, 0) has diagonal parts 0.5 and 0.5, the doubled
// part adds another (0.5, 0.5), giving (1.5, 0.5, 0).
TEST_F(OxVrml97Files, TransformsApplyScaleRotationCentreAndTranslationInOrder) {
  struct Case {
    std::string fields;
    double x, y, z;  // where the triangle's first point (1, 0, 0) goes
  } const cases[] = {
      {"translation 1 0 0", 2, 0, 0},
      {"rotation 0 0 1 1.5708 translation 1 0 0", 1, 1, 0},
      {"center 0.5 0 0 rotation 0 0 1 3.14159265", 0, 0, 0},
      {"scaleOrientation 0 0 1 0.785398 scale 2 1 1", 1.5, 0.5, 0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.fields);
    Loaded l;
    load("Transform { " + c.fields + " children " + triangleAt(1) + " }", l);
    ASSERT_TRUE(l.ok);
    ASSERT_EQ(l.shapes.size(), 1u);
    OxVector const p = firstPoint(l.shapes[0]);
    // The tolerance has to absorb the rounded angles in the scene text, such as 1.5708 for a
    // quarter turn.
    EXPECT_NEAR(p[0], c.x, 1e-4);
    EXPECT_NEAR(p[1], c.y, 1e-4);
    EXPECT_NEAR(p[2], c.z, 1e-4);
  }
  // Nesting: the inner Transform first (rotate, then move along +x).
  Loaded nested;
  // Applying the two in the wrong order would be visible: moving first gives (2, 0, 0), and the
  // quarter turn then gives (0, 2, 0) instead of (1, 1, 0).
  load("Transform { translation 1 0 0 children Transform { rotation 0 0 1 1.5708 children [ " + triangleAt(1) +
           " ] } }",
       nested);
  ASSERT_EQ(nested.shapes.size(), 1u);
  OxVector const p = firstPoint(nested.shapes[0]);
  EXPECT_NEAR(p[0], 1, 1e-4);
  EXPECT_NEAR(p[1], 1, 1e-4);
  // A body of only children moves nothing.
  Loaded plain;
  load("Transform { children " + triangleAt(1) + " }", plain);
  ASSERT_EQ(plain.shapes.size(), 1u);
  EXPECT_NEAR(firstPoint(plain.shapes[0])[0], 1, 1e-12);
}

// Covers how size, scale and material reach a converted Box or Cylinder, and what happens to a
// geometry type that is not converted.
TEST_F(OxVrml97Files, BoxMaterialCylinderAndRefusedGeometry) {
  Loaded l;
  load("Transform { scale 2 2 2 children " + box1 + " }", l);
  ASSERT_EQ(l.shapes.size(), 1u);
  auto const* box = dynamic_cast<OxBox const*>(l.shapes[0]);
  ASSERT_NE(box, nullptr);
  // extents() holds half lengths before the Transform's scale, so a size of 1 gives 0.5 even
  // though the scene is doubled. The scale shows only in the mesh, whose low corner lies at 0.5
  // times 2 below the centre, at -1.
  EXPECT_NEAR(box->extents()[0], 0.5, 1e-12);
  EXPECT_NEAR(lowCorner(box)[0], -1.0, 1e-9);  // the mesh spans 2 units
  EXPECT_EQ(property(box, "oxDiffuseRed"), 1.0);
  EXPECT_EQ(property(box, "oxDiffuseGreen"), 0.0);
  EXPECT_EQ(property(box, "oxDiffuseAlpha"), 1.0);

  // Each size entry halves onto its own axis.
  Loaded sized;
  load("Shape { appearance Appearance { material Material { diffuseColor 1 0 0 } } geometry Box { size 1 2 3 } }",
       sized);
  ASSERT_EQ(sized.shapes.size(), 1u);
  auto const* oblong = dynamic_cast<OxBox const*>(sized.shapes[0]);
  ASSERT_NE(oblong, nullptr);
  // Sizes 1, 2 and 3 must give 0.5, 1.0 and 1.5. Three different sizes are needed, because a cube
  // would hide swapped axes.
  for (unsigned int k = 0; k < 3; ++k) EXPECT_NEAR(oblong->extents()[k], 0.5 * (k + 1), 1e-12) << k;

  // The same three fields in opposite orders must give the same surface, so the loader cannot
  // combine them as it meets them. Ambient red is diffuse times intensity, 0.5 * 0.4 = 0.2, and
  // both alphas are 1 - 0.25 = 0.75. In the second order the intensity is read before the diffuse
  // colour it scales.
  for (std::string const order : {"diffuseColor 0.5 0.5 0.5 ambientIntensity 0.4 transparency 0.25",
                                   "transparency 0.25 ambientIntensity 0.4 diffuseColor 0.5 0.5 0.5"}) {
    SCOPED_TRACE(order);
    Loaded m;
    load("Shape { appearance Appearance { material Material { " + order + " } } geometry Box { size 1 1 1 } }", m);
    ASSERT_EQ(m.shapes.size(), 1u);
    EXPECT_DOUBLE_EQ(property(m.shapes[0], "oxDiffuseAlpha"), 0.75);
    EXPECT_DOUBLE_EQ(property(m.shapes[0], "oxAmbientRed"), 0.2);
    EXPECT_DOUBLE_EQ(property(m.shapes[0], "oxAmbientAlpha"), 0.75);
  }
  // Without a diffuse colour there is nothing to multiply the intensity with. The loader says so
  // and writes no ambient entry, which property() reports as -99, but the box itself is kept.
  Loaded lone;
  load(
      "Shape { appearance Appearance { material Material { ambientIntensity 0.4 } } geometry Box { size 1 1 "
      "1 } }",
      lone);
  EXPECT_NE(lone.messages.find("The ambientIntensity field was specified without diffuseColor!\n"),
            std::string::npos);
  ASSERT_EQ(lone.shapes.size(), 1u);
  EXPECT_EQ(property(lone.shapes[0], "oxAmbientRed"), -99);

  // An appearance applies only to geometry that comes after it in the Shape body. Here the Box
  // comes first and ends up without a diffuse entry.
  Loaded late;
  load(
      "Shape { geometry Box { size 1 1 1 } appearance Appearance { material Material { diffuseColor 1 0 0 } "
      "} }",
      late);
  ASSERT_EQ(late.shapes.size(), 1u);
  EXPECT_EQ(property(late.shapes[0], "oxDiffuseRed"), -99);

  Loaded cyl;
  load("Shape { appearance Appearance { material Material { diffuseColor 1 0 0 } } "
       "geometry Cylinder { height 4 radius 0.5 bottom FALSE } }",
       cyl);
  EXPECT_NE(cyl.messages.find("Unable to handle bottom == FALSE!\n"), std::string::npos);
  ASSERT_EQ(cyl.shapes.size(), 1u);
  auto const* c = dynamic_cast<OxCylinder const*>(cyl.shapes[0]);
  ASSERT_NE(c, nullptr);
  EXPECT_DOUBLE_EQ(c->radius(), 0.5);
  // The axis runs along y and is centred on the origin, so a height of 4 puts the ends at -2 and
  // 2. The bottom FALSE field is reported and the cylinder is still built.
  EXPECT_DOUBLE_EQ(c->lineSegment().endpoint0()[1], -2.0);
  EXPECT_DOUBLE_EQ(c->lineSegment().endpoint1()[1], 2.0);

  Loaded sphere;
  load(
      "Shape { appearance Appearance { material Material { diffuseColor 1 0 0 } } geometry Sphere { radius 1 "
      "} }",
      sphere);
  // An unknown geometry type does not fail the load. The document is valid, the message names the
  // type, and no shape stands in for the Sphere.
  EXPECT_TRUE(sphere.ok);
  EXPECT_NE(sphere.messages.find("Geometry NodeTypeId has an unexpected value (Sphere)!\n"), std::string::npos);
  EXPECT_TRUE(sphere.shapes.empty());
}

// Each row puts one unsupported field or malformed node into an otherwise small scene. The load
// must succeed, the message must name the culprit, and the shape count shows how much survives: an
// odd field in a Shape or Transform costs only that field, whereas a malformed Switch shows
// nothing.
TEST_F(OxVrml97Files, FieldsThatAreNotConvertedAreNamed) {
  std::string const red = "appearance Appearance { material Material { diffuseColor 1 0 0 } } ";
  std::string const face = "coord Coordinate { point [ 0 0 0, 1 0 0, 0 1 0 ] } coordIndex [ 0 1 2 -1 ] ";
  // The message is matched word for word, so rewording it in the loader means changing the row
  // here too.
  struct Case {
    char const* name;
    std::string body;
    unsigned shapes;
    std::string message;
  } const cases[] = {
      {"transform", "Transform { bboxSize 1 1 1 children " + box1 + " }", 1,
       "Unexpected Transform definition field value (bboxSize)\n"},
      {"shape", "Shape { " + red + "geometry Box { size 1 1 1 } bboxSize 1 1 1 }", 1,
       "Unexpected Shape definition field value (bboxSize)\n"},
      {"material",
       "Shape { appearance Appearance { material Material { diffuseColor 1 0 0 glow 1 } } "
       "geometry Box { size 1 1 1 } }",
       1, "Material definition has an unexpected value (glow)!\n"},
      {"material type",
       "Shape { appearance Appearance { material Paint { diffuseColor 1 0 0 } } "
       "geometry Box { size 1 1 1 } }",
       1, "Material NodeTypeId has an unexpected value (Paint)!\n"},
      {"box", "Shape { " + red + "geometry Box { dims 1 1 1 } }", 1,
       "Box definition has an unexpected value (dims)!\n"},
      {"cylinder side", "Shape { " + red + "geometry Cylinder { height 4 side FALSE } }", 1,
       "Unable to handle side == FALSE!\n"},
      {"cylinder top", "Shape { " + red + "geometry Cylinder { height 4 top FALSE } }", 1,
       "Unable to handle top == FALSE!\n"},
      {"cylinder", "Shape { " + red + "geometry Cylinder { height 4 thickness 1 } }", 1,
       "Cylinder definition has an unexpected value (thickness)!\n"},
      {"face set", "Shape { " + red + "geometry IndexedFaceSet { " + face + "colorPerVertex FALSE } }", 1,
       "IndexedFaceSet definition has an unexpected value (colorPerVertex)!\n"},
      {"coordinate",
       "Shape { " + red +
           "geometry IndexedFaceSet { coord Coordinate { vector [ 0 0 1 ] } "
           "coordIndex [ 0 1 2 -1 ] } }",
       1, "Expected a point field child for a Coordinate node!\n"},
      {"normal",
       "Shape { " + red + "geometry IndexedFaceSet { " + face + "normal Normal { point [ 0 0 1 ] } } }", 1,
       "Expected a vector field child for a Normal node!\n"},
      {"no choices", "Switch { whichChoice 0 choice [ ] }", 0,
       "There are no choice children for the Switch!\n"},
      {"switch of three fields", "Switch { whichChoice 0 choice [ " + box1 + " ] bboxSize 1 1 1 }", 0,
       "Expected Switch definition to have exactly 2 children!\n"},
      {"switch without choice", "Switch { whichChoice 0 bboxSize 1 1 1 }", 0,
       "Expected choice field as second child of Switch definition!\n"},
      {"switch without whichChoice", "Switch { bboxSize 1 1 1 choice [ " + box1 + " ] }", 0,
       "Expected whichChoice field as fist child of Switch definition!\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Loaded l;
    load(c.body, l);
    ASSERT_TRUE(l.ok) << l.messages;
    EXPECT_EQ(l.shapes.size(), c.shapes);
    // Looks for the message anywhere in the captured text, since a scene may print other lines as
    // well. On failure the whole text is shown.
    EXPECT_NE(l.messages.find(c.message), std::string::npos) << l.messages;
  }

  // A Box without its size takes the default 2 2 2.
  Loaded box;
  load("Shape { " + red + "geometry Box { dims 1 1 1 } }", box);
  ASSERT_EQ(box.shapes.size(), 1u);
  auto const* b = dynamic_cast<OxBox const*>(box.shapes[0]);
  ASSERT_NE(b, nullptr);
  // Half of the default length 2 is 1.0 on each axis; the numbers of the unknown dims field must
  // not leak into the size.
  for (unsigned int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(b->extents()[k], 1.0) << k;
}

TEST_F(OxVrml97Files, BodiesOfOneFieldAreReadLikeLongerOnes) {
  // A Shape without appearance, a Cylinder given its radius only, a face
  // set without its other fields: bodies of one field, as exporters and
  // hand-written files have them.
  Loaded bare;
  load("Shape { geometry Box { size 1 2 3 } }", bare);
  // The loader's complaints about the structure of a node start with "Expected", so the absence of
  // that word shows that the single field was accepted as a complete body.
  EXPECT_EQ(bare.messages.find("Expected"), std::string::npos) << bare.messages;
  ASSERT_EQ(bare.shapes.size(), 1u);
  auto const* box = dynamic_cast<OxBox const*>(bare.shapes[0]);
  ASSERT_NE(box, nullptr);
  EXPECT_NEAR(box->extents()[1], 1.0, 1e-12);
  // With no appearance there is no diffuse entry at all, rather than a default colour.
  EXPECT_EQ(property(box, "oxDiffuseRed"), -99);

  Loaded radius;
  load("Shape { appearance Appearance { material Material { diffuseColor 1 0 0 } } geometry Cylinder { radius 0.5 "
       "} }",
       radius);
  EXPECT_EQ(radius.messages.find("Expected"), std::string::npos) << radius.messages;
  ASSERT_EQ(radius.shapes.size(), 1u);
  auto const* c = dynamic_cast<OxCylinder const*>(radius.shapes[0]);
  ASSERT_NE(c, nullptr);
  EXPECT_DOUBLE_EQ(c->radius(), 0.5);
  // Only the radius is given, so the height falls back to 2 and the upper end lies at 1.0.
  EXPECT_DOUBLE_EQ(c->lineSegment().endpoint1()[1], 1.0);
  EXPECT_EQ(property(c, "oxDiffuseRed"), 1.0);

  std::string const points = "coord Coordinate { point [ 0 0 0, 1 0 0, 0 1 0 ] }";
  // Both scenes use these points without a coordIndex and differ only in a trailing solid field,
  // which makes the second body two fields long. The polygon counts are compared with each other;
  // the test fixes no number for them.
  Loaded one, two;
  load("Shape { appearance Appearance { material Material { diffuseColor 1 1 1 } } geometry IndexedFaceSet { " +
           points + " } }",
       one);
  load("Shape { appearance Appearance { material Material { diffuseColor 1 1 1 } } geometry IndexedFaceSet { " +
           points + " solid FALSE } }",
       two);
  EXPECT_EQ(one.messages.find("Expected"), std::string::npos) << one.messages;
  ASSERT_EQ(one.shapes.size(), 1u);
  ASSERT_EQ(two.shapes.size(), 1u);
  EXPECT_EQ(one.shapes[0]->physicalExtent()->points().size(), 3u);
  EXPECT_EQ(polygonCount(one.shapes[0]), polygonCount(two.shapes[0]));
}

// Runs index lists over one square of four points, so valid indices are 0 to 3. Faulty parts must
// be dropped with a message while the remaining faces survive.
TEST_F(OxVrml97Files, FaceSetsAndTheirFaults) {
  std::string const square = "coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0, 0 1 0 ] } ";
  // The variable fields go behind the coord field, so the points are known by the time an index
  // list is read.
  auto faceSet = [&](std::string const& fields) {
    return "Shape { appearance Appearance { material Material { diffuseColor 1 1 1 } } geometry "
           "IndexedFaceSet { " +
           square + fields + " } }";
  };
  // Row by row: a last face needs no closing -1, so "0 1 2 -1 0 2 3" gives two polygons, but a
  // tail of two indices is dropped as left over. An index outside 0 to 3 costs its whole face: "0
  // -2 1 2" is lost although three of its indices are good, and only "0 2 3" remains. Bad or
  // mismatched normals do not cost the polygon.
  struct Case {
    std::string fields;
    unsigned polygons;
    // Holds 1 when the surface should carry the entry for rendering both sides and -99 when it
    // should not. Among these rows only solid TRUE without ccw FALSE leaves the entry out.
    double bothSides;
    std::string message;
  } const cases[] = {
      {"coordIndex [ 0 1 2 3 -1 ] solid TRUE", 1, -99, ""},
      {"coordIndex [ 0 1 2 3 -1 ]", 1, 1, ""},
      {"coordIndex [ 0 1 2 3 -1 ] solid TRUE ccw FALSE", 1, 1, ""},
      {"coordIndex [ 0 1 2 -1 0 2 3 ]", 2, 1, ""},
      {"coordIndex [ 0 1 2 -1 0 2 ]", 1, 1, "Points are left over at the end of the coordIndexArray!\n"},
      {"coordIndex [ 0 1 4 -1 0 2 3 -1 ]", 1, 1, "Coordinate index is out of range (4, size = 4)!\n"},
      {"coordIndex [ 0 -2 1 2 -1 0 2 3 -1 ]", 1, 1, "Coordinate index is out of range (-2, size = 4)!\n"},
      {"coordIndex [ 0 1 2 -1 ] normal Normal { vector [ 0 0 1, 0 0 1, 0 0 1, 0 0 1 ] } normalIndex [ 0 7 1 "
       "2 3 ]",
       1, 1, "Normal vector index is out of range (7, size = 4)!\n"},
      {"coordIndex [ 0 1 2 -1 ] normal Normal { vector [ 0 0 1, 0 0 1 ] }", 1, 1,
       "Normal and vertex vectors have different sizes!\n"},
      {"coordIndex [ 0 1 2 -1 ] normal Normal { vector [ 0 0 1, 0 0 1, 0 0 1, 0 0 1 ] } normalIndex [ 0 1 ]", 1, 1,
       "Normal and vertex vectors have different sizes!\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.fields);
    Loaded l;
    load(faceSet(c.fields), l);
    ASSERT_TRUE(l.ok);
    ASSERT_EQ(l.shapes.size(), 1u);
    EXPECT_EQ(polygonCount(l.shapes[0]), c.polygons);
    // The entry is stored as an unsigned number, so reading it as a double has to miss even in
    // rows where it exists. The typed lookup that follows decides whether it is present.
    EXPECT_EQ(property(l.shapes[0], "oxRenderBothSides"), -99) << "no real entry";
    OxDataMap map;
    l.shapes[0]->physicalExtent()->surfaces().lookup(OxXmlBasicType<std::string>(std::string()), map);
    unsigned both = 0;
    EXPECT_EQ(map.lookup(std::string("oxRenderBothSides"), both), c.bothSides == 1);
    if (!c.message.empty()) {
      EXPECT_NE(l.messages.find(c.message), std::string::npos) << l.messages;
    }
    // Whatever normals the mesh ends with, no polygon indexes past them.
    auto const* mesh = dynamic_cast<OxPolyPhysicalExtent const*>(l.shapes[0]);
    ASSERT_NE(mesh, nullptr);
    // If the normals were rejected and the mesh has none, this is 0 and a single normal index left
    // in a polygon fails the check below. That catches a loader which drops the vectors but keeps
    // the indices.
    unsigned const normals = mesh->normals().size();
    auto const& groups = mesh->surfKeyPolyVecPairVector();
    for (unsigned g = 0; g < groups.size(); ++g)
      for (unsigned p = 0; p < groups[g].second().size(); ++p) {
        OxPolygon const& polygon = groups[g].second()[p];
        for (unsigned k = 0; k < polygon.numNormals(); ++k) EXPECT_LT(polygon.normalIndex(k), normals);
      }
  }
  // Ten numbers make three complete points and one spare value. The spare is reported and
  // discarded, and the face over points 0 to 2 is unaffected.
  Loaded ten;
  load("Shape { appearance Appearance { material Material { diffuseColor 1 1 1 } } geometry IndexedFaceSet { "
       "coord Coordinate { point [ 0 0 0, 1 0 0, 1 1 0, 9 ] } coordIndex [ 0 1 2 -1 ] } }",
       ten);
  ASSERT_EQ(ten.shapes.size(), 1u);
  EXPECT_EQ(ten.shapes[0]->physicalExtent()->points().size(), 3u);
  EXPECT_NE(ten.messages.find("Points are left over at the end of the coordArray!\n"), std::string::npos);
}

TEST_F(OxVrml97Files, DefUseSwitchAndBackground) {
  Loaded l;
  load("DEF A " + triangleAt(1) + "\nTransform { translation 0 0 5 children USE A }\nUSE Nobody\n", l);
  ASSERT_EQ(l.shapes.size(), 2u);
  // One copy stays at z = 0 and the used one moves to z = 5. Checking the sum avoids depending on
  // which of them comes first in the list.
  EXPECT_NEAR(firstPoint(l.shapes[0])[2] + firstPoint(l.shapes[1])[2], 5.0, 1e-9);
  EXPECT_NE(l.messages.find("Unknown node name used in NodeUseStatement (Nobody)!\n"), std::string::npos);

  // A USE before its DEF, and the first of two DEFs of a name.
  Loaded order;
  // The early USE must find a definition that comes later in the text, and must take the first of
  // the two. That gives triangles at 3, 3 and 7; taking the second DEF would give 7, 3 and 7. The
  // repeated DEF is still shown itself.
  load("Transform { children USE B }\nDEF B " + triangleAt(3) + "\nDEF B " + triangleAt(7) + "\n", order);
  ASSERT_EQ(order.shapes.size(), 3u);
  unsigned threes = 0;
  for (OxShape const* s : order.shapes) threes += firstPoint(s)[0] == 3.0;
  EXPECT_EQ(threes, 2u);

  // Ends with the brace that closes the Switch, so a caller supplies only the opening and the
  // whichChoice field.
  std::string const choices = "choice [ " + triangleAt(0) + " " + triangleAt(10) + " " + triangleAt(20) + " ] }";
  // Choices count from 0, so with three of them index 1 picks the triangle at x = 10 and index 3
  // is already too large. -1 selects nothing and is silent, while -2 is reported. A fraction is
  // refused rather than rounded.
  struct Case {
    char const* which;
    int shapes;
    std::string message;
  } const cases[] = {
      {"1", 1, ""},
      {"-1", 0, ""},
      {"3", 0, "Choice index is out of bounds (3 > 3)!\n"},
      {"4", 0, "Choice index is out of bounds (4 > 3)!\n"},
      {"-2", 0, "Choice index is negative (-2 < 0)!\n"},
      {"1.5", 0, "Unable to convert the value (1.5)"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.which);
    Loaded s;
    load(std::string("Switch { whichChoice ") + c.which + " " + choices, s);
    ASSERT_TRUE(s.ok);
    ASSERT_EQ(static_cast<int>(s.shapes.size()), c.shapes);
    if (c.shapes == 1) {
      EXPECT_DOUBLE_EQ(firstPoint(s.shapes[0])[0], 10.0);
    }
    if (!c.message.empty()) {
      EXPECT_NE(s.messages.find(c.message), std::string::npos) << s.messages;
    }
  }
  // Leaving out whichChoice makes choice the only field of the body, which is reported with a
  // message of its own.
  Loaded only;
  load("Switch { " + choices, only);
  EXPECT_NE(only.messages.find("Expected Switch node child to be a NodeDefinition!\n"), std::string::npos);

  // Only the first colour of the list is used. Two numbers do not make a colour, so the second row
  // expects black. The box beside the Background shows that the sibling node is still converted.
  struct Sky {
    char const* field;
    double red, green, blue;
  } const skies[] = {{"skyColor [ 0.2 0.3 0.4, 1 1 1 ]", 0.2, 0.3, 0.4}, {"skyColor [ 0.2 0.3 ]", 0, 0, 0}};
  for (Sky const& sky : skies) {
    SCOPED_TRACE(sky.field);
    Loaded b;
    load(std::string("Background { ") + sky.field + " }\nGroup { children [ " + box1 + " ] }", b);
    ASSERT_TRUE(b.ok);
    EXPECT_EQ(b.shapes.size(), 1u);
    OxColor const& colour = b.document.visualizationParameters().renderParameters().backgroundColor();
    EXPECT_DOUBLE_EQ(colour.red(), sky.red);
    EXPECT_DOUBLE_EQ(colour.green(), sky.green);
    EXPECT_DOUBLE_EQ(colour.blue(), sky.blue);
    EXPECT_DOUBLE_EQ(colour.alpha(), 1.0);
  }
}

TEST_F(OxVrml97Files, HostileReferencesEndWithMessages) {
  // A definition that uses itself must not recurse. Each visit to A gives its box and skips the
  // inner USE; A is visited once at its DEF and once by the outer USE, hence two shapes.
  Loaded self;
  load("DEF A Transform { children [ " + box1 + " USE A ] }\nUSE A\n", self);
  ASSERT_TRUE(self.ok);
  EXPECT_EQ(self.shapes.size(), 2u);
  EXPECT_NE(self.messages.find("Node A is used inside itself; the USE is skipped!\n"), std::string::npos);

  // Thirty levels, each used twice: 2^30 visits without the cap.
  std::ostringstream chain;
  // Each level shows twice as many boxes as the one before, and each is also shown where it is
  // defined. Levels 0 to 10 alone would give 1 + 2 + ... + 1024 = 2047 boxes, so the limit of 2001
  // checked below can hold only if the loader stops early. Reaching the cap still counts as a
  // successful load.
  chain << "DEF L0 " << box1 << "\n";
  for (int i = 1; i <= 30; ++i)
    chain << "DEF L" << i << " Group { children [ USE L" << i - 1 << " USE L" << i - 1 << " ] }\n";
  Loaded exponential;
  load(chain.str(), exponential);
  ASSERT_TRUE(exponential.ok);
  EXPECT_NE(exponential.messages.find("nodes visited through USE; no further USE is followed!\n"),
            std::string::npos);
  EXPECT_LE(exponential.shapes.size(), 2001u);

  // A long chain of definitions, each using the one before, hidden in a
  // Switch that shows nothing and then used once.
  std::ostringstream deep;
  // A choice of -1 shows nothing, yet the definitions inside must stay known for the final USE.
  // Following L500 then descends through 500 definitions at once, which is what the depth limit
  // has to stop before the call stack runs out.
  deep << "Switch { whichChoice -1 choice [ DEF L0 " << box1 << "\n";
  for (int i = 1; i <= 500; ++i) deep << "DEF L" << i << " Group { children USE L" << i - 1 << " }\n";
  deep << "] }\nUSE L500\n";
  Loaded long_;
  load(deep.str(), long_);
  ASSERT_TRUE(long_.ok);
  EXPECT_NE(long_.messages.find("DEF and USE nested deeper than 100 levels; the node is skipped!\n"),
            std::string::npos);
}

TEST_F(OxVrml97Files, NamesDiagnosticsAndFailures) {
  {
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the first load. The last one lacks the closing brace of its Shape and serves
    // as the syntax error. In the compressed name's text the space after the hex escape matters,
    // because a following "c" would be read as another hex digit.
    std::ofstream("robot.WRL") << "#VRML V2.0 utf8\n" << box1;
    std::ofstream("robot.Wrl") << "#VRML V2.0 utf8\n" << box1;
    std::ofstream("robot.wrl.gz") << "\x1f\x8b compressed";
    std::ofstream("bad.wrl") << "#VRML V2.0 utf8\nShape { geometry Box { size 1 1 1 } \n";
  }
  OxSystemVrml97Loader const loader;
  OxVisualizableStatedSystem document;
  // This capture spans the rest of the test, so it is cleared before each call whose text is
  // checked.
  Ox::PrintCapture capture;
  EXPECT_TRUE(loader.loadVisualizableStatedSystemFromFile(document, "robot.WRL"));
  std::string tree;
  {
    // The loader writes its parse tree to this file in the working directory. The inner block
    // closes it again before a later load rewrites it.
    std::ifstream in("OxVrml97Loader.xml");
    tree.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  EXPECT_NE(tree.find("<parsetree"), std::string::npos);
  capture.clear();
  // The extension is accepted in lower case or in upper case, but not mixed. The exact comparison
  // shows that such a name is refused with that one line and nothing else.
  EXPECT_FALSE(loader.loadVisualizableStatedSystemFromFile(document, "robot.Wrl"));
  EXPECT_EQ(capture.text(),
            "OxSystemVrml97Loader::loadVisualizableStatedSystemFromFile(): bad filename: robot.Wrl.\n");
  capture.clear();
  EXPECT_FALSE(loader.loadVisualizableStatedSystemFromFile(document, "robot.wrl.gz"));
  // The .wrl.gz name gets past the file name check, and the load fails later because the content
  // is not a VRML97 scene. Hence two messages.
  EXPECT_NE(capture.text().find("robot.wrl.gz does not appear to be a vrml97 file!\n"), std::string::npos);
  EXPECT_NE(capture.text().find("failed to parse filename: robot.wrl.gz.\n"), std::string::npos);

  // A folder under a scene's name cannot be read as one.
  std::filesystem::create_directory("scene.wrl");
  capture.clear();
  EXPECT_FALSE(loader.loadVisualizableStatedSystemFromFile(document, "scene.wrl"));
  EXPECT_EQ(capture.text(),
            "Unable to read scene.wrl!\nOxSystemVrml97Loader::loadVisualizableStatedSystemFromFile(): failed to "
            "parse filename: scene.wrl.\n");

  OxVisualizableStatedSystem untouched = OxVisualizableStatedSystem::testObject2();
  // The copy is taken before the failing load, so the comparison proves that a parse error leaves
  // the caller's document as it was, not half filled or reset.
  OxVisualizableStatedSystem const before = untouched;
  EXPECT_FALSE(loader.loadVisualizableStatedSystemFromFile(untouched, "bad.wrl"));
  EXPECT_TRUE(untouched == before);
  std::string report;
  {
    std::ifstream in("OxVrml97Loader.xml");
    report.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // The same file held a full parse tree after the first load. A failed parse must replace it with
  // a short report, so that no stale tree is mistaken for the result of this load.
  EXPECT_LE(report.size(), 200u);
  EXPECT_EQ(report.find("<parsetree"), std::string::npos);
}

TEST_F(OxVrml97Files, EmptyBodiesTakeTheirDefaults) {
  Loaded l;
  load(
      "Group { }\nTransform { children [ ] }\nTransform { }\nShape { appearance Appearance { } geometry Box "
      "{ } }\n",
      l);
  ASSERT_TRUE(l.ok) << l.messages;
  // The empty Group and both Transforms contribute nothing, so the one shape is the Box with its
  // empty body.
  ASSERT_EQ(l.shapes.size(), 1u);
  auto const* box = dynamic_cast<OxBox const*>(l.shapes[0]);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->extents()[0], 1.0);  // the default size 2 2 2
  EXPECT_EQ(l.messages.find("Expected"), std::string::npos) << l.messages;
  EXPECT_EQ(l.messages.find("unexpected"), std::string::npos) << l.messages;
}

TEST_F(OxVrml97Files, APixelTextureIsReadAndLeftOutBesideTheMaterial) {
  Loaded l;
  load(
      "Shape { appearance Appearance { material Material { diffuseColor 0 1 0 }\n"
      "    texture PixelTexture { image 2 1 3 0xFF0000 0x00FF00 } }\n"
      "  geometry Box { size 1 1 1 } }",
      l);
  ASSERT_TRUE(l.ok) << l.messages;
  ASSERT_EQ(l.shapes.size(), 1u);
  EXPECT_EQ(property(l.shapes[0], "oxDiffuseGreen"), 1.0);
  // The texture, with its hexadecimal pixel values, has to get through the parser before it can be
  // reported as not converted. The green material beside it must still reach the surface.
  EXPECT_NE(l.messages.find("Appearance definition has an unexpected value (texture)!\n"), std::string::npos);
}

TEST_F(OxVrml97Files, ProtoBasedTwoJointModel) {
  // The way humanoid and arm models are written: prototypes for joints and
  // segments, instances nested through their children, names that begin
  // with "_", and a USE of an instance.
  std::string const body =
      "PROTO Joint [\n"
      "  exposedField SFVec3f translation 0 0 0\n"
      "  exposedField SFRotation rotation 0 0 1 0\n"
      "  exposedField MFNode children [ ]\n"
      "  field SFString name \"\"\n"
      "] {\n"
      "  Transform { translation IS translation rotation IS rotation children IS children }\n"
      "}\n"
      "PROTO Segment [ exposedField MFNode children [ ] field SFFloat mass 0 ] { Group { children IS "
      "children } }\n"
      "PROTO Site [ ] { Group { } }\n"
      "DEF _hip-ROOT Joint {\n"
      "  name \"hip\"\n"
      "  children [\n"
      "    Segment { mass 2 children [ " +
      box1 +
      " ] }\n"
      "    DEF _knee Joint {\n"
      "      name \"knee\" translation 0 -1 0\n"
      "      children [ Segment { children [ Shape { appearance Appearance { material Material { "
      "diffuseColor 0 0 "
      "1 } }\n"
      "        geometry Box { size 0.5 0.5 0.5 } } ] } Site { } ]\n"
      "    }\n"
      "  ]\n"
      "}\n"
      "Transform { translation 0 0 5 children USE _knee }\n";
  // The IS lines connect an instance's fields to the Transform or Group inside its prototype,
  // which is how the nested children reach the converter. The fields name and mass are declared
  // but connected to nothing, and must not cause a complaint.
  Loaded l;
  load(body, l);
  ASSERT_TRUE(l.ok) << l.messages;
  // The instances pass their children through; the USE converts the knee again.
  ASSERT_EQ(l.shapes.size(), 3u);
  std::vector<double> extents, blue;
  for (OxShape const* shape : l.shapes) {
    auto const* box = dynamic_cast<OxBox const*>(shape);
    ASSERT_NE(box, nullptr);
    extents.push_back(box->extents()[0]);
    blue.push_back(property(shape, "oxDiffuseBlue"));
  }
  // The shapes come in document order: the hip's unit box, the knee's box of size 0.5, and the
  // knee again through USE. Halved sizes give 0.5, 0.25 and 0.25, values a double holds exactly,
  // so plain equality is enough.
  EXPECT_EQ(extents, (std::vector<double>{0.5, 0.25, 0.25}));
  EXPECT_EQ(blue, (std::vector<double>{0.0, 1.0, 1.0}));
  // The last shape is the one moved by 5 along z; its low corner lies half a box length, 0.25,
  // below that.
  EXPECT_NEAR(lowCorner(l.shapes[2])[2], 5.0 - 0.25, 1e-12);
  EXPECT_EQ(l.messages.find("Expected"), std::string::npos) << l.messages;
}
