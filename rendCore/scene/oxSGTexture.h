#ifndef OX_RENDCORE_SCENE_OXSGTEXTURE_H
#define OX_RENDCORE_SCENE_OXSGTEXTURE_H

#include <osg/StateSet>
#include <osg/Texture>
#include <osg/ref_ptr>
#include <string>

#include "render/oxTexture.h"

class OxWindow;

/// The texture of the scene graph: loaded like an OxTexture (file, image or
/// empty storage), but the pixels go into an osg::Texture2D or
/// osg::TextureRectangle over an osg::Image, with a state set that carries
/// the texture and its environment on unit 0. The texture always has the
/// image's own size; pixels are never padded.
///
/// Textures read from files are cached per current window, file name,
/// parameters, orientation and float conversion, so that a file becomes a
/// scene-graph texture once per GL context and look; a holder that hits the
/// cache takes the cached texture's parameters and builds its own state set
/// and environment, leaving the other holders' textures as they are. The
/// cache is locked.
///
/// Copies share the scene-graph texture and the state set.
class OxSGTexture : public OxTexture {
public:
  OxSGTexture();
  OxSGTexture(OxSGTexture const& other);
  ~OxSGTexture() override;

  using OxTexture::operator=;
  using OxTexture::operator==;

  /// Cached load: a hit shares the texture loaded before with the same key;
  /// a miss reads the file (false, reported by the base, when it cannot be
  /// read) and caches the result.
  bool loadFromFile(std::string const& file, OxTextureParameters const& parameters,
                    OxImage::Orientation orientation) override;
  /// The image's own size, unpadded. Always true.
  bool calculatePOT(unsigned int width, unsigned int height) override;
  /// Builds or refreshes the scene-graph texture from `length` bytes of
  /// pixels at the texture's size (null or 0: the image is not touched) and
  /// applies the parameters. False, reported, for a texture type other than
  /// 2-D or rectangle, or fewer bytes than the size and formats need.
  bool load(unsigned char const* data, unsigned int length) override;

  virtual OxSGTexture& operator=(OxSGTexture const& other);
  /// The base equality and the very same scene-graph texture and state set.
  virtual bool operator==(OxSGTexture const& other) const;
  /// Resizes the scene-graph texture (not the stored size) when the value
  /// differs from the stored width; nothing without a texture.
  virtual void setWidth(unsigned int width);
  virtual void setHeight(unsigned int height);
  /// Null until the first load.
  virtual osg::StateSet* getState();
  /// Null until the first load or cache hit.
  virtual osg::Texture* getTexture();
  osg::StateSet const* getState() const { return m_stateSet.get(); }
  osg::Texture const* getTexture() const { return m_texture.get(); }

  /// Forgets the textures cached for `window`, unless it shares its context
  /// with another open window.
  static void removeTexturesFromContext(OxWindow const* window);

private:
  osg::ref_ptr<osg::StateSet> m_stateSet;
  osg::ref_ptr<osg::Texture> m_texture;
};

#endif
