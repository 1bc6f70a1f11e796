#include "render/oxTexture.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "foundCore/oxPrint.h"
#include "render/oxGL.h"
#include "render/oxGLContext.h"
#include "sensCore/files/oxImageReaderWriter.h"
#include "sensCore/oxSensCoreLimits.h"

/// A GL texture name shared by the copies of a texture; the last holder
/// deletes it, in the context it was made in. It remembers the storage its
/// level 0 was last given through any of the copies, so that content of the
/// same layout replaces the texels in place instead of re-making the
/// storage.
class OxTexture::Name {
public:
  struct Storage {
    GLenum target = 0;
    GLint internalFormat = 0;
    GLsizei width = 0;
    GLsizei height = 0;
    GLenum format = 0;
    GLenum type = 0;
    bool operator==(Storage const& other) const {
      return target == other.target && internalFormat == other.internalFormat && width == other.width &&
             height == other.height && format == other.format && type == other.type;
    }
  };

  /// `id` made by glGenTextures in `context`.
  Name(GLuint id, std::weak_ptr<OxGLContext> context) : m_id(id), m_context(std::move(context)) {}
  ~Name() {
    GLuint const id = m_id;
    OxGLContext::release(m_context, [id] { glDeleteTextures(1, &id); });
  }
  Name(Name const&) = delete;
  Name& operator=(Name const&) = delete;

  GLuint id() const { return m_id; }
  /// Whether the context the name was made in has closed: the name names
  /// nothing there now, and in another context it is another texture.
  bool contextGone() const { return OxGLContext::isGone(m_context); }

  /// Makes the name free for `target`: GL binds a name only to the target
  /// it was first bound to, so a name stored on another one is deleted and
  /// comes back as a new texture when it is bound next.
  void retarget(GLenum target) const {
    if (m_storage.target == 0 || m_storage.target == target) {
      return;
    }
    glDeleteTextures(1, &m_id);
    m_storage = Storage();
  }

  /// Level 0 of the bound texture gets `storage` and `data` (null: storage
  /// only).
  void upload(Storage const& storage, void const* data) const {
    if (data && storage == m_storage) {
      glTexSubImage2D(storage.target, 0, 0, 0, storage.width, storage.height, storage.format, storage.type,
                      data);
      return;
    }
    glTexImage2D(storage.target, 0, storage.internalFormat, storage.width, storage.height, 0, storage.format,
                 storage.type, data);
    m_storage = storage;
  }

private:
  GLuint m_id;
  std::weak_ptr<OxGLContext> m_context;
  mutable Storage m_storage;
};

OxTexture::OxTexture() = default;

OxTexture::OxTexture(OxTexture const& other) = default;

OxTexture::~OxTexture() { release(); }

OxTexture& OxTexture::operator=(OxTexture const& other) {
  if (this != &other) {
    m_name = other.m_name;
    m_parameters = other.m_parameters;
    m_width = other.m_width;
    m_height = other.m_height;
    m_needsScaling = other.m_needsScaling;
    m_floatConversion = other.m_floatConversion;
    m_sOrigin = other.m_sOrigin;
    m_tOrigin = other.m_tOrigin;
    m_sExtent = other.m_sExtent;
    m_tExtent = other.m_tExtent;
    m_orientation = other.m_orientation;
    m_replacedMatrices = other.m_replacedMatrices;
  }
  return *this;
}

bool OxTexture::operator==(OxTexture const& other) const {
  return id() == other.id() && m_parameters == other.m_parameters && m_width == other.m_width &&
         m_height == other.m_height && m_needsScaling == other.m_needsScaling &&
         m_floatConversion == other.m_floatConversion && m_sOrigin == other.m_sOrigin &&
         m_tOrigin == other.m_tOrigin && m_sExtent == other.m_sExtent && m_tExtent == other.m_tExtent &&
         m_orientation == other.m_orientation;
}

unsigned int OxTexture::id() const { return m_name ? m_name->id() : 0; }

void OxTexture::generateName() {
  if (m_name && m_name->contextGone()) {
    m_name.reset();
  }
  if (m_name) {
    return;
  }
  GLuint id = 0;
  glGenTextures(1, &id);
  if (id != 0) {
    m_name = std::make_shared<Name const>(id, OxGLContext::current());
  }
}

bool OxTexture::loadFromFile(std::string const& file, OxTextureParameters const& parameters,
                             OxImage::Orientation orientation) {
  OxImage image;
  if (!OxImageReaderWriter::read(image, file)) {
    Ox::Print::instance().write(4, "loadTextureFromFile: Can't read file (%s)\n", file.c_str());
    return false;
  }
  m_orientation = orientation;
  if (orientation == OxImage::BottomUp) {
    image.copyFromOrToFlipped(false);
  }
  return loadFromImage(image, parameters);
}

bool OxTexture::loadFromImage(OxImage const& image, OxTextureParameters const& parameters) {
  // A name of GL's own: names made up here collide with those that
  // glGenTextures hands to others in the same context.
  generateName();
  Ox::Print::instance().write(0, "Texture id = %d\n", static_cast<int>(id()));

  m_parameters = parameters;
  if (m_parameters == OxTextureParameters()) {
    m_parameters.setMinFilterType(GL_NEAREST);
    m_parameters.setMagFilterType(GL_NEAREST);
  }
  m_parameters.getFormatFromImage(image);

  unsigned char const* source = nullptr;
  if (image.needToCopyFromFlipped()) {
    source = image.flippedMultibytePointer();
    m_orientation = OxImage::BottomUp;
  } else {
    source = image.multibytePointer();
    m_orientation = OxImage::TopDown;
  }
  // An image of bits alone has no bytes for the pixel format to read.
  if (!source || image.multibytesPerValue() == 0) {
    return loadShell(image.imageWidth(), image.imageHeight(), m_parameters);
  }
  if (calculatePOT(image.imageWidth(), image.imageHeight())) {
    return load(source, image.numChannelValues());
  }
  std::size_t const pixelBytes = image.multibytesPerValue();
  std::size_t const rowBytes = image.imageWidth() * pixelBytes;
  std::size_t const storageRowBytes = m_width * pixelBytes;
  std::vector<unsigned char> padded(storageRowBytes * m_height, 0);
  for (unsigned int row = 0; row < image.imageHeight(); ++row) {
    std::memcpy(padded.data() + row * storageRowBytes, source + row * rowBytes, rowBytes);
  }
  return load(padded.data(), static_cast<unsigned int>(padded.size()));
}

bool OxTexture::loadShell(unsigned int width, unsigned int height, OxTextureParameters const& parameters) {
  // The size may be an image document's declaration alone: GL's storage
  // takes four channels a texel at most, of up to four bytes each in the
  // float and integer formats.
  unsigned int const texelBytes = parameters.isFloatType() || parameters.isIntegerType() ? 16 : 4;
  if (!OxSensCoreLimits::conversionWithinCaps("OxTexture::loadShell", texelBytes, width, height)) {
    return false;
  }
  m_parameters = parameters;
  m_orientation = OxImage::BottomUp;
  generateName();
  calculatePOT(width, height);
  return load(nullptr, 0);
}

bool OxTexture::load(unsigned char const* data, unsigned int length) {
  if (!m_name) {
    return false;
  }
  m_name->retarget(m_parameters.textureType());
  if (!bind(0)) {
    return false;
  }
  // Bound to upload, not to draw: the texture matrix stays as it was.
  restoreTextureMatrices();
  m_parameters.ApplyParameters();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  Name::Storage storage;
  storage.target = m_parameters.textureType();
  storage.internalFormat = static_cast<GLint>(m_parameters.internalFormat());
  storage.width = static_cast<GLsizei>(m_width);
  storage.height = static_cast<GLsizei>(m_height);
  storage.format = m_parameters.pixelFormat();
  if (m_floatConversion) {
    std::vector<float> floats(data ? length : 0);
    for (unsigned int k = 0; k < floats.size(); ++k) {
      floats[k] = data[k];
    }
    storage.type = GL_FLOAT;
    m_name->upload(storage, floats.empty() ? nullptr : floats.data());
    return true;
  }
  storage.type = m_parameters.dataFormat();
  m_name->upload(storage, data);
  return true;
}

bool OxTexture::calculatePOT(unsigned int width, unsigned int height) {
  unsigned int const potWidth = OxGL::powerOf2(width);
  unsigned int const potHeight = OxGL::powerOf2(height);
  m_width = potWidth;
  m_height = potHeight;
  m_sOrigin = 0.0f;
  m_tOrigin = 0.0f;
  if (m_parameters.pixelFormat() == 0) {
    m_parameters.setPixelFormat(static_cast<OxTextureParameters::PixelFormat>(GL_RGB));
  }
  if (m_parameters.internalFormat() == 0) {
    m_parameters.setInternalFormat(m_parameters.pixelFormat());
  }
  unsigned int const requested = m_parameters.requestedTextureType();
  if ((width == potWidth && height == potHeight) ||
      (OxGL::isSupported(OxGL::NonPowerOf2Textures) && (requested == 0 || requested == GL_TEXTURE_2D))) {
    m_width = width;
    m_height = height;
    m_sExtent = 1.0f;
    m_tExtent = 1.0f;
    m_needsScaling = false;
    return true;
  }
  if (OxGL::isSupported(OxGL::RectangleTextures) &&
      (requested == 0 || requested == GL_TEXTURE_RECTANGLE_ARB)) {
    m_parameters.m_textureType = GL_TEXTURE_RECTANGLE_ARB;
    m_width = width;
    m_height = height;
    // Rectangle textures address texels, not the unit square.
    m_sExtent = static_cast<float>(width);
    m_tExtent = static_cast<float>(height);
    m_needsScaling = false;
    return true;
  }
  m_sExtent = static_cast<float>(width) / static_cast<float>(potWidth);
  m_tExtent = static_cast<float>(height) / static_cast<float>(potHeight);
  m_needsScaling = true;
  return false;
}

void OxTexture::setUnpaddedSize(unsigned int width, unsigned int height) {
  m_width = width;
  m_height = height;
  m_sOrigin = 0.0f;
  m_tOrigin = 0.0f;
  m_sExtent = 1.0f;
  m_tExtent = 1.0f;
  m_needsScaling = false;
}

bool OxTexture::bind(unsigned char unit) const {
  if (!m_name) {
    return false;
  }
  GLenum const target = m_parameters.textureType();
  if (OxGL::glActiveTextureARB) {
    OxGL::glActiveTextureARB(GL_TEXTURE0_ARB + unit);
  }
  glEnable(target);
  glBindTexture(target, m_name->id());
  if (m_needsScaling) {
    scaleTexture();
  }
  return true;
}

bool OxTexture::unbind() const {
  glBindTexture(m_parameters.textureType(), 0);
  restoreTextureMatrices();
  return true;
}

bool OxTexture::release() const {
  if (!m_name) {
    return false;
  }
  m_name.reset();
  return true;
}

bool OxTexture::scaleTexture() const {
  if (!m_needsScaling || !m_name) {
    return false;
  }
  GLint unit = GL_TEXTURE0_ARB;
  if (OxGL::glActiveTextureARB) {
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &unit);
  }
  // The scale would stay on the unit and shrink the next texture drawn
  // there: keep what it replaces, once per unit until it is given back.
  bool const kept = std::any_of(m_replacedMatrices.begin(), m_replacedMatrices.end(),
                                [unit](ReplacedMatrix const& replaced) { return replaced.unit == unit; });
  if (!kept) {
    ReplacedMatrix replaced;
    replaced.unit = unit;
    glGetFloatv(GL_TEXTURE_MATRIX, replaced.matrix);
    m_replacedMatrices.push_back(replaced);
  }
  GLint mode = GL_MODELVIEW;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glScalef(m_sExtent, std::max(m_tOrigin, m_tExtent), 1.0f);
  glMatrixMode(static_cast<GLenum>(mode));
  return true;
}

void OxTexture::restoreTextureMatrices() const {
  if (m_replacedMatrices.empty()) {
    return;
  }
  GLint active = GL_TEXTURE0_ARB;
  if (OxGL::glActiveTextureARB) {
    glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &active);
  }
  GLint mode = GL_MODELVIEW;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  glMatrixMode(GL_TEXTURE);
  for (ReplacedMatrix const& replaced : m_replacedMatrices) {
    if (OxGL::glActiveTextureARB) {
      OxGL::glActiveTextureARB(static_cast<GLenum>(replaced.unit));
    }
    glLoadMatrixf(replaced.matrix);
  }
  m_replacedMatrices.clear();
  if (OxGL::glActiveTextureARB) {
    OxGL::glActiveTextureARB(static_cast<GLenum>(active));
  }
  glMatrixMode(static_cast<GLenum>(mode));
}

bool OxTexture::textureCoords(float* coords) const {
  coords[0] = m_sOrigin;
  coords[2] = m_sExtent;
  if (m_orientation == OxImage::BottomUp) {
    coords[1] = m_tOrigin;
    coords[3] = m_tExtent;
  } else {
    coords[1] = m_tExtent;
    coords[3] = m_tOrigin;
  }
  return true;
}

void OxTexture::quadCoords(float* coords) const {
  textureCoords(coords);
  if (!m_needsScaling) {
    return;
  }
  // The texture matrix already maps the unit square onto the content;
  // coordinates that carry the extents as well would show a corner of it.
  float const tScale = std::max(m_tOrigin, m_tExtent);
  coords[0] /= m_sExtent;
  coords[2] /= m_sExtent;
  coords[1] /= tScale;
  coords[3] /= tScale;
}

bool OxTexture::drawScreenAlignedQuad(float x0, float y0, float x1, float y1) const {
  if (!bind(0)) {
    return false;
  }
  float c[4];
  quadCoords(c);
  glBegin(GL_QUADS);
  glTexCoord2f(c[0], c[1]);
  glVertex2f(x0, y0);
  glTexCoord2f(c[2], c[1]);
  glVertex2f(x1, y0);
  glTexCoord2f(c[2], c[3]);
  glVertex2f(x1, y1);
  glTexCoord2f(c[0], c[3]);
  glVertex2f(x0, y1);
  glEnd();
  restoreTextureMatrices();
  return true;
}

bool OxTexture::drawMultiTextureScreenAlignedQuad(OxTexture const& second, float x0, float y0, float x1,
                                                  float y1) const {
  if (!OxGL::glActiveTextureARB || !OxGL::glMultiTexCoord2fARB) {
    return false;
  }
  // Both names first: a second bound and scaled for a quad that is then
  // refused would leave its unit's texture matrix scaled.
  if (!m_name || !second.m_name || !second.bind(1) || !bind(0)) {
    return false;
  }
  float a[4];
  float b[4];
  quadCoords(a);
  second.quadCoords(b);
  auto corner = [&](int s, int t, float x, float y) {
    OxGL::glMultiTexCoord2fARB(GL_TEXTURE1_ARB, b[s], b[t]);
    OxGL::glMultiTexCoord2fARB(GL_TEXTURE0_ARB, a[s], a[t]);
    glVertex2f(x, y);
  };
  glBegin(GL_QUADS);
  corner(0, 1, x0, y0);
  corner(2, 1, x1, y0);
  corner(2, 3, x1, y1);
  corner(0, 3, x0, y1);
  glEnd();
  second.restoreTextureMatrices();
  restoreTextureMatrices();
  return true;
}

void OxTexture::setTextureParameters(OxTextureParameters const& parameters) { m_parameters = parameters; }

OxTextureParameters const& OxTexture::textureParameters() const { return m_parameters; }
