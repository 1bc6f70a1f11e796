/*
 * Converts vectors, colours, rotations and matrices between the toolkit's types and the scene
 * graph's by copying components in storage order, and prints the scene graph's types as text. The
 * functions keep no state, and the matrix printer builds on the quaternion and vector printers.
 */
#include "rendCore/scene/oxRenderTypes.h"

#include "foundCore/oxOrientation.h"
#include "foundCore/oxVector.h"
#include "rendCore/math/oxTransformation.h"
#include "visualization/oxColor.h"

osg::Vec3d OxRenderTypes::ox2osg(OxVector const& v) { return osg::Vec3d(v.x, v.y, v.z); }

void OxRenderTypes::ox2osg(OxVector const& v, osg::Vec3d& out) { out.set(v.x, v.y, v.z); }

OxVector OxRenderTypes::osg2ox(osg::Vec3d const& v) { return OxVector(v.x(), v.y(), v.z()); }

void OxRenderTypes::osg2ox(osg::Vec3d const& v, OxVector& out) { out.set(v.x(), v.y(), v.z()); }

osg::Vec4d OxRenderTypes::ox2osg(OxColor const& color) {
  return osg::Vec4d(color.red(), color.green(), color.blue(), color.alpha());
}

osg::Quat OxRenderTypes::ox2osg(OxOrientation const& orientation) {
  return osg::Quat(orientation[0], orientation[1], orientation[2], orientation[3]);
}

void OxRenderTypes::osg2ox(osg::Quat const& q, OxOrientation& out) { out.set(q[0], q[1], q[2], q[3]); }

osg::Matrixd OxRenderTypes::ox2osg(OxTransformation const& t) { return osg::Matrixd(t.getEntry()); }

// The entries are copied by position through a local array, without transposing: entry 12 on one
// side is entry 12 on the other.
void OxRenderTypes::osg2ox(osg::Matrixd const& m, OxTransformation& out) {
  double entries[16];
  for (int i = 0; i < 16; ++i) entries[i] = m.ptr()[i];
  out.assign(entries);
}

std::ostream& operator<<(std::ostream& stream, osg::Quat const& q) {
  return stream << q[0] << ", " << q[1] << ", " << q[2] << ", " << q[3];
}

std::ostream& operator<<(std::ostream& stream, osg::Vec3f const& v) {
  return stream << v.x() << ", " << v.y() << ", " << v.z();
}

std::ostream& operator<<(std::ostream& stream, osg::Matrixd const& m) {
  // The scene graph stores the translation in the fourth row, so its x is at 3 * 4 + 0 = 12, with
  // y and z at 13 and 14. getRotate() expects a matrix without scale, and scale is not printed.
  osg::Vec3f const translation(static_cast<float>(m.ptr()[12]), static_cast<float>(m.ptr()[13]),
                               static_cast<float>(m.ptr()[14]));
  return stream << "Quat(" << m.getRotate() << "), trans(" << translation << ")";
}
