#ifndef OX_TESTS_RENDCORE_OXRENDCORETESTMESHES_H
#define OX_TESTS_RENDCORE_OXRENDCORETESTMESHES_H

#include <string>
#include <vector>

#include "geometry/meshes/oxTriPhysicalExtent.h"

/// A mesh of `groups.size()` groups over one unit square's four corners
/// (normals +z, raster points when `textured`): group g holds `groups[g]`
/// triangles under the surface label "surface<g>".
OxTriPhysicalExtent oxSquareMesh(std::vector<unsigned int> const& groups, bool textured);

/// A triangle mesh that claims more groups than it lists (a mesh whose group
/// count and group list disagree).
class OxOvercountedMesh : public OxTriPhysicalExtent {
public:
  explicit OxOvercountedMesh(OxTriPhysicalExtent const& mesh) : OxTriPhysicalExtent(mesh) {}
  unsigned numberOfGroups() const override { return OxTriPhysicalExtent::numberOfGroups() + 2; }
};

#endif
