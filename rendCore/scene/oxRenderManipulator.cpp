/*
 * Builds the node tree of one manipulator and routes later shape changes to the right node by
 * (link, shape). The constructor makes the root link node, processChildren numbers and attaches
 * the links below it, and the finished shape table is copied from the root last. The update
 * methods look shapes up in that table and do not search the graph.
 */
#include "rendCore/scene/oxRenderManipulator.h"

#include <string>

#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "rendCore/scene/oxRenderDeformationShape.h"
#include "rendCore/scene/oxRenderIntraLink.h"

OxRenderManipulator::OxRenderManipulator(OxIndividualManipulator const& manipulator, unsigned int index)
    : m_manipulatorIndex(index), m_manipulator(&manipulator) {
  double entries[16];
  manipulator.coordSysXForm().assign16(entries);
  setMatrix(osg::Matrixd(entries));
  setName("Base " + std::to_string(index));
  osg::ref_ptr<OxRenderLink> root;
  // With bound objects, this node is passed as their parent, so their nodes hang beside the base
  // link and do not inherit its moving matrix.
  if (manipulator.generalBoundObjects().size() != 0)
    root = new OxRenderIntraLink(manipulator, index, this);
  else
    root = new OxRenderLink(manipulator, index);
  addChild(root.get());
  processChildren(root.get());
  // Must follow processChildren, because this is a copy of the root's map. Its references stay
  // valid when a SelectionGroup is later put between a shape and its link.
  m_shapeMap = root->getMap();
}

OxRenderManipulator::~OxRenderManipulator() { m_shapeMap.clear(); }

void OxRenderManipulator::processChildren(OxRenderLink* parent) {
  if (parent == nullptr || parent->getLink() == nullptr) return;
  OxManipulatorLink::LinkVector const& children = parent->getLink()->childLinks();
  for (unsigned int c = 0; c < children.size(); ++c) {
    osg::ref_ptr<OxRenderLink> node =
        new OxRenderLink(children[c], m_manipulatorIndex, m_totalLinks, m_manipulator->surfaces());
    // Counted before the recursion so that descendants get the next numbers. If the root has links
    // A and B, and A has a child C, then A is 0, C is 1 and B is 2.
    ++m_totalLinks;
    // The subtree is finished before its node is attached, since addChildLink merges the map as it
    // stands at that moment.
    processChildren(node.get());
    parent->addChildLink(node.get());
  }
}

void OxRenderManipulator::updateDeformation(unsigned int link, unsigned int shape, OxShape const* object) {
  auto const entry = m_shapeMap.find(std::make_pair(link, shape));
  if (entry == m_shapeMap.end() || !entry->second || object == nullptr) return;
  OxBasePhysicalExtent* extent = object->physicalExtent();
  if (extent == nullptr) return;
  // Held while it updates, so that a node dropped from the graph meanwhile
  // is freed only afterwards.
  osg::ref_ptr<OxRenderShape> const node = entry->second;
  node->update(extent);
  // The record is started afresh only after the node has been given the extent, so the update
  // still sees the facets recorded so far.
  if (extent->modIsCleanedUp()) {
    extent->initModifiedFacetIndices();
    extent->setModIsCleanedUp(false);
  }
}

void OxRenderManipulator::showWholeDeformation(unsigned int link, unsigned int shape, OxShape const* object) {
  auto const entry = m_shapeMap.find(std::make_pair(link, shape));
  if (entry == m_shapeMap.end() || object == nullptr || object->physicalExtent() == nullptr) return;
  osg::ref_ptr<OxRenderShape> const node = entry->second;
  // The cast gives null for a null entry as well as for a shape of another kind, so both are left
  // alone.
  if (auto* deformable = dynamic_cast<OxRenderDeformationShape*>(node.get()))
    deformable->updateWhole(object->physicalExtent());
}

void OxRenderManipulator::updateTransparency(unsigned int link, unsigned int shape, OxShape const* object,
                                             float alpha) {
  // The object serves only as a guard here; the alpha goes to the node found in the table.
  auto const entry = m_shapeMap.find(std::make_pair(link, shape));
  if (entry == m_shapeMap.end() || !entry->second || object == nullptr || object->physicalExtent() == nullptr)
    return;
  osg::ref_ptr<OxRenderShape> const node = entry->second;
  node->updateAlpha(alpha);
}

OxRenderManipulator::ShapeMap const& OxRenderManipulator::getMap() const { return m_shapeMap; }

OxIndividualManipulator const* OxRenderManipulator::getManipulator() const { return m_manipulator; }
