/*
 * Builds one coordinate triad on demand and hangs that same node at many places of a scene. init
 * sends a LinkAxisVisitor through the graph, which adds the triad to links, their frames and,
 * through an enlarging transform, manipulators. All of them reach the node through triad(), which
 * creates it under a lock; scaleAxis changes its matrix under the same lock, and so its size
 * everywhere.
 */
#include "rendCore/scene/oxRenderAxis.h"

#include <mutex>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/LineWidth>

#include "rendCore/scene/oxRenderLink.h"
#include "rendCore/scene/oxRenderManipulator.h"
#include "rendCore/scene/oxRenderTypes.h"

namespace {

// The mutex guards both the creation of the transform and changes to its matrix.
struct SharedTriad {
  std::mutex mutex;
  osg::ref_ptr<osg::MatrixTransform> transform;
};

// Never destroyed: scene-graph objects must not outlive the library's own
// statics at exit, so the triad's reference is left to the process end.
SharedTriad& sharedTriad() {
  static SharedTriad* const instance = new SharedTriad;
  return *instance;
}

osg::ref_ptr<osg::MatrixTransform> buildTriad() {
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
  // GL lines take vertices in separate pairs, so the origin is repeated to start each axis: 0-1 is
  // x, 2-3 is y, 4-5 is z.
  vertices->push_back(osg::Vec3(0, 0, 0));
  vertices->push_back(osg::Vec3(1, 0, 0));
  vertices->push_back(osg::Vec3(0, 0, 0));
  vertices->push_back(osg::Vec3(0, 1, 0));
  vertices->push_back(osg::Vec3(0, 0, 0));
  vertices->push_back(osg::Vec3(0, 0, 1));
  geometry->setVertexArray(vertices.get());
  // One colour per vertex: the scene graph's fast path has no per-primitive
  // binding for arrays of lines.
  osg::ref_ptr<osg::Vec4Array> colours = new osg::Vec4Array;
  for (osg::Vec4 const& colour : {osg::Vec4(1, 0, 0, 1), osg::Vec4(0, 1, 0, 1), osg::Vec4(0, 0, 1, 1)}) {
    colours->push_back(colour);
    colours->push_back(colour);
  }
  geometry->setColorArray(colours.get(), osg::Array::BIND_PER_VERTEX);
  geometry->addPrimitiveSet(new osg::DrawArrays(osg::PrimitiveSet::LINES, 0, 6));

  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->setName("Axis");
  geode->addDrawable(geometry.get());
  geode->getOrCreateStateSet()->setAttributeAndModes(new osg::LineWidth(3.0f), osg::StateAttribute::ON);

  osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform;
  transform->setName("Axis");
  transform->setMatrix(osg::Matrixd::scale(0.2f, 0.2f, 0.2f));
  transform->addChild(geode.get());
  // The mask sits on the transform only; the geode handed out by linkAxis(true) carries neither it
  // nor the scale.
  transform->setNodeMask(OxRenderTypes::LINK_AXES);
  return transform;
}

osg::ref_ptr<osg::MatrixTransform> triad() {
  SharedTriad& shared = sharedTriad();
  std::lock_guard<std::mutex> lock(shared.mutex);
  if (!shared.transform) shared.transform = buildTriad();
  return shared.transform;
}

// Compares by pointer among the direct children, which works because the triad is a single shared
// node.
void addOnce(osg::Group& parent, osg::Node* child) {
  if (!parent.containsNode(child)) parent.addChild(child);
}

}  // namespace

osg::ref_ptr<osg::Node> OxRenderAxis::linkAxis(bool geode) {
  osg::ref_ptr<osg::MatrixTransform> const transform = triad();
  if (geode) return transform->getChild(0);
  return transform;
}

void OxRenderAxis::scaleAxis(double scale) {
  // Fetched before locking: triad() takes the same non-recursive mutex and would deadlock if
  // called with it held.
  osg::ref_ptr<osg::MatrixTransform> const transform = triad();
  std::lock_guard<std::mutex> lock(sharedTriad().mutex);
  // Sets the scale, not multiplies it: after scaleAxis(0.5) the axes are 0.5 long at links and 1.0
  // at manipulators, whatever came before.
  transform->setMatrix(osg::Matrixd::scale(scale, scale, scale));
}

void OxRenderAxis::init(osg::Node* node) {
  if (node == nullptr) return;
  LinkAxisVisitor visitor;
  node->accept(visitor);
}

void LinkAxisVisitor::apply(osg::MatrixTransform& transform) {
  if (auto* link = dynamic_cast<OxRenderLink*>(&transform)) {
    osg::ref_ptr<osg::MatrixTransform> const axis = triad();
    addOnce(*link, axis.get());
    if (osg::ref_ptr<osg::MatrixTransform> const frame = link->getDhFrame()) addOnce(*frame, axis.get());
  } else if (auto* manipulator = dynamic_cast<OxRenderManipulator*>(&transform)) {
    // This wrapper is new on each visit, so addOnce could not recognise an earlier one.
    osg::ref_ptr<osg::MatrixTransform> base = new osg::MatrixTransform(osg::Matrixd::scale(2.0, 2.0, 2.0));
    base->addChild(triad().get());
    manipulator->addChild(base.get());
  }
  // Needed to reach links further down. The triad just added is visited too, but being neither
  // link nor manipulator it gains nothing.
  traverse(transform);
}
