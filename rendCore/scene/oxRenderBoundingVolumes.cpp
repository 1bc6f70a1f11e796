/*
 * Adds a drawable bounding volume to each link that has a top shape. init runs a
 * BoundingVolumesVisitor over the scene; for each such link it asks makeBV for a switch of volume
 * nodes and hangs the result at the link's frame. The surface map is only referenced by the
 * visitor, which lives no longer than init.
 */
#include "rendCore/scene/oxRenderBoundingVolumes.h"

#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "rendCore/scene/oxRenderLink.h"
#include "rendCore/scene/oxRenderTypes.h"

void OxRenderBoundingVolumes::init(osg::Node* node, SurfaceMap const& surfaces) {
  if (node == nullptr) return;
  BoundingVolumesVisitor visitor(surfaces);
  node->accept(visitor);
}

osg::ref_ptr<osg::Switch> OxRenderBoundingVolumes::makeBV(OxShape const* shape, SurfaceMap const& surfaces,
                                                          unsigned int linkIndex, unsigned int shapeIndex) {
  if (shape == nullptr) return nullptr;
  osg::ref_ptr<osg::Switch> volumes = new osg::Switch;
  // Must precede the addChild calls: every volume enters hidden, and only the last is switched on
  // at the end.
  volumes->setNewChildDefaultValue(false);
  volumes->setNodeMask(OxRenderTypes::BOUNDING_VOLUMES);
  std::vector<OxShape const*> list;
  shape->boundingVolumes(list, 1);
  for (OxShape const* volume : list) {
    // Reaching the shape itself ends the list, so its own geometry is not drawn as a bounding
    // volume.
    if (volume == shape) break;
    OxBasePhysicalExtent const* extent = volume->physicalExtent();
    if (extent == nullptr) {
      Ox::Print::instance().write(4,
                                  "OxRenderLink - unable to add bounding volume for link (%d), shape %d.\n",
                                  static_cast<int>(linkIndex), static_cast<int>(shapeIndex));
      continue;
    }
    osg::ref_ptr<OxRenderShape> node = new OxRenderShape(extent, surfaces);
    node->setName(" - BV 1");
    volumes->addChild(node.get());
    // Bin 11 comes after the scene graph's transparent bin, number 10, so the base volume is drawn
    // after ordinary translucent surfaces.
    if (linkIndex == OxRenderLink::BaseJointIndex)
      node->getOrCreateStateSet()->setRenderBinDetails(11, "DepthSortedBin",
                                                       osg::StateSet::USE_RENDERBIN_DETAILS);
  }
  // Also protects the index below: the count is unsigned, and 0 - 1 would wrap. With three
  // children, index 2 is switched on.
  if (volumes->getNumChildren() == 0) return nullptr;
  volumes->setValue(volumes->getNumChildren() - 1, true);
  return volumes;
}

void BoundingVolumesVisitor::apply(osg::MatrixTransform& transform) {
  auto* link = dynamic_cast<OxRenderLink*>(&transform);
  OxShape const* top = link != nullptr && link->getLink() != nullptr
                           ? link->getLink()->shapeContainer().topElement()
                           : nullptr;
  if (top != nullptr) {
    osg::ref_ptr<osg::Switch> const volumes = OxRenderBoundingVolumes::makeBV(
        top, m_surfaces, link->getJointIndex(), top->proximityDatabaseIndex());
    if (volumes) {
      volumes->setName(link->getLink()->label() + " - BV " + std::to_string(top->proximityDatabaseIndex()));
      link->getDhFrame()->addChild(volumes.get());
    }
  }
  // Runs for every transform, with or without a volume, so that links nested below are reached.
  traverse(transform);
}
