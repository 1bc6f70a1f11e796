/*
 * Splits a list of boxes top-down at the mean of their midpoints and answers a query box with the
 * identifier pairs kept at one node. Construction fits the node's box, then shares boxes and pairs
 * out to two children until the heuristic makes the node a leaf; only the pairs are kept, not the
 * boxes. Since a node holds the pairs of its whole subtree, a query walks down a single path and
 * returns a reference to an existing list. Children come in twos or not at all, which the leaf
 * test and the descent rely on.
 */
#include "geometry/convex/oxBoxTree.h"

#include <string>
#include <typeinfo>

#include "geometry/oxGeomTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

OxBoxTreeNode::IdPairVector const OxBoxTreeNode::m_theEmptyVector;

OxBoxTreeNode::OxBoxTreeNode() = default;

OxBoxTreeNode::OxBoxTreeNode(OxXmlVectorType<OxAxisAlignedBoundingBox> const& boxes, IdPairVector ids,
                             unsigned int depth, OxBBTreeHeuristic const& heuristic)
    : m_Identifiers(std::move(ids)) {
  // The box has to be fitted before build, which takes the error and the longest axis from it.
  m_Box.resizeToVector(boxes);
  build(boxes.vectorContainer(), depth, heuristic);
}

OxBoxTreeNode::OxBoxTreeNode(OxBoxTreeNode const& other) : OxXmlCompoundType(other) { copySubtree(other); }

OxBoxTreeNode::~OxBoxTreeNode() { deleteChildren(); }

OxBoxTreeNode& OxBoxTreeNode::operator=(OxBoxTreeNode const& other) {
  if (this == &other) return *this;
  OxXmlCompoundType::operator=(other);
  // Build the copy before dropping the old subtree: `other` may lie inside it.
  OxBoxTreeNode copy(other);
  deleteChildren();
  m_Box = copy.m_Box;
  m_Identifiers.swap(copy.m_Identifiers);
  m_pFirstChild = copy.m_pFirstChild;
  m_pSecondChild = copy.m_pSecondChild;
  // The children now belong to this node; left in the copy, they would be deleted by its
  // destructor on return.
  copy.m_pFirstChild = copy.m_pSecondChild = nullptr;
  return *this;
}

// Expects a node without children, as in the copy constructor: pointers already set would be
// overwritten and their subtrees lost. The child copies come back here through that constructor,
// so the recursion goes as deep as the tree.
void OxBoxTreeNode::copySubtree(OxBoxTreeNode const& other) {
  m_Box = other.m_Box;
  m_Identifiers = other.m_Identifiers;
  if (other.m_pFirstChild != nullptr) m_pFirstChild = new OxBoxTreeNode(*other.m_pFirstChild);
  if (other.m_pSecondChild != nullptr) m_pSecondChild = new OxBoxTreeNode(*other.m_pSecondChild);
}

void OxBoxTreeNode::deleteChildren() {
  delete m_pFirstChild;
  delete m_pSecondChild;
  m_pFirstChild = m_pSecondChild = nullptr;
}

bool OxBoxTreeNode::operator==(OxBoxTreeNode const& other) const {
  return OxXmlCompoundType::operator==(other);
}

OxXmlObject* OxBoxTreeNode::clone() const { return new OxBoxTreeNode(*this); }
OxXmlObject* OxBoxTreeNode::newObject() const { return new OxBoxTreeNode(); }

bool OxBoxTreeNode::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxBoxTreeNode const*>(other);
}

// A tree is rebuilt from the boxes of the moment, never stored.
void OxBoxTreeNode::registerComponents() {}

OxToken const& OxBoxTreeNode::classToken() { return OxGeom::OxBoxTreeToken; }
OxToken OxBoxTreeNode::token() const { return classToken(); }

void OxBoxTreeNode::build(std::vector<OxAxisAlignedBoundingBox> const& boxes, unsigned int depth,
                          OxBBTreeHeuristic const& heuristic) {
  std::size_t const n = boxes.size();
  if (depth >= heuristic.maxTreeDepth().value()) return;
  // An empty list also stops here, since 0 is at most any count; the division by n below depends
  // on that.
  if (n <= heuristic.minPrimitiveCount().value()) return;
  if (n <= heuristic.targetPrimitiveCount().value() && m_Box.errorMetric() <= heuristic.minimumError())
    return;

  unsigned const axis = m_Box.longestAxis();
  OxVector mean;
  double const share = 1.0 / static_cast<double>(n);
  for (OxAxisAlignedBoundingBox const& b : boxes) mean = mean + b.midPoint() * share;
  double const split = axis == 0 ? mean.x : axis == 1 ? mean.y : mean.z;

  OxXmlVectorType<OxAxisAlignedBoundingBox> firstBoxes, secondBoxes;
  IdPairVector firstIds, secondIds;
  firstBoxes.reserve(n);
  secondBoxes.reserve(n);
  firstIds.reserve(n);
  secondIds.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    OxVector const mid = boxes[i].midPoint();
    double const m = axis == 0 ? mid.x : axis == 1 ? mid.y : mid.z;
    // Identifiers beyond the boxes' count have no box and stay only here.
    IdPair const id = i < m_Identifiers.size() ? m_Identifiers[i] : IdPair(0u, 0u);
    // A midpoint equal to the split goes to the first child. Midpoints 0.5, 0.5, 1.5 and 4.5 have
    // the mean 1.75, so one box goes first and three go second. Boxes that all share one midpoint
    // stay together and leave the other child empty; only the depth limit or the error rule ends
    // such a chain.
    if (split > m) {
      secondBoxes.pushBack(boxes[i]);
      secondIds.push_back(id);
    } else {
      firstBoxes.pushBack(boxes[i]);
      firstIds.push_back(id);
    }
  }
  m_pFirstChild = new OxBoxTreeNode(firstBoxes, std::move(firstIds), depth + 1, heuristic);
  m_pSecondChild = new OxBoxTreeNode(secondBoxes, std::move(secondIds), depth + 1, heuristic);
}

OxBoxTreeNode::IdPairVector const& OxBoxTreeNode::checkForCollisions(
    OxAxisAlignedBoundingBox const& query) const {
  OxBoxTreeNode const* node = this;
  if (!node->checkIntersect(query)) return m_theEmptyVector;
  // Walking down a loop: a chain of coincident boxes can be as deep as the
  // heuristic allows.
  while (!node->isLeaf()) {
    bool const first = node->m_pFirstChild->checkIntersect(query);
    bool const second = node->m_pSecondChild->checkIntersect(query);
    // The whole list of this node is the answer, and it may name boxes the query misses; a leaf
    // with several pairs is likewise returned without testing each box.
    if (first && second) return node->m_Identifiers;
    if (first)
      node = node->m_pFirstChild;
    else if (second)
      node = node->m_pSecondChild;
    else
      return m_theEmptyVector;
  }
  return node->m_Identifiers;
}

bool OxBoxTreeNode::checkIntersect(OxAxisAlignedBoundingBox const& query) const {
  return m_Box.testIntersection(query);
}

bool OxBoxTreeNode::selfTest() const {
  bool ok = OxXml::roundTripSelfTest(OxBoxTreeNode(), "OxBoundingBoxTree.xml", classToken(),
                                     OxXml::OxRoundTripChecks::WithoutCopy);
  OxXmlVectorType<OxAxisAlignedBoundingBox> boxes;
  for (OxAxisAlignedBoundingBox const& box :
       {OxAxisAlignedBoundingBox(0, 1, 0, 1, 0, 1), OxAxisAlignedBoundingBox(4, 5, 0, 1, 0, 1),
        OxAxisAlignedBoundingBox(0, 1, 1, 2, 0, 1), OxAxisAlignedBoundingBox(1, 2, 1, 2, 0, 1),
        OxAxisAlignedBoundingBox(2, 3, 1, 2, 0, 1), OxAxisAlignedBoundingBox(3, 4, 3, 4, 0, 1),
        OxAxisAlignedBoundingBox(0, 1, 4, 5, 0, 1), OxAxisAlignedBoundingBox(4, 5, 4, 5, 0, 1)})
    boxes.pushBack(box);
  IdPairVector ids;
  for (unsigned int i = 1; i <= 8; ++i) ids.emplace_back(i, i);
  OxBBTreeHeuristic heuristic;
  heuristic.setMaxTreeDepth(5);
  heuristic.setMinimumError(0.01);
  heuristic.setMinPrimitiveCount(1);
  // Boxes 1, 3 and 4 end up in one node spanning 0 to 2 in x and y. The first query meets both of
  // its children and gets all three pairs; the second ends at 0.99, misses boxes 3 and 4, which
  // start at y = 1, and reaches the leaf of box 1.
  OxBoxTreeNode const tree(boxes, ids, 0, heuristic);
  // Boxes that only touch the query collide with it.
  ok = tree.checkForCollisions(OxAxisAlignedBoundingBox(0, 1, 0, 1, 0, 1)) ==
           IdPairVector{IdPair(1, 1), IdPair(3, 3), IdPair(4, 4)} &&
       ok;
  ok = tree.checkForCollisions(OxAxisAlignedBoundingBox(0.01, 0.99, 0.01, 0.99, 0, 1)) ==
           IdPairVector{IdPair(1, 1)} &&
       ok;
  return ok;
}
