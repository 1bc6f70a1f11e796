#ifndef OX_RENDCORE_SCENE_OXRENDERBOUNDINGVOLUMES_H
#define OX_RENDCORE_SCENE_OXRENDERBOUNDINGVOLUMES_H

#include <osg/NodeVisitor>
#include <osg/Switch>
#include <osg/ref_ptr>

#include "geometry/shapes/oxShape.h"

/// Shows each link's first bounding volume as a solid shape node at the
/// link's frame node, below a switch "<label> - BV <index>" with node mask
/// BOUNDING_VOLUMES. Volumes take the surface "Bounding" of the given map,
/// or the shape node's default colour when the map lacks it.
class OxRenderBoundingVolumes {
public:
  typedef OxShape::SurfaceMap SurfaceMap;

  /// Adds the overlay below every link node of `node` (again on every call).
  /// The map must outlive the call. Nothing for null.
  static void init(osg::Node* node, SurfaceMap const& surfaces);
  /// The switch holding the node of `shape`'s level-1 bounding volume,
  /// switched on; null when the shape has none that can be drawn. The base
  /// link's volume (link index -2) is drawn from the depth-sorted bin.
  static osg::ref_ptr<osg::Switch> makeBV(OxShape const* shape, SurfaceMap const& surfaces,
                                          unsigned int linkIndex, unsigned int shapeIndex);
};

/// Adds the bounding-volume overlay while it traverses a scene.
class BoundingVolumesVisitor : public osg::NodeVisitor {
public:
  explicit BoundingVolumesVisitor(OxShape::SurfaceMap const& surfaces)
      : osg::NodeVisitor(UPDATE_VISITOR, TRAVERSE_ALL_CHILDREN), m_surfaces(surfaces) {}
  void apply(osg::MatrixTransform& transform) override;

private:
  OxShape::SurfaceMap const& m_surfaces;
};

#endif
