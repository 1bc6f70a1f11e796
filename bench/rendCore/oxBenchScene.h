/*
 * Turns triangle meshes into ordinary OpenSceneGraph geodes and counts what a scene graph holds,
 * so a benchmark can confirm the drawn load before timing it. A link tree is flattened into a list
 * of meshes, each mesh becomes one geode, and the finished graph is counted back. Because the
 * geodes share no vertices, a complete plain scene holds three vertices per collected triangle.
 */
#ifndef OX_BENCH_RENDCORE_OXBENCHSCENE_H
#define OX_BENCH_RENDCORE_OXBENCHSCENE_H

#include <boost/shared_ptr.hpp>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/Material>
#include <vector>

#include "bench/oxPlainWindow.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "geometry/shapes/oxShape.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "rendCore/scene/oxRenderShape.h"

// What the scene-graph benchmarks share: the plain scene-graph reference
// they compare the toolkit's nodes with, and the meshes it is built from.

/// One geometry per surface group: unshared vertices, per-vertex normals,
/// an overall colour and a material, as a plain scene-graph program builds
/// them.
inline osg::ref_ptr<osg::Geode> plainGeode(OxTriPhysicalExtent const& mesh) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  OxXmlVectorVector const& points = mesh.points();
  OxXmlVectorVector const& normals = mesh.normals();
  for (unsigned int g = 0; g < mesh.surfKeyTriVecPairVector().size(); ++g) {
    OxTriPhysicalExtent::TriangleVector const& triangles = mesh.surfKeyTriVecPairVector()[g].second();
    unsigned int const m = triangles.size();
    osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array(3 * m);
    osg::ref_ptr<osg::Vec3Array> vertexNormals = new osg::Vec3Array(3 * m);
    // Corner k of triangle t lands at 3 * t + k, so triangle 2 fills entries 6 to 8. The draw call
    // has no index list and relies on this order.
    for (unsigned int t = 0; t < m; ++t)
      for (unsigned int k = 0; k < 3; ++k) {
        OxVector const& p = points[triangles[t].pointIndex(k)];
        // A mesh without normals gets +z at every corner, and its normal indices are then not
        // read.
        OxVector const& n = normals.size() > 0 ? normals[triangles[t].normalIndex(k)] : OxVector(0, 0, 1);
        (*vertices)[3 * t + k].set(p.x, p.y, p.z);
        (*vertexNormals)[3 * t + k].set(n.x, n.y, n.z);
      }
    osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
    geometry->setVertexArray(vertices.get());
    geometry->setNormalArray(vertexNormals.get(), osg::Array::BIND_PER_VERTEX);
    osg::ref_ptr<osg::Vec4Array> colours = new osg::Vec4Array(1);
    (*colours)[0].set(0.5f, 0.5f, 0.5f, 1.0f);
    geometry->setColorArray(colours.get(), osg::Array::BIND_OVERALL);
    osg::ref_ptr<osg::Material> material = new osg::Material;
    material->setDiffuse(osg::Material::FRONT_AND_BACK, osg::Vec4(0.5f, 0.5f, 0.5f, 1.0f));
    geometry->getOrCreateStateSet()->setAttributeAndModes(material.get(), osg::StateAttribute::ON);
    geometry->addPrimitiveSet(
        new osg::DrawArrays(osg::PrimitiveSet::TRIANGLES, 0, static_cast<GLsizei>(3 * m)));
    geode->addDrawable(geometry.get());
  }
  return geode;
}

/// Appends the triangle form of every shape of a link and its children;
/// returns how many triangles they hold.
inline unsigned int collectTriangleForms(OxManipulatorLink const& link,
                                         std::vector<OxTriPhysicalExtent>& into) {
  unsigned int triangles = 0;
  for (unsigned int i = 0; i < link.numShapesInPhysicalRepresentation(); ++i) {
    OxShape const* shape = link.getNthNonBoundingShape(i);
    // A null shape ends this link's own list, but its children are still visited.
    if (shape == nullptr) break;
    boost::shared_ptr<OxTriPhysicalExtent const> const form =
        OxRenderShape::triangleForm(shape->physicalExtent());
    if (!form) continue;
    // The mesh is copied, so the list does not depend on how long the shape or `form` lives.
    into.push_back(*form);
    for (unsigned int g = 0; g < form->surfKeyTriVecPairVector().size(); ++g)
      triangles += form->surfKeyTriVecPairVector()[g].second().size();
  }
  // Children append to the same vector, so a link's meshes come before those of its descendants.
  for (unsigned int c = 0; c < link.childLinks().size(); ++c)
    triangles += collectTriangleForms(link.childLinks()[c], into);
  return triangles;
}

// Sums vertex array sizes over the graph, skipping child subtrees whose node mask lacks bit 0; the
// mask of the starting node itself is not tested. A geometry without a vertex array adds nothing,
// and a node reached through two parents counts twice.
inline unsigned int drawnVertices(osg::Node* node) {
  unsigned int count = 0;
  if (osg::Geode* geode = node->asGeode())
    for (unsigned int d = 0; d < geode->getNumDrawables(); ++d)
      if (osg::Geometry* geometry = geode->getDrawable(d)->asGeometry())
        if (geometry->getVertexArray()) count += geometry->getVertexArray()->getNumElements();
  if (osg::Group* group = node->asGroup())
    for (unsigned int i = 0; i < group->getNumChildren(); ++i)
      if (group->getChild(i)->getNodeMask() & 1u) count += drawnVertices(group->getChild(i));
  return count;
}

#endif
