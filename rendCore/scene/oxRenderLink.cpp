/*
 * Builds the transform nodes of a manipulator's links and moves them with the system state. A
 * constructor fixes the frame node's matrix once, and addLinkGeometry hangs the shape nodes below
 * that frame, listing the newly built ones in the shape map. For a frame, the static updateState
 * must first store the state pointer in the update visitor; the traversal then reaches
 * MatrixUpdateCallback on the link nodes, which passes the pointer to the member updateState. Only
 * the link node's own matrix changes there, and it is relative to the parent link because link
 * nodes nest.
 */
#include "rendCore/scene/oxRenderLink.h"

#include <osg/NodeVisitor>
#include <string>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxGridPhysicalExtent.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxManipSysState.h"
#include "rendCore/scene/oxRenderGridPhysicalExtent.h"

namespace {

// osg::Matrixd takes the 16 values in its own storage order, with the translation in entries 12 to
// 14, so assign16 has to write that layout.
osg::Matrixd matrixOf(OxCoordinateSystemTransformation const& transformation) {
  double entries[16];
  transformation.assign16(entries);
  return osg::Matrixd(entries);
}

}  // namespace

OxRenderLink::OxRenderLink(OxIndividualManipulator const& manipulator, unsigned int manipulatorIndex)
    : m_link(&manipulator),
      m_kind(0),
      m_manipulatorIndex(manipulatorIndex),
      m_jointIndex(BaseJointIndex),
      m_frameNode(new osg::MatrixTransform) {
  std::string const index = std::to_string(manipulatorIndex);
  setName("Man Base " + index);
  m_frameNode->setName("Man DH " + index);
  m_frameNode->setMatrix(matrixOf(manipulator.primaryFrame()));
  addChild(m_frameNode.get());
  // In a constructor the virtual call runs this class's version, so an override in a derived node
  // is not used here.
  addLinkGeometry(manipulator, manipulator.surfaces());
}

// Kind 1 makes updateState read a joint value by m_jointIndex, while kind 0 takes the base
// placement. The index is also the first half of the shape map key, so it has to be unique within
// the manipulator.
OxRenderLink::OxRenderLink(OxManipulatorLink const& link, unsigned int manipulatorIndex,
                           unsigned int jointIndex, SurfaceMap const& surfaces)
    : m_link(&link),
      m_kind(1),
      m_manipulatorIndex(manipulatorIndex),
      m_jointIndex(jointIndex),
      m_frameNode(new osg::MatrixTransform) {
  std::string const prefix = "Man " + std::to_string(manipulatorIndex);
  setName(prefix + ":Link " + std::to_string(jointIndex));
  m_frameNode->setName(prefix + ":DHLink " + std::to_string(jointIndex));
  m_frameNode->setMatrix(matrixOf(link.linkKinematicsContainer().primaryFrame()));
  addChild(m_frameNode.get());
  addLinkGeometry(link, surfaces);
}

OxRenderLink::~OxRenderLink() {
  m_shapeMap.clear();
  m_frameNode = nullptr;
}

bool OxRenderLink::updateState(osg::NodeVisitor* visitor, OxManipulatorSystemState const* state) {
  if (visitor == nullptr) return false;
  osg::Referenced* userData = visitor->getUserData();
  StateData* data = dynamic_cast<StateData*>(userData);
  // User data of another type is refused, not replaced, since the visitor's owner may still need
  // it. A StateData from an earlier frame is reused and only its pointer changes; a null state is
  // accepted and leaves the link matrices as they are.
  if (userData != nullptr && data == nullptr) return false;
  if (data == nullptr) {
    data = new StateData;
    visitor->setUserData(data);
  }
  data->m_state = state;
  return true;
}

OxRenderLink::ShapeMap const& OxRenderLink::getMap() const { return m_shapeMap; }

OxManipulatorLink const* OxRenderLink::getLink() const { return m_link; }

osg::ref_ptr<osg::MatrixTransform> OxRenderLink::getDhFrame() const { return m_frameNode; }

void OxRenderLink::updateState(OxManipulatorSystemState const* state) {
  if (state == nullptr) return;
  OxManipulatorSystemState::PositionStates const& positions = state->positionStates();
  // A state with too few manipulators or joints leaves the last matrix in place.
  if (m_manipulatorIndex >= positions.size()) return;
  OxPositionState const& position = positions[m_manipulatorIndex];
  if (m_kind == 1) {
    if (m_jointIndex >= position.jointPositions().size()) return;
    OxCoordinateSystemTransformation transformation;
    m_link->linkKinematicsContainer().transformBy(transformation, position.jointPositions()[m_jointIndex]);
    setMatrix(matrixOf(transformation));
  } else {
    setMatrix(matrixOf(position.coordSysXForm()));
  }
}

bool OxRenderLink::addChildLink(OxRenderLink* child) {
  if (child == nullptr) return false;
  // This copies only what the child's map holds now, so the child's own descendants must be
  // attached to it first; shapes added to it later do not reach this map.
  m_shapeMap.insert(child->m_shapeMap.begin(), child->m_shapeMap.end());
  return addChild(child);
}

void OxRenderLink::addLinkGeometry(OxManipulatorLink const& link, SurfaceMap const& surfaces) {
  setUpdateCallback(new MatrixUpdateCallback);
  // The index i also counts shapes that get no node of their own, so the map key and node name
  // keep the shape's number in the link. A null shape ends the loop, whereas a failed build skips
  // just that one shape.
  for (unsigned int i = 0; i < link.numShapesInPhysicalRepresentation(); ++i) {
    OxShape const* shape = link.getNthNonBoundingShape(i);
    if (shape == nullptr) {
      Ox::Print::instance().write(5, "OxRenderLink::render() Shape %d missing from joint (%s).\n",
                                  static_cast<int>(i), link.label().c_str());
      break;
    }
    OxBasePhysicalExtent const* extent = shape->physicalExtent();
    osg::ref_ptr<OxRenderShape> node;
    if (auto const* grid = dynamic_cast<OxGridPhysicalExtent const*>(extent)) {
      osg::ref_ptr<osg::Geode> const volume = OxRenderGridPhysicalExtent::init(grid);
      // The map holds OxRenderShape nodes, so the plain geode is wrapped in one; the shallow copy
      // shares its drawables.
      if (volume) node = new OxRenderShape(*volume, osg::CopyOp::SHALLOW_COPY);
    } else if (extent != nullptr) {
      // An extent that already has a render node gets that node as a further parent's child,
      // without a new name or a map entry. An empty result falls through to building a node.
      if (osg::ref_ptr<osg::Node> const shared =
              osg::ref_ptr<osg::Node>(extent->getRenderNode().lock().get())) {
        shared->setNodeMask(OxRenderTypes::SHAPES);
        m_frameNode->addChild(shared.get());
        continue;
      }
      node = OxRenderShape::newOxRenderShape(link, extent, surfaces);
    }
    // Reached with null for a null extent, a grid without a volume or a failed build. Past this
    // test the extent is therefore known to be non-null.
    if (!node) {
      Ox::Print::instance().write(4, "OxRenderLink - unable to add geometry for link %s (%d), shape %d.\n",
                                  link.label().c_str(), static_cast<int>(m_jointIndex), static_cast<int>(i));
      continue;
    }
    node->setNodeMask(OxRenderTypes::SHAPES);
    node->setName(link.label() + " - " + std::to_string(i));
    m_frameNode->addChild(node.get());
    m_shapeMap.insert(std::make_pair(std::make_pair(m_jointIndex, i), node));
    // Registers the node with the extent, so that a later non-grid shape with the same extent
    // takes the sharing branch above.
    extent->setRenderNode(node->getSharedPtr());
  }
}

void MatrixUpdateCallback::operator()(osg::Node* node, osg::NodeVisitor* visitor) {
  auto* link = dynamic_cast<OxRenderLink*>(node);
  auto const* data = visitor != nullptr ? dynamic_cast<StateData const*>(visitor->getUserData()) : nullptr;
  if (link != nullptr && data != nullptr) link->updateState(data->m_state);
  // A node's update callback has to continue the traversal itself; without this call the child
  // links would never get their own callbacks.
  traverse(node, visitor);
}
