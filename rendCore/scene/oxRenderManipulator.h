#ifndef OX_RENDCORE_SCENE_OXRENDERMANIPULATOR_H
#define OX_RENDCORE_SCENE_OXRENDERMANIPULATOR_H

#include <osg/MatrixTransform>

#include "rendCore/scene/oxRenderLink.h"

class OxIndividualManipulator;
class OxShape;

/// The scene node of one manipulator, "Base <index>": placed by the
/// manipulator's fixed coordinate-system transformation, holding the tree of
/// link nodes that mirrors the link tree (joints numbered depth-first from 0,
/// as in the position state) and one table of every shape node of the
/// manipulator. Built once; a structural change needs a new node. The
/// manipulator must outlive the node.
class OxRenderManipulator : public osg::MatrixTransform {
public:
  typedef OxRenderLink::ShapeMap ShapeMap;

  OxRenderManipulator(OxIndividualManipulator const& manipulator, unsigned int index);

  /// Hands the shape's physical extent to the node of (link, shape), then
  /// starts the extent's modification record afresh when it was cleaned up.
  /// Nothing for a missing entry, a null shape or one without extent.
  virtual void updateDeformation(unsigned int link, unsigned int shape, OxShape const* object);
  /// Gives the node of (link, shape) the alpha, under the same conditions.
  virtual void updateTransparency(unsigned int link, unsigned int shape, OxShape const* object, float alpha);
  virtual ShapeMap const& getMap() const;
  virtual OxIndividualManipulator const* getManipulator() const;
  /// Writes every facet of the shape's extent into the node of (link, shape)
  /// when it is a deformable shape's node, for a node built before it saw
  /// the deformations so far; the modification record is left as it is.
  void showWholeDeformation(unsigned int link, unsigned int shape, OxShape const* object);
  /// Builds and attaches the nodes of the child links of `parent`'s link,
  /// recursively; nothing for null.
  virtual void processChildren(OxRenderLink* parent);

  unsigned int getManipulatorIndex() const { return m_manipulatorIndex; }
  unsigned int getNumTotalLinks() const { return m_totalLinks; }

protected:
  ~OxRenderManipulator() override;

private:
  unsigned int m_totalLinks = 0;
  unsigned int m_manipulatorIndex;
  OxIndividualManipulator const* m_manipulator;
  ShapeMap m_shapeMap;
};

#endif
