/*
 * Creates a transform node for each bound object of a manipulator that has a drawable shape, and
 * moves the nodes as the position state changes. The constructor fills `m_boundObjectNodes` in the
 * order of the objects, and `updateState` relies on that shared index to pair node and object. The
 * manipulator is held by plain pointer and has to outlive the link.
 */
#include "rendCore/scene/oxRenderIntraLink.h"

#include <string>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxBaseGeneralBoundObject.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxManipSysState.h"

OxRenderIntraLink::OxRenderIntraLink(OxIndividualManipulator const& manipulator,
                                     unsigned int manipulatorIndex, osg::Group* group)
    : OxRenderLink(manipulator, manipulatorIndex), m_manipulator(&manipulator) {
  OxGeneralBoundObjectVector const& objects = manipulator.generalBoundObjects();
  // Sized up front so that an object whose node cannot be made keeps a null entry and the later
  // ones stay on their own index.
  m_boundObjectNodes.resize(objects.size());
  for (unsigned int i = 0; i < objects.size(); ++i) {
    OxShape const* shape = objects[i].shape();
    OxBasePhysicalExtent const* extent = shape != nullptr ? shape->physicalExtent() : nullptr;
    osg::ref_ptr<OxRenderShape> node =
        extent != nullptr ? OxRenderShape::newOxRenderShape(manipulator, extent, manipulator.surfaces())
                          : nullptr;
    if (!node) {
      Ox::Print::instance().write(4, "Problem creating intralink node %d\n", static_cast<int>(i));
      continue;
    }
    osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform;
    transform->setName("IntraLink " + std::to_string(i));
    transform->addChild(node.get());
    m_boundObjectNodes[i] = transform;
    if (group != nullptr) group->addChild(transform.get());
  }
}

OxRenderIntraLink::~OxRenderIntraLink() { m_boundObjectNodes.clear(); }

void OxRenderIntraLink::updateState(OxManipulatorSystemState const* state) {
  if (state == nullptr) return;
  OxRenderLink::updateState(state);
  if (m_manipulatorIndex >= state->positionStates().size()) return;
  OxManipulatorActiveState active;
  active.setPositionState(state->positionStates()[m_manipulatorIndex]);
  OxGeneralBoundObjectVector const& objects = m_manipulator->generalBoundObjects();
  for (unsigned int i = 0; i < objects.size() && i < m_boundObjectNodes.size(); ++i) {
    if (!m_boundObjectNodes[i]) continue;
    double entries[16];
    objects[i].locationInSystem(active, *m_manipulator).assign16(entries);
    // `osg::Matrixd` reads the 16 values with the translation in entries 12 to 14, so `assign16`
    // has to deliver that layout.
    m_boundObjectNodes[i]->setMatrix(osg::Matrixd(entries));
  }
}
