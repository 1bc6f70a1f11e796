#ifndef OX_RENDCORE_SCENE_OXTEXTUREMARKINGCALLBACKS_H
#define OX_RENDCORE_SCENE_OXTEXTUREMARKINGCALLBACKS_H

#include <osg/Camera>
#include <osg/Drawable>
#include <osg/Texture2D>
#include <osg/observer_ptr>

class OxTriPhysicalExtent;

/// Moves the marking camera's line to the segment that the mesh's overwrite
/// descriptor holds, once per segment: the descriptor is then marked
/// overwritten until the simulation hands over the next one.
class OxTextureMarkingUpdateCallback : public osg::Drawable::UpdateCallback {
public:
  /// `extent` is not owned; it outlives the scene graph of its system.
  explicit OxTextureMarkingUpdateCallback(OxTriPhysicalExtent const* extent) : m_extent(extent) {}
  void update(osg::NodeVisitor* visitor, osg::Drawable* drawable) override;

private:
  OxTriPhysicalExtent const* m_extent;
};

/// Hands the image the marking camera rendered to the shape texture, so
/// that the next frame paints over all earlier marks.
class OxTextureMarkingDrawCallback : public osg::Camera::DrawCallback {
public:
  OxTextureMarkingDrawCallback(osg::Texture2D* shapeTexture, osg::Texture2D* markingTexture)
      : m_shapeTexture(shapeTexture), m_markingTexture(markingTexture) {}
  void operator()(osg::Camera const& camera) const override;

private:
  // Both textures belong to state sets of the scene graph.
  osg::observer_ptr<osg::Texture2D> m_shapeTexture;
  osg::observer_ptr<osg::Texture2D> m_markingTexture;
};

#endif
