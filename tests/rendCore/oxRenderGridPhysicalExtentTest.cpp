/*
 * These tests turn a grid of cell values into a geode drawn by ray casting and check its shader
 * program, uniforms, volume and look-up textures and box geometry. plume builds the grid, and
 * ScratchToolkits points the OX_TOOLKITS environment variable at a temporary folder for the length
 * of a scope. That variable belongs to the whole process, so each test puts it back. Further tests
 * cover refused grids, a missing variable and the way a link node takes over the geode's content.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <osg/Geometry>
#include <osg/Program>
#include <osg/Texture1D>
#include <osg/Texture3D>
#include <osg/Uniform>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxGridPhysicalExtent.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "rendCore/scene/oxRenderGridPhysicalExtent.h"
#include "rendCore/scene/oxRenderManipulator.h"
#include "rendCore/scene/oxRenderShape.h"

namespace {

/// A grid of min (0, 0, 0), max (2, 1, 1), cell counts (4, 2, 2.9), scale
/// 0.5, `cells` bricks of value k + 1 and the given look-up table.
OxGridPhysicalExtent plume(unsigned int cells, OxXmlVectorVector const& table) {
  OxGridPhysicalExtent grid;
  // The last count, 2.9, is cut down to 2 when the volume is built, so these counts ask for 4 * 2
  // * 2 = 16 bricks.
  grid.setVolumeValues(0.5, OxVector(0, 0, 0), OxVector(2, 1, 1), OxVector(4, 2, 2.9),
                       OxVector(0.1, 0.2, 0.3));
  OxXmlVectorType<OxBrick> bricks;
  for (unsigned int k = 0; k < cells; ++k) {
    OxBrick brick;
    // Each brick has a value of its own, so a wrong cell order in the texture would be noticed.
    brick.setData(k + 1.0);
    bricks.pushBack(brick);
  }
  grid.setBricks(bricks);
  grid.setLutTable(table);
  return grid;
}

/// Points `OX_TOOLKITS` at a scratch root, with or without the plume
/// shaders in its "/software/render/src/rendCore" folder; restores the
/// variable afterwards.
class ScratchToolkits {
public:
  // Saves the current value, builds the folder tree, copies the shaders if asked to, and sets the
  // variable last. The destructor undoes this, so an object must live as long as the code that
  // reads the variable.
  explicit ScratchToolkits(bool withShaders) {
    if (char const* old = std::getenv("OX_TOOLKITS")) m_old = old;
    // The process id keeps test processes running at the same time apart, and the letter separates
    // the folder with shaders from the one without.
    m_root = std::filesystem::temp_directory_path() /
             ("oxGridToolkits" + std::to_string(::getpid()) + (withShaders ? "A" : "B"));
    std::filesystem::path const folder = m_root / "software/render/src/rendCore";
    std::filesystem::create_directories(folder);
    if (withShaders)
      for (char const* file : {"oxPlumeShader.vert", "oxPlumeShader.frag"})
        std::filesystem::copy_file(std::filesystem::path(OX_TEST_DATA_DIR) / "../../rendCore" / file,
                                   folder / file, std::filesystem::copy_options::overwrite_existing);
    setenv("OX_TOOLKITS", m_root.c_str(), 1);
  }
  ~ScratchToolkits() {
    // With no earlier value saved, the variable is removed rather than set to an empty string,
    // because the tests tell a missing variable from a set one.
    if (m_old.empty())
      unsetenv("OX_TOOLKITS");
    else
      setenv("OX_TOOLKITS", m_old.c_str(), 1);
    std::error_code ignored;
    // The overload with an error code does not throw for file system errors. An exception leaving
    // a destructor would end the whole test process.
    std::filesystem::remove_all(m_root, ignored);
  }

private:
  std::filesystem::path m_root;
  std::string m_old;
};

// The null check comes first, so a missing uniform fails the expectation with its name instead of
// crashing. The caller then gets a zero vector.
osg::Vec3 vec3Uniform(osg::StateSet const& state, char const* name) {
  osg::Vec3 value;
  EXPECT_TRUE(state.getUniform(name) != nullptr && state.getUniform(name)->get(value)) << name;
  return value;
}

// Gives null when the state set has no program, so callers check the result before using it.
osg::Program const* programOf(osg::StateSet const& state) {
  return dynamic_cast<osg::Program const*>(state.getAttribute(osg::StateAttribute::PROGRAM));
}

}  // namespace

// Shaders are searched along a process-wide path that only grows, so the
// folder without shaders is tried before the one with them.
TEST(OxRenderGridPhysicalExtent, BuildsTheRayCastingGeodeAndReportsMissingShaders) {
  OxGridPhysicalExtent const grid = plume(16, OxXmlVectorVector());
  {
    // The inner scope ends this object's life, and with it its folder, before the one with shaders
    // is created.
    ScratchToolkits const toolkits(false);
    Ox::PrintCapture capture;
    osg::ref_ptr<osg::Geode> geode = OxRenderGridPhysicalExtent::init(&grid);
    ASSERT_TRUE(geode);
    EXPECT_EQ(capture.text(),
              "OxRenderGridPhysicalExtent - unable to load vertex shader.\n"
              "OxRenderGridPhysicalExtent - unable to load fragment shader.\n");
    // Missing shaders do not stop the build: the geode still carries a program, but one with no
    // shaders in it.
    ASSERT_NE(programOf(*geode->getStateSet()), nullptr);
    EXPECT_EQ(programOf(*geode->getStateSet())->getNumShaders(), 0u);
  }
  ScratchToolkits const toolkits(true);
  Ox::PrintCapture capture;
  osg::ref_ptr<osg::Geode> geode = OxRenderGridPhysicalExtent::init(&grid);
  ASSERT_TRUE(geode);
  EXPECT_EQ(capture.count(), 0) << capture.text();
  osg::StateSet const& state = *geode->getStateSet();
  osg::Program const* program = programOf(state);
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(program->getName(), "Ray Casting");
  EXPECT_EQ(program->getNumShaders(), 2u);

  // The counts (4, 2, 2.9) arrive as whole numbers. The box runs from the origin to (2, 1, 1),
  // which gives the scale factor below.
  EXPECT_EQ(vec3Uniform(state, "texSize"), osg::Vec3(4, 2, 2));
  EXPECT_EQ(vec3Uniform(state, "scaleFactor"), osg::Vec3(2, 1, 1));
  EXPECT_EQ(vec3Uniform(state, "inflection"), osg::Vec3(0.1f, 0.2f, 0.3f));
  float lutFactor = 0;
  ASSERT_TRUE(state.getUniform("lutFactor")->get(lutFactor));
  EXPECT_EQ(lutFactor, 100.0f);
  int unit = -1;
  // A sampler uniform holds the number of a texture unit, so 0 and 1 must match the units the two
  // textures are bound to, which are read further down.
  ASSERT_TRUE(state.getUniform("texture0")->get(unit));
  EXPECT_EQ(unit, 0);
  ASSERT_TRUE(state.getUniform("texture1")->get(unit));
  EXPECT_EQ(unit, 1);

  auto const* volume =
      dynamic_cast<osg::Texture3D const*>(state.getTextureAttribute(0, osg::StateAttribute::TEXTURE));
  ASSERT_NE(volume, nullptr);
  EXPECT_EQ(volume->getInternalFormat(), static_cast<GLint>(0x881B));
  osg::Image const* image = volume->getImage();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->s(), 4);
  EXPECT_EQ(image->t(), 2);
  EXPECT_EQ(image->r(), 2);
  EXPECT_EQ(image->getPixelFormat(), static_cast<GLenum>(0x1909));
  EXPECT_EQ(image->getDataType(), static_cast<GLenum>(GL_FLOAT));
  auto const* values = reinterpret_cast<float const*>(image->data());
  // Each value is the brick's value times the scale 0.5, from 0.5 for cell 0 to 8 for cell 15.
  // Floats represent these halves exactly, so plain equality works.
  for (unsigned int k = 0; k < 16; ++k) EXPECT_EQ(values[k], 0.5f * (k + 1.0f)) << k;
  EXPECT_NE(state.getTextureAttribute(1, osg::StateAttribute::TEXTURE), nullptr);

  ASSERT_EQ(geode->getNumDrawables(), 1u);
  osg::Geometry const* box = geode->getDrawable(0)->asGeometry();
  auto const* positions = static_cast<osg::Vec3Array const*>(box->getVertexArray());
  auto const* coordinates = static_cast<osg::Vec3Array const*>(box->getTexCoordArray(0));
  // Six faces of four corners each make 24 vertices, with no corner shared between faces.
  ASSERT_EQ(positions->size(), 24u);
  ASSERT_EQ(coordinates->size(), 24u);
  EXPECT_EQ(box->getNormalArray(), nullptr);
  EXPECT_EQ(box->getColorArray(), nullptr);
  for (unsigned int k = 0; k < 24; ++k) {
    osg::Vec3 const c = (*coordinates)[k];
    // A corner's position is its texture coordinate stretched to the box's size: coordinate (1, 0,
    // 0) lies at (2, 0, 0). Checking this for each corner ties the volume's axes to those of the
    // box.
    EXPECT_EQ((*positions)[k], osg::Vec3(2 * c.x(), c.y(), c.z())) << k;
  }
  EXPECT_EQ((*coordinates)[1], osg::Vec3(1, 0, 0));
  EXPECT_EQ((*coordinates)[5], osg::Vec3(0, 1, 1));
  EXPECT_EQ((*coordinates)[23], osg::Vec3(0, 1, 1));
  auto const* quads = dynamic_cast<osg::DrawArrays const*>(box->getPrimitiveSet(0));
  ASSERT_NE(quads, nullptr);
  EXPECT_EQ(quads->getMode(), static_cast<GLenum>(GL_QUADS));
  EXPECT_EQ(quads->getCount(), 24);
}

TEST(OxRenderGridPhysicalExtent, RefusesGridsItCannotDraw) {
  ScratchToolkits const toolkits(true);
  struct Case {
    char const* name;
    unsigned int cells;
    OxVector counts;
    char const* message;
  };
  // The first case is one value short of 4 * 2 * 2 = 16. In the second, 0.5 would leave no whole
  // cell along y. The messages print the counts as given, before any rounding.
  Case const cases[] = {
      {"fewer values than cells", 15, OxVector(4, 2, 2),
       "OxRenderGridPhysicalExtent::init - expected 16 cell values, got 15.\n"},
      {"a count below one", 16, OxVector(4, 0.5, 2),
       "OxRenderGridPhysicalExtent::init - cell counts (4, 0.5, 2) must be at least 1.\n"},
      {"a negative count", 16, OxVector(-4, 2, 2),
       "OxRenderGridPhysicalExtent::init - cell counts (-4, 2, 2) must be at least 1.\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxGridPhysicalExtent grid = plume(c.cells, OxXmlVectorVector());
    // This replaces the counts set by plume but leaves its bricks, so the number of values and the
    // number of cells can be chosen separately.
    grid.setVolumeValues(0.5, OxVector(0, 0, 0), OxVector(2, 1, 1), c.counts, OxVector());
    Ox::PrintCapture capture;
    EXPECT_EQ(OxRenderGridPhysicalExtent::init(&grid), nullptr);
    EXPECT_EQ(capture.text(), c.message);
    EXPECT_EQ(capture.lastType(), 4);
  }
  EXPECT_EQ(OxRenderGridPhysicalExtent::init(nullptr), nullptr);
}

// A volume one cell thick along an axis is a slice, and is drawn.
TEST(OxRenderGridPhysicalExtent, DrawsAGridOneCellThick) {
  ScratchToolkits const toolkits(true);
  OxGridPhysicalExtent grid = plume(8, OxXmlVectorVector());
  // 4 * 1 * 2 = 8 cells match the 8 bricks, and a count of exactly 1 is still accepted.
  grid.setVolumeValues(0.5, OxVector(0, 0, 0), OxVector(2, 1, 1), OxVector(4, 1, 2), OxVector());
  osg::ref_ptr<osg::Geode> geode = OxRenderGridPhysicalExtent::init(&grid);
  ASSERT_TRUE(geode);
  EXPECT_EQ(vec3Uniform(*geode->getStateSet(), "texSize"), osg::Vec3(4, 1, 2));
}

TEST(OxRenderGridPhysicalExtent, WithoutToolkitsFolderGivesNull) {
  OxGridPhysicalExtent const grid = plume(16, OxXmlVectorVector());
  std::string old;
  // The variable is saved and restored by hand here, because ScratchToolkits can only set it and
  // this test needs it missing.
  if (char const* value = std::getenv("OX_TOOLKITS")) old = value;
  unsetenv("OX_TOOLKITS");
  Ox::PrintCapture capture;
  EXPECT_EQ(OxRenderGridPhysicalExtent::init(&grid), nullptr);
  EXPECT_EQ(capture.text(), "No OX_TOOLKITS defined\n");
  if (!old.empty()) setenv("OX_TOOLKITS", old.c_str(), 1);
}

TEST(OxRenderGridPhysicalExtent, LookUpTablesBecomeClampedBytes) {
  OxXmlVectorVector table;
  // Components are scaled by 255, cut down to whole numbers and held within 0 to 255. 0.5 gives
  // 127.5 and so 127, 1.5 and 2.0 end at 255, and -0.2 ends at 0.
  table.pushBack(OxVector(1, 0.5, 0));
  table.pushBack(OxVector(1.5, -0.2, 2.0));
  osg::ref_ptr<osg::StateAttribute> attribute = OxRenderGridPhysicalExtent::createLUTTexture(table);
  auto const* texture = dynamic_cast<osg::Texture1D const*>(attribute.get());
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->getFilter(osg::Texture::MIN_FILTER), osg::Texture::NEAREST);
  EXPECT_EQ(texture->getWrap(osg::Texture::WRAP_S), osg::Texture::CLAMP_TO_EDGE);
  osg::Image const* image = texture->getImage();
  ASSERT_EQ(image->s(), 2);
  EXPECT_EQ(image->getPixelFormat(), static_cast<GLenum>(0x1907));
  unsigned char const* bytes = image->data();
  EXPECT_EQ(std::vector<int>(bytes, bytes + 6), (std::vector<int>{255, 127, 0, 255, 0, 255}));

  // An empty table gives a grey ramp of 256 entries, in which entry k starts at byte 3k and has
  // the value k in the channels checked.
  osg::ref_ptr<osg::StateAttribute> ramp = OxRenderGridPhysicalExtent::createLUTTexture(OxXmlVectorVector());
  osg::Image const* grey = static_cast<osg::Texture1D const*>(ramp.get())->getImage();
  ASSERT_EQ(grey->s(), 256);
  for (int k : {0, 1, 128, 255}) {
    EXPECT_EQ(grey->data()[3 * k], k);
    EXPECT_EQ(grey->data()[3 * k + 2], k);
  }
}

TEST(OxRenderGridPhysicalExtent, LinkNodesWrapTheVolumeInAShapeNode) {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator manipulator = builder.testDeformableSphere();
  // The sphere's own shape is replaced by the volume, so the link node has to draw a grid.
  manipulator.setShape(plume(16, OxXmlVectorVector()));
  {
    ScratchToolkits const toolkits(true);
    osg::ref_ptr<OxRenderManipulator> node = new OxRenderManipulator(manipulator, 0);
    ASSERT_EQ(node->getMap().size(), 1u);
    OxRenderShape* shape = node->getMap().begin()->second.get();
    ASSERT_EQ(shape->getNumDrawables(), 1u);
    ASSERT_NE(shape->getStateSet(), nullptr);
    // The program is looked up on the shape node itself, so the state set of the volume's geode
    // must have been handed over together with its drawable.
    osg::Program const* program = programOf(*shape->getStateSet());
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->getName(), "Ray Casting");
  }
  std::string old;
  if (char const* value = std::getenv("OX_TOOLKITS")) old = value;
  unsetenv("OX_TOOLKITS");
  Ox::PrintCapture capture;
  osg::ref_ptr<OxRenderManipulator> node = new OxRenderManipulator(manipulator, 0);
  // When init returns null, the link node adds no entry to its map. Two messages appear in order:
  // first the cause from init, then the link's report of the shape it could not add.
  EXPECT_TRUE(node->getMap().empty());
  EXPECT_EQ(capture.text(),
            "No OX_TOOLKITS defined\nOxRenderLink - unable to add geometry for link manipulator (-2), "
            "shape 0.\n");
  if (!old.empty()) setenv("OX_TOOLKITS", old.c_str(), 1);
}
