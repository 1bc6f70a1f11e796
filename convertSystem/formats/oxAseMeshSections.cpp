// The mesh sections of an ASE geometry object and the manipulator built
// from the tables.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "convertSystem/formats/oxAseReader.h"
#include "convertSystem/formats/oxAseTokenizer.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxCuttingPhysicalExtent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/meshes/oxTriangle.h"
#include "geometry/primitives/oxCapsule.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "geometry/spatial/oxPlanarVector.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxLinkKinematicsContainer.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/oxManipTokens.h"

namespace {

char const* const theOperation = "OxSystemAseLoader::readManipulatorFromStream()";
/// kg/m^3 of every body made from an object.
double const theDensity = 750.0;

}  // namespace

// Fills the vertices of the last entry of m_objects, so an object must have been added and
// m_vertexCount set before the call. The first word of the block is skipped unseen; after that
// each vertex is a tag, its number and three coordinates.
bool OxAseReader::readVertexList() {
  std::string_view word;
  Object& object = m_objects.back();
  if (!m_words->skipWord()) return failEnd("*MESH_VERTEX_LIST");
  for (unsigned k = 0; k < m_vertexCount; ++k) {
    if (!m_words->word(word)) return failEnd("*MESH_VERTEX_LIST");
    // A wrong tag costs one word and one number but does not end the read. The list can therefore
    // be shorter than m_vertexCount, which is why later index checks go by the size of the list.
    if (word != "*MESH_VERTEX") {
      // The word stands for vertex k; nothing is appended.
      Ox::Print::instance().write(4, "Vertex data corruption!");
      continue;
    }
    unsigned number = 0;
    if (!m_words->unsignedNumber(number)) return failNumber("*MESH_VERTEX");
    // Vertices must be numbered 0, 1, 2 and so on in the order of the text.
    if (number != k) return fail("Vertex count mismatch!");
    double xyz[3];
    for (double& value : xyz)
      if (!m_words->realWord(value)) return failNumber("*MESH_VERTEX");
    // The scale is applied here, once, so everything built from these points is already scaled;
    // normals are directions and are stored as read.
    object.vertices.pushBack(OxVector(xyz[0], xyz[1], xyz[2]) * m_scale);
  }
  return true;
}

// Relies on the vertices of the same object having been read: their number sets the size of the
// normal list and thereby the range of valid vertex numbers. Each face contributes one face normal
// and three vertex normals.
bool OxAseReader::readNormals() {
  std::string_view word;
  Object& object = m_objects.back();
  // Indexed by vertex number; vertices without a normal keep the zero vector.
  if (object.normals.size() < object.vertices.size()) object.normals.resize(object.vertices.size());
  if (!m_words->skipWord()) return failEnd("*MESH_NORMALS");
  for (unsigned k = 0; k < m_faceCount; ++k) {
    if (!m_words->word(word)) return failEnd("*MESH_NORMALS");
    if (word != "*MESH_FACENORMAL") return fail("Normal data corruption!");
    unsigned number = 0;
    if (!m_words->unsignedNumber(number)) return failNumber("*MESH_FACENORMAL");
    if (number != k) return fail("Normal mismatch!");
    // The three components of the face normal are passed over; only the vertex normals are kept.
    for (int i = 0; i < 3; ++i)
      if (!m_words->skipWord()) return failEnd("*MESH_NORMALS");
    for (int corner = 0; corner < 3; ++corner) {
      if (!m_words->word(word)) return failEnd("*MESH_NORMALS");
      if (word != "*MESH_VERTEXNORMAL") return fail("Normal data corruption!");
      unsigned vertex = 0;
      double xyz[3];
      if (!m_words->unsignedNumber(vertex)) return failNumber("*MESH_VERTEXNORMAL");
      for (double& value : xyz)
        if (!m_words->real(value)) return failNumber("*MESH_VERTEXNORMAL");
      if (vertex >= object.normals.size()) {
        Ox::Print::instance().write(4, "%s: *MESH_VERTEXNORMAL %u not below the number of vertices, %u\n",
                                    theOperation, vertex, object.normals.size());
        return false;
      }
      // There is one normal per vertex, so a later face overwrites an earlier one: if faces 0 and
      // 5 share vertex 3, the normal given with face 5 stays.
      object.normals[vertex] = OxVector(xyz[0], xyz[1], xyz[2]);
    }
  }
  // Set only after the whole block has been read. The flag belongs to the reader and not to the
  // object, and both triangleGroups() and build() consult it.
  m_normalsRead = true;
  return true;
}

bool OxAseReader::readFaceList() {
  std::string_view word;
  if (!m_words->skipWord()) return failEnd("*MESH_FACE_LIST");
  for (unsigned n = 0; n < m_faceCount; ++n) {
    // Skips ahead to the next face tag, so extra words after a face do no harm. The end of the
    // text before the last expected face is a failure.
    do {
      if (!m_words->word(word)) return failEnd("*MESH_FACE_LIST");
    } while (word != "*MESH_FACE");
    if (!readFace(n)) return false;
  }
  return true;
}

// Reads one face after its tag: the number, three labelled corners, three labelled edge entries
// whose values are skipped, and the optional smoothing and material entries. Nothing is appended
// unless the face is read to its end.
bool OxAseReader::readFace(unsigned n) {
  std::string_view word;
  Object& object = m_objects.back();
  unsigned number = 0;
  if (!m_words->unsignedNumber(number)) return failNumber("*MESH_FACE");
  if (number != n) return fail("Face count mismatch!\n");
  if (!m_words->skipWord()) return failEnd("*MESH_FACE");
  // The zeros are the defaults that remain when the text gives no material or texture indices.
  Face face{{0, 0, 0}, 0, {0, 0, 0}, false};
  unsigned corner = 0;
  for (char const* label : {"A:", "B:", "C:"}) {
    if (!m_words->word(word) || word.substr(0, 2) != label) {
      Ox::Print::instance().write(4, "%s: could not find %s\n", theOperation, label);
      return false;
    }
    unsigned vertex = 0;
    if (!m_words->unsignedNumber(vertex)) return failNumber(label);
    // Checked against the vertices actually stored, so the vertex list has to come before the
    // faces. Later code uses the corners as indices without another check.
    if (vertex >= object.vertices.size()) {
      Ox::Print::instance().write(
          4, "%s: *MESH_FACE %u corner %s vertex %u not below the number of vertices, %u\n", theOperation, n,
          label, vertex, object.vertices.size());
      return false;
    }
    face.corners[corner++] = vertex;
  }
  for (char const* label : {"AB:", "BC:", "CA:"}) {
    if (!m_words->word(word) || word.substr(0, 3) != label) {
      Ox::Print::instance().write(4, "%s: could not find %s\n", theOperation, label);
      return false;
    }
    if (!m_words->skipWord()) return failEnd("*MESH_FACE");
  }
  // A face may end the text; it then has smoothing group and material ID 0.
  if (m_words->word(word) && word == "*MESH_SMOOTHING") m_words->skipWord();
  if (m_words->word(word) && word == "*MESH_MTLID" && !m_words->unsignedNumber(face.material))
    return failNumber("*MESH_MTLID");
  // Because number equals n, a face's position in a list that started empty is its number in the
  // text; readTextureFace() finds faces that way.
  object.faces.push_back(face);
  return true;
}

bool OxAseReader::readTextureVertexList() {
  std::string_view word;
  Object& object = m_objects.back();
  if (!m_words->skipWord()) return failEnd("*MESH_TVERTLIST");
  // Differing counts are only reported, since texture points have indices of their own and need
  // not match the vertices.
  if (m_vertexCount != m_textureVertexCount)
    Ox::Print::instance().write(4, "Number of points not the same as number of texture points");
  // The count comes from the text, so the reservation is capped; beyond the cap the list grows as
  // points are read.
  object.texturePoints.reserve(object.texturePoints.size() +
                               std::min(m_textureVertexCount, reservationCap()));
  for (unsigned k = 0; k < m_textureVertexCount; ++k) {
    if (!m_words->word(word)) return failEnd("*MESH_TVERTLIST");
    if (word != "*MESH_TVERT") return fail("Texture vertex data corruption.");
    unsigned number = 0;
    if (!m_words->unsignedNumber(number)) return failNumber("*MESH_TVERT");
    if (number != k) return fail("texture vertex count mismatch!\n");
    double u = 0.0, v = 0.0;
    if (!m_words->real(u) || !m_words->real(v)) return failNumber("*MESH_TVERT");
    // The third texture coordinate is skipped because the points are planar.
    if (!m_words->skipWord()) return failEnd("*MESH_TVERTLIST");
    object.texturePoints.pushBack(OxPlanarVector(u, v));
  }
  return true;
}

// Gives one face its texture indices. Faces and texture points must both have been read, or the
// indices find nothing to attach to and are dropped without an error.
bool OxAseReader::readTextureFace() {
  Object& object = m_objects.back();
  unsigned number = 0;
  if (!m_words->unsignedNumber(number)) return failNumber("*MESH_TFACE");
  // A face number beyond the faces leaves its three numbers to be skipped as words.
  if (number >= object.faces.size()) return true;
  unsigned const points = object.texturePoints.size();
  unsigned texture[3];
  for (unsigned& index : texture) {
    if (!m_words->unsignedNumber(index)) return failNumber("*MESH_TFACE");
    // An index out of range is replaced and does not fail the read: with 4 texture points, 1 7 2
    // becomes 1 0 2.
    if (index >= points) {
      Ox::Print::instance().write(4, "UV coord Index out of bound");
      index = 0;
    }
  }
  // Without texture points even 0 names none: the indices are dropped. A
  // triangle keeps the first three a face was given.
  Face& face = object.faces[number];
  if (points == 0 || face.textured) return true;
  std::copy(texture, texture + 3, face.texture);
  face.textured = true;
  return true;
}

// Sorts the faces into one triangle list per surface. The first pass gives each face a group, the
// second counts the groups, and the last fills them. Groups appear in the order in which their
// surfaces are first met: faces with surfaces 2, 0, 2 give group "2" with two triangles and then
// group "0" with one.
OxTriPhysicalExtent::SurfKeyTriVecPairVector OxAseReader::triangleGroups(Object const& object) const {
  unsigned const none = OxBasePhysicalExtent::m_TheNoIndex;
  unsigned const r = object.materialReference;
  std::size_t const count = object.faces.size();
  // Surface indices are below the number of surface maps, so this table stays small.
  std::vector<unsigned> groupOfSurface;
  std::vector<unsigned> surfaceOfGroup;
  std::vector<unsigned> groupOfFace(count);
  for (std::size_t c = 0; c < count; ++c) {
    unsigned const m = object.faces[c].material;
    unsigned surface = 0;
    // Surface 0 is the fallback when the object's material or the face's material number is not in
    // the tables.
    if (r < m_materials.size() && m < m_materials[r].surfaces.size()) surface = m_materials[r].surfaces[m];
    if (surface >= groupOfSurface.size()) groupOfSurface.resize(surface + 1, none);
    if (groupOfSurface[surface] == none) {
      groupOfSurface[surface] = static_cast<unsigned>(surfaceOfGroup.size());
      surfaceOfGroup.push_back(surface);
    }
    groupOfFace[c] = groupOfSurface[surface];
  }
  OxTriPhysicalExtent::SurfKeyTriVecPairVector groups;
  groups.resize(static_cast<unsigned>(surfaceOfGroup.size()));
  // Counting first lets each list reserve its final size once.
  std::vector<unsigned> sizes(surfaceOfGroup.size(), 0);
  for (unsigned g : groupOfFace) ++sizes[g];
  char key[24];
  for (unsigned g = 0; g < groups.size(); ++g) {
    // The key must be spelled exactly as build() spells it for the surface map, a plain decimal
    // number, or the group would not find its surface.
    std::snprintf(key, sizeof key, "%u", surfaceOfGroup[g]);
    groups[g].first() = std::string(key);
    groups[g].second().reserve(sizes[g]);
  }
  OxTriangle triangle;
  for (std::size_t c = 0; c < count; ++c) {
    Face const& face = object.faces[c];
    unsigned const* const v = face.corners;
    triangle.setPointIndices(v[0], v[1], v[2]);
    // Without normals in the text no index is valid: the mesh then computes face normals.
    if (m_normalsRead)
      triangle.setNormalIndices(v[0], v[1], v[2]);
    else
      triangle.setNormalIndices(none, none, none);
    unsigned const* const t = face.texture;
    triangle.setRasterMapIndices(t[0], t[1], t[2]);
    groups[groupOfFace[c]].second().pushBack(triangle);
  }
  return groups;
}

// Builds the manipulator from the tables: the first object goes into the manipulator itself and
// each further one becomes a link of the chain. Vertices and normals are moved out of m_objects,
// so a second call would find those lists emptied. Without objects only the coordinate
// transformation is set.
void OxAseReader::build(OxIndividualManipulator& manipulator) {
  using namespace OxManip;
  OxShape::SurfaceMap surfaces;
  char key[24];
  for (std::size_t i = 0; i < m_surfaces.size(); ++i) {
    std::snprintf(key, sizeof key, "%d", static_cast<int>(i));
    surfaces.add(OxXmlBasicType<std::string>(std::string(key)), m_surfaces[i]);
  }
  OxDataMap fallback;
  for (auto const& k : {OxAmbientRedToken, OxAmbientGreenToken, OxAmbientBlueToken}) fallback.add(k, 0.5);
  for (auto const& k : {OxDiffuseRedToken, OxDiffuseGreenToken, OxDiffuseBlueToken}) fallback.add(k, 0.6);
  for (auto const& k : {OxSpecularRedToken, OxSpecularGreenToken, OxSpecularBlueToken}) fallback.add(k, 0.7);
  fallback.add(OxShininessToken, 2.0);
  fallback.add(OxSurfaceTensionSpringConstantToken, 50.0);
  fallback.add(OxRenderBothSidesToken, 1u);
  fallback.add(OxBlendTextureToken, 0u);
  // The other keys are decimal numbers, so this one cannot displace a surface from the text.
  surfaces.add(OxXmlBasicType<std::string>(std::string("aseMat")), fallback);

  manipulator.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());
  // One rotational joint, otherwise left at its defaults, is shared as the kinematics of every
  // link after the first object.
  OxLinkKinematicsContainer kinematics;
  OxDenavitHartenberg joint;
  joint.setJointType(OxDenavitHartenberg::Rotational);
  kinematics.setTopElement(joint);
  OxManipulatorLink link;
  // The links are chained apart and handed over once: the manipulator maps
  // all its links again at every link it is given.
  OxManipulatorLink chain;
  bool chained = false;
  for (std::size_t p = 0; p < m_objects.size(); ++p) {
    Object& object = m_objects[p];
    // Triangles may use vertex numbers as normal indices, so the list must be at least as long as
    // the vertices; missing entries are filled up.
    if (object.normals.size() < object.vertices.size()) object.normals.resize(object.vertices.size());
    std::unique_ptr<OxTriPhysicalExtent> triangles(m_cutting ? new OxCuttingPhysicalExtent()
                                                             : new OxTriPhysicalExtent());
    // Without normals in the text every face gets its own; a mesh of fewer
    // than three vertices has none to give, which is reported per face.
    if (!m_normalsRead && object.vertices.size() < 3)
      for (std::size_t f = 0; f < object.faces.size(); ++f)
        Ox::Print::instance().write(4, "OxPolygon::calculateNormal less than 3 points\n");
    // The object's lists are not needed after the build: they are handed over.
    triangles->setPoints(std::move(object.vertices));
    triangles->setRasterMapPoints(object.texturePoints);
    triangles->setSurfaces(surfaces);
    // triangleGroups() reads the faces and the material reference but not the normals, so it does
    // not matter which argument is evaluated first.
    triangles->setNormalsAndTriangles(std::move(object.normals), triangleGroups(object));

    // Asked for only now that points and triangles are in place. The mass is that of a solid
    // capsule around the mesh: a capsule of 0.002 m^3 gives 750 * 0.002 = 1.5 kg. Without a
    // capsule the mass is 0.
    OxCapsule const* const capsule = triangles->capsuleBoundingVolume();
    OxRigidBodyMassProperties const mass =
        capsule ? OxRigidBodyMassProperties::uniformSolidCapsule(theDensity * capsule->volume(), *capsule)
                : OxRigidBodyMassProperties::uniformSolidCapsule(0.0, OxCapsule());
    // An object without a name is labelled with its position, so the third one becomes "2".
    std::string const label = object.name.empty() ? std::to_string(p) : object.name;
    OxShapeContainer shapes;
    // The unique_ptr gives up the mesh here, so `triangles` is null from this line on and the
    // capsule must not be needed any more.
    shapes.setAndDeleteTopElementPointer(triangles.release());
    if (p == 0) {
      manipulator.setShapeContainer(std::move(shapes));
      manipulator.setMassProperties(mass);
      manipulator.setLabel(label);
      continue;
    }
    // `link` is reused and has been moved from after the first round, so shape, mass, kinematics
    // and label are all set again each time.
    link.setShapeContainer(std::move(shapes));
    link.setMassProperties(mass);
    link.setLinkKinematicsContainer(kinematics);
    link.setLabel(label);
    if (chained)
      chain.addLinkToEndOfChain(std::move(link));
    else
      chain = std::move(link);
    chained = true;
  }
  // With a single object there is no chain, and the manipulator stays without further links.
  if (chained) manipulator.addLinkToEndOfChain(std::move(chain));
}
