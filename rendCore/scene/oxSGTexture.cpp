/*
 * Puts image pixels into a scene-graph texture with a state set for unit 0, and shares textures
 * read from files through one process-wide cache. loadFromFile() looks for its key first: a hit
 * adopts the cached texture and calls load() without pixels to get a state set of its own, while a
 * miss runs the base class's load and caches the texture that results. load() is the place where
 * textures are created, filled and given their parameters. It reads the stored size and
 * parameters, so these must be set before it runs. One mutex guards the cache for lookups,
 * insertions and removals.
 */
#include "rendCore/scene/oxSGTexture.h"

#include <GL/gl.h>

#include <cstring>
#include <map>
#include <mutex>
#include <osg/Image>
#include <osg/TexEnv>
#include <osg/Texture2D>
#include <osg/TextureRectangle>
#include <tuple>

#include "foundCore/oxPrint.h"
#include "render/oxWindow.h"

namespace {

// Compared with textureType() in load() to choose an osg::TextureRectangle.
unsigned int constexpr TextureRectangleType = 0x84F5;

/// What makes two loads of a file give the same texture: the context (the
/// window current at the load), the file, and everything that changes what
/// is uploaded or how it is sampled.
struct CacheKey {
  // Serves as an identity: keys compare the address and do not look into the window.
  OxWindow const* window;
  std::string file;
  // makeKey() fills these in the same order. Another parameter that affects the upload or the
  // sampling has to be added in both places, or two different looks would share one entry.
  std::tuple<unsigned int, unsigned int, unsigned int, unsigned int, unsigned int, unsigned int, unsigned int,
             unsigned int, unsigned int, int, bool>
      look;

  // Orders by window, then file, then look. std::less is used because plain `<` on unrelated
  // pointers guarantees no total order, which the map needs.
  bool operator<(CacheKey const& other) const {
    if (window != other.window) return std::less<OxWindow const*>()(window, other.window);
    if (file != other.file) return file < other.file;
    return look < other.look;
  }
};

CacheKey makeKey(OxWindow const* window, std::string const& file, OxTextureParameters const& p,
                 OxImage::Orientation orientation, bool floatConversion) {
  return CacheKey{window, file,
                  std::make_tuple(p.dataFormat(), static_cast<unsigned int>(p.pixelFormat()),
                                  static_cast<unsigned int>(p.internalFormat()), p.applyType(), p.wrapType(),
                                  p.minFilterType(), p.magFilterType(), p.textureType(),
                                  p.requestedTextureType(), static_cast<int>(orientation), floatConversion)};
}

/// A cached texture with the look its first holder gave it, which every
/// later holder takes over.
struct CacheEntry {
  osg::ref_ptr<osg::Texture> texture;
  OxTextureParameters parameters;
  unsigned int width;
  unsigned int height;
  OxImage::Orientation orientation;
};

struct TextureCache {
  std::mutex mutex;
  std::map<CacheKey, CacheEntry> entries;
};

// Never destroyed: scene-graph objects must not outlive the library's own
// statics at exit, so the cache's references are left to the process end.
TextureCache& cache() {
  // The language initialises a local static once even when several threads arrive together, so
  // creating the cache needs no lock.
  static TextureCache* const instance = new TextureCache;
  return *instance;
}

}  // namespace

OxSGTexture::OxSGTexture() = default;

// Starts from a default base and lets the assignment copy the base part and share both pointers.
// During construction the virtual operator resolves to this class's version.
OxSGTexture::OxSGTexture(OxSGTexture const& other) : OxTexture() { *this = other; }

OxSGTexture::~OxSGTexture() = default;

OxSGTexture& OxSGTexture::operator=(OxSGTexture const& other) {
  if (this != &other) {
    OxTexture::operator=(other);
    m_texture = other.m_texture;
    m_stateSet = other.m_stateSet;
  }
  return *this;
}

bool OxSGTexture::operator==(OxSGTexture const& other) const {
  return OxTexture::operator==(other) && m_texture == other.m_texture && m_stateSet == other.m_stateSet;
}

bool OxSGTexture::loadFromFile(std::string const& file, OxTextureParameters const& parameters,
                               OxImage::Orientation orientation) {
  // The key holds the parameters as requested, while the entry below stores them as they stand
  // after the load. A later identical request therefore matches even if loading changed them.
  CacheKey const key =
      makeKey(OxWindow::getWindow(), file, parameters, orientation, performsFloatConversion());
  TextureCache& table = cache();
  // Held through a miss too, so that a file becomes one texture per key even
  // when several threads ask for it at once.
  std::lock_guard<std::mutex> lock(table.mutex);
  auto const hit = table.entries.find(key);
  if (hit != table.entries.end()) {
    // Parameters and size are taken over before load(), which reads them. Clearing the state set
    // makes load() build another instead of editing one that copies of this object may share. With
    // null data the cached image stays untouched.
    m_texture = hit->second.texture;
    setTextureParameters(hit->second.parameters);
    setUnpaddedSize(hit->second.width, hit->second.height);
    setOrientation(hit->second.orientation);
    m_stateSet = nullptr;
    return load(nullptr, 0);
  }
  // A holder that loads anew gets a texture of its own, never the one an
  // earlier load left in it (which the cache or a copy may share).
  osg::ref_ptr<osg::Texture> const previousTexture = m_texture;
  osg::ref_ptr<osg::StateSet> const previousState = m_stateSet;
  m_texture = nullptr;
  m_stateSet = nullptr;
  // Runs with the cache locked, and std::mutex is not recursive: nothing reached from here may
  // call loadFromFile() or removeTexturesFromContext() on this thread. On failure the earlier
  // texture and state set are put back.
  if (!OxTexture::loadFromFile(file, parameters, orientation)) {
    m_texture = previousTexture;
    m_stateSet = previousState;
    return false;
  }
  // The lookup missed under this same lock, so the key cannot be present yet.
  table.entries.emplace(key,
                        CacheEntry{m_texture, textureParameters(), width(), height(), this->orientation()});
  return true;
}

// The base decides first. A size it declines is stored as given, so 300 by 200 stays 300 by 200.
bool OxSGTexture::calculatePOT(unsigned int width, unsigned int height) {
  if (OxTexture::calculatePOT(width, height)) return true;
  setUnpaddedSize(width, height);
  return true;
}

bool OxSGTexture::load(unsigned char const* data, unsigned int length) {
  OxTextureParameters const& parameters = textureParameters();
  osg::Image* image = nullptr;
  // The texture is created on the first load and reused afterwards. An unknown type returns before
  // m_texture is set, so the object stays without one.
  if (!m_texture) {
    osg::ref_ptr<osg::Texture> texture;
    if (parameters.textureType() == GL_TEXTURE_2D) {
      texture = new osg::Texture2D;
      static_cast<osg::Texture2D*>(texture.get())
          ->setTextureSize(static_cast<int>(width()), static_cast<int>(height()));
    } else if (parameters.textureType() == TextureRectangleType) {
      texture = new osg::TextureRectangle;
      static_cast<osg::TextureRectangle*>(texture.get())
          ->setTextureSize(static_cast<int>(width()), static_cast<int>(height()));
    } else {
      Ox::Print::instance().write(4, "Invalid texture type\n");
      return false;
    }
    // The texture takes the reference to the image, and m_texture keeps the texture, so the raw
    // pointer stays valid below. Without pixels the image stays empty and the size set above
    // applies.
    image = new osg::Image;
    texture->setImage(0, image);
    // Left on, this hint lets the scene graph rescale an image to powers of two.
    texture->setResizeNonPowerOfTwoHint(false);
    m_texture = texture;
  } else {
    // Can be null: a float texture may drop its image once it has been uploaded, hence the test
    // below.
    image = m_texture->getImage(0);
  }

  bool const floats = performsFloatConversion();
  if (image != nullptr && data != nullptr && length > 0) {
    GLenum const type = floats ? GL_FLOAT : parameters.dataFormat();
    // Rows are packed without padding (the last argument). For 5 by 3 pixels of 3 byte components,
    // 45 bytes are needed. With float conversion each input byte becomes one float, so the same 45
    // bytes count as 180 given, against 5 * 3 * 3 * 4 = 180 needed. Too few would let the image
    // read past its buffer.
    unsigned int const needed = osg::Image::computeImageSizeInBytes(
        static_cast<int>(width()), static_cast<int>(height()), 1, parameters.pixelFormat(), type, 1);
    unsigned int const given = floats ? length * static_cast<unsigned int>(sizeof(float)) : length;
    if (given < needed) {
      Ox::Print::instance().write(4, "OxSGTexture::load - %u bytes of pixels given, %u needed.\n", given,
                                  needed);
      return false;
    }
    // The pixels are copied, so the caller's data need not outlive the call.
    unsigned char* buffer = nullptr;
    if (floats) {
      float* values = new float[length];
      // Values are converted but not scaled: byte 255 becomes 255.0, not 1.0.
      for (unsigned int k = 0; k < length; ++k) values[k] = data[k];
      buffer = reinterpret_cast<unsigned char*>(values);
    } else {
      buffer = new unsigned char[length];
      std::memcpy(buffer, data, length);
    }
    // USE_NEW_DELETE hands the buffer to the image, so nothing here frees it.
    image->setImage(static_cast<int>(width()), static_cast<int>(height()), 1,
                    static_cast<GLint>(parameters.internalFormat()), parameters.pixelFormat(), type, buffer,
                    osg::Image::USE_NEW_DELETE, 1);
    // By default the scene graph derives the internal format from the image. The user-defined mode
    // makes it take the format from the parameters.
    if (floats) {
      m_texture->setInternalFormatMode(osg::Texture::USE_USER_DEFINED_FORMAT);
      m_texture->setInternalFormat(static_cast<GLint>(parameters.internalFormat()));
      m_texture->setSourceType(GL_FLOAT);
      m_texture->setUnRefImageDataAfterApply(true);
    }
  }

  auto const wrap = static_cast<osg::Texture::WrapMode>(parameters.appliedWrapType());
  m_texture->setWrap(osg::Texture::WRAP_S, wrap);
  m_texture->setWrap(osg::Texture::WRAP_T, wrap);
  m_texture->setFilter(osg::Texture::MIN_FILTER,
                       static_cast<osg::Texture::FilterMode>(parameters.appliedMinFilterType()));
  m_texture->setFilter(osg::Texture::MAG_FILTER,
                       static_cast<osg::Texture::FilterMode>(parameters.magFilterType()));
  osg::ref_ptr<osg::TexEnv> environment = new osg::TexEnv(osg::TexEnv::MODULATE);
  environment->setMode(static_cast<osg::TexEnv::Mode>(parameters.applyType()));
  // An existing state set is updated in place, so copies that share it see the change.
  if (!m_stateSet) m_stateSet = new osg::StateSet;
  m_stateSet->setTextureAttribute(0, environment.get());
  // The texture also needs its mode switched on for unit 0, whereas the environment is an
  // attribute without a mode.
  m_stateSet->setTextureAttributeAndModes(0, m_texture.get(), osg::StateAttribute::ON);
  return true;
}

// The base texture class has no setter for the size, so the two concrete types are tried in turn.
void OxSGTexture::setWidth(unsigned int width) {
  if (width == this->width() || !m_texture) return;
  if (auto* texture = dynamic_cast<osg::Texture2D*>(m_texture.get()))
    texture->setTextureWidth(static_cast<int>(width));
  else if (auto* rectangle = dynamic_cast<osg::TextureRectangle*>(m_texture.get()))
    rectangle->setTextureWidth(static_cast<int>(width));
}

void OxSGTexture::setHeight(unsigned int height) {
  if (height == this->height() || !m_texture) return;
  if (auto* texture = dynamic_cast<osg::Texture2D*>(m_texture.get()))
    texture->setTextureHeight(static_cast<int>(height));
  else if (auto* rectangle = dynamic_cast<osg::TextureRectangle*>(m_texture.get()))
    rectangle->setTextureHeight(static_cast<int>(height));
}

osg::StateSet* OxSGTexture::getState() { return m_stateSet.get(); }

osg::Texture* OxSGTexture::getTexture() { return m_texture.get(); }

void OxSGTexture::removeTexturesFromContext(OxWindow const* window) {
  // Entries of a window that shares its context are kept. A null window skips this test and drops
  // the entries cached while no window was current.
  if (window != nullptr && window->getShare()) return;
  TextureCache& table = cache();
  std::lock_guard<std::mutex> lock(table.mutex);
  // Erasing returns the next entry, so the loop advances by itself only past entries it keeps.
  // Objects that hold an erased texture keep it alive through their own references.
  for (auto entry = table.entries.begin(); entry != table.entries.end();) {
    if (entry->first.window == window)
      entry = table.entries.erase(entry);
    else
      ++entry;
  }
}
