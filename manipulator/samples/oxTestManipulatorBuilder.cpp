/*
 * Builds the two-armed main sample and its deformation variant in the builder's working
 * manipulator, and holds the self test. Both public variants go through buildMainSample, which
 * resets the base, fetches six link patterns, joins relabelled copies into a tree and then derives
 * the self-collision map from that tree. Labels identify the bodies in that last step, so they
 * must be unique and final before it runs.
 */
#include "manipulator/samples/oxTestManipulatorBuilder.h"

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"
#include "manipulator/samples/oxSampleParts.h"

namespace {

// The parent's label comes first, so a lookup has to respect the order.
typedef std::pair<std::string, std::string> LabelPair;

/// Every (parent, child) label pair below `link`, and every label.
void collectTree(OxManipulatorLink const& link, std::vector<std::string>& labels,
                 std::set<LabelPair>& edges) {
  OxManipulatorLink::LinkVector const& children = link.childLinks();
  for (unsigned int i = 0; i < children.size(); ++i) {
    labels.push_back(children[i].label());
    edges.insert(LabelPair(link.label(), children[i].label()));
    collectTree(children[i], labels, edges);
  }
}

/// A copy of `link` whose top shape, and the bounding volume under it, can
/// deform other shapes.
void makeDeforming(OxManipulatorLink& link) {
  // The top shape is reachable only as const, so the flags are set on a clone that then replaces
  // it. A link without a shape stays as it is.
  OxShape const* top = link.shapeContainer().topElement();
  if (!top) return;
  std::unique_ptr<OxShape> shape(static_cast<OxShape*>(top->clone()));
  shape->setCanDeform(true);
  if (OxShape* lower = shape->lowerFidelityRepresentation()) lower->setCanDeform(true);
  link.setShape(*shape);
}

OxManipulatorLink relabelled(OxManipulatorLink const& link, unsigned int number) {
  OxManipulatorLink copy(link);
  copy.setLabel(OxSampleParts::linkLabel(number));
  return copy;
}

}  // namespace

bool OxTestManipulatorBuilder::selfTest() const {
  std::unique_ptr<OxTestManipulatorBuilder> first(new OxTestManipulatorBuilder());
  std::unique_ptr<OxTestManipulatorBuilder> second(new OxTestManipulatorBuilder());
  *first = testObject();
  // A separate builder is used because this method is const while testManipulator7() rewrites its
  // builder's working manipulator. The test passes when assignment leaves nothing of the sample
  // that operator== can see.
  OxIndividualManipulator copy = first->testManipulator7();
  copy = OxIndividualManipulator();
  return copy == OxIndividualManipulator();
}

void OxTestManipulatorBuilder::buildMainSample(bool rods, bool deformingTips) {
  OxSampleParts::startOnBaseMesh(m_manipulator, "manipulator", OxCoordinateSystemTransformation::testObject(),
                                 rods);

  OxManipulatorLink p[6];
  OxSampleParts::linkPatterns(p, OxJointActuator::testObject(), nullptr);
  p[1].setLabel("link-1");
  p[0].setLabel("link-2");
  p[2].setLabel("link-3");
  // The two arm tips are the only links made from patterns 6 and a marked
  // copy of 1, so marking them before the tree is built marks nothing else.
  OxManipulatorLink tip6(p[5]), tip1(p[0]);
  if (deformingTips) {
    makeDeforming(tip6);
    makeDeforming(tip1);
  }

  // The arms grow from tip to column, so each link has its child before it becomes a child itself.
  // A step pairs a zero-based pattern index with a label number: this arm ends up as link-7,
  // link-6, link-5, link-4 going outward, the other as link-11 to link-8.
  OxManipulatorLink arm1 = relabelled(tip6, 4);
  for (auto const& step : {std::make_pair(1, 5u), std::make_pair(0, 6u), std::make_pair(3, 7u)}) {
    OxManipulatorLink next = relabelled(p[step.first], step.second);
    next.addChild(arm1);
    arm1 = next;
  }
  OxManipulatorLink arm2 = relabelled(tip1, 8);
  for (auto const& step : {std::make_pair(1, 9u), std::make_pair(0, 10u), std::make_pair(4, 11u)}) {
    OxManipulatorLink next = relabelled(p[step.first], step.second);
    next.addChild(arm2);
    arm2 = next;
  }
  OxManipulatorLink link0 = relabelled(p[0], 0);
  OxManipulatorLink link3(p[2]), link2(p[0]), link1(p[1]);
  link3.addChild(arm1);
  link3.addChild(arm2);
  link2.addChild(link3);
  link1.addChild(link2);
  link0.addChild(link1);
  OxManipulatorLink::LinkVector links;
  links.pushBack(link0);
  m_manipulator.setChildLinks(links);
  m_manipulator.fitAbsoluteBoundingSphere();

  // Every pair of bodies that are not parent and child may collide.
  std::vector<std::string> labels(1, m_manipulator.label());
  std::set<LabelPair> edges;
  // collectTree adds only what lies below its argument, which is why `labels` already starts with
  // the base's own label.
  collectTree(m_manipulator, labels, edges);
  OxManipulatorSelfCollisionLinkMap map;
  map.buildMapFromSystem(m_manipulator);
  // The base and 12 links give 13 labels and 78 pairs; the 12 parent-child pairs are skipped, so
  // 66 are enabled. Both orders are looked up because an edge is stored one way only.
  for (std::size_t i = 0; i < labels.size(); ++i)
    for (std::size_t j = i + 1; j < labels.size(); ++j)
      if (!edges.count(LabelPair(labels[i], labels[j])) && !edges.count(LabelPair(labels[j], labels[i])))
        map.setLinkCollisionCanditateByIdentifier(labels[i], labels[j], true);
  m_manipulator.setSelfCollisionLinkMap(map);
  m_manipulator.mapLinkCollisionCandidates();
}

OxIndividualManipulator const& OxTestManipulatorBuilder::testManipulator(bool const& rods) {
  buildMainSample(rods, false);
  // Capsules are added here and not in buildMainSample, so that the deformation variant stays
  // without them.
  m_manipulator.addCapsuleBoundingVolumeToLinks();
  return m_manipulator;
}

OxIndividualManipulator const& OxTestManipulatorBuilder::testManipulatorForDeformation(bool const& rods) {
  buildMainSample(rods, true);
  return m_manipulator;
}
