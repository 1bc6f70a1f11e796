// The ASE reader's triangle meshes against the build they replaced: a polygon
// mesh of the faces, grouped by surface key, triangulated into the triangle
// mesh, with the mass taken from the polygon mesh's capsule. Random texts with
// sub-materials, missing and repeated texture faces, out-of-range material
// references, objects with and without normals and meshes of fewer than three
// vertices.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <random>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "convertSystem/formats/oxSystemAseLoader.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxCuttingPhysicalExtent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"

namespace {

// One triangle as the text lists it. The corners index the object's vertices and may repeat,
// giving degenerate faces. The material is a position within the object's material, not a surface
// number, and may lie beyond its sub-materials.
struct Face {
  std::array<unsigned, 3> corners;
  unsigned material;
  /// The vertex normal written for each corner.
  std::array<OxVector, 3> normals;
};

// Texture indices for one face, which is named by index rather than by place in the list. The same
// face can therefore occur twice or not at all, and both the face and the points may be out of
// range.
struct TextureFace {
  unsigned face;
  std::array<unsigned, 3> points;
};

// One mesh to be written as a *GEOMOBJECT. The two flags decide whether the normal and texture
// sections are written at all, and a material reference of -1 writes no *MATERIAL_REF.
struct Object {
  std::vector<OxVector> vertices;
  std::vector<Face> faces;
  bool hasNormals = false;
  std::vector<std::array<double, 2>> texturePoints;
  bool hasTextureList = false;
  std::vector<TextureFace> textureFaces;
  int materialReference = -1;
};

// The single source for both sides of the comparison: aseText() turns it into the loader's input
// and referenceBuild() reads it directly.
struct Scene {
  /// Sub-materials of each material; 0 writes no *NUMSUBMTLS.
  std::vector<unsigned> subMaterials;
  std::vector<Object> objects;
};

// 17 significant digits bring a double back unchanged from text. The meshes are compared for
// equality, so fewer digits would make them differ by rounding alone.
std::string exact(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// Draws come from one generator in a fixed order, so adding or moving a draw changes every scene
// after it.
Scene randomScene(std::mt19937& random) {
  // Gives 0 to n - 1; n must not be 0, as it is the divisor of a remainder.
  auto const below = [&random](unsigned n) { return unsigned(random() % n); };
  std::uniform_real_distribution<double> coordinate(-5.0, 5.0);
  Scene scene;
  scene.subMaterials.resize(below(4));
  for (unsigned& subs : scene.subMaterials) subs = below(4);
  scene.objects.resize(1 + below(3));
  for (Object& object : scene.objects) {
    // Meshes of one or two vertices have faces but no face normal.
    unsigned const vertices = below(5) == 0 ? 1 + below(2) : 3 + below(25);
    // One scene in five on average would be too few to rely on, so the short case is drawn per
    // object: 1 or 2 vertices with a chance of about 1 in 5, otherwise 3 to 27.
    for (unsigned v = 0; v < vertices; ++v)
      object.vertices.emplace_back(coordinate(random), coordinate(random), coordinate(random));
    object.faces.resize(below(40));
    for (Face& face : object.faces) {
      for (unsigned& corner : face.corners) corner = below(vertices);
      face.material = below(4);
      // Normals are drawn per corner, so faces that share a vertex give it different normals, and
      // the result depends on which one is kept.
      for (OxVector& normal : face.normals)
        normal = OxVector(coordinate(random), coordinate(random), coordinate(random));
    }
    object.hasNormals = below(3) != 0;
    object.hasTextureList = below(3) != 0;
    if (object.hasTextureList) {
      object.texturePoints.resize(below(8));
      for (auto& point : object.texturePoints) point = {coordinate(random), coordinate(random)};
      // The list may be up to two entries longer than the face list, or shorter, and its targets
      // are random, so faces are missed and repeated.
      object.textureFaces.resize(below(object.faces.size() + 3));
      for (TextureFace& t : object.textureFaces) {
        // Reaches two past the last index: with 10 faces the values run from 0 to 11, and 10 and
        // 11 name no face. The points below overshoot in the same way.
        t.face = below(object.faces.size() + 2);
        for (unsigned& p : t.points) p = below(object.texturePoints.size() + 2);
      }
    }
    // Runs from -1 to 3 while there are at most 3 materials, so 3 is out of range in every scene,
    // and lower values are too when fewer materials were drawn.
    object.materialReference = int(below(5)) - 1;
  }
  return scene;
}

std::string aseText(Scene const& scene) {
  std::ostringstream text;
  text << "*3DSMAX_ASCIIEXPORT 200\n";
  // A scene without materials writes no list at all, so the loader also meets objects that refer
  // to materials that were not given.
  if (!scene.subMaterials.empty()) {
    text << "*MATERIAL_LIST {\n *MATERIAL_COUNT " << scene.subMaterials.size() << "\n";
    for (unsigned m = 0; m < scene.subMaterials.size(); ++m) {
      text << " *MATERIAL " << m << " {\n  *MATERIAL_DIFFUSE " << 0.1 * m << " 0.5 0.5\n";
      if (scene.subMaterials[m] > 0) text << "  *NUMSUBMTLS " << scene.subMaterials[m] << "\n";
      for (unsigned s = 0; s < scene.subMaterials[m]; ++s)
        text << "  *SUBMATERIAL " << s << " {\n   *MATERIAL_SHINE " << 0.2 * s << "\n  }\n";
      text << " }\n";
    }
    text << "}\n";
  }
  for (Object const& object : scene.objects) {
    text << "*GEOMOBJECT {\n *MESH {\n  *MESH_NUMVERTEX " << object.vertices.size() << "\n  *MESH_NUMFACES "
         << object.faces.size() << "\n  *MESH_VERTEX_LIST {\n";
    for (unsigned v = 0; v < object.vertices.size(); ++v)
      text << "   *MESH_VERTEX " << v << " " << exact(object.vertices[v].x) << " "
           << exact(object.vertices[v].y) << " " << exact(object.vertices[v].z) << "\n";
    text << "  }\n  *MESH_FACE_LIST {\n";
    for (unsigned f = 0; f < object.faces.size(); ++f) {
      Face const& face = object.faces[f];
      text << "   *MESH_FACE " << f << ": A: " << face.corners[0] << " B: " << face.corners[1]
           << " C: " << face.corners[2] << " AB: 1 BC: 1 CA: 0 *MESH_SMOOTHING 1 *MESH_MTLID "
           << face.material << "\n";
    }
    text << "  }\n";
    if (object.hasTextureList) {
      text << "  *MESH_NUMTVERTEX " << object.texturePoints.size() << "\n  *MESH_TVERTLIST {\n";
      for (unsigned t = 0; t < object.texturePoints.size(); ++t)
        text << "   *MESH_TVERT " << t << " " << exact(object.texturePoints[t][0]) << " "
             << exact(object.texturePoints[t][1]) << " 0\n";
      text << "  }\n  *MESH_TFACELIST {\n";
      for (TextureFace const& t : object.textureFaces)
        text << "   *MESH_TFACE " << t.face << " " << t.points[0] << " " << t.points[1] << " " << t.points[2]
             << "\n";
      text << "  }\n";
    }
    if (object.hasNormals) {
      text << "  *MESH_NORMALS {\n";
      for (unsigned f = 0; f < object.faces.size(); ++f) {
        Face const& face = object.faces[f];
        // The face normal is a constant that has nothing to do with the geometry. The reference
        // build does not use it either; the normals that count are the vertex normals below.
        text << "   *MESH_FACENORMAL " << f << " 0 0 1\n";
        for (unsigned k = 0; k < 3; ++k)
          text << "    *MESH_VERTEXNORMAL " << face.corners[k] << " " << exact(face.normals[k].x) << " "
               << exact(face.normals[k].y) << " " << exact(face.normals[k].z) << "\n";
      }
      text << "  }\n";
    }
    text << " }\n";
    // The reference stands after the mesh, so the faces are read before the material they belong
    // to is known.
    if (object.materialReference >= 0) text << " *MATERIAL_REF " << object.materialReference << "\n";
    text << "}\n";
  }
  return text.str();
}

/// The surface key of a face as the material list numbers the surfaces: each
/// material one, then each of its sub-materials from 1 on one.
std::string surfaceKey(Scene const& scene, Object const& object, unsigned material) {
  std::vector<std::vector<unsigned>> surfaces;
  unsigned next = 0;
  for (unsigned subs : scene.subMaterials) {
    // Sub-material 0 shares the number of its material, so the inner loop starts at 1. Counts of
    // 0, 3 and 1 give the surfaces {0}, {1, 2, 3} and {4}.
    std::vector<unsigned> entry{next++};
    for (unsigned s = 1; s < subs; ++s) entry.push_back(next++);
    surfaces.push_back(entry);
  }
  unsigned const r = object.materialReference < 0 ? 0u : unsigned(object.materialReference);
  unsigned surface = 0;
  // With those counts, reference 1 and material 2 give "3", while material 3 is out of range and
  // falls back to "0", as does a reference past the last material. A missing reference counts as
  // material 0.
  if (r < surfaces.size() && material < surfaces[r].size()) surface = surfaces[r][material];
  return std::to_string(surface);
}

struct Reference {
  /// Holds the mesh as the link's container holds its shape.
  OxShapeContainer shapes;
  // Points at the mesh put into the container above, so it is valid as long as that container
  // keeps it.
  OxTriPhysicalExtent const* mesh;
  OxRigidBodyMassProperties mass;
};

/// The earlier build of one object: polygon mesh, then its triangulation.
void referenceBuild(Scene const& scene, Object const& object, double scale, bool cutting,
                    OxShape::SurfaceMap const& surfaces, Reference& reference) {
  // Looks at the whole scene, not just this object: once one object has normals, the polygons of
  // all of them get normal indices. An object without its own then refers to the default entries
  // made by the resize below.
  bool anyNormals = false;
  for (Object const& o : scene.objects) anyNormals = anyNormals || o.hasNormals;
  OxXmlVectorVector points, normals;
  for (OxVector const& v : object.vertices) points.pushBack(v * scale);
  // One normal per vertex, so a corner serves as the index for both. Later faces overwrite earlier
  // ones: a vertex shared by faces 0 and 5 keeps the normal from face 5. The scale applies to the
  // points and not to the normals.
  normals.resize(points.size());
  if (object.hasNormals)
    for (Face const& face : object.faces)
      for (unsigned k = 0; k < 3; ++k) normals[face.corners[k]] = face.normals[k];
  OxBasePhysicalExtent::RasterMapPoints texture;
  for (auto const& point : object.texturePoints) texture.pushBack(OxPlanarVector(point[0], point[1]));
  OxXmlVectorType<OxPolygonWithKey> polygons;
  for (Face const& face : object.faces) {
    OxPolygonWithKey polygon;
    for (unsigned corner : face.corners) polygon.addPointIndex(corner);
    if (anyNormals)
      for (unsigned corner : face.corners) polygon.addNormalIndex(corner);
    polygon.setSurfaceKey(surfaceKey(scene, object, face.material));
    polygons.pushBack(polygon);
  }
  // An entry for a face that does not exist is dropped, and without texture points none is
  // applied. A point out of range becomes 0. A face named twice gets its indices appended, six in
  // place of three.
  for (TextureFace const& t : object.textureFaces)
    if (t.face < polygons.size() && !texture.vectorContainer().empty())
      for (unsigned p : t.points) polygons[t.face].addRasterMapPointIndex(p < texture.size() ? p : 0);
  OxPolyPhysicalExtent extent;
  extent.setPoints(points);
  extent.setNormalsAndPolygons(normals, polygons);
  extent.setRasterMapPoints(texture);
  extent.setSurfaces(surfaces);
  OxTriPhysicalExtent* const mesh = cutting ? new OxCuttingPhysicalExtent() : new OxTriPhysicalExtent();
  extent.triangulize(*mesh);
  reference.shapes.setAndDeleteTopElementPointer(mesh);
  reference.mesh = mesh;
  // The capsule comes from the polygon mesh, whose points are already scaled, so the mass follows
  // the scale: 750 times the volume. It is used up before the polygon mesh goes out of scope.
  OxCapsule const* capsule = extent.capsuleBoundingVolume();
  reference.mass = OxRigidBodyMassProperties::uniformSolidCapsule(750.0 * capsule->volume(), *capsule);
}

TEST(OxAseReader, TrianglesAgreeWithThePolygonMeshBuild) {
  // The fixed seed repeats the same run on a given build. The standard does not fix the algorithm
  // of uniform_real_distribution, so coordinates can differ between standard libraries; both sides
  // read the same scene, so the comparison holds regardless.
  std::mt19937 random(20261228);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    Scene const scene = randomScene(random);
    // The periods 3 and 4 have no common factor, so all four combinations occur: round 0 scales,
    // round 1 cuts, round 2 does neither and round 9 does both.
    double const scale = round % 3 == 0 ? 2.5 : 1.0;
    bool const cutting = round % 4 == 1;
    OxSystemAseLoader loader;
    loader.setScaleFactor(scale);
    loader.setLoadAsCuttingPhyExt(cutting);
    std::istringstream stream(aseText(scene));
    OxIndividualManipulator manipulator;
    std::string messages;
    bool read = false;
    {
      // The block ends this capture before the reference build starts its own, and the text is
      // copied out first.
      Ox::PrintCapture capture;
      read = loader.readManipulatorFromStream(manipulator, stream);
      messages = capture.text();
    }
    ASSERT_TRUE(read) << messages;

    // The objects form a chain: the first belongs to the manipulator itself, each further one to
    // the first child of the link before.
    OxManipulatorLink const* link = &manipulator;
    std::string referenceMessages;
    for (unsigned p = 0; p < scene.objects.size(); ++p) {
      SCOPED_TRACE(p);
      ASSERT_NE(link, nullptr);
      auto const* mesh = dynamic_cast<OxTriPhysicalExtent const*>(link->shapeContainer().topElement());
      ASSERT_NE(mesh, nullptr);
      Ox::PrintCapture capture;
      Reference reference;
      // The surfaces are taken from the loaded mesh, so it is the keys assigned to the faces that
      // are tested here, not the content of the materials.
      referenceBuild(scene, scene.objects[p], scale, cutting, mesh->surfaces(), reference);
      referenceMessages += capture.text();
      // The cast above also accepts the cutting mesh, which derives from the triangle mesh, so the
      // exact type needs a check of its own.
      EXPECT_EQ(typeid(*mesh), typeid(*reference.mesh));
      EXPECT_TRUE(*mesh == *reference.mesh);
      EXPECT_EQ(mesh->normals(), reference.mesh->normals());
      EXPECT_EQ(mesh->surfKeyTriVecPairVector(), reference.mesh->surfKeyTriVecPairVector());
      EXPECT_TRUE(link->massProperties() == reference.mass);
      link = link->childLinks().size() > 0 ? &link->childLinks()[0] : nullptr;
    }
    // The build's messages come last, after the reading's warnings.
    ASSERT_GE(messages.size(), referenceMessages.size());
    EXPECT_EQ(messages.substr(messages.size() - referenceMessages.size()), referenceMessages);
  }
}

}  // namespace
