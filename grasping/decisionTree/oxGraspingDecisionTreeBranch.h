#ifndef OX_GRASPING_DECISIONTREE_OXGRASPINGDECISIONTREEBRANCH_H
#define OX_GRASPING_DECISIONTREE_OXGRASPINGDECISIONTREEBRANCH_H

#include "grasping/decisionTree/oxGraspingDecisionTreeElement.h"
#include "xml/oxXmlBasicType.h"

class OxShape;

/// An inner node: it scores the object's shape (test) and follows the left
/// child when the break point is greater than the score, else the right one
/// (ties and NaN go right). It owns both children, which may be missing; a
/// search that reaches a missing child fails.
///
/// Written as "breakPoint" followed by the left and then the right child,
/// each named by its kind; the first child element read becomes the left
/// child, each later one the right child. The stored module of the element
/// is not written. Children are read only inside a container, which
/// creates them.
class OxGraspingDecisionTreeBranch : public OxGraspingDecisionTreeElement {
public:
  OxGraspingDecisionTreeBranch() = default;
  explicit OxGraspingDecisionTreeBranch(OxXmlBaseVariableCompoundType const* container)
      : OxGraspingDecisionTreeElement(container) {}
  /// Deep: children cloned with their kinds.
  OxGraspingDecisionTreeBranch(OxGraspingDecisionTreeBranch const& other);
  OxGraspingDecisionTreeBranch& operator=(OxGraspingDecisionTreeBranch const& other);
  ~OxGraspingDecisionTreeBranch() override;

  /// Element parts, children (kinds included) and break points (exactly).
  bool operator==(OxGraspingDecisionTreeBranch const& other) const;

  /// "breakPoint" only.
  void registerComponents() override;
  /// Deletes both children, then reads the branch.
  bool read(OxXmlReader& reader) override;
  bool write(OxXmlWriter& writer) const override;
  /// The compound schema, then the container's twice (for the two children).
  bool writeSchema(OxXmlSchema& schema) const override;
  bool readValueFromSpecialToken(OxToken const& token, OxXmlReader& reader) override;
  /// Stores the container and hands it on down the tree.
  void setContainer(OxXmlBaseVariableCompoundType const* container) override;
  bool search(OxGraspDescriptor const& request, OxStatedSystem const& objectSystem, unsigned int objectIndex,
              OxStatedSystem const& handSystem, unsigned int handIndex,
              OxObjectGraspingModule& module) const override;
  bool selfTest() const override { return true; }

  virtual OxGraspingDecisionTreeElement const* left() const { return m_left; }
  /// Holds a clone, pointed at this branch's container.
  virtual void setLeft(OxGraspingDecisionTreeElement const& element);
  virtual OxGraspingDecisionTreeElement const* right() const { return m_right; }
  virtual void setRight(OxGraspingDecisionTreeElement const& element);
  virtual double breakPoint() const { return m_breakPoint.value(); }
  virtual void setBreakPoint(double breakPoint) { m_breakPoint.value() = breakPoint; }
  /// The score of the object's shape: 1.0, 0.8 or 0.0.
  virtual double test(OxStatedSystem const& objectSystem, unsigned int objectIndex) const = 0;

  /// How deep branches may nest in a document; deeper ones are skipped.
  static unsigned int maxReadDepth() { return 256; }

protected:
  /// The object's top shape; null without one, and null with a message
  /// naming `caller` for an index that names no object.
  static OxShape const* objectShape(OxStatedSystem const& objectSystem, unsigned int objectIndex,
                                    char const* caller);

private:
  OxGraspingDecisionTreeElement* m_left = nullptr;
  OxGraspingDecisionTreeElement* m_right = nullptr;
  OxXmlBasicType<double> m_breakPoint{0.0};
};

#endif
