#ifndef OX_RENDCORE_SCENE_OXRENDERSHAPE_H
#define OX_RENDCORE_SCENE_OXRENDERSHAPE_H

#include <boost/shared_ptr.hpp>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/ref_ptr>

#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "rendCore/scene/oxRenderTypes.h"

class OxBasePhysicalExtent;
class OxDataMap;
class OxManipulatorLink;

/// A deleter that deletes nothing: for handles to objects that the scene
/// graph's reference counts own.
struct OxNullDeleter {
  void operator()(void const*) const {}
};

/// The scene node of one shape of a link: a geode with one geometry per
/// surface group of the shape's triangle mesh, each coloured and textured by
/// the material its surface label names. A shared handle to the node itself
/// (which never deletes it) lets a physical extent find the node again
/// through a weak reference that expires when the node dies.
class OxRenderShape : public osg::Geode {
public:
  typedef OxShape::SurfaceMap SurfaceMap;

  /// Builds the node from the extent's surface groups (triangle meshes, and
  /// polygon meshes with each polygon drawn as a fan). A null extent is
  /// reported and leaves the node empty; another kind of extent leaves it
  /// empty too.
  OxRenderShape(OxBasePhysicalExtent const* extent, SurfaceMap const& surfaces);
  /// A copy of a geode by the scene graph's copy rules, attributes 0.
  OxRenderShape(osg::Geode const& geode, osg::CopyOp const& copyOp);

  /// The node for a shape of `link`: a deformation shape node when the link
  /// is deformable, otherwise a plain shape node. The caller takes the
  /// reference.
  static OxRenderShape* newOxRenderShape(OxManipulatorLink const& link, OxBasePhysicalExtent const* extent,
                                         SurfaceMap const& surfaces);
  /// A plain geode of the extent's groups, all blue whatever their surface;
  /// null for a null extent or one that is no triangle or polygon mesh.
  static osg::ref_ptr<osg::Geode> createGeometry(OxBasePhysicalExtent const* extent);
  /// One geometry of the triangles: 3 vertices each, per-vertex normals,
  /// texture coordinates on unit 0 when the mesh has raster-map points, and
  /// the surface's material as its state. Null for a null extent, or,
  /// reported, when a triangle indexes past the mesh's lists.
  static osg::ref_ptr<osg::Geometry> addGroup(OxTriPhysicalExtent const* extent,
                                              OxTriPhysicalExtent::TriangleVector const& triangles,
                                              OxDataMap const& surface);
  /// The triangle form of an extent: a triangle mesh itself, a polygon mesh
  /// split into fans (a new mesh); empty for other extents.
  static boost::shared_ptr<OxTriPhysicalExtent const> triangleForm(OxBasePhysicalExtent const* extent);

  virtual unsigned int getAttributes() const;
  virtual void setAttribute(OxRenderTypes::Attributes attribute);
  virtual void clearAttribute(OxRenderTypes::Attributes attribute);
  /// True when any bit of `attribute` is set.
  virtual bool isAttributeSet(OxRenderTypes::Attributes attribute) const;
  /// A plain node follows neither deformations nor transparency changes.
  virtual void update(OxBasePhysicalExtent* extent);
  virtual void updateAlpha(float alpha);

  boost::shared_ptr<OxRenderShape> getSharedPtr() const;

protected:
  ~OxRenderShape() override;

private:
  unsigned int m_attributes = 0;
  boost::shared_ptr<OxRenderShape> m_self;
};

#endif
