/*
 * Feeds generated ASE text to OxSystemAseLoader and checks the manipulator it builds: surfaces,
 * face keys, normals, texture points and the chain of links. Small generators produce valid text,
 * tests alter single words of it, and readText runs the loader while capturing its messages. The
 * first object becomes the base and later ones become links below it. Failed reads must leave the
 * manipulator at its default, which the bad-text and truncation tests compare against. The last
 * tests use real files in a scratch folder and the loader's own XML form.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "convertSystem/formats/oxSystemAseLoader.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxCuttingPhysicalExtent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxLinkKinematicsContainer.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

/// One material with colours, or with sub-materials when `subs` > 0.
std::string material(unsigned index, double red, unsigned subs = 0) {
  std::ostringstream text;
  // Ambient and diffuse share the red argument, so a later change to one of them shows as a
  // difference between the two.
  text << "*MATERIAL " << index << " {\n *MATERIAL_NAME \"m" << index << "\"\n *MATERIAL_AMBIENT " << red
       << " 0.1 0.2\n *MATERIAL_DIFFUSE " << red << " 0.3 0.4\n *MATERIAL_SPECULAR 0.5 0.6 0.7\n"
       << " *MATERIAL_SHINE 0.25\n *MATERIAL_SHINESTRENGTH 0.1\n *MATERIAL_TRANSPARENCY 0.25\n";
  // A sub-material block carries nothing but a diffuse colour, whose red falls by 0.1 per index:
  // three subs give 0.9, 0.8 and 0.7. Properties it leaves out show whether the parent's values
  // are kept.
  if (subs > 0) {
    text << " *NUMSUBMTLS " << subs << "\n";
    for (unsigned s = 0; s < subs; ++s)
      text << " *SUBMATERIAL " << s << " {\n  *MATERIAL_DIFFUSE " << 0.9 - 0.1 * s << " 0 0\n }\n";
  }
  text << "}\n";
  return text.str();
}

// The count always agrees with the list here; tests that need a wrong count edit the finished
// text.
std::string materials(std::vector<std::string> const& list) {
  std::ostringstream text;
  text << "*MATERIAL_LIST {\n*MATERIAL_COUNT " << list.size() << "\n";
  for (std::string const& m : list) text << m;
  text << "}\n";
  return text.str();
}

/// A square of two triangles at height z, with normals, texture points and
/// face material IDs `ids`.
std::string geomObject(std::string const& name, double z, std::vector<unsigned> const& ids = {0, 0},
                       int materialRef = -1, bool normals = true, bool texture = true) {
  // The corners are (0,0), (1,0), (1,1) and (0,1), numbered 0 to 3. Face 0 joins 0, 1, 2 and face
  // 1 joins 0, 2, 3, so vertices 0 and 2 are shared. `ids` is read at 0 and 1 and needs two
  // entries.
  std::ostringstream text;
  text << "*GEOMOBJECT {\n";
  // An empty name leaves the node name out, so the reader has to supply a label itself.
  if (!name.empty()) text << " *NODE_NAME \"" << name << "\"\n";
  text << " *MESH {\n  *TIMEVALUE 0\n  *MESH_NUMVERTEX 4\n  *MESH_NUMFACES 2\n  *MESH_VERTEX_LIST {\n"
       << "   *MESH_VERTEX 0 0 0 " << z << "\n   *MESH_VERTEX 1 1 0 " << z << "\n   *MESH_VERTEX 2 1 1 " << z
       << "\n   *MESH_VERTEX 3 0 1 " << z << "\n  }\n  *MESH_FACE_LIST {\n";
  for (unsigned f = 0; f < 2; ++f)
    text << "   *MESH_FACE " << f << ":  A: 0 B: " << f + 1 << " C: " << f + 2
         << " AB: 1 BC: 1 CA: 0  *MESH_SMOOTHING 1  *MESH_MTLID " << ids[f] << "\n";
  text << "  }\n";
  // Texture points repeat the x and y of the vertices with matching indices, so texture point 2 is
  // (1, 1) just as vertex 2 is.
  if (texture)
    text << "  *MESH_NUMTVERTEX 4\n  *MESH_TVERTLIST {\n   *MESH_TVERT 0 0 0 0\n   *MESH_TVERT 1 1 0 0\n"
         << "   *MESH_TVERT 2 1 1 0\n   *MESH_TVERT 3 0 1 0\n  }\n  *MESH_NUMTVFACES 2\n  *MESH_TFACELIST {\n"
         << "   *MESH_TFACE 0 0 1 2\n   *MESH_TFACE 1 0 2 3\n  }\n";
  if (normals) {
    text << "  *MESH_NORMALS {\n";
    for (unsigned f = 0; f < 2; ++f) {
      text << "   *MESH_FACENORMAL " << f << " 0 0 1\n";
      // The y part encodes the vertex: vertex 3 gets "0.4". Shared vertices get the same normal
      // from both faces, so a test can tell from the value which vertex a normal belongs to.
      for (unsigned c : {0u, f + 1, f + 2})
        text << "    *MESH_VERTEXNORMAL " << c << " 0 0." << c + 1 << " 1\n";
    }
    text << "  }\n";
  }
  text << " }\n";
  // A negative reference writes no line at all, leaving an object that names no material.
  if (materialRef >= 0) text << " *MATERIAL_REF " << materialRef << "\n";
  text << "}\n";
  return text.str();
}

std::string const theHeader = "*3DSMAX_ASCIIEXPORT 200\n*COMMENT \"test\"\n";

// Outcome of one read: the return value, the captured messages, and the manipulator, which starts
// as a default one so that failures can be compared with it.
struct Read {
  bool result;
  std::string messages;
  OxIndividualManipulator manipulator;
};

Read readText(std::string const& text, double scale = 1.0, bool cutting = false) {
  OxSystemAseLoader loader;
  loader.setScaleFactor(scale);
  loader.setLoadAsCuttingPhyExt(cutting);
  std::istringstream stream(text);
  // The capture has to exist before the read starts, and its text is copied out before it goes out
  // of scope.
  Ox::PrintCapture capture;
  Read read{false, "", OxIndividualManipulator()};
  read.result = loader.readManipulatorFromStream(read.manipulator, stream);
  read.messages = capture.text();
  return read;
}

// Works for the base as well as for a link, since the manipulator is itself a link. A shape of
// another type makes the reference cast throw. The result refers into the link, so the Read that
// owns it must be kept in a variable while the mesh is used.
OxTriPhysicalExtent const& meshOf(OxManipulatorLink const& link) {
  OxShape const* shape = link.shapeContainer().topElement();
  EXPECT_NE(shape, nullptr);
  return dynamic_cast<OxTriPhysicalExtent const&>(*shape);
}

// Gives one key per facet, in group order: a group "1" with two facets yields {"1", "1"}. When the
// faces have different keys, the order follows the groups.
std::vector<std::string> keysOf(OxBasePhysicalExtent const& mesh) {
  std::vector<std::string> keys;
  for (unsigned g = 0; g < mesh.numberOfGroups(); ++g)
    for (unsigned f = 0; f < mesh.numberOfFacetsInGroup(g); ++f) keys.push_back(mesh.getGroupSurfaceKey(g));
  return keys;
}

// Two sentinels tell the failures apart: -1 means that the surface key is missing, -2 that the
// surface exists but lacks the property, because the lookup then leaves `value` as it was.
double realOf(OxShape::SurfaceMap const& surfaces, std::string const& key, std::string const& property) {
  OxDataMap set;
  if (!surfaces.lookup(OxXmlBasicType<std::string>(key), set)) return -1.0;
  double value = -2.0;
  set.lookup(property, value);
  return value;
}

}  // namespace

TEST(OxAseReader, MaterialsBecomeNumberedSurfaces) {
  Read const r = readText(theHeader + materials({material(0, 0.8), material(1, 0.6)}) +
                          geomObject("plate", 0.5, {0, 0}, 1));
  ASSERT_TRUE(r.result) << r.messages;
  EXPECT_EQ(r.messages, "");
  EXPECT_EQ(r.manipulator.label(), "plate");
  OxTriPhysicalExtent const& mesh = meshOf(r.manipulator);
  // The object refers to material 1 and both faces have ID 0, so both are keyed by that material's
  // own surface.
  EXPECT_EQ(keysOf(mesh), (std::vector<std::string>{"1", "1"}));
  OxShape::SurfaceMap const& surfaces = mesh.surfaces();
  // Two surfaces come from the materials, and "aseMat" is the third.
  EXPECT_EQ(surfaces.size(), 3u);
  using namespace OxManip;
  EXPECT_EQ(realOf(surfaces, "1", OxAmbientRedToken), 0.6);
  EXPECT_EQ(realOf(surfaces, "0", OxDiffuseRedToken), 0.8);
  EXPECT_EQ(realOf(surfaces, "1", OxShininessToken), 0.25);
  EXPECT_EQ(realOf(surfaces, "1", OxSurfaceTensionSpringConstantToken), 50.0);
  // Alpha is the complement of the transparency: 1 - 0.25 = 0.75.
  EXPECT_EQ(realOf(surfaces, "1", OxDiffuseAlphaToken), 0.75);
  EXPECT_EQ(realOf(surfaces, "aseMat", OxDiffuseGreenToken), 0.6);
  // -2 rather than -1: "aseMat" is present but has no ambient alpha.
  EXPECT_EQ(realOf(surfaces, "aseMat", OxAmbientAlphaToken), -2.0);
  ASSERT_EQ(mesh.points().size(), 4u);
  EXPECT_EQ(mesh.points()[2], OxVector(1, 1, 0.5));
  // One normal per vertex, not one per face corner, which would make six.
  ASSERT_EQ(mesh.normals().size(), 4u);
  EXPECT_EQ(mesh.normals()[3], OxVector(0, 0.4, 1));
  EXPECT_EQ(mesh.rasterMapPoints().size(), 4u);
  EXPECT_GT(double(r.manipulator.massProperties().mass()), 0.0);
}

TEST(OxAseReader, DefaultSurfacesAndFaceMaterialIds) {
  // No materials: only "aseMat", every face keyed "0", the base labelled "0".
  Read const bare = readText(theHeader + geomObject("", 0.0));
  ASSERT_TRUE(bare.result) << bare.messages;
  // With no node name the base takes its index in the text as its label.
  EXPECT_EQ(bare.manipulator.label(), "0");
  OxTriPhysicalExtent const& mesh = meshOf(bare.manipulator);
  EXPECT_EQ(mesh.surfaces().size(), 1u);
  EXPECT_EQ(realOf(mesh.surfaces(), "aseMat", OxManip::OxShininessToken), 2.0);
  EXPECT_EQ(keysOf(mesh), (std::vector<std::string>{"0", "0"}));

  // An ID beyond its material's entry falls back to the first material's surface,
  // not the object's own; sub-materials have maps of their own after the existing ones.
  Read const ids = readText(theHeader + materials({material(0, 0.8), material(1, 0.6, 3)}) +
                            geomObject("a", 0.0, {1, 2}, 1) + geomObject("b", 1.0, {1, 0}, 0));
  ASSERT_TRUE(ids.result) << ids.messages;
  // The two top-level materials take "0" and "1". Sub-material 0 of material 1 reuses "1", then
  // sub-materials 1 and 2 are appended as "2" and "3", which are the keys for face IDs 1 and 2.
  EXPECT_EQ(keysOf(meshOf(ids.manipulator)), (std::vector<std::string>{"2", "3"}));
  ASSERT_EQ(ids.manipulator.childLinks().size(), 1u);
  // Material 0 has no sub-materials, so ID 1 has no entry and falls back to "0"; ID 0 is material
  // 0 itself and gives the same key.
  EXPECT_EQ(keysOf(meshOf(ids.manipulator.childLinks()[0])), (std::vector<std::string>{"0", "0"}));
  // Sub-material 0 overwrote its material's diffuse red.
  OxShape::SurfaceMap const& surfaces = meshOf(ids.manipulator).surfaces();
  EXPECT_EQ(realOf(surfaces, "1", OxManip::OxDiffuseRedToken), 0.9);
  // The sub-material block has no ambient colour, so the parent's 0.6 stays.
  EXPECT_EQ(realOf(surfaces, "1", OxManip::OxAmbientRedToken), 0.6);
  EXPECT_DOUBLE_EQ(realOf(surfaces, "3", OxManip::OxDiffuseRedToken), 0.7);
}

TEST(OxAseReader, WordQuirks) {
  // *MESH_SMOOTHING without a value swallows *MESH_MTLID: the face has material ID 0.
  std::string text = theHeader + materials({material(0, 0.8, 2)}) + geomObject("", 0.0, {1, 1}, 0);
  // Both faces contain this text and find returns the first, so just face 0 is altered. The 32 in
  // the replacement is the length of the searched string and must change with it.
  std::size_t const smoothing = text.find("*MESH_SMOOTHING 1  *MESH_MTLID 1");
  text.replace(smoothing, 32, "*MESH_SMOOTHING *MESH_MTLID 1");
  Read const quirk = readText(text);
  ASSERT_TRUE(quirk.result) << quirk.messages;
  // Face 0 falls to ID 0 and surface "0"; face 1 keeps ID 1, which is sub-material 1 with surface
  // "1".
  EXPECT_EQ(keysOf(meshOf(quirk.manipulator)), (std::vector<std::string>{"0", "1"}));

  // Bitmaps: a drive path keeps the file name, a relative path stays whole, and only
  // a diffuse map names the texture.
  auto const bitmap = [](std::string const& map, std::string const& path) {
    std::string m = material(0, 0.8);
    // The material ends in "}" and a newline, so two characters before the end puts the map inside
    // the block.
    m.insert(m.size() - 2, " " + map + " {\n  *BITMAP \"" + path + "\"\n }\n");
    Read const r = readText(theHeader + materials({m}) + geomObject("", 0.0));
    EXPECT_TRUE(r.result) << r.messages;
    OxDataMap set;
    // Stays "none" when the surface has no texture name, which is the result expected for a bump
    // map.
    std::string name = "none";
    if (meshOf(r.manipulator).surfaces().lookup(OxXmlBasicType<std::string>(std::string("0")), set))
      set.lookup(OxManip::OxTextureFilenameToken, name);
    return name;
  };
  EXPECT_EQ(bitmap("*MAP_DIFFUSE", "C:\\maps\\wood.bmp"), "wood.bmp");
  EXPECT_EQ(bitmap("*MAP_DIFFUSE", "D:/maps/stone.png"), "stone.png");
  EXPECT_EQ(bitmap("*MAP_DIFFUSE", "maps\\wood.bmp"), "maps\\wood.bmp");
  EXPECT_EQ(bitmap("*MAP_BUMP", "C:\\maps\\wood.bmp"), "none");

  // An empty bitmap name ends the text: what was read is built.
  Read const ended =
      readText(theHeader + geomObject("first", 0.0) + "*BITMAP \"\"\n" + geomObject("second", 1.0));
  ASSERT_TRUE(ended.result) << ended.messages;
  EXPECT_EQ(ended.manipulator.label(), "first");
  // The second object follows the empty bitmap name, so it is never read and no link is made for
  // it.
  EXPECT_EQ(ended.manipulator.childLinks().size(), 0u);
  Read const single =
      readText(theHeader + geomObject("first", 0.0) + "*BITMAP x\n" + geomObject("second", 1.0));
  ASSERT_TRUE(single.result);
  // An unquoted one-letter name has the same effect as the empty one: reading stops and just the
  // first object is built.
  EXPECT_EQ(single.manipulator.childLinks().size(), 0u);
}

TEST(OxAseReader, NormalsScaleAndChains) {
  // Normals in one object keep every object's normal indices; the others get zero vectors.
  Read const mixed = readText(theHeader + geomObject("a", 0.0, {0, 0}, -1, false) + geomObject("b", 1.0));
  ASSERT_TRUE(mixed.result) << mixed.messages;
  // Object "a" has no normals in the text, but "b" does, so "a" still gets entries that its normal
  // indices can refer to.
  EXPECT_EQ(meshOf(mixed.manipulator).normals()[0], OxVector());
  OxManipulatorLink const& link = mixed.manipulator.childLinks()[0];
  EXPECT_EQ(link.label(), "b");
  EXPECT_EQ(meshOf(link).normals()[1], OxVector(0, 0.2, 1));
  // A later object hangs on a rotational joint whose two lengths are zero, so the joint shifts
  // nothing.
  auto const* joint = dynamic_cast<OxDenavitHartenberg const*>(link.linkKinematicsContainer().topElement());
  ASSERT_NE(joint, nullptr);
  EXPECT_EQ(joint->jointType(), OxDenavitHartenberg::Rotational);
  EXPECT_EQ(joint->dhD(), 0.0);
  EXPECT_EQ(joint->dhA(), 0.0);

  // Scale 2 doubles positions only.
  Read const scaled = readText(theHeader + geomObject("", 0.5), 2.0);
  ASSERT_TRUE(scaled.result);
  OxTriPhysicalExtent const& mesh = meshOf(scaled.manipulator);
  // Vertex 2 at (1, 1, 0.5) becomes (2, 2, 1), while the normal and the texture point below keep
  // their unscaled values.
  EXPECT_EQ(mesh.points()[2], OxVector(2, 2, 1));
  EXPECT_EQ(mesh.normals()[3], OxVector(0, 0.4, 1));
  EXPECT_EQ(mesh.rasterMapPoints()[2].x(), 1.0);

  // Cutting meshes on request.
  Read const cut = readText(theHeader + geomObject("", 0.0), 1.0, true);
  ASSERT_TRUE(cut.result);
  EXPECT_NE(dynamic_cast<OxCuttingPhysicalExtent const*>(cut.manipulator.shapeContainer().topElement()),
            nullptr);
  // The same kind of text read without the flag must not give a cutting mesh, which shows that the
  // flag decides the type.
  EXPECT_EQ(dynamic_cast<OxCuttingPhysicalExtent const*>(scaled.manipulator.shapeContainer().topElement()),
            nullptr);
}

TEST(OxAseReader, ObjectsChainNoDeeperThanAManipulatorDocumentReads) {
  // Every object after the first is a link at the end of one chain. A chain
  // deeper than a document reads is refused before it is built: each level
  // is copied, mapped and freed recursively.
  std::string const tiny = "*GEOMOBJECT {\n *MESH {\n  *MESH_NUMVERTEX 0\n  *MESH_NUMFACES 0\n }\n}\n";
  unsigned int const deepest = OxManipulatorLink::maxTreeReadDepth();
  std::string text = theHeader;
  for (unsigned int i = 0; i < deepest; ++i) text += tiny;
  Read const chain = readText(text);
  ASSERT_TRUE(chain.result) << chain.messages;
  OxManipulatorLink const* link = &chain.manipulator;
  // The base counts as the first level, so `deepest` objects give deepest - 1 links below it,
  // labelled "1" onwards.
  for (unsigned int depth = 1; depth < deepest; ++depth) {
    ASSERT_EQ(link->childLinks().size(), 1u) << depth;
    link = &link->childLinks()[0];
    EXPECT_EQ(link->label(), std::to_string(depth));
  }
  EXPECT_EQ(link->childLinks().size(), 0u);
  std::string written;
  ASSERT_TRUE(chain.manipulator.writeToBuffer(written, OxIndividualManipulator::classToken()));
  OxIndividualManipulator back;
  // Reading the deepest accepted chain back shows that the loader's limit does not exceed what the
  // document reader takes.
  EXPECT_TRUE(back.readFromBuffer(written));

  Read const deeper = readText(text + tiny);
  EXPECT_FALSE(deeper.result);
  // The limit is spelled out here as 512, while the loop above takes it from maxTreeReadDepth();
  // the two must agree for this test to pass.
  EXPECT_EQ(deeper.messages,
            "OxSystemAseLoader::readManipulatorFromStream(): more than 512 *GEOMOBJECT would chain links deeper "
            "than a manipulator document reads\n");
  // One object more than the limit fails without leaving a partly built chain in the manipulator.
  EXPECT_EQ(deeper.manipulator.subtreeLinkCount(), OxIndividualManipulator().subtreeLinkCount());
}

TEST(OxAseReader, TextureFaces) {
  std::string text = theHeader + geomObject("", 0.0);
  // Corner index 9 is beyond the four texture points, and the added texture face 7 has no mesh
  // face to belong to. The 19 is the length of the text being replaced.
  text.replace(text.find("*MESH_TFACE 1 0 2 3"), 19, "*MESH_TFACE 1 0 9 3 *MESH_TFACE 7 1 1 1");
  Read const r = readText(text);
  ASSERT_TRUE(r.result) << r.messages;
  // One message, for index 9 alone; texture face 7 is passed over without a word.
  EXPECT_EQ(r.messages, "UV coord Index out of bound");
  OxTriPhysicalExtent const& mesh = meshOf(r.manipulator);
  OxTriangle const& second = mesh.surfKeyTriVecPairVector()[0].second()[1];
  // The three corners were 0, 9 and 3: the bad index leaves its corner at 0, and the corner after
  // it is still read.
  EXPECT_EQ(second.rasterMapIndex(0), 0u);
  EXPECT_EQ(second.rasterMapIndex(1), 0u);
  EXPECT_EQ(second.rasterMapIndex(2), 3u);

  // Without texture points a texture face index names nothing and is dropped.
  std::string bare = theHeader + geomObject("", 0.0, {0, 0}, -1, true, false);
  bare.insert(bare.find("  *MESH_NORMALS"), "  *MESH_TFACE 0 0 1 2\n");
  Read const dropped = readText(bare);
  ASSERT_TRUE(dropped.result) << dropped.messages;
  // Corners 0, 1 and 2 each exceed an empty list, so the message comes three times, with no
  // newline between.
  EXPECT_EQ(dropped.messages,
            "UV coord Index out of boundUV coord Index out of boundUV coord Index out of bound");
  EXPECT_EQ(meshOf(dropped.manipulator).rasterMapPoints().size(), 0u);
  // Dropping the texture indices costs no geometry: both triangles remain.
  EXPECT_EQ(meshOf(dropped.manipulator).totalNumberOfFacets(), 2u);

  // More texture points than vertices: a warning, and all of them are read.
  std::string more = theHeader + geomObject("", 0.0);
  more.replace(more.find("*MESH_NUMTVERTEX 4"), 18, "*MESH_NUMTVERTEX 5");
  std::string const last = "   *MESH_TVERT 3 0 1 0\n";
  more.insert(more.find(last) + last.size(), "   *MESH_TVERT 4 0.5 0.5 0\n");
  Read const extra = readText(more);
  ASSERT_TRUE(extra.result) << extra.messages;
  EXPECT_EQ(extra.messages, "Number of points not the same as number of texture points");
  // Five texture points against four vertices is reported but is not a failure, and the fifth
  // point is kept.
  EXPECT_EQ(meshOf(extra.manipulator).rasterMapPoints().size(), 5u);
}

TEST(OxAseReader, AWordInPlaceOfAVertexIsReportedAndCountsAsThatVertex) {
  std::string text = theHeader + geomObject("", 0.0);
  text.replace(text.find("*MESH_VERTEX 3 0 1 0"), 20, "*MESH_VERTEXX");
  // The bad word uses up the turn of vertex 3, so three vertices remain. Face 1 joins 0, 2 and 3,
  // and its corner C is no longer below the count.
  Read const r = readText(text);
  // Face 1 then names a vertex that was never read.
  EXPECT_FALSE(r.result);
  // Position 0 requires the vertex message to come first, ahead of the face error that follows
  // from it.
  EXPECT_EQ(r.messages.find("Vertex data corruption!"), 0u) << r.messages;
  EXPECT_NE(r.messages.find("*MESH_FACE 1 corner C: vertex 3 not below the number of vertices, 3\n"),
            std::string::npos)
      << r.messages;
}

TEST(OxAseReader, BadTextFailsAndLeavesTheManipulator) {
  std::string const good = theHeader + materials({material(0, 0.8, 2)}) + geomObject("a", 0.0, {0, 1}, 0);
  // Changes the first match in a copy of the good text, so each case differs from valid input in
  // one place. A pattern that is not found is reported as a failure, which catches a case left
  // behind when the generators change.
  auto const edit = [&](std::string const& from, std::string const& to) {
    std::string text = good;
    std::size_t const at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  struct Case {
    char const* name;
    std::string text;
    char const* message;
  };
  // Rows differ in how they break the text: counts smaller than the data, indices out of sequence
  // or range, words misspelt, sections out of order, or text that stops early. In "huge counts",
  // four billion vertices are announced and one is given; the expected error is the end of the
  // text, not the size of the count.
  std::vector<Case> const cases = {
      {"empty", "", "no *GEOMOBJECT in the text\n"},
      {"materials only", theHeader + materials({material(0, 0.8)}), "no *GEOMOBJECT in the text\n"},
      {"material beyond count", edit("*MATERIAL_COUNT 1", "*MATERIAL_COUNT 0"),
       "*MATERIAL 0 beyond the material count, 0\n"},
      {"material out of sequence", edit("*MATERIAL 0 {", "*MATERIAL 3 {"), "Material data corruption.\n"},
      {"colour without material", theHeader + "*MATERIAL_AMBIENT 1 1 1\n" + geomObject("", 0),
       "Material data out of range!"},
      {"sub-material out of sequence", edit("*SUBMATERIAL 1 {", "*SUBMATERIAL 2 {"),
       "sub-Material data corruption.\n"},
      {"sub-material beyond count", edit("*NUMSUBMTLS 2", "*NUMSUBMTLS 1"),
       "*SUBMATERIAL 1 beyond the 1 sub-materials of material 0\n"},
      {"section before object", theHeader + "*MESH_NUMVERTEX 3\n" + geomObject("", 0),
       "*MESH_NUMVERTEX before any *GEOMOBJECT\n"},
      {"material after object", good + materials({material(0, 0.8)}), "*MATERIAL after a *GEOMOBJECT\n"},
      {"vertex out of sequence", edit("*MESH_VERTEX 1", "*MESH_VERTEX 2"), "Vertex count mismatch!"},
      {"vertex not a number", edit("*MESH_VERTEX 1 1", "*MESH_VERTEX 1 x"),
       "expected a number after *MESH_VERTEX\n"},
      {"face corner", edit("B: 2", "B: 4"),
       "*MESH_FACE 1 corner B: vertex 4 not below the number of vertices, 4\n"},
      {"face label", edit("B: 2", "Q: 2"),
       "OxSystemAseLoader::readManipulatorFromStream(): could not find B:\n"},
      {"edge label", edit("AB: 1 BC", "XX: 1 BC"), "could not find AB:\n"},
      {"face out of sequence", edit("*MESH_FACE 1:", "*MESH_FACE 5:"), "Face count mismatch!\n"},
      {"vertex normal", edit("*MESH_VERTEXNORMAL 3", "*MESH_VERTEXNORMAL 4"),
       "*MESH_VERTEXNORMAL 4 not below the number of vertices, 4\n"},
      {"face normal missing", edit("*MESH_FACENORMAL 1", "*MESH_FACENORMALS 1"), "Normal data corruption!"},
      {"face normal out of sequence", edit("*MESH_FACENORMAL 1", "*MESH_FACENORMAL 0"), "Normal mismatch!"},
      {"texture vertex", edit("*MESH_TVERT 2", "*MESH_TVERTX 2"), "Texture vertex data corruption."},
      {"texture vertex out of sequence", edit("*MESH_TVERT 2", "*MESH_TVERT 1"),
       "texture vertex count mismatch!\n"},
      {"huge counts",
       theHeader + "*GEOMOBJECT { *MESH_NUMVERTEX 4000000000 *MESH_NUMFACES 4000000000\n"
                   "*MESH_VERTEX_LIST { *MESH_VERTEX 0 1 2 3 }",
       "the text ends inside *MESH_VERTEX_LIST\n"},
      {"faces cut", theHeader + "*GEOMOBJECT { *MESH_NUMFACES 3 *MESH_FACE_LIST {",
       "the text ends inside *MESH_FACE_LIST\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Read const r = readText(c.text);
    EXPECT_FALSE(r.result);
    // Searches within the messages instead of comparing them whole, since other output may
    // surround the expected text.
    EXPECT_NE(r.messages.find(c.message), std::string::npos) << r.messages;
    // A failed read must leave the manipulator equal to a default one, even when valid objects
    // came before the error.
    EXPECT_TRUE(r.manipulator == OxIndividualManipulator());
  }
}

TEST(OxAseReader, EveryTruncationInsideTheMeshFailsOrBuildsFewerObjects) {
  std::string const text = theHeader + materials({material(0, 0.8, 2)}) + geomObject("a", 0.0, {0, 1}, 0) +
                           geomObject("b", 1.0, {1, 0}, 0);
  // Steps of five characters land inside words, numbers and blocks alike without reading the text
  // once per character.
  for (std::size_t cut = 0; cut < text.size(); cut += 5) {
    Read const r = readText(text.substr(0, cut));
    if (!r.result) {
      // Failure is a valid outcome for a cut, provided that nothing was stored in the manipulator.
      EXPECT_TRUE(r.manipulator == OxIndividualManipulator()) << cut;
      continue;
    }
    // A cut between sections leaves a shorter text that is still sound.
    EXPECT_LE(r.manipulator.childLinks().size(), 1u);
  }
}

using OxAseFiles = OxSelfTestScratch;

TEST_F(OxAseFiles, FileNamesDirectoriesAndDocuments) {
  std::string const text = theHeader + geomObject("plate", 0.0);
  for (char const* name : {"robot.ase", "robot.ASE", "robot.Ase", "robot.ase.bak", "dir/x.ase"}) {
    std::filesystem::create_directories("dir");
    std::ofstream(name) << text;
  }
  OxSystemAseLoader loader;
  // The name needs ".ase" or ".ASE" somewhere in it, not at its end, which is why "robot.ase.bak"
  // is accepted.
  for (char const* name : {"robot.ase", "robot.ASE", "robot.ase.bak"}) {
    SCOPED_TRACE(name);
    OxVisualizableStatedSystem document;
    ASSERT_TRUE(loader.loadVisualizableStatedSystemFromFile(document, name));
    OxManipulatorSystem const& system = document.statedSystem().system();
    ASSERT_EQ(system.manipulators().size(), 1u);
    EXPECT_EQ(system.manipulators()[0].label(), "plate");
  }
  // Starts from a non-default sample, so a failed load that reset the document would be noticed as
  // well as one that filled it.
  OxVisualizableStatedSystem untouched = OxVisualizableStatedSystem::testObject2();
  Ox::PrintCapture capture;
  // This file exists with valid content, so the refusal and its message concern the name alone.
  EXPECT_FALSE(loader.loadVisualizableStatedSystemFromFile(untouched, "robot.Ase"));
  EXPECT_EQ(capture.text(),
            "OxSystemAseLoader::loadVisualizableStatedSystemFromFile(): bad filename: robot.Ase.\n");
  // Without clearing, the next comparison would also see the filename message.
  capture.clear();
  EXPECT_FALSE(loader.loadVisualizableStatedSystemFromFile(untouched, "gone.ase"));
  EXPECT_EQ(capture.text(), "Could not open file gone.ase for reading.\n");
  EXPECT_TRUE(untouched == OxVisualizableStatedSystem::testObject2());

  OxIndividualManipulator manipulator;
  // The directories are tried in order: "none/" holds no such file, so "dir/x.ase" is the one
  // loaded.
  EXPECT_TRUE(loader.loadManipulatorFromAse(manipulator, "x.ase", {"none/", "dir/"}));
  EXPECT_EQ(manipulator.label(), "plate");
  OxIndividualManipulator joined;
  // Directories carry their own separators: "dir" and "x.ase" run together.
  capture.clear();
  // The path tried is "dirx.ase", which does not exist. The message names the file as it was
  // passed in, without the directory.
  EXPECT_FALSE(loader.loadManipulatorFromAse(joined, "x.ase", {"dir"}));
  EXPECT_EQ(capture.text(), "Could not open file x.ase for reading.\n");
}

TEST_F(OxAseFiles, DocumentHoldsOnlyTheScaleFactor) {
  OxSystemAseLoader a;
  a.setScaleFactor(2.0);
  std::string text;
  ASSERT_TRUE(a.writeToBuffer(text, OxSystemAseLoader::classToken()));
  // The options shared with other loaders stay out of this form; the scale factor is the one
  // looked for in the text.
  EXPECT_EQ(text.find("physicalSystemExpander"), std::string::npos);
  EXPECT_EQ(text.find("loadAsPolygon"), std::string::npos);
  EXPECT_NE(text.find("scaleFactor"), std::string::npos);
  OxSystemAseLoader b;
  ASSERT_TRUE(b.readFromBuffer(text));
  EXPECT_EQ(b.scaleFactor(), 2.0);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a == OxSystemAseLoader());
  OxSystemAseLoader c;
  c.setLoadAsCuttingPhyExt(true);
  // The cutting flag takes no part in the comparison, so a loader that differs from a default one
  // in nothing else still counts as equal.
  EXPECT_TRUE(c == OxSystemAseLoader());
  EXPECT_TRUE(c.equality(&c));
  // The pointer form of the comparison accepts null and answers false.
  EXPECT_FALSE(c.equality(nullptr));
}
