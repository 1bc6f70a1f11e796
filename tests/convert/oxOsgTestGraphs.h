#ifndef OX_TESTS_CONVERT_OXOSGTESTGRAPHS_H
#define OX_TESTS_CONVERT_OXOSGTESTGRAPHS_H

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osgDB/WriteFile>
#include <string>

/// Small scene graphs for the conversion tests, written to model files
/// through the scene graph's own writers where a test needs a file.
namespace OxOsgTestGraphs {

/// A geometry of `n` vertices (k, 2k, 3k) for vertex k and one primitive set.
inline osg::ref_ptr<osg::Geometry> geometry(unsigned int n, osg::PrimitiveSet* set) {
  osg::ref_ptr<osg::Geometry> g = new osg::Geometry();
  osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array();
  for (unsigned int k = 0; k < n; ++k) vertices->push_back(osg::Vec3(k, 2.0f * k, 3.0f * k));
  g->setVertexArray(vertices.get());
  if (set != nullptr) g->addPrimitiveSet(set);
  return g;
}

/// The unit square at height z as two triangles (DrawElementsUShort).
inline osg::ref_ptr<osg::Geometry> square(float z) {
  osg::ref_ptr<osg::Geometry> g = new osg::Geometry();
  osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array();
  for (osg::Vec3 const& v : {osg::Vec3(0, 0, z), osg::Vec3(1, 0, z), osg::Vec3(1, 1, z), osg::Vec3(0, 1, z)})
    vertices->push_back(v);
  g->setVertexArray(vertices.get());
  osg::ref_ptr<osg::DrawElementsUShort> triangles = new osg::DrawElementsUShort(osg::PrimitiveSet::TRIANGLES);
  for (unsigned short i : {0, 1, 2, 0, 2, 3}) triangles->push_back(i);
  g->addPrimitiveSet(triangles.get());
  return g;
}

/// A material of the given diffuse red, other colours fixed.
inline osg::ref_ptr<osg::Material> material(float red) {
  osg::ref_ptr<osg::Material> m = new osg::Material();
  m->setAmbient(osg::Material::FRONT_AND_BACK, osg::Vec4(0.1f, 0.2f, 0.3f, 0.4f));
  m->setDiffuse(osg::Material::FRONT_AND_BACK, osg::Vec4(red, 0.5f, 0.25f, 1.0f));
  m->setSpecular(osg::Material::FRONT_AND_BACK, osg::Vec4(0.0f, 0.0f, 1.0f, 1.0f));
  m->setEmission(osg::Material::FRONT_AND_BACK, osg::Vec4(0.0f, 0.0f, 0.0f, 1.0f));
  m->setShininess(osg::Material::FRONT_AND_BACK, 16.0f);
  return m;
}

/// A geode of one square at height z under a translation.
inline osg::ref_ptr<osg::MatrixTransform> placedSquare(float z, osg::Vec3 const& translation) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode();
  geode->addDrawable(square(z).get());
  osg::ref_ptr<osg::MatrixTransform> placed = new osg::MatrixTransform(osg::Matrix::translate(translation));
  placed->addChild(geode.get());
  return placed;
}

inline bool write(osg::Node const& node, std::string const& fileName) {
  return osgDB::writeNodeFile(node, fileName);
}

}  // namespace OxOsgTestGraphs

#endif
