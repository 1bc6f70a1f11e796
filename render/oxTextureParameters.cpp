/*
 * Turns a requested internal format into one the context supports, and hands the resulting
 * formats, filters and wrap mode to GL. Setting an internal format looks it up in a float table,
 * then an integer table, and may replace the format, switch the target to a rectangle texture and
 * set the float and integer flags. The pixel format depends on the integer flag, so the internal
 * format has to be settled first. Wrap and filter values are stored as requested and adapted to
 * the target only when they are applied.
 */
#include "render/oxTextureParameters.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "foundCore/oxPrint.h"
#include "render/oxGL.h"
#include "sensCore/image/oxImage.h"

namespace {

/// A float format and the NV rectangle format that replaces it.
struct FloatFormat {
  GLenum format;
  GLenum nvFormat;
  bool rgb;  ///< three channels: falls back to GL_RGB, not GL_RGBA
};

// The NV formats stand here as their own replacements, so one requested directly, or put in by an
// earlier call, comes through the rectangle path unchanged.
FloatFormat const kFloatFormats[] = {
    {GL_RGBA32F_ARB, GL_FLOAT_RGBA32_NV, false},     {GL_RGB32F_ARB, GL_FLOAT_RGB32_NV, true},
    {GL_LUMINANCE32F_ARB, GL_FLOAT_R32_NV, false},   {GL_RGBA16F_ARB, GL_FLOAT_RGBA16_NV, false},
    {GL_RGB16F_ARB, GL_FLOAT_RGB16_NV, true},        {GL_LUMINANCE16F_ARB, GL_FLOAT_R16_NV, false},
    {GL_FLOAT_R16_NV, GL_FLOAT_R16_NV, false},       {GL_FLOAT_R32_NV, GL_FLOAT_R32_NV, false},
    {GL_FLOAT_RGB16_NV, GL_FLOAT_RGB16_NV, false},   {GL_FLOAT_RGB32_NV, GL_FLOAT_RGB32_NV, false},
    {GL_FLOAT_RGBA16_NV, GL_FLOAT_RGBA16_NV, false}, {GL_FLOAT_RGBA32_NV, GL_FLOAT_RGBA32_NV, false},
};

/// An integer format and its plain counterpart.
struct IntegerFormat {
  GLenum format;
  GLenum plain;
};

IntegerFormat const kIntegerFormats[] = {
    {GL_RGBA32UI_EXT, GL_RGBA},
    {GL_RGB32UI_EXT, GL_RGB},
    {GL_LUMINANCE32UI_EXT, GL_LUMINANCE},
    {GL_LUMINANCE_ALPHA32UI_EXT, GL_LUMINANCE_ALPHA},
    {GL_RGBA16UI_EXT, GL_RGBA},
    {GL_RGB16UI_EXT, GL_RGB},
    {GL_LUMINANCE16UI_EXT, GL_LUMINANCE},
    {GL_LUMINANCE_ALPHA16UI_EXT, GL_LUMINANCE_ALPHA},
    {GL_RGBA8UI_EXT, GL_RGBA},
    {GL_RGB8UI_EXT, GL_RGB},
    {GL_RGBA32I_EXT, GL_RGBA},
    {GL_RGB32I_EXT, GL_RGB},
    {GL_LUMINANCE32I_EXT, GL_LUMINANCE},
    {GL_LUMINANCE_ALPHA32I_EXT, GL_LUMINANCE_ALPHA},
    {GL_RGBA16I_EXT, GL_RGBA},
    {GL_RGB16I_EXT, GL_RGB},
    {GL_LUMINANCE16I_EXT, GL_LUMINANCE},
    {GL_LUMINANCE_ALPHA16I_EXT, GL_LUMINANCE_ALPHA},
    {GL_RGBA8I_EXT, GL_RGBA},
    {GL_RGB8I_EXT, GL_RGB},
};

}  // namespace

// GL's own default minification filter needs mipmaps; GL_LINEAR lets a texture with level 0 alone
// be sampled.
OxTextureParameters::OxTextureParameters()
    : m_dataFormat(GL_UNSIGNED_BYTE),
      m_applyType(GL_MODULATE),
      m_wrapType(GL_REPEAT),
      m_minFilter(GL_LINEAR),
      m_magFilter(GL_LINEAR),
      m_textureType(GL_TEXTURE_2D) {}

OxTextureParameters::OxTextureParameters(OxImage const& image) : OxTextureParameters() {
  getFormatFromImage(image);
}

// The requested target counts besides the actual one, since OxTexture::calculatePOT chooses
// storage by the request.
bool OxTextureParameters::operator==(OxTextureParameters const& other) const {
  return m_dataFormat == other.m_dataFormat && m_pixelFormat == other.m_pixelFormat &&
         m_internalFormat == other.m_internalFormat && m_applyType == other.m_applyType &&
         m_wrapType == other.m_wrapType && m_minFilter == other.m_minFilter &&
         m_magFilter == other.m_magFilter && m_textureType == other.m_textureType &&
         m_requestedTextureType == other.m_requestedTextureType;
}

// Records the target as a demand too: OxTexture::calculatePOT picks a target freely only while the
// request is 0.
void OxTextureParameters::setTextureType(unsigned int type) {
  m_textureType = type;
  m_requestedTextureType = type;
}

void OxTextureParameters::setPixelFormat(unsigned int channels) {
  switch (channels) {
    case 0:
    case 3:
      m_pixelFormat = m_integerType ? GL_RGB_INTEGER_EXT : GL_RGB;
      break;
    case 1:
      m_pixelFormat = m_integerType ? GL_LUMINANCE_INTEGER_EXT : GL_LUMINANCE;
      break;
    case 2:
      m_pixelFormat = m_integerType ? GL_LUMINANCE_ALPHA_INTEGER_EXT : GL_LUMINANCE_ALPHA;
      break;
    case 4:
      m_pixelFormat = m_integerType ? GL_RGBA_INTEGER_EXT : GL_RGBA;
      break;
    // The previous pixel format stays in force after the report.
    default:
      Ox::Print::instance().write(4, "Invalid argument to setPixelFormat\n");
      break;
  }
}

// For example, GL_RGB32F_ARB stays as it is with float textures, becomes GL_FLOAT_RGB32_NV on a
// rectangle target with the NV support, and otherwise drops to GL_RGB with the float flag off.
void OxTextureParameters::setInternalFormat(PixelFormat format) {
  m_internalFormat = format;
  for (FloatFormat const& candidate : kFloatFormats) {
    if (candidate.format != format) {
      continue;
    }
    m_floatType = true;
    m_integerType = false;
    if (OxGL::isSupported(OxGL::FloatTextures)) {
      return;
    }
    if (OxGL::isSupported(OxGL::RectangleTextures | OxGL::FloatRectangleTextures)) {
      m_internalFormat = candidate.nvFormat;
      setTextureType(GL_TEXTURE_RECTANGLE_ARB);
      return;
    }
    m_floatType = false;
    Ox::Print::instance().write(4, "Requested float texture type, but lack hardware support for it.\n");
    m_internalFormat = candidate.rgb ? GL_RGB : GL_RGBA;
    return;
  }
  // A format outside the float table must not keep flags from an earlier call; one in neither
  // table, 0 included, is stored as given.
  m_floatType = false;
  m_integerType = false;
  for (IntegerFormat const& candidate : kIntegerFormats) {
    if (candidate.format != format) {
      continue;
    }
    if (OxGL::isSupported(OxGL::IntegerTextures)) {
      m_integerType = true;
      return;
    }
    Ox::Print::instance().write(
        4, "Requested internal integer texture type, but lack hardware support for it.\n");
    m_internalFormat = candidate.plain;
    return;
  }
}

void OxTextureParameters::getFormatFromImage(OxImage const& image) {
  m_dataFormat = GL_UNSIGNED_BYTE;
  // Goes before the pixel format because it refreshes the integer flag: with GL_RGB8UI_EXT
  // supported, three bytes a pixel give GL_RGB_INTEGER_EXT, without support GL_RGB.
  setInternalFormat(static_cast<PixelFormat>(m_internalFormat));
  // With unsigned byte data, bytes per pixel equal channels; an image of bits alone gives 0 and so
  // GL_RGB.
  setPixelFormat(image.multibytesPerValue());
}

// Rectangle textures reject repeating wrap modes, the default GL_REPEAT among them. The stored
// mode is untouched and applies again on another target.
unsigned int OxTextureParameters::appliedWrapType() const {
  if (m_textureType != GL_TEXTURE_RECTANGLE_ARB) {
    return m_wrapType;
  }
  switch (m_wrapType) {
    case GL_CLAMP:
    case GL_CLAMP_TO_EDGE:
    case GL_CLAMP_TO_BORDER:
      return m_wrapType;
    default:
      return GL_CLAMP_TO_EDGE;
  }
}

// Rectangle textures have no mipmaps, so only the filter within a level is kept:
// GL_LINEAR_MIPMAP_NEAREST becomes GL_LINEAR.
unsigned int OxTextureParameters::appliedMinFilterType() const {
  if (m_textureType != GL_TEXTURE_RECTANGLE_ARB) {
    return m_minFilter;
  }
  switch (m_minFilter) {
    case GL_NEAREST_MIPMAP_NEAREST:
    case GL_NEAREST_MIPMAP_LINEAR:
      return GL_NEAREST;
    case GL_LINEAR_MIPMAP_NEAREST:
    case GL_LINEAR_MIPMAP_LINEAR:
      return GL_LINEAR;
    default:
      return m_minFilter;
  }
}

// The texture must already be bound to its target on the active unit, as OxTexture::load does. The
// environment mode belongs to that unit, not to the texture, so it also affects textures drawn
// there later.
void OxTextureParameters::ApplyParameters() const {
  GLint const wrap = static_cast<GLint>(appliedWrapType());
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<GLint>(m_applyType));
  glTexParameteri(m_textureType, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(m_textureType, GL_TEXTURE_WRAP_T, wrap);
  glTexParameteri(m_textureType, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(appliedMinFilterType()));
  glTexParameteri(m_textureType, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(m_magFilter));
}
