/*
 * Draws a marked line segment, given in texture coordinates, and passes the marking image on to a
 * shape's texture. The update callback copies the segment, colour and line width from the extent's
 * descriptor into a line geometry, once per marking. The draw callback then gives the shape's
 * texture the image of the marking texture.
 */
#include "rendCore/scene/oxTextureMarkingCallbacks.h"

#include <osg/Geometry>
#include <osg/LineWidth>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxTriPhysicalExtent.h"
#include "visualization/oxColor.h"

void OxTextureMarkingUpdateCallback::update(osg::NodeVisitor*, osg::Drawable* drawable) {
  if (m_extent == nullptr) return;
  OxGeometryOverwriteDescriptor const& descriptor = m_extent->geometryOverwriteDescriptor();
  // The overwritten flag makes this a one-time job: until it is cleared, later traversals leave
  // the geometry alone.
  if (!descriptor.isActivatedForMarking().value() || descriptor.overWritten()) return;
  osg::Geometry* geometry = drawable != nullptr ? drawable->asGeometry() : nullptr;
  if (geometry == nullptr || geometry->getStateSet() == nullptr) return;
  // The geometry must bring at least 2 Vec3 vertices and 1 Vec4 colour, as they are overwritten in
  // place and no arrays are created.
  auto* vertices = dynamic_cast<osg::Vec3Array*>(geometry->getVertexArray());
  auto* colours = dynamic_cast<osg::Vec4Array*>(geometry->getColorArray());
  if (vertices == nullptr || vertices->size() < 2 || colours == nullptr || colours->empty()) return;

  osg::StateSet* state = geometry->getStateSet();
  state->setAttributeAndModes(new osg::LineWidth(static_cast<float>(descriptor.markedLineWidth().value())),
                              osg::StateAttribute::ON);
  state->setMode(GL_LINE_SMOOTH, osg::StateAttribute::ON);
  OxColor const& colour = descriptor.markedLinecolor();
  (*colours)[0].set(static_cast<float>(colour.red()), static_cast<float>(colour.green()),
                    static_cast<float>(colour.blue()), static_cast<float>(colour.alpha()));
  // A segment from (0.25, 0.75) puts its first vertex at (0.25, 0, 0.75).
  OxGeometryOverwriteDescriptor::UvSegment const& uv = descriptor.markedUvCoordinates();
  // The camera looks along +y at the x-z plane: x is u, z is v.
  (*vertices)[0].set(static_cast<float>(uv.first().first().value()), 0.0f,
                     static_cast<float>(uv.first().second().value()));
  (*vertices)[1].set(static_cast<float>(uv.second().first().value()), 0.0f,
                     static_cast<float>(uv.second().second().value()));
  // Writing into the arrays is not noticed by itself. Without these calls old buffers or display
  // lists could still be drawn, and an old bound could get the line culled.
  vertices->dirty();
  colours->dirty();
  geometry->dirtyDisplayList();
  geometry->dirtyBound();
  // Set last, so that the early returns above leave the marking pending for the next traversal.
  descriptor.setOverWritten(true);
}

void OxTextureMarkingDrawCallback::operator()(osg::Camera const&) const {
  osg::ref_ptr<osg::Texture2D> shape;
  osg::ref_ptr<osg::Texture2D> marking;
  // Locking yields strong references that keep both textures alive until the end of the call. If
  // either is gone, nothing is done.
  if (!m_shapeTexture.lock(shape) || !m_markingTexture.lock(marking)) return;
  osg::Image* image = marking->getImage(0);
  if (image == nullptr) {
    Ox::Print::instance().write(4, "Bad marking texture\n");
    return;
  }
  // Both textures now refer to the same image object; the pixels are not copied.
  shape->setImage(image);
}
