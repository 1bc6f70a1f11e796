// The Shape conversion of OxVrml97ConversionHandler: appearance into a
// property map, geometry into a shape whose mesh carries that map.
#include <algorithm>
#include <functional>
#include <utility>

#include "convertSystem/formats/oxVrml97ConversionHandler.h"
#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCylinder.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/oxManipTokens.h"
#include "vrml97/oxVrml97Grammar.h"

namespace {

// The text goes in as an argument of %s, so a percent sign inside it is printed and not read as a
// format.
void message(char const* text) { Ox::Print::instance().write(4, "%s", text); }

using TreeNode = OxVrml97ConversionHandler::TreeNode;

// A body of a single field shows up in the tree as a bare Field, other bodies as a NodeDefinition
// holding the fields. The visitors use this test and isDefinition to tell the two apart before
// they choose which node's children to loop over.
bool isFieldNode(TreeNode const& node) {
  return OxVrml97ConversionHandler::ruleId(node) == OxVrml97Grammar::fieldId;
}

bool isDefinition(TreeNode const& node) {
  return OxVrml97ConversionHandler::ruleId(node) == OxVrml97Grammar::nodeDefinitionId;
}

// Every three reals make one vector; a remainder is reported and not used.
void makeVectors(std::vector<double> const& reals, OxXmlVectorVector& vectors, char const* remainder) {
  // Integer division leaves out an incomplete last vector: 7 reals give 2 vectors from the first
  // 6, and the seventh only causes the remainder message.
  std::size_t const n = reals.size() / 3;
  vectors.reserve(static_cast<unsigned>(n));
  for (std::size_t i = 0; i < n; ++i) vectors.pushBack(OxVector(reals[3 * i], reals[3 * i + 1], reals[3 * i + 2]));
  if (reals.size() % 3 != 0) message(remainder);
}

}  // namespace

// Converts one Shape by handing its appearance and geometry fields to their visitors. An
// unexpected child or field costs a message and the loop goes on with the next one, while a body
// of the wrong form ends the visit without a shape.
void OxVrml97ConversionHandler::visitShapeNode(TreeNode const& node) {
  if (!checkNumChildren(node, 1, "Shape node")) return;
  TreeNode const& definition = node.children[0];
  // A body of one field, a Shape without appearance, is that field itself.
  bool const single = isFieldNode(definition);
  if (!single && !isDefinition(definition))
    return message("Expected Shape node child to be a NodeDefinition!\n");
  // One map serves the whole Shape. Both visitors get it by reference: the appearance branch
  // writes the material tokens into it, and the geometry branch passes it on to finishShape, which
  // puts it on the mesh.
  OxDataMap properties;
  // Both arms are lvalues of the same type, so the loop runs over the tree's own children and
  // copies nothing.
  for (TreeNode const& field : single ? node.children : definition.children) {
    if (!isFieldNode(field)) {
      message("Expected a FieldId child for Shape definition!\n");
      continue;
    }
    std::string const name = nodeValueAsString(field);
    if (name == "appearance") {
      if (checkNumChildren(field, 1, "Appearance field"))
        visitReferenceableNode(field.children[0],
                               [this, &properties](TreeNode const& n) { visitAppearanceTypeNode(n, properties); });
    } else if (name == "geometry") {
      if (checkNumChildren(field, 1, "Geometry field"))
        visitReferenceableNode(field.children[0],
                               [this, &properties](TreeNode const& n) { visitGeometryTypeNode(n, properties); });
    } else {
      Ox::Print::instance().write(4, "Unexpected Shape definition field value (%s)\n", name.c_str());
    }
  }
}

// Looks for the material field and passes it on; other fields, such as a texture, are reported and
// leave the map unchanged.
void OxVrml97ConversionHandler::visitAppearanceTypeNode(TreeNode const& node, OxDataMap& properties) {
  // A body of one field is that field; any other body, empty or with a
  // texture beside the material, is a NodeDefinition of the fields.
  bool const listed = node.children.size() == 1 && isDefinition(node.children[0]);
  for (TreeNode const& field : listed ? node.children[0].children : node.children) {
    if (!isFieldNode(field)) {
      message("Expected a Field child for Appearance definition!\n");
    } else if (nodeValueAsString(field) == "material") {
      if (checkNumChildren(field, 1, "Material field"))
        visitReferenceableNode(field.children[0],
                               [this, &properties](TreeNode const& n) { visitMaterialTypeNode(n, properties); });
    } else {
      Ox::Print::instance().write(4, "Appearance definition has an unexpected value (%s)!\n",
                                  nodeValueAsString(field).c_str());
    }
  }
}

void OxVrml97ConversionHandler::visitMaterialTypeNode(TreeNode const& node, OxDataMap& properties) {
  std::string const type = nodeValueAsString(node);
  // A different type name is reported but does not end the visit, unlike in visitGeometryTypeNode:
  // the body is still read as a material.
  if (type != "Material")
    Ox::Print::instance().write(4, "Material NodeTypeId has an unexpected value (%s)!\n", type.c_str());
  if (!checkNumChildren(node, 1, "Material NodeTypeId")) return;
  TreeNode const& child = node.children[0];
  // visitMaterialDefinition loops over children, so it needs the node that lists the fields. That
  // is the NodeDefinition if there is one, and otherwise this node, whose single child is the
  // field.
  if (isDefinition(child))
    visitMaterialDefinition(child, properties);
  else if (isFieldNode(child))
    visitMaterialDefinition(node, properties);
  else
    message("Expected Material NodeTypeId child to be a NodeDefinition!\n");
}

// Writes the colours into the map as the fields are met, but keeps ambient, diffuse and
// transparency in locals as well. The values that depend on two fields are worked out after the
// loop, so the order of the fields in the file does not matter.
void OxVrml97ConversionHandler::visitMaterialDefinition(TreeNode const& node, OxDataMap& properties) {
  using namespace OxManip;
  bool hasAmbient = false, hasDiffuse = false, hasEmissive = false, hasSpecular = false,
       hasTransparency = false;
  double ambient = 0.0, transparency = 0.0;
  std::array<double, 3> diffuse{{0.0, 0.0, 0.0}};
  for (TreeNode const& field : node.children) {
    if (!isFieldNode(field)) {
      message("Expected a Field child for Material definition!\n");
      continue;
    }
    std::string const name = nodeValueAsString(field);
    bool const known = name == "ambientIntensity" || name == "diffuseColor" || name == "emissiveColor" ||
                       name == "shininess" || name == "specularColor" || name == "transparency";
    // Unknown names must be turned away here, because the last else of the chain below takes
    // whatever remains to be transparency.
    if (!known) {
      Ox::Print::instance().write(4, "Material definition has an unexpected value (%s)!\n", name.c_str());
      continue;
    }
    if (!checkNumChildren(field, 1, "Material field")) continue;
    TreeNode const& value = field.children[0];
    if (name == "ambientIntensity") {
      ambient = convertToReal(value);
      hasAmbient = true;
    } else if (name == "diffuseColor") {
      diffuse = convertToVec3f(value);
      properties.add(OxDiffuseRedToken, diffuse[0]);
      properties.add(OxDiffuseGreenToken, diffuse[1]);
      properties.add(OxDiffuseBlueToken, diffuse[2]);
      // The alpha starts as opaque, and is added again after the loop if a transparency field was
      // read. Emission and specular alpha work the same way.
      properties.add(OxDiffuseAlphaToken, 1.0);
      hasDiffuse = true;
    } else if (name == "emissiveColor") {
      std::array<double, 3> const c = convertToVec3f(value);
      properties.add(OxEmissionRedToken, c[0]);
      properties.add(OxEmissionGreenToken, c[1]);
      properties.add(OxEmissionBlueToken, c[2]);
      properties.add(OxEmissionAlphaToken, 1.0);
      hasEmissive = true;
    } else if (name == "shininess") {
      properties.add(OxShininessToken, convertToReal(value));
    } else if (name == "specularColor") {
      std::array<double, 3> const c = convertToVec3f(value);
      properties.add(OxSpecularRedToken, c[0]);
      properties.add(OxSpecularGreenToken, c[1]);
      properties.add(OxSpecularBlueToken, c[2]);
      properties.add(OxSpecularAlphaToken, 1.0);
      hasSpecular = true;
    } else {
      transparency = convertToReal(value);
      hasTransparency = true;
    }
  }
  // The intensity is a factor on the diffuse colour, so it yields ambient tokens only when a
  // diffuseColor was read. Intensity 0.2 with diffuse 0.8 0.5 0 gives ambient 0.16 0.1 0. Without
  // a transparency field the alpha comes out as 1.0 - 0.0 = 1.0.
  if (hasAmbient) {
    if (hasDiffuse) {
      properties.add(OxAmbientRedToken, ambient * diffuse[0]);
      properties.add(OxAmbientGreenToken, ambient * diffuse[1]);
      properties.add(OxAmbientBlueToken, ambient * diffuse[2]);
      properties.add(OxAmbientAlphaToken, 1.0 - transparency);
    } else {
      message("The ambientIntensity field was specified without diffuseColor!\n");
    }
  }
  // Opacity is the complement of transparency: 0.25 gives an alpha of 0.75. It is added just for
  // the colours that were read, so no alpha token stands without its red, green and blue.
  if (hasTransparency) {
    if (hasDiffuse) properties.add(OxDiffuseAlphaToken, 1.0 - transparency);
    if (hasEmissive) properties.add(OxEmissionAlphaToken, 1.0 - transparency);
    if (hasSpecular) properties.add(OxSpecularAlphaToken, 1.0 - transparency);
  }
}

// Picks the converter by type name. Unknown types return before the child is looked at, so the
// code after the two type tests can take the node to be a Cylinder.
void OxVrml97ConversionHandler::visitGeometryTypeNode(TreeNode const& node, OxDataMap& properties) {
  std::string const type = nodeValueAsString(node);
  if (type != "IndexedFaceSet" && type != "Box" && type != "Cylinder") {
    Ox::Print::instance().write(4, "Geometry NodeTypeId has an unexpected value (%s)!\n", type.c_str());
    return;
  }
  if (!checkNumChildren(node, 1, "Geometry NodeTypeId")) return;
  TreeNode const& child = node.children[0];
  // Bodies of one field are that field; the node then lists it.
  if (type == "IndexedFaceSet") {
    if (isDefinition(child)) return visitIndexedFaceSetDefinition(child, properties);
    if (isFieldNode(child)) return visitIndexedFaceSetDefinition(node, properties);
    return message("Expected IndexedFaceSet node child to be a NodeDefinition!\n");
  }
  // Box has a single known field, so its converter receives the child itself, either the size
  // field or an empty NodeDefinition. The face set and cylinder converters receive the node whose
  // children are the fields.
  if (type == "Box") {
    // An empty body leaves the size at its default.
    if (isFieldNode(child) || (isDefinition(child) && child.children.empty()))
      return visitBoxDefinition(child, properties);
    return message("Expected Box node child to be a FieldId!\n");
  }
  if (isDefinition(child)) return visitCylinderDefinition(child, properties);
  if (isFieldNode(child)) return visitCylinderDefinition(node, properties);
  message("Expected Cylinder node child to be a NodeDefinition!\n");
}

// The common last step of the geometry converters. The mesh must belong to the shape, since the
// transforms and surfaces are set on the mesh while the shape is what gets registered. Registering
// comes last, so the accumulator is given a shape that is already placed and coloured.
void OxVrml97ConversionHandler::finishShape(std::shared_ptr<OxShape> const& shape, OxBasePhysicalExtent& mesh,
                                            OxDataMap const& properties) {
  transformExtent(m_transforms, mesh);
  OxShape::SurfaceMap surfaces;
  // The surface map gets a single entry, so the whole mesh carries one set of properties.
  surfaces.add(OxXmlBasicType<std::string>(std::string()), properties);
  mesh.setSurfaces(surfaces);
  registerShapePtr(shape);
}

// Takes the size field itself or an empty NodeDefinition, not the Box node. An unexpected field is
// reported, and the box is still built with the default size.
void OxVrml97ConversionHandler::visitBoxDefinition(TreeNode const& node, OxDataMap& properties) {
  std::array<double, 3> size{{2.0, 2.0, 2.0}};
  // An empty body (a NodeDefinition without fields) keeps the default size.
  if (!isDefinition(node)) {
    if (nodeValueAsString(node) == "size" && node.children.size() == 1)
      size = convertToVec3f(node.children[0]);
    else
      Ox::Print::instance().write(4, "Box definition has an unexpected value (%s)!\n",
                                  nodeValueAsString(node).c_str());
  }
  // The size is given as full edge lengths, while the box is built around the origin from halves:
  // size 2 4 6 becomes 1 2 3.
  auto box = std::make_shared<OxBox>(OxVector(0.0, 0.0, 0.0), OxBox::unitAxes(),
                                     OxVector(size[0] / 2.0, size[1] / 2.0, size[2] / 2.0));
  std::vector<OxBasePhysicalExtent*> meshes;
  box->physicalExtent(meshes);
  // Without a mesh there is nothing to carry the transform and the surface, so no shape is
  // registered.
  if (meshes.empty() || meshes.front() == nullptr) return;
  finishShape(box, *meshes.front(), properties);
}

// Fields that are absent or skipped leave the height at 2 and the radius at 1. The cylinder is
// built after the loop, when both values are final.
void OxVrml97ConversionHandler::visitCylinderDefinition(TreeNode const& node, OxDataMap& properties) {
  double height = 2.0, radius = 1.0;
  for (TreeNode const& field : node.children) {
    if (!isFieldNode(field)) {
      message("Expected a Field child for Cylinder definition!\n");
      continue;
    }
    std::string const name = nodeValueAsString(field);
    bool const known =
        name == "bottom" || name == "side" || name == "top" || name == "height" || name == "radius";
    if (!known) {
      Ox::Print::instance().write(4, "Cylinder definition has an unexpected value (%s)!\n", name.c_str());
      continue;
    }
    if (!checkNumChildren(field, 1, "Cylinder field")) continue;
    TreeNode const& value = field.children[0];
    if (name == "height") {
      height = convertToReal(value);
    } else if (name == "radius") {
      // What is left after height and radius is bottom, side or top. FALSE for one of them is
      // reported, and the cylinder is still built whole; a text that is no boolean also reads as
      // false and ends up here.
      radius = convertToReal(value);
    } else if (!convertToBoolean(value)) {
      Ox::Print::instance().write(4, "Unable to handle %s == FALSE!\n", name.c_str());
    }
  }
  // The axis runs along y and is centred on the origin: height 2 gives a segment from y = -1 to y
  // = 1.
  auto cylinder = std::make_shared<OxCylinder>(
      OxLineSegment(OxVector(0.0, -height / 2.0, 0.0), OxVector(0.0, height / 2.0, 0.0)), radius);
  std::vector<OxBasePhysicalExtent*> meshes;
  cylinder->physicalExtent(meshes);
  if (meshes.empty() || meshes.front() == nullptr) return;
  finishShape(cylinder, *meshes.front(), properties);
}

// Gathers the four lists first and assembles the mesh after the loop, because indices can be
// checked only once the points are known and the fields may come in any order.
void OxVrml97ConversionHandler::visitIndexedFaceSetDefinition(TreeNode const& node, OxDataMap& properties) {
  std::vector<double> points, normals;
  std::vector<int> coordIndex, normalIndex;
  bool ccw = true, solid = false;
  for (TreeNode const& field : node.children) {
    if (!isFieldNode(field)) {
      message("Expected a Field child for IndexedFaceSet definition!\n");
      continue;
    }
    std::string const name = nodeValueAsString(field);
    bool const known = name == "creaseAngle" || name == "convex" || name == "normalPerVertex" ||
                       name == "solid" || name == "ccw" || name == "coord" || name == "coordIndex" ||
                       name == "normal" || name == "normalIndex";
    if (!known) {
      Ox::Print::instance().write(4, "IndexedFaceSet definition has an unexpected value (%s)!\n", name.c_str());
      continue;
    }
    // Skipped before the child count is checked, so this field never causes a message.
    if (name == "creaseAngle") continue;
    if (!checkNumChildren(field, 1, "IndexedFaceSet field")) continue;
    TreeNode const& value = field.children[0];
    if (name == "convex" || name == "normalPerVertex") {
      // The result is not used; the call serves to report a text that is not a boolean.
      convertToBoolean(value);
    } else if (name == "solid") {
      solid = convertToBoolean(value);
    } else if (name == "ccw") {
      ccw = convertToBoolean(value);
    } else if (name == "coord") {
      visitReferenceableNode(value, [&points](TreeNode const& n) { visitCoordinateNode(n, points); });
    } else if (name == "coordIndex") {
      convert(value, coordIndex);
    } else if (name == "normal") {
      visitReferenceableNode(value, [&normals](TreeNode const& n) { visitNormalNode(n, normals); });
    } else {
      convert(value, normalIndex);
    }
  }
  auto extent = std::make_shared<OxPolyPhysicalExtent>();
  convert(points, coordIndex, normals, normalIndex, *extent);
  // The token is left out only when the faces are both counter-clockwise and solid. The starting
  // values, ccw true and solid false, therefore add it when neither field is present.
  if (!ccw || !solid) properties.add(OxManip::OxRenderBothSidesToken, 1u);
  // The extent is a shape and a mesh at once, so it fills both roles and needs no physicalExtent
  // call.
  finishShape(extent, *extent, properties);
}

namespace {

void visitListNode(TreeNode const& node, std::vector<double>& reals, char const* what, char const* field,
                   char const* fault) {
  // The order of the tests matters: children[0] is read only after the count is known to be one.
  // If any test fails, the reals stay as they were.
  if (OxVrml97ConversionHandler::checkNumChildren(node, 1, what) &&
      OxVrml97ConversionHandler::isField(node.children[0], field) && node.children[0].children.size() == 1)
    OxVrml97ConversionHandler::convert(node.children[0].children[0], reals);
  else
    message(fault);
}

}  // namespace

void OxVrml97ConversionHandler::visitCoordinateNode(TreeNode const& node, std::vector<double>& reals) {
  visitListNode(node, reals, "Coordinate node", "point", "Expected a point field child for a Coordinate node!\n");
}

void OxVrml97ConversionHandler::visitNormalNode(TreeNode const& node, std::vector<double>& reals) {
  visitListNode(node, reals, "Normal node", "vector", "Expected a vector field child for a Normal node!\n");
}

// Builds points, then polygons, then normals. Polygons are filtered against the point count, and
// normals are accepted only if there is exactly one for each point, which allows a polygon's point
// indices to serve as its normal indices.
void OxVrml97ConversionHandler::convert(std::vector<double> const& pointReals, std::vector<int> const& coordIndex,
                                        std::vector<double> const& normalReals,
                                        std::vector<int> const& normalIndex, OxPolyPhysicalExtent& extent) {
  OxXmlVectorVector points;
  makeVectors(pointReals, points, "Points are left over at the end of the coordArray!\n");
  int const pointCount = static_cast<int>(points.size());

  OxPolyPhysicalExtent::KeyedPolygonVector polygons;
  // Each polygon is built in its place at the end of the list, which holds
  // one place for every polygon the indices can close.
  std::vector<OxPolygonWithKey>& list = polygons.vectorContainer();
  // Each -1 closes at most one polygon, and the extra place is for a last one without a -1. The
  // indices 0 1 2 -1 2 1 3 contain one -1 and reserve two places.
  list.reserve(static_cast<std::size_t>(std::count(coordIndex.begin(), coordIndex.end(), -1)) + 1);
  // While open is true, the last element of the list is the polygon being filled. Bad means that
  // the current run of indices has named a point out of range; it can be true with nothing open,
  // if no valid index has come yet.
  bool open = false;
  bool bad = false;
  // Ends the current run of indices. A bad run is removed from the list, if it had got a place
  // there. A run with no indices at all, as between two -1 in a row, adds an empty polygon. Both
  // flags are then reset for the next run.
  auto close = [&]() {
    if (bad) {
      message("A polygon names a point that does not exist; the polygon is dropped!\n");
      if (open) list.pop_back();
    } else if (!open) {
      list.emplace_back();
    }
    open = false;
    bad = false;
  };
  for (auto it = coordIndex.begin(); it != coordIndex.end(); ++it) {
    int const index = *it;
    if (index == -1) {
      close();
    } else if (index < -1 || index >= pointCount) {
      Ox::Print::instance().write(4, "Coordinate index is out of range (%d, size = %d)!\n", index, pointCount);
      // The run is only marked here and is read on to its -1, so every faulty index in it gets its
      // own message. With 4 points, 0 1 9 2 -1 still adds the 2, and close then drops the whole
      // polygon.
      bad = true;
    } else {
      if (!open) {
        list.emplace_back();
        // The distance to the next -1, or to the end, is the most points this polygon can still
        // receive: 3 at the start of 0 1 2 -1.
        list.back().reservePointIndices(static_cast<unsigned>(std::find(it, coordIndex.end(), -1) - it));
        open = true;
      }
      list.back().addPointIndex(static_cast<unsigned>(index));
    }
  }
  // Handles indices after the last -1. An open polygon holds at least one point, so zero means
  // that none is open. Three or more points count as a polygon lacking its -1, and close keeps or
  // drops it; with fewer, as in 0 1 at the end, it is removed with a message.
  unsigned const lastPoints = open ? list.back().numPoints() : 0u;
  if (lastPoints > 0 || bad) {
    if (lastPoints >= 3) {
      close();
    } else {
      if (!bad)
        message("Points are left over at the end of the coordIndexArray!\n");
      else
        message("A polygon names a point that does not exist; the polygon is dropped!\n");
      if (open) list.pop_back();
    }
  }
  // The points are given away here, so the code below uses pointCount, taken before the move.
  extent.setPoints(std::move(points));

  OxXmlVectorVector normals;
  if (normalIndex.empty() && normalReals.empty()) {
    extent.setNormalsAndPolygons(normals, std::move(polygons));
    return;
  }
  OxXmlVectorVector vectors;
  makeVectors(normalReals, vectors, "Points are left over at the end of the normalArray!\n");
  // Without indices the vectors are used in file order, the first for point 0. With indices the
  // list is written out in index order, -1 being skipped: 0 0 1 -1 gives vectors 0, 0 and 1 for
  // points 0, 1 and 2.
  if (normalIndex.empty()) {
    normals = vectors;
  } else {
    int const count = static_cast<int>(vectors.size());
    for (int const index : normalIndex) {
      if (index == -1) continue;
      if (index < 0 || index >= count) {
        Ox::Print::instance().write(4, "Normal vector index is out of range (%d, size = %d)!\n", index, count);
        // A skipped index adds no normal, so the list grows shorter and the size comparison below
        // decides whether it can still be used.
        continue;
      }
      normals.pushBack(vectors.vectorContainer()[static_cast<std::size_t>(index)]);
    }
  }
  if (normals.size() != static_cast<unsigned>(pointCount)) {
    // Normal indices copied from point indices would run past a shorter
    // list: without a normal per point the mesh gets none.
    message("Normal and vertex vectors have different sizes!\n");
    extent.setNormalsAndPolygons(OxXmlVectorVector(), std::move(polygons));
    return;
  }
  // Normal i belongs to point i, so a polygon over points 0 2 3 gets the normal indices 0 2 3.
  // Clearing first keeps the number of normal indices equal to the number of points.
  for (unsigned i = 0; i < polygons.size(); ++i) {
    OxPolygonWithKey& p = polygons[i];
    p.clearNormalIndices();
    p.reserveNormalIndices(p.numPoints());
    for (unsigned k = 0; k < p.numPoints(); ++k) p.addNormalIndex(p.pointIndex(k));
  }
  // The polygons are moved out only now, after the loop has written their normal indices.
  extent.setNormalsAndPolygons(normals, std::move(polygons));
}
