#ifndef OX_GEOMETRY_OXFACETBOXTREE_H
#define OX_GEOMETRY_OXFACETBOXTREE_H

#include <utility>
#include <vector>

#include "foundCore/oxVector.h"
#include "geometry/convex/oxOrientedBox.h"

class OxBasePhysicalExtent;
class OxCoordinateSystemTransformation;

/// A binary tree of boxes over the facets of one mesh, in the mesh's frame,
/// with each facet's plane. Each node's box lies along the principal axes of
/// its facets' corners, so a thin slanted patch gets a thin box. It answers the mesh-against-mesh
/// contact test without comparing every edge of one mesh with every facet of
/// the other: only facets whose boxes meet are tested, by the meshes' own
/// facet tests, so the answer is the one the exhaustive test gives.
///
/// The tree is derived data: the mesh holds it as a cache and rebuilds it
/// when its geometry changes. Queries allocate nothing once the traversal
/// stack has grown to the two trees' depths.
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
    OxOrientedBox box;
    /// Children for an inner node; the facet range for a leaf.
    unsigned first;
    unsigned second;
    bool leaf;
  };
  /// The facets' corners and margins, in the order before sorting, for
  /// fitting the node boxes.
  struct BuildInput {
    std::vector<OxVector> const& centres;
    std::vector<double> const& margins;
    std::vector<unsigned> const& cornerStarts;
    std::vector<OxVector> const& corners;
    std::vector<OxVector>& scratch;
  };
  /// Builds the node over order[begin, end) and its subtree, depth levels
  /// below the root; returns its index.
  unsigned buildNode(std::vector<unsigned>& order, unsigned begin, unsigned end, unsigned depth,
                     BuildInput const& input);
  /// True when a corner used by a facet of the corner mesh, mapped by xf,
  /// lies inside the convex mesh of this tree.
  bool holdsAnyCorner(OxBasePhysicalExtent const& cornerMesh,
                      OxCoordinateSystemTransformation const& xf) const;

  /// True when one corner of each connected piece of the corner mesh
  /// (mapped by xf) lies inside this closed convex mesh. Used once no
  /// surfaces cross: then each piece lies wholly inside or wholly outside.
  bool holdsAPiece(OxBasePhysicalExtent const& cornerMesh, OxFacetBoxTree const& cornerTree,
                   OxCoordinateSystemTransformation const& xf) const;
  bool insideConvex(OxVector const& p) const;

  std::vector<Node> m_Nodes;
  /// Levels below the root of the deepest leaf.
  unsigned m_Depth = 0;
  /// Each facet's box (lo x, hi x, lo y, hi y, lo z, hi z), in leaf order.
  std::vector<double> m_FacetBoxes;
  /// Every edge is shared by exactly two facets: a closed convex mesh holds
  /// no point outside its box.
  bool m_Closed = false;
  /// (group, facet) of each leaf entry, in leaf order.
  std::vector<std::pair<unsigned, unsigned>> m_Facets;
  /// The plane of each facet, in the order of m_Facets.
  /// Normal and base point of each facet's plane (nx, ny, nz, bx, by, bz).
  std::vector<double> m_Planes;
  /// Per facet the distance from its plane within which the facet tests
  /// may still accept a point (over the tests' own tolerance).
  std::vector<double> m_Margins;
  /// One corner of each connected piece of the facets (pieces joined by
  /// shared corners).
  std::vector<unsigned> m_PieceCorners;
  /// The corner indices of each facet (facet i's run starts at
  /// m_CornerStarts[i]), in leaf order; corners outside the vertex list are
  /// left out.
  std::vector<unsigned> m_CornerStarts;
  std::vector<unsigned> m_Corners;
  mutable std::vector<std::pair<unsigned, unsigned>> m_Stack;
  /// The corners of one leaf carried into the other mesh's frame.
  mutable std::vector<OxVector> m_Moved;
  mutable unsigned m_HintFacet = 0;
};

#endif
