#ifndef OX_RENDCORE_SCENE_OXRENDERINTRALINK_H
#define OX_RENDCORE_SCENE_OXRENDERINTRALINK_H

#include <osg/Group>
#include <vector>

#include "rendCore/scene/oxRenderLink.h"

/// The base-link node of a manipulator with general bound objects (bodies
/// placed from the manipulator's state that are not links): adds one
/// transform "IntraLink <i>" per bound object, placed each frame at the
/// object's location. Bound-object shapes keep the default node mask, so
/// they are drawn whatever the display mask.
class OxRenderIntraLink : public OxRenderLink {
public:
  /// The bound-object nodes go below `group` when it is not null.
  OxRenderIntraLink(OxIndividualManipulator const& manipulator, unsigned int manipulatorIndex,
                    osg::Group* group);

  void updateState(OxManipulatorSystemState const* state) override;

  /// Entry i is null when bound object i has no node.
  std::vector<osg::ref_ptr<osg::MatrixTransform> > const& boundObjectNodes() const {
    return m_boundObjectNodes;
  }

protected:
  ~OxRenderIntraLink() override;

private:
  OxIndividualManipulator const* m_manipulator;
  std::vector<osg::ref_ptr<osg::MatrixTransform> > m_boundObjectNodes;
};

#endif
