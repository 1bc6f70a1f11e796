#ifndef OX_RENDER_OXTEXTUREPARAMETERS_H
#define OX_RENDER_OXTEXTUREPARAMETERS_H

class OxImage;
class OxTexture;

/// How a two-dimensional texture is stored and sampled: GL enums for the
/// data, pixel and internal formats, the environment mode, wrap, filters and
/// target. Float and integer internal formats are adapted to what the
/// context offers (OxGL's capabilities) when they are set.
class OxTextureParameters {
public:
  /// A GL format enum.
  enum PixelFormat : unsigned int {};

  /// Unsigned bytes, formats not chosen, GL_MODULATE, GL_REPEAT, linear
  /// filters, GL_TEXTURE_2D with no requested target.
  OxTextureParameters();
  /// The defaults with the formats of the image (`getFormatFromImage`).
  explicit OxTextureParameters(OxImage const& image);
  OxTextureParameters(OxTextureParameters const&) = default;
  OxTextureParameters& operator=(OxTextureParameters const&) = default;
  virtual ~OxTextureParameters() = default;

  /// Every member but the float and integer flags, which follow from the
  /// internal format.
  bool operator==(OxTextureParameters const& other) const;
  bool operator!=(OxTextureParameters const& other) const { return !(*this == other); }

  unsigned int dataFormat() const { return m_dataFormat; }
  PixelFormat pixelFormat() const { return static_cast<PixelFormat>(m_pixelFormat); }
  PixelFormat internalFormat() const { return static_cast<PixelFormat>(m_internalFormat); }
  unsigned int applyType() const { return m_applyType; }
  unsigned int wrapType() const { return m_wrapType; }
  unsigned int minFilterType() const { return m_minFilter; }
  unsigned int magFilterType() const { return m_magFilter; }
  unsigned int textureType() const { return m_textureType; }
  unsigned int requestedTextureType() const { return m_requestedTextureType; }
  bool isFloatType() const { return m_floatType; }
  bool isIntegerType() const { return m_integerType; }

  void setApplyType(unsigned int type) { m_applyType = type; }
  void setWrapType(unsigned int type) { m_wrapType = type; }
  void setMinFilterType(unsigned int type) { m_minFilter = type; }
  void setMagFilterType(unsigned int type) { m_magFilter = type; }
  void setPixelFormat(PixelFormat format) { m_pixelFormat = format; }
  /// Sets the target and the requested target.
  void setTextureType(unsigned int type);
  /// The format of `channels` bytes a pixel (0 and 3 RGB, 1 luminance, 2
  /// luminance-alpha, 4 RGBA), the integer variant when the internal format
  /// is an integer one. Another count is reported and changes nothing.
  void setPixelFormat(unsigned int channels);
  /// Stores the format and derives the float and integer flags. A float
  /// format the context cannot store becomes an NV float rectangle format
  /// where the context has those, else GL_RGB or GL_RGBA; an integer format
  /// without integer texture support becomes its plain counterpart. Both
  /// replacements are reported.
  void setInternalFormat(PixelFormat format);
  /// Unsigned bytes, the flags re-derived, the pixel format of the image's
  /// bytes a value.
  void getFormatFromImage(OxImage const& image);
  /// The wrap the target takes: rectangle textures take only clamping
  /// modes, so a repeating wrap becomes GL_CLAMP_TO_EDGE for them; other
  /// targets take the wrap type as it is.
  unsigned int appliedWrapType() const;
  /// The minification filter the target takes: rectangle textures have no
  /// mipmaps, so a mipmap filter becomes its base filter (GL_NEAREST or
  /// GL_LINEAR) for them; other targets take the filter as it is.
  unsigned int appliedMinFilterType() const;
  /// The environment mode, wraps (`appliedWrapType`) and filters
  /// (`appliedMinFilterType`), for the texture bound to the target at that
  /// moment.
  void ApplyParameters() const;

private:
  friend class OxTexture;

  unsigned int m_dataFormat;
  unsigned int m_pixelFormat = 0;
  unsigned int m_internalFormat = 0;
  unsigned int m_applyType;
  unsigned int m_wrapType;
  unsigned int m_minFilter;
  unsigned int m_magFilter;
  unsigned int m_textureType;
  unsigned int m_requestedTextureType = 0;
  bool m_floatType = false;
  bool m_integerType = false;
};

#endif
