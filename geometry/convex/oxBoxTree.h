#ifndef OX_GEOMETRY_OXBOXTREE_H
#define OX_GEOMETRY_OXBOXTREE_H

#include <utility>
#include <vector>

#include "geometry/convex/oxAxisAlignedBoundingBox.h"
#include "geometry/convex/oxBbTreeHeuristic.h"
#include "xml/oxToken.h"
#include "xml/oxXmlCompoundType.h"
#include "xml/oxXmlVectorType.h"

/// A node of a binary tree of axis-aligned boxes built top-down, each box
/// carrying a pair of identifiers chosen by the caller. A query box gives the
/// pairs of the boxes that may meet it. Nothing of the tree is stored in XML.
///
/// A node owns its children. Copying or assigning a node copies the whole
/// subtree (box, identifiers, children), so a tree built into a local node
/// and then assigned elsewhere keeps its content.
class OxBoxTreeNode : public OxXmlCompoundType {
public:
  using IdPair = std::pair<unsigned int, unsigned int>;
  using IdPairVector = std::vector<IdPair>;

  /// A leaf with the zero box and no identifiers.
  OxBoxTreeNode();
  /// Builds the subtree over the boxes, one identifier pair per box in the
  /// same order, this node being at `depth`.
  OxBoxTreeNode(OxXmlVectorType<OxAxisAlignedBoundingBox> const& boxes, IdPairVector ids, unsigned int depth,
                OxBBTreeHeuristic const& heuristic);
  OxBoxTreeNode(OxBoxTreeNode const& other);
  ~OxBoxTreeNode() override;
  OxBoxTreeNode& operator=(OxBoxTreeNode const& other);
  /// Compares the XML base state only: any two nodes compare equal.
  bool operator==(OxBoxTreeNode const& other) const;

  OxXmlObject* clone() const override;
  /// Writes a default object to a buffer, reads it back and compares.
  bool selfTest() const override;
  bool equality(OxXmlObject const* other) const override;
  OxXmlObject* newObject() const override;
  void registerComponents() override;

  static OxToken const& classToken();
  static OxXmlObject* creator() { return new OxBoxTreeNode(); }
  static OxBoxTreeNode nullObject() { return OxBoxTreeNode(); }
  static OxBoxTreeNode testObject() { return OxBoxTreeNode(); }

  virtual OxToken token() const;
  /// The identifiers that may meet the query box: those of the deepest node
  /// whose box meets it while not both of its children's do; the empty list
  /// when the root's box misses it. The reference points into the tree.
  virtual IdPairVector const& checkForCollisions(OxAxisAlignedBoundingBox const& query) const;
  /// The node's box and the query box meet (touching counts).
  virtual bool checkIntersect(OxAxisAlignedBoundingBox const& query) const;

  OxAxisAlignedBoundingBox const& box() const { return m_Box; }
  IdPairVector const& identifiers() const { return m_Identifiers; }
  OxBoxTreeNode const* firstChild() const { return m_pFirstChild; }
  OxBoxTreeNode const* secondChild() const { return m_pSecondChild; }
  bool isLeaf() const { return m_pFirstChild == nullptr; }

private:
  void build(std::vector<OxAxisAlignedBoundingBox> const& boxes, unsigned int depth,
             OxBBTreeHeuristic const& heuristic);
  void copySubtree(OxBoxTreeNode const& other);
  void deleteChildren();

  static IdPairVector const m_theEmptyVector;

  OxAxisAlignedBoundingBox m_Box;
  OxBoxTreeNode* m_pFirstChild = nullptr;
  OxBoxTreeNode* m_pSecondChild = nullptr;
  IdPairVector m_Identifiers;
};

#endif
