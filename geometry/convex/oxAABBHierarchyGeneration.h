#ifndef OX_GEOMETRY_OXAABBHIERARCHYGENERATION_H
#define OX_GEOMETRY_OXAABBHIERARCHYGENERATION_H

#include "foundCore/oxVector.h"
#include "geometry/convex/oxAxisAlignedBoundingBox.h"
#include "xml/oxXmlVectorType.h"

class OxBasePhysicalExtent;

/// The axis-aligned boxes of one mesh, in the mesh's own frame: the box of
/// every vertex and one box per facet ([group][facet]). The owning mesh builds
/// it in init() when its shape uses bounding boxes; nothing follows later
/// vertex changes by itself.
///
/// Copies carry nothing: the copy constructor gives an empty hierarchy and
/// assignment leaves the target as it was, so a copied mesh builds its own.
class OxAABBHierarchyGeneration {
public:
  using FacetBoxes = OxXmlVectorType<OxXmlVectorType<OxAxisAlignedBoundingBox>>;

  OxAABBHierarchyGeneration();
  OxAABBHierarchyGeneration(OxAABBHierarchyGeneration const& other);
  virtual ~OxAABBHierarchyGeneration();
  OxAABBHierarchyGeneration& operator=(OxAABBHierarchyGeneration const& other);
  /// Always true: the boxes are derived data.
  virtual bool operator==(OxAABBHierarchyGeneration const& other) const;

  /// True when a and b lie strictly beyond the same face plane of the whole
  /// box (faces tried x-, x+, y-, y+, z-, z+): the segment a-b then misses
  /// the box. False proves nothing.
  virtual bool outsideBoundingCube(OxVector const& a, OxVector const& b) const;
  /// True when p lies strictly outside the whole box on some axis; a point
  /// on the surface is inside.
  virtual bool outsideBoundingCube(OxVector const& p) const;
  virtual OxAxisAlignedBoundingBox const& wholeAABB() const;
  virtual void setWholeAABB(OxAxisAlignedBoundingBox const& box);
  /// Rebuilds the whole box and the facet boxes from the mesh. A mesh (or a
  /// facet) without vertices gets the inverted box (1e300, -1e300), which
  /// holds no point.
  virtual void buildBoundingCubes(OxBasePhysicalExtent const& mesh);
  virtual FacetBoxes const& facetAABBVectorVector() const;
  virtual void setFacetAABBVectorVector(FacetBoxes const& boxes);
  /// Always false: it tests nothing.
  virtual bool checkCollision() const;

private:
  OxAxisAlignedBoundingBox m_WholeAABB;
  FacetBoxes m_FacetAABBVectorVector;
};

#endif
