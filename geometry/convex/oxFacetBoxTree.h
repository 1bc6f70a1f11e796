#ifndef OX_GEOMETRY_OXFACETBOXTREE_H
#define OX_GEOMETRY_OXFACETBOXTREE_H

#include <utility>
#include <vector>

#include "foundCore/oxVector.h"
#include "geometry/elements/oxPlane.h"

class OxBasePhysicalExtent;
class OxCoordinateSystemTransformation;

/// A binary tree of axis-aligned boxes over the facets of one mesh, in the
/// mesh's frame, with each facet's plane. It answers the mesh-against-mesh
/// contact test without comparing every edge of one mesh with every facet of
/// the other: only facets whose boxes meet are tested, by the meshes' own
/// facet tests, so the answer is the one the exhaustive test gives.
///
/// The tree is derived data: the mesh holds it as a cache and rebuilds it
/// when its geometry changes. Queries allocate nothing once the traversal
/// stack has grown to the tree's depth.
class OxFacetBoxTree {
public:
  /// Rebuilds from the mesh's facets (corners outside the vertex list are
  /// left out of a facet's box).
  void build(OxBasePhysicalExtent const& mesh);
  bool empty() const { return m_Nodes.empty(); }
  unsigned facetCount() const { return static_cast<unsigned>(m_Facets.size()); }

  /// True when an edge of a facet of one mesh touches a facet of the other,
  /// or, for a convex mesh, when a facet corner of the other lies inside it
  /// (the meshes' own point test). xf places b in a's frame (a point p of b
  /// lies at xf * p in a's frame). The trees are those of a and b.
  static bool meshesTouch(OxBasePhysicalExtent const& a, OxFacetBoxTree const& treeA,
                          OxBasePhysicalExtent const& b, OxFacetBoxTree const& treeB,
                          OxCoordinateSystemTransformation const& xf);

private:
  struct Node {
    double lo[3];
    double hi[3];
    /// Children for an inner node; the facet range for a leaf.
    unsigned first;
    unsigned second;
    bool leaf;
  };
  unsigned buildNode(std::vector<unsigned>& order, unsigned begin, unsigned end,
                     std::vector<double> const& boxes, std::vector<OxVector> const& centres);
  /// True when a corner used by a facet of `points`' mesh, mapped by xf,
  /// lies inside the convex mesh of this tree.
  bool holdsAnyCorner(OxBasePhysicalExtent const& cornerMesh, OxCoordinateSystemTransformation const& xf) const;

  std::vector<Node> m_Nodes;
  /// (group, facet) of each leaf entry, in leaf order.
  std::vector<std::pair<unsigned, unsigned>> m_Facets;
  /// The plane of each facet, in the order of m_Facets.
  std::vector<OxPlane> m_Planes;
  mutable std::vector<std::pair<unsigned, unsigned>> m_Stack;
  mutable unsigned m_HintFacet = 0;
};

#endif
