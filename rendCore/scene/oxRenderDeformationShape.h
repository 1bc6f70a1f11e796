#ifndef OX_RENDCORE_SCENE_OXRENDERDEFORMATIONSHAPE_H
#define OX_RENDCORE_SCENE_OXRENDERDEFORMATIONSHAPE_H

#include <map>
#include <osg/Texture2D>
#include <vector>

#include "rendCore/scene/oxRenderShape.h"

class OxCuttingPhysicalExtent;
class OxTriPhysicalExtent;

/// The shape node of a shape on a deformable link. It follows its extent
/// while a simulation deforms, cuts or marks it: the modified facets are
/// copied into the geometries in place, each new-facet group of a cutting
/// extent is drawn as an extra red geometry after the extent's own groups,
/// and marking lines are painted into the shape's texture by an off-screen
/// camera. Its geometries draw from buffer objects, never display lists, so
/// that an in-place change costs an upload of the arrays and no recompile.
class OxRenderDeformationShape : public OxRenderShape {
public:
  OxRenderDeformationShape(OxBasePhysicalExtent const* extent, SurfaceMap const& surfaces);

  /// Copies the extent's modified facets into the geometries and dirties
  /// every geometry written; then brings the cut geometries up to the
  /// extent's new-facet groups. A facet that lies past its geometry or its
  /// mesh ends the pass, reported, without setting the cleaned-up flag.
  void update(OxBasePhysicalExtent* extent) override;
  /// Copies every facet of the extent, modified or not, as `update` copies
  /// the modified ones, for a node built from the undeformed shape; neither
  /// the cleaned-up flag nor the cut geometries change.
  void updateWhole(OxBasePhysicalExtent* extent);
  /// Replaces the node's state set by a blended one of the given alpha.
  void updateAlpha(float alpha) override;

  /// Rebuilds drawable `drawable` from new-facet group `group` of `extent`;
  /// nothing, reported, when the drawable is no geometry or the group does
  /// not exist.
  virtual void updateCutting(unsigned int drawable, unsigned int group,
                             OxCuttingPhysicalExtent const* extent);
  /// Appends a red drawable of new-facet group `group`; false, reported,
  /// for an empty or missing group.
  virtual bool addCuttingGroup(unsigned int group, OxCuttingPhysicalExtent const* extent);
  /// Builds the marking camera under `parent` and returns the texture the
  /// shape is to show instead of `texture`; null, reported, when `texture`
  /// is no 2-D texture or `parent` is null.
  virtual osg::Texture2D* createTextureMarkingRenderer(osg::Texture const* texture, osg::Group* parent,
                                                       OxTriPhysicalExtent const* extent);

  /// The facet count last drawn for new-facet group `group` (0 before any).
  unsigned int cutFacetCount(unsigned int group) const;

protected:
  ~OxRenderDeformationShape() override;

private:
  /// Vertices, normals, colour and state of a cut geometry from new-facet
  /// group `group`; false, reported, when a triangle indexes past the new
  /// points or normals (the geometry is then left empty).
  bool fillCutGeometry(osg::Geometry& geometry, unsigned int group, OxCuttingPhysicalExtent const& extent);
  /// Copies the modified facets, or every facet when `whole`; `written`
  /// tells whether a geometry was written. False when the pass ended early
  /// (no triangle form, a group without geometry, a facet that lies past
  /// its geometry or mesh).
  bool writeFacets(OxBasePhysicalExtent const& extent, bool whole, bool& written);
  /// Marks the arrays, display list and bound of a written geometry dirty.
  static void dirtyGeometry(osg::Geometry& geometry);
  /// Sets up marking of `geometry`'s texture the first time it is written.
  void examineForMarking(osg::Geometry& geometry, OxTriPhysicalExtent const& extent);

  /// Facets drawn per new-facet group: a change in any group is redrawn.
  std::vector<unsigned int> m_cutFacetCounts;
  std::map<osg::Geometry*, bool> m_examinedGeometries;
};

#endif
