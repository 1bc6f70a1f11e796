#ifndef OX_RENDER_OXTEXTURE_H
#define OX_RENDER_OXTEXTURE_H

#include <memory>
#include <string>
#include <vector>

#include "render/oxTextureParameters.h"
#include "sensCore/image/oxImage.h"

/// One GL texture made from an image, a file or empty storage, in the
/// context current when it is loaded. Storage is the content's size where
/// the context allows (power-of-two sizes, non-power-of-two support or a
/// rectangle texture), otherwise the next powers of two with the content in
/// the lower-left part and the texture matrix scaled when binding.
///
/// Copies name the same GL texture, which lives until its last holder lets
/// go (`release` or destruction); it is deleted then in the context it was
/// made in (OxGLContext), never in another. A name whose context has closed
/// is forgotten, and the next load names the texture in the context current
/// then.
class OxTexture {
public:
  OxTexture();
  OxTexture(OxTexture const& other);
  virtual ~OxTexture();

  virtual OxTexture& operator=(OxTexture const& other);
  /// Every member, the GL name by value.
  virtual bool operator==(OxTexture const& other) const;

  /// Reads the image file (searched on the file path) and loads it; with
  /// orientation BottomUp the rows go up bottom first. False, reported, when
  /// the file cannot be read.
  virtual bool loadFromFile(std::string const& file, OxTextureParameters const& parameters,
                            OxImage::Orientation orientation);
  /// Uploads the image's current rows (its bottom-up copy when that is the
  /// newer one). Default parameters sample nearest-neighbour. Names the
  /// texture with glGenTextures when it has no name, and reports the name.
  virtual bool loadFromImage(OxImage const& image, OxTextureParameters const& parameters);
  /// Storage of width x height texels without content, rows bottom-up (a
  /// render target). False, reported and with nothing changed, when the size
  /// exceeds the image caps (OxSensCoreLimits).
  virtual bool loadShell(unsigned int width, unsigned int height, OxTextureParameters const& parameters);
  /// Enables the target, selects texture unit `unit` where the context has
  /// multitexturing, binds the texture and scales the texture matrix when
  /// the content is padded. False without a GL name.
  virtual bool bind(unsigned char unit) const;
  /// Binds no texture to the target, which stays enabled, and gives back
  /// the texture matrices that binding scaled.
  virtual bool unbind() const;
  /// Lets go of this holder's share of the GL name. False without one.
  virtual bool release() const;
  /// For padded content: the texture matrix of the active unit maps the
  /// unit square onto it. The matrix it replaces is kept for `unbind` and
  /// the draws, which give it back.
  virtual bool scaleTexture() const;
  /// s origin, t at the bottom, s extent, t at the top, so that the rows
  /// show upright whatever their stored order.
  virtual bool textureCoords(float* coords) const;
  /// One quad from (x0, y0) to (x1, y1) showing the whole content. The
  /// texture matrix is as before afterwards.
  virtual bool drawScreenAlignedQuad(float x0, float y0, float x1, float y1) const;
  /// The same with `second` on unit 1. False when either texture has no
  /// name or the context has no multitexturing.
  virtual bool drawMultiTextureScreenAlignedQuad(OxTexture const& second, float x0, float y0, float x1,
                                                 float y1) const;
  /// The GL name; 0 for none.
  virtual unsigned int id() const;
  virtual void setTextureParameters(OxTextureParameters const& parameters);
  virtual OxTextureParameters const& textureParameters() const;
  /// Storage size and coordinates for content of width x height; true when
  /// the content can go up unchanged, false when it must be padded.
  virtual bool calculatePOT(unsigned int width, unsigned int height);
  /// Uploads `data` (null for storage only) at the texture's size and
  /// formats; `length` bytes of it are converted to floats with float
  /// conversion on. False without a GL name.
  virtual bool load(unsigned char const* data, unsigned int length);

  unsigned int width() const { return m_width; }
  unsigned int height() const { return m_height; }
  unsigned int textureType() const { return m_parameters.textureType(); }
  OxImage::Orientation orientation() const { return m_orientation; }
  void setOrientation(OxImage::Orientation orientation) { m_orientation = orientation; }
  void setPerformFloatConversion(bool on) { m_floatConversion = on; }

protected:
  bool performsFloatConversion() const { return m_floatConversion; }
  /// Storage of the content's own size: not padded, the coordinates spanning
  /// the unit square. For textures whose storage is not GL's (scene-graph
  /// textures keep the image's size whatever the context offers).
  void setUnpaddedSize(unsigned int width, unsigned int height);

private:
  class Name;

  /// The coordinates a quad gives its corners: those of `textureCoords`,
  /// brought back to the unit square where the texture matrix does the
  /// scaling.
  void quadCoords(float* coords) const;
  /// Gives the texture a name of its own from glGenTextures when it has
  /// none, or only one of a context that has closed.
  void generateName();
  /// Loads back the texture matrices that `scaleTexture` replaced; the
  /// active unit and matrix mode stay.
  void restoreTextureMatrices() const;

  /// A texture matrix that `scaleTexture` replaced, until it is given back.
  struct ReplacedMatrix {
    int unit;
    float matrix[16];
  };

  mutable std::shared_ptr<Name const> m_name;
  OxTextureParameters m_parameters;
  unsigned int m_width = 0;
  unsigned int m_height = 0;
  bool m_needsScaling = false;
  bool m_floatConversion = false;
  float m_sOrigin = 0.0f;
  float m_tOrigin = 0.0f;
  float m_sExtent = 1.0f;
  float m_tExtent = 1.0f;
  OxImage::Orientation m_orientation = OxImage::TopDown;
  mutable std::vector<ReplacedMatrix> m_replacedMatrices;
};

#endif
