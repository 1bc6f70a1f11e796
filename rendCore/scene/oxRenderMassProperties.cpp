/*
 * Adds an ellipsoid geode for the mass properties of the links found below a node. The visitor
 * recognises link nodes by type, builds the ellipsoid from the link's model data and hangs it on
 * the frame node, then descends to the child links.
 */
#include "rendCore/scene/oxRenderMassProperties.h"

#include <string>

#include "geometry/primitives/oxEllipsoid.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "rendCore/scene/oxRenderLink.h"

void OxRenderMassProperties::init(osg::Node* node) {
  if (node == nullptr) return;
  MassPropertiesVisitor visitor;
  node->accept(visitor);
}

void MassPropertiesVisitor::apply(osg::MatrixTransform& transform) {
  auto* link = dynamic_cast<OxRenderLink*>(&transform);
  if (link != nullptr && link->getLink() != nullptr) {
    osg::ref_ptr<osg::Geode> geode;
    {
      OxEllipsoid ellipsoid;
      double density = 0.0;
      link->getLink()->massProperties().getEllipsoid(ellipsoid, density);
      geode = OxRenderShape::createGeometry(ellipsoid.physicalExtent());
    }
    unsigned int const joint = link->getJointIndex();
    if (geode) {
      geode->setNodeMask(OxRenderTypes::MASS_PROPERTIES);
      geode->setName(link->getLink()->label() + " - Mass Prop " + std::to_string(joint));
      // A depth-sorted bin draws back to front, and bin 11 comes after bin 10, the one OSG's
      // TRANSPARENT_BIN hint selects. Only the base link's ellipsoid is moved there.
      if (joint == OxRenderLink::BaseJointIndex)
        geode->getOrCreateStateSet()->setRenderBinDetails(11, "DepthSortedBin",
                                                          osg::StateSet::USE_RENDERBIN_DETAILS);
      link->getDhFrame()->addChild(geode.get());
    }
  }
  traverse(transform);
}
