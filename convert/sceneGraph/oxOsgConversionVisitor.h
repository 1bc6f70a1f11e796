#ifndef OX_CONVERT_SCENEGRAPH_OXOSGCONVERSIONVISITOR_H
#define OX_CONVERT_SCENEGRAPH_OXOSGCONVERSIONVISITOR_H

#include <cstdint>
#include <memory>
#include <osg/Geometry>
#include <osg/NodeVisitor>
#include <osg/PrimitiveSet>
#include <osg/ref_ptr>

#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/shapes/oxShape.h"
#include "geometry/shapes/oxShapeAccumulator.h"
#include "geometry/spatial/oxPlanarVector.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "xml/oxXmlVectorType.h"

namespace osg {
class Material;
class StateSet;
class Texture2D;
}  // namespace osg

class OxDataMap;
class OxIndividualManipulator;
class OxPolyPhysicalExtent;

/// Turns the geometry of a scene graph into polygon meshes: every geometry
/// visited, in a geode or placed directly under a group (drawables are
/// nodes), becomes one mesh with the geometry's vertices
/// (times scaleFactor), its normals and unit-0 texture coordinates when
/// there is one per vertex, and one surface "" from the material and 2-D
/// texture of the geode, if any, and the geometry (the geometry's values
/// win). A drawable that is not a geometry is named in a message and left
/// out. The mesh is placed by the transforms of the node path; their translations
/// are scaled too, so that a model in other units comes out wholly in the
/// new ones. Meshes collect until reset().
///
/// Everything in the graph is checked before it indexes or sizes anything:
/// a primitive set reaching past the vertices, an index array naming a
/// missing element, a polygon naming a missing vertex is dropped with a
/// message. A graph that would need more than workLimit() node visits,
/// points and polygon corners (a shared subgraph met over and over), or
/// whose node paths grow deeper than m_TheMaxDepth (a graph that contains
/// itself), stops the conversion with a message; complete() then tells.
/// Messages go to Ox::Print with type 4.
///
/// Array and primitive-set types in the messages are the scene-graph
/// library's own enumeration values.
class OxOsgConversionVisitor : public osg::NodeVisitor {
public:
  using SurfaceMap = OxShape::SurfaceMap;
  using Polygons = OxXmlVectorType<OxPolygonWithKey>;
  using PlanarPoints = OxXmlVectorType<OxPlanarVector>;

  /// The most nodes on one path from the root.
  static constexpr unsigned int m_TheMaxDepth = 1024;
  /// The default work limit: node visits, points and polygon corners.
  static constexpr std::uint64_t m_TheDefaultWorkLimit = std::uint64_t(1) << 26;

  OxOsgConversionVisitor();
  ~OxOsgConversionVisitor() override;

  double scaleFactor() const { return m_scaleFactor; }
  void setScaleFactor(double factor) { m_scaleFactor = factor; }
  /// Node visits, points and polygon corners converted at most between resets.
  std::uint64_t workLimit() const { return m_workLimit; }
  void setWorkLimit(std::uint64_t limit) { m_workLimit = limit; }

  /// Counts the visit against the work limit and checks the depth, then traverses.
  void apply(osg::Node& node) override;
  /// Converts the geode's geometries, then traverses.
  void apply(osg::Geode& geode) override;
  /// A geometry outside a geode is converted on its own; one inside a geode
  /// was converted with the geode.
  void apply(osg::Geometry& geometry) override;
  /// Names a drawable that is not a geometry: it is not converted.
  void apply(osg::Drawable& drawable) override;

  /// The manipulator's shape becomes the collected meshes (one stays
  /// itself, several become a union); without a mesh it is left as it was.
  void populateManipulatorShape(OxIndividualManipulator& manipulator) const;
  /// Forgets the meshes and the work done, so the visitor serves another graph.
  void reset() override;
  /// False when the work limit stopped the conversion since the last reset.
  bool complete() const { return !m_exhausted; }

  static void convertStateSetToSurface(osg::StateSet const* stateSet, OxDataMap& surface);
  static void convertMaterialToSurface(osg::Material const* material, OxDataMap& surface);
  static void convertTextureToSurface(osg::Texture2D const* texture, OxDataMap& surface);
  /// The 2-D texture of unit 0 when the state set has exactly one texture
  /// unit, switched on; null otherwise (with a message for several units).
  static osg::Texture2D const* getTexture(osg::StateSet const* stateSet);
  /// `surfaces` gets "": the geode's surface overridden by the geometry's state set.
  static void getSurfaces(osg::ref_ptr<osg::Geometry> geometry, OxDataMap const& geodeSurface,
                          SurfaceMap& surfaces);
  /// Places the mesh where the visitor's current node path puts it.
  void transformExtent(std::shared_ptr<OxPolyPhysicalExtent> mesh) const;
  /// As above, for the mesh of one of the geode's geometries.
  void transformExtent(osg::Geode const& geode, std::shared_ptr<OxPolyPhysicalExtent> mesh) const;

  /// The polygons of every primitive set, each checked against
  /// `vertexCount` vertices.
  static void convertPrimitiveSetListToPolygonVector(osg::Geometry::PrimitiveSetList const& sets,
                                                     unsigned int vertexCount, Polygons& polygons);
  static void convertDrawArraysToPolygonVector(osg::DrawArrays const& set, unsigned int vertexCount,
                                               Polygons& polygons);
  static void convertDrawArrayLengthsToPolygonVector(osg::DrawArrayLengths const& set,
                                                     unsigned int vertexCount, Polygons& polygons);
  static void convertDrawElementsUShortToPolygonVector(osg::DrawElementsUShort const& set,
                                                       unsigned int vertexCount, Polygons& polygons);

  /// Appends the elements of a three-component float array to `points`, in
  /// the order of its index array when one is attached (as the array's user
  /// data, where the scene-graph library keeps per-array indices). False,
  /// nothing appended, for another array type, an index array that is not
  /// an integer array or an index outside the array; true without an array.
  static bool convertArrayToXmlVectorVector(osg::Array const* array, OxXmlVectorVector& points);
  /// Appends the elements of a two-component float array; false, nothing
  /// appended, for another type.
  static bool convertArrayToPlanarVectorVector(osg::Array const& array, PlanarPoints& points);

private:
  /// Counts `amount` against the work limit; false (with one message) once
  /// it is passed.
  bool spend(std::uint64_t amount);
  /// Counts the visit of a node and checks the depth of its path; false
  /// when the conversion stops there.
  bool enter();
  /// Converts one geometry with the surface of the geode that holds it (an
  /// empty one outside a geode) and collects its mesh.
  void addGeometry(osg::Geometry& geometry, OxDataMap const& geodeSurface);
  /// The mesh of one geometry, or null when it gives no polygon or point.
  std::shared_ptr<OxPolyPhysicalExtent> convertGeometry(osg::Geometry& geometry,
                                                        OxDataMap const& geodeSurface);

  OxShapeAccumulator m_accumulator;
  double m_scaleFactor = 1.0;
  std::uint64_t m_workLimit = m_TheDefaultWorkLimit;
  std::uint64_t m_work = 0;
  bool m_exhausted = false;
};

#endif
