/*
 * Turns the materials and objects of a 3DS file into one manipulator. Loading from a file clears
 * the old records, reads new ones into m_materials and m_objects, notes the file name and scale,
 * and then converts. The conversion checks the coordinates, builds one surface map for all shapes,
 * gathers points and faces per object or for all meshes together, and makes a shape and a mass
 * from each gathering. The records stay after a conversion, so it can be run again on them.
 */
#include "convertSystem/formats/oxSystem3dsLoader.h"

#include <cmath>
#include <typeinfo>

#include "convertSystem/oxConvertTokens.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxCuttingPhysicalExtent.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "geometry/spatial/oxPlanarVector.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

/// The shapes' density, kg/m^3.
double const theDensity = 750.0;

/// Points, polygons and texture coordinates gathered for one shape.
struct MeshData {
  // The three lists belong together: polygon indices count from the start of `points`, and
  // `rasterPoints` is either empty or has one entry for each point, so that one index serves both
  // lists.
  OxXmlVectorVector points;
  OxXmlVectorType<OxPolygonWithKey> polygons;
  OxBasePhysicalExtent::RasterMapPoints rasterPoints;
};

/// The part of the name after its last "/" or "\\".
std::string baseName(std::string const& name) {
  // Both separators are looked for whatever the platform: "parts/arm.3ds" and "parts\\arm.3ds"
  // both give "arm.3ds".
  std::string::size_type const slash = name.find_last_of("/\\");
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

OxSystem3dsLoader::OxSystem3dsLoader() = default;

OxSystem3dsLoader::OxSystem3dsLoader(OxSystem3dsLoader const& other)
    : OxBaseSystemLoader(other),
      m_combineObjects(other.m_combineObjects) {}

OxSystem3dsLoader::~OxSystem3dsLoader() { clear(); }

OxSystem3dsLoader& OxSystem3dsLoader::operator=(OxSystem3dsLoader const& other) {
  if (this != &other) {
    OxBaseSystemLoader::operator=(other);
    m_combineObjects = other.m_combineObjects;
  }
  return *this;
}

OxXmlObject* OxSystem3dsLoader::clone() const { return new OxSystem3dsLoader(*this); }

OxXmlObject* OxSystem3dsLoader::newObject() const { return new OxSystem3dsLoader(); }

bool OxSystem3dsLoader::equality(OxXmlObject const* other) const {
  // The exact type is compared before the cast, so an object of a derived class is unequal and the
  // static_cast only sees a loader of this type.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystem3dsLoader const*>(other);
}

bool OxSystem3dsLoader::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSystem3dsLoader.xml", classToken());
}

bool OxSystem3dsLoader::xmlInit() { return OxBaseSystemLoader::xmlInit(); }

bool OxSystem3dsLoader::read(OxXmlReader& reader) { return OxBaseSystemLoader::read(reader); }

bool OxSystem3dsLoader::write(OxXmlWriter& writer) const { return OxBaseSystemLoader::write(writer); }

void OxSystem3dsLoader::registerComponents() {}

OxToken OxSystem3dsLoader::token() const { return classToken(); }

OxToken const& OxSystem3dsLoader::classToken() { return OxConvert::OxSystem3dsLoaderToken; }

bool OxSystem3dsLoader::operator==(OxSystem3dsLoader const& other) const {
  return OxBaseSystemLoader::operator==(other);
}

// The conversion looks at the flag when it runs, so records already read can be converted again
// with the other setting.
void OxSystem3dsLoader::setCombineObjectsFlag(bool combine) { m_combineObjects = combine; }

bool OxSystem3dsLoader::loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                                             std::string const& fileName) const {
  // The extension is matched anywhere in the name and only in these two spellings: "arm.3ds.bak"
  // passes, "arm.3Ds" is refused.
  if (fileName.find(".3ds") == std::string::npos && fileName.find(".3DS") == std::string::npos) {
    Ox::Print::instance().write(
        4, "OxSystem3dsLoader::loadVisualizableStatedSystemFromFile(): bad filename: %s.\n",
        fileName.c_str());
    return false;
  }
  // The manipulator is built in a local system, and `document` is handed over only in the last
  // step, so a failed read or conversion leaves it alone.
  OxStatedSystem stated;
  OxIndividualManipulator& manipulator = stated.clearAndInitializeForOneManipulator();
  if (!loadManipulatorFrom3ds(manipulator, fileName, std::string(), 1.0)) return false;
  stated.finalizeOneManipulator();
  return physicalSystemExpander().convertStatedSystemToVisualizableStatedSystem(stated, document);
}

bool OxSystem3dsLoader::loadManipulatorFrom3ds(OxIndividualManipulator& manipulator,
                                               std::string const& fileName, std::string const& directory,
                                               double scaleFactor) const {
  std::string const path = directory.empty() ? fileName : directory + fileName;
  clear();
  bool const read = loadFrom3DS(path.c_str());
  if (!read) Ox::Print::instance().write(4, "Trouble loading file %s.\n", path.c_str());
  // Name and scale are set before the conversion because it takes them from these members, not as
  // arguments. The name is stored without `directory`. Both are stored even when the read failed.
  m_fileName = fileName;
  m_scaleFactor = scaleFactor;
  // The conversion runs after a failed read too, which is why its result is kept in a variable and
  // not joined with `read` by a short-circuiting test. The caller then gets a labelled manipulator
  // along with false.
  bool const converted = loadToManipulator(manipulator);
  return read && converted;
}

bool OxSystem3dsLoader::loadToManipulator(OxIndividualManipulator& manipulator) const {
  return loadToManipulator(manipulator, false);
}

bool OxSystem3dsLoader::loadToManipulatorTri(OxIndividualManipulator& manipulator) const {
  return loadToManipulator(manipulator, true);
}

OxSystem3dsLoader::SurfaceMap OxSystem3dsLoader::surfaceMap() const {
  using namespace OxManip;
  // The keys are the materials' positions as text, "0", "1" and so on. appendObject writes an
  // object's materialIndex as a polygon key in the same form, so the two must change together.
  SurfaceMap surfaces;
  unsigned int const bothSides = 1;
  double const springConstant = 50.0;
  for (std::size_t i = 0; i < m_materials.size(); ++i) {
    OxMaterialData const& material = m_materials[i];
    // The file gives transparency while the surface wants opacity: 0.25 becomes an alpha of 0.75,
    // used alike for the ambient, diffuse and specular colours.
    double const alpha = 1.0 - material.transparency;
    OxDataMap properties;
    properties.add(OxAmbientRedToken, double(material.ambient[0]));
    properties.add(OxAmbientGreenToken, double(material.ambient[1]));
    properties.add(OxAmbientBlueToken, double(material.ambient[2]));
    properties.add(OxAmbientAlphaToken, alpha);
    properties.add(OxDiffuseRedToken, double(material.diffuse[0]));
    properties.add(OxDiffuseGreenToken, double(material.diffuse[1]));
    properties.add(OxDiffuseBlueToken, double(material.diffuse[2]));
    properties.add(OxDiffuseAlphaToken, alpha);
    properties.add(OxSpecularRedToken, double(material.specular[0]));
    properties.add(OxSpecularGreenToken, double(material.specular[1]));
    properties.add(OxSpecularBlueToken, double(material.specular[2]));
    properties.add(OxSpecularAlphaToken, alpha);
    properties.add(OxShininessToken, double(material.shininess));
    properties.add(OxSurfaceTensionSpringConstantToken, springConstant);
    properties.add(OxRenderBothSidesToken, bothSides);
    // An empty name means no texture, and the property is then left out rather than added empty.
    if (material.textureFileName[0] != '\0')
      properties.add(OxTextureFilenameToken, std::string(material.textureFileName));
    surfaces.add(OxXmlBasicType<std::string>(std::to_string(i)), properties);
  }
  // The grey that faces of no material fall back to.
  OxDataMap grey;
  double const level = 0.75;
  // One level for the nine colour entries gives a neutral grey. No alpha is set here, unlike for
  // the materials above.
  for (std::string const* key : {&OxAmbientRedToken, &OxAmbientGreenToken, &OxAmbientBlueToken,
                                 &OxDiffuseRedToken, &OxDiffuseGreenToken, &OxDiffuseBlueToken,
                                 &OxSpecularRedToken, &OxSpecularGreenToken, &OxSpecularBlueToken})
    grey.add(*key, level);
  grey.add(OxShininessToken, 1.5);
  grey.add(OxSurfaceTensionSpringConstantToken, springConstant);
  grey.add(OxRenderBothSidesToken, bothSides);
  grey.add(OxBlendTextureToken, 0u);
  surfaces.add(OxXmlBasicType<std::string>("3dsMat"), grey);
  return surfaces;
}

bool OxSystem3dsLoader::loadToManipulator(OxIndividualManipulator& manipulator, bool direct) const {
  Ox::Print& print = Ox::Print::instance();
  // A scale that carries a coordinate past the range of a double would put
  // points that are not finite into the mesh.
  for (OxGeomObj const& object : m_objects) {
    // Objects without a mesh are not converted, so their data cannot stop the load.
    if (!object.hasMesh) continue;
    for (float const coordinate : object.vertices) {
      // The product is tested as a double, just as appendObject computes it: 1e10 at scale 1e300
      // would be 1e310 and overflow to infinity. A coordinate that is already NaN or infinite in
      // the file is caught here as well.
      if (std::isfinite(double(coordinate) * m_scaleFactor)) continue;
      print.write(4,
                  "OxSystem3dsLoader::loadToManipulator(): object \"%s\" has coordinates that are not finite "
                  "at scale %g; nothing is loaded.\n",
                  object.name, m_scaleFactor);
      // Nothing has been set on the manipulator yet, so this failure leaves it as the caller
      // passed it.
      return false;
    }
  }
  // The label must not change with the folder the file is opened from.
  manipulator.setLabel(baseName(m_fileName) + "base");
  manipulator.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());
  SurfaceMap const surfaces = surfaceMap();

  // Only meshes become links: a camera or a light would be a link of no
  // shape, and the base link when it comes first.
  std::vector<std::size_t> meshes;
  // `meshes` holds positions in m_objects, in file order. That order decides which mesh becomes
  // the base and how the others follow in the chain.
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    OxGeomObj const& object = m_objects[i];
    if (object.hasMesh) {
      meshes.push_back(i);
      continue;
    }
    print.write(4, "OxSystem3dsLoader::loadToManipulator(): object \"%s\" is %s, not a mesh; skipped.\n",
                object.name,
                object.isCamera  ? "a camera"
                : object.isLight ? "a light"
                                 : "empty");
  }

  // Texture coordinates count only when there is one pair a vertex: the
  // raster indices of the faces would run past a shorter list.
  std::vector<bool> textured(m_objects.size(), false);
  bool anyTextured = false;
  for (std::size_t i = 0; i < m_objects.size(); ++i) {
    OxGeomObj const& object = m_objects[i];
    if (object.textureCoordinateCount == 0) continue;
    // An object with 8 vertices and 6 pairs loses its texture coordinates but keeps its points and
    // faces. An object with no pairs at all was passed over above without a message.
    if (object.textureCoordinateCount != object.vertexCount) {
      print.write(4,
                  "OxSystem3dsLoader::loadToManipulator(): object \"%s\" has %u texture coordinates for %u "
                  "vertices; its texture coordinates are dropped.\n",
                  object.name, object.textureCoordinateCount, object.vertexCount);
      continue;
    }
    textured[i] = true;
    anyTextured = true;
  }

  // Appends object i to the mesh, its indices shifted by the points already
  // there. With `zeroFill`, an object without texture coordinates gets zero
  // ones, so that the raster indices of the objects after it line up.
  auto appendObject = [&](std::size_t i, MeshData& mesh, bool zeroFill) {
    OxGeomObj const& object = m_objects[i];
    // The offset must be taken before the points are added. If the mesh already holds 8 points,
    // the face 0 1 2 of this object becomes 8 9 10.
    unsigned const offset = mesh.points.size();
    for (std::size_t v = 0; v < object.vertexCount; ++v)
      mesh.points.pushBack(OxVector(double(object.vertices[3 * v]) * m_scaleFactor,
                                    double(object.vertices[3 * v + 1]) * m_scaleFactor,
                                    double(object.vertices[3 * v + 2]) * m_scaleFactor));
    // Faces get raster indices exactly when this object adds raster points below, which keeps the
    // indices inside that list.
    bool const raster = textured[i] || zeroFill;
    if (textured[i])
      for (std::size_t v = 0; v < object.vertexCount; ++v)
        mesh.rasterPoints.pushBack(
            OxPlanarVector(object.textureCoordinates[2 * v], object.textureCoordinates[2 * v + 1]));
    else if (zeroFill)
      for (std::size_t v = 0; v < object.vertexCount; ++v)
        mesh.rasterPoints.pushBack(OxPlanarVector(0.0, 0.0));
    std::string const key = std::to_string(object.materialIndex);
    OxPolygonWithKey polygon;
    for (std::size_t f = 0; f < object.faceCount; ++f) {
      std::uint32_t const* corners = &object.faces[3 * f];
      // Picks the first corner out of range, or else the third, so one test covers all three. With
      // 8 vertices, corners 2 9 3 give 9 and the face is dropped; corners 2 5 3 give 3 and it is
      // kept.
      std::uint32_t const bad = corners[0] >= object.vertexCount   ? corners[0]
                                : corners[1] >= object.vertexCount ? corners[1]
                                                                   : corners[2];
      if (bad >= object.vertexCount) {
        print.write(
            4,
            "OxSystem3dsLoader::loadToManipulator(): object \"%s\" face %u names vertex %u, the object "
            "has %u vertices; face dropped.\n",
            object.name, unsigned(f), bad, object.vertexCount);
        // Only the face is left out. The object's points are already in the mesh, so the offsets
        // of later objects do not change.
        continue;
      }
      // One polygon object is reused for all faces, so the corners of the previous face have to go
      // first.
      polygon.clear();
      for (int k = 0; k < 3; ++k) {
        polygon.addPointIndex(corners[k] + offset);
        if (raster) polygon.addRasterMapPointIndex(corners[k] + offset);
      }
      polygon.setSurfaceKey(key);
      mesh.polygons.pushBack(polygon);
    }
  };

  // The shape and the capsule mass of the gathered mesh.
  auto makeShape = [&](MeshData const& mesh, OxShapeContainer& container, OxRigidBodyMassProperties& mass) {
    if (direct) {
      OxTriPhysicalExtent triangles;
      triangles.setPoints(mesh.points);
      // Normals and polygons are set in one call, so the mesh's own normals are fetched and handed
      // back with the new polygons.
      OxXmlVectorVector const normals = triangles.normals();
      triangles.setNormalsAndPolygons(normals, mesh.polygons);
      triangles.setRasterMapPoints(mesh.rasterPoints);
      triangles.setSurfaces(surfaces);
      mass = OxPhysicalSystemExpander::capsuleMassProperties(triangles, theDensity);
      container.setTopElement(triangles);
      return;
    }
    OxPolyPhysicalExtent polygons;
    polygons.setPoints(mesh.points);
    OxXmlVectorVector const normals = polygons.normals();
    polygons.setNormalsAndPolygons(normals, mesh.polygons);
    polygons.setRasterMapPoints(mesh.rasterPoints);
    polygons.setSurfaces(surfaces);
    // The mass comes from the polygon mesh before it is split into triangles, so it does not
    // depend on the cutting option below.
    mass = OxPhysicalSystemExpander::capsuleMassProperties(polygons, theDensity);
    if (m_loadAsCuttingPhyExt) {
      OxCuttingPhysicalExtent cutting;
      polygons.triangulize(cutting);
      container.setTopElement(cutting);
    } else {
      OxTriPhysicalExtent triangles;
      polygons.triangulize(triangles);
      container.setTopElement(triangles);
    }
  };

  if (!m_combineObjects) {
    // The first mesh is the manipulator's own body, each later one a link at
    // the end of one chain.
    if (meshes.size() > OxManipulatorLink::maxTreeReadDepth()) {
      print.write(4,
                  "OxSystem3dsLoader::loadToManipulator(): %zu meshes would chain links deeper than a "
                  "manipulator document reads; nothing is loaded.\n",
                  meshes.size());
      return false;
    }
    std::string const linkName = baseName(m_fileName);
    // The links are chained apart and handed over once: the manipulator maps
    // all its links again at every link it is given.
    OxManipulatorLink chain;
    for (std::size_t i = 0; i < meshes.size(); ++i) {
      MeshData mesh;
      // Each shape has a mesh of its own here, so the offset is 0 and no zero filling is needed to
      // line up the raster indices.
      appendObject(meshes[i], mesh, false);
      OxShapeContainer container;
      OxRigidBodyMassProperties mass;
      makeShape(mesh, container, mass);
      if (i == 0) {
        manipulator.setShapeContainer(container);
        manipulator.setMassProperties(mass);
        continue;
      }
      OxManipulatorLink link;
      link.setShapeContainer(container);
      link.setMassProperties(mass);
      // The number counts meshes, not objects, so a skipped camera leaves no gap: in "arm.3ds" the
      // second mesh is labelled "arm.3ds1". The first mesh gets no link label, since it is the
      // base.
      link.setLabel(linkName + std::to_string(i));
      if (i == 1)
        chain = std::move(link);
      else
        chain.addLinkToEndOfChain(std::move(link));
    }
    // With one mesh or none, `chain` is still an empty link and must not be attached.
    if (meshes.size() > 1) manipulator.addLinkToEndOfChain(std::move(chain));
  } else {
    MeshData mesh;
    // Passing anyTextured makes the raster list all or nothing: if one object is textured, the
    // others are filled with zeros; if none is, the list stays empty.
    for (std::size_t const i : meshes) appendObject(i, mesh, anyTextured);
    OxShapeContainer container;
    OxRigidBodyMassProperties mass;
    makeShape(mesh, container, mass);
    manipulator.setShapeContainer(container);
    manipulator.setMassProperties(mass);
  }
  // These steps come last because they work on the finished manipulator, with its links and shapes
  // in place; a link added afterwards would not be covered by them.
  manipulator.buildSelfCollisionLinkMap();
  manipulator.addCapsuleBoundingVolumeToLinks();
  manipulator.fitAbsoluteBoundingSphere();
  return true;
}
