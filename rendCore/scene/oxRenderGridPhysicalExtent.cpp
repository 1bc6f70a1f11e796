/*
 * Builds the OSG node that shows a grid extent as a volume drawn by shaders. `init` checks the
 * cell counts against the stored values, fills a 3-D texture, puts it on a box whose corners carry
 * texture coordinates, and adds the uniforms, the shader program and the colour table from
 * `createLUTTexture`. Local references own the pieces until the finished geode is released to the
 * caller, so an early return frees what was built.
 */
#include "rendCore/scene/oxRenderGridPhysicalExtent.h"

#include <cmath>
#include <cstdlib>
#include <osg/Geometry>
#include <osg/Program>
#include <osg/Shader>
#include <osg/Texture1D>
#include <osg/Texture3D>
#include <osg/Uniform>

#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxGridPhysicalExtent.h"

namespace {

/// trunc(255 x), clamped to a byte: colours just outside 0..1 saturate
/// instead of wrapping round.
unsigned char lutByte(double x) {
  // 0.5 gives 127.5 and so 127; 1.2 gives 306 and is held at 255. The negated test below also
  // sends NaN to 0, as converting a value outside the byte's range would be undefined.
  double const value = std::trunc(255.0 * x);
  if (!(value > 0.0)) return 0;
  if (value > 255.0) return 255;
  return static_cast<unsigned char>(value);
}

/// The number of cells along one axis; 0 for a count below 1.
unsigned int cellCount(double component) {
  // The negated comparison also turns NaN into 0, and a value above the 32-bit range is refused
  // because its conversion would be undefined. A fraction is dropped, so 2.9 gives 2 cells.
  if (!(component >= 1.0) || component > 4294967295.0) return 0;
  return static_cast<unsigned int>(component);
}

// Each run of four vertices is one quad, so corners are repeated per face. A corner's 0/1 triple
// picks its position and is also its texture coordinate: {1, 0, 0} sits at (high.x, low.y, low.z)
// with coordinate (1, 0, 0). Interpolation then gives the place within the volume across a face.
osg::ref_ptr<osg::Geometry> boxGeometry(OxVector const& low, OxVector const& high) {
  // Corners as (x, y, z) in 0/1 for min/max, four per face: z = min, z = max,
  // x = min, x = max, y = min, y = max.
  static int const corners[24][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 1, 1},
                                     {1, 1, 1}, {1, 0, 1}, {0, 0, 0}, {0, 1, 0}, {0, 1, 1}, {0, 0, 1},
                                     {1, 0, 0}, {1, 0, 1}, {1, 1, 1}, {1, 1, 0}, {0, 0, 0}, {0, 0, 1},
                                     {1, 0, 1}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}};
  osg::ref_ptr<osg::Vec3Array> positions = new osg::Vec3Array(24);
  osg::ref_ptr<osg::Vec3Array> coordinates = new osg::Vec3Array(24);
  for (unsigned int k = 0; k < 24; ++k) {
    int const* c = corners[k];
    (*positions)[k].set(static_cast<float>(c[0] ? high.x : low.x), static_cast<float>(c[1] ? high.y : low.y),
                        static_cast<float>(c[2] ? high.z : low.z));
    (*coordinates)[k].set(static_cast<float>(c[0]), static_cast<float>(c[1]), static_cast<float>(c[2]));
  }
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  geometry->setVertexArray(positions.get());
  geometry->setTexCoordArray(0, coordinates.get());
  geometry->addPrimitiveSet(new osg::DrawArrays(GL_QUADS, 0, 24));
  return geometry;
}

// An empty path is treated as a file that was not found. The message goes through "%s" so that a
// percent sign in it is not read as a format.
void loadShader(osg::Program& program, osg::Shader::Type type, char const* file, char const* message) {
  std::string const path = OxFileUtil::findFile(file);
  osg::ref_ptr<osg::Shader> shader = path.empty() ? nullptr : osg::Shader::readShaderFile(type, path);
  if (shader)
    program.addShader(shader.get());
  else
    Ox::Print::instance().write(4, "%s", message);
}

}  // namespace

osg::Geode* OxRenderGridPhysicalExtent::init(OxGridPhysicalExtent const* extent) {
  if (extent == nullptr) return nullptr;
  double scale = 1.0;
  OxVector low, high, cells, inflection;
  extent->getVolumeValues(scale, low, high, cells, inflection);
  unsigned int const nx = cellCount(cells.x);
  unsigned int const ny = cellCount(cells.y);
  unsigned int const nz = cellCount(cells.z);
  if (nx == 0 || ny == 0 || nz == 0) {
    Ox::Print::instance().write(
        4, "OxRenderGridPhysicalExtent::init - cell counts (%g, %g, %g) must be at least 1.\n", cells.x,
        cells.y, cells.z);
    return nullptr;
  }
  // The bricks hold the cell values; the product is checked against them
  // before anything is allocated.
  OxXmlVectorType<OxBrick> const& bricks = extent->bricks();
  // Widening the first factor makes the whole product 64 bits wide. In 32 bits, 2048 * 2048 * 1024
  // would wrap to 0 and pass the size test.
  unsigned long long const total = static_cast<unsigned long long>(nx) * ny * nz;
  if (bricks.size() < total) {
    Ox::Print::instance().write(4, "OxRenderGridPhysicalExtent::init - expected %llu cell values, got %u.\n",
                                total, bricks.size());
    return nullptr;
  }
  OxVector const size = high - low;

  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->allocateImage(static_cast<int>(nx), static_cast<int>(ny), static_cast<int>(nz), GL_LUMINANCE,
                       GL_FLOAT, 1);
  auto* volume = reinterpret_cast<float*>(image->data());
  // The image stores x fastest, then y, then z, and the bricks are copied in that order. With nx =
  // 4 and ny = 3, cell (1, 2, 1) is number 1 + 4 * (2 + 3 * 1) = 21.
  for (unsigned long long k = 0; k < total; ++k)
    volume[k] = static_cast<float>(scale * static_cast<float>(bricks[static_cast<unsigned int>(k)].data()));

  osg::ref_ptr<osg::Texture3D> texture = new osg::Texture3D;
  // The format set below is used instead of one derived from the image. The single luminance value
  // reaches red, green and blue alike.
  texture->setInternalFormatMode(osg::Texture::USE_USER_DEFINED_FORMAT);
  texture->setInternalFormat(GL_RGB16F_ARB);
  texture->setFilter(osg::Texture::MIN_FILTER, osg::Texture::LINEAR);
  texture->setFilter(osg::Texture::MAG_FILTER, osg::Texture::LINEAR);
  texture->setWrap(osg::Texture::WRAP_S, osg::Texture::CLAMP_TO_EDGE);
  texture->setWrap(osg::Texture::WRAP_T, osg::Texture::CLAMP_TO_EDGE);
  texture->setWrap(osg::Texture::WRAP_R, osg::Texture::CLAMP_TO_EDGE);
  // Rescaling to powers of two would break the match between texels and the cell counts passed as
  // `texSize`.
  texture->setResizeNonPowerOfTwoHint(false);
  texture->setImage(image.get());

  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(boxGeometry(low, high).get());
  osg::StateSet* state = geode->getOrCreateStateSet();
  state->setTextureAttributeAndModes(0, texture.get(), osg::StateAttribute::ON);
  // The sampler uniforms hold texture unit numbers, which have to agree with the units the
  // textures are bound to: 0 for the volume, 1 for the colour table.
  state->addUniform(new osg::Uniform(osg::Uniform::SAMPLER_3D, "texture0"), osg::StateAttribute::ON);
  state->getUniform("texture0")->set(0);
  state->addUniform(new osg::Uniform(osg::Uniform::SAMPLER_1D, "texture1"), osg::StateAttribute::ON);
  state->getUniform("texture1")->set(1);
  state->addUniform(new osg::Uniform("texSize", osg::Vec3(static_cast<float>(nx), static_cast<float>(ny),
                                                          static_cast<float>(nz))),
                    osg::StateAttribute::ON);
  state->addUniform(
      new osg::Uniform("scaleFactor", osg::Vec3(static_cast<float>(size.x), static_cast<float>(size.y),
                                                static_cast<float>(size.z))),
      osg::StateAttribute::ON);
  state->addUniform(new osg::Uniform("lutFactor", 100.0f), osg::StateAttribute::ON);
  state->addUniform(new osg::Uniform("inflection", osg::Vec3(static_cast<float>(inflection.x),
                                                             static_cast<float>(inflection.y),
                                                             static_cast<float>(inflection.z))),
                    osg::StateAttribute::ON);
  osg::ref_ptr<osg::Program> program = new osg::Program;
  program->setName("Ray Casting");

  char const* toolkits = std::getenv("OX_TOOLKITS");
  if (toolkits == nullptr) {
    Ox::Print::instance().write(4, "No OX_TOOLKITS defined\n");
    return nullptr;
  }
  // The folder has to be registered before `loadShader` searches for the files.
  OxFileUtil::addDirectory(std::string(toolkits) + "/software/render/src/rendCore");
  loadShader(*program, osg::Shader::VERTEX, "oxPlumeShader.vert",
             "OxRenderGridPhysicalExtent - unable to load vertex shader.\n");
  loadShader(*program, osg::Shader::FRAGMENT, "oxPlumeShader.frag",
             "OxRenderGridPhysicalExtent - unable to load fragment shader.\n");
  state->setTextureAttribute(0, texture.get());
  // The state set takes the first reference to the new texture. No mode is switched on for unit 1,
  // since a shader samples a texture without it.
  state->setTextureAttribute(1, createLUTTexture(extent->lutTable()));
  state->setAttributeAndModes(program.get(), osg::StateAttribute::ON);
  return geode.release();
}

osg::StateAttribute* OxRenderGridPhysicalExtent::createLUTTexture(OxXmlVectorVector const& table) {
  // With 256 entries the index itself is a valid byte and serves as the grey level.
  unsigned int const entries = table.size() == 0 ? 256 : table.size();
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->allocateImage(static_cast<int>(entries), 1, 1, GL_RGB, GL_UNSIGNED_BYTE, 1);
  unsigned char* bytes = image->data();
  for (unsigned int k = 0; k < entries; ++k) {
    if (table.size() == 0) {
      bytes[3 * k] = bytes[3 * k + 1] = bytes[3 * k + 2] = static_cast<unsigned char>(k);
      continue;
    }
    OxVector const& colour = table[k];
    bytes[3 * k] = lutByte(colour.x);
    bytes[3 * k + 1] = lutByte(colour.y);
    bytes[3 * k + 2] = lutByte(colour.z);
  }
  osg::ref_ptr<osg::Texture1D> texture = new osg::Texture1D;
  // Nearest filtering returns table colours as they are, without blending neighbouring entries.
  texture->setFilter(osg::Texture::MIN_FILTER, osg::Texture::NEAREST);
  texture->setFilter(osg::Texture::MAG_FILTER, osg::Texture::NEAREST);
  texture->setWrap(osg::Texture::WRAP_S, osg::Texture::CLAMP_TO_EDGE);
  texture->setImage(image.get());
  return texture.release();
}
