#ifndef OX_RENDCORE_SCENE_OXRENDERLINK_H
#define OX_RENDCORE_SCENE_OXRENDERLINK_H

#include <map>
#include <osg/MatrixTransform>
#include <osg/NodeCallback>
#include <osg/ref_ptr>
#include <utility>

#include "geometry/shapes/oxShape.h"
#include "rendCore/scene/oxRenderShape.h"

class OxIndividualManipulator;
class OxManipulatorLink;
class OxManipulatorSystemState;

/// The scene node of one link: a transform that follows the link's joint
/// (or, for the base link, the base placement of the state), with a frame
/// node child that places the link's body frame and holds its shape nodes.
/// Child link nodes hang below the link node itself. The matrix is refreshed
/// in the update traversal from the state the visitor carries (see the
/// static updateState).
///
/// Names: "Man Base <m>" and "Man DH <m>" for a base link and its frame,
/// "Man <m>:Link <j>" and "Man <m>:DHLink <j>" for joint j; shape i of a link
/// is "<label> - <i>".
class OxRenderLink : public osg::MatrixTransform {
public:
  /// (link index, shape index) -> shape node; the base link's index is
  /// BaseJointIndex, so its shapes sort last.
  typedef std::map<std::pair<unsigned int, unsigned int>, osg::ref_ptr<OxRenderShape> > ShapeMap;
  typedef OxShape::SurfaceMap SurfaceMap;

  /// The joint index of a base link: -2 as an unsigned number.
  static constexpr unsigned int BaseJointIndex = 4294967294u;

  /// Base-link node of the manipulator (which is its own base link). The
  /// manipulator must outlive the node.
  OxRenderLink(OxIndividualManipulator const& manipulator, unsigned int manipulatorIndex);
  /// Node of a joint link, numbered `jointIndex`; the link must outlive it.
  OxRenderLink(OxManipulatorLink const& link, unsigned int manipulatorIndex, unsigned int jointIndex,
               SurfaceMap const& surfaces);

  /// Puts `state` into the visitor's user data for the link nodes' update
  /// callbacks. False for a null visitor, or one whose user data is of
  /// another kind. The state must live until the traversal has run.
  static bool updateState(osg::NodeVisitor* visitor, OxManipulatorSystemState const* state);

  virtual ShapeMap const& getMap() const;
  virtual OxManipulatorLink const* getLink() const;
  /// A new reference to the frame node.
  virtual osg::ref_ptr<osg::MatrixTransform> getDhFrame() const;
  /// Sets the matrix from the state; nothing for a null state.
  virtual void updateState(OxManipulatorSystemState const* state);
  /// Attaches `child` and merges its shapes into this node's map (entries
  /// present stay). False for null.
  virtual bool addChildLink(OxRenderLink* child);
  /// Installs the update callback and builds the link's shape nodes below
  /// the frame node. A node that a physical extent already draws elsewhere
  /// is shared, not rebuilt (and not listed in this node's map).
  virtual void addLinkGeometry(OxManipulatorLink const& link, SurfaceMap const& surfaces);

  unsigned int getJointIndex() const { return m_jointIndex; }
  unsigned int getManIndex() const { return m_manipulatorIndex; }

protected:
  ~OxRenderLink() override;

  OxManipulatorLink const* m_link;
  unsigned int m_kind;
  unsigned int m_manipulatorIndex;
  unsigned int m_jointIndex;
  osg::ref_ptr<osg::MatrixTransform> m_frameNode;
  ShapeMap m_shapeMap;
};

/// The user data of the update visitor: the state the link nodes follow.
class StateData : public osg::Referenced {
public:
  OxManipulatorSystemState const* m_state = nullptr;

protected:
  ~StateData() override = default;
};

/// Updates a link node from the visitor's state, then traverses on.
class MatrixUpdateCallback : public osg::NodeCallback {
public:
  void operator()(osg::Node* node, osg::NodeVisitor* visitor) override;

protected:
  ~MatrixUpdateCallback() override = default;
};

#endif
