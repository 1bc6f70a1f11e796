/*
 * Runs the capability probe against a fake driver that supplies version, extension strings and
 * entry points, then compares the resulting support mask, function pointers and printed messages.
 * The mask and the pointers are static members of OxGL and outlive a test, so the tests set them
 * to known values before probing. A fake has to be installed before OxGL::init, and its destructor
 * puts the default driver back. Further tests cover queries on the mask, a probe that cannot open
 * a window, rounding up to a power of two and the reporting of GL errors.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "render/oxGL.h"
#include "tests/render/oxRenderTestDoubles.h"

namespace {

// Names the extensions behind the whole `groups` mask below. The string is a space-separated list
// as GL returns it, so each literal but the last ends in a space to keep neighbouring names apart.
char const* const kAllGroups =
    "GL_ARB_shader_objects GL_ARB_shading_language_100 GL_ARB_fragment_shader GL_ARB_vertex_shader "
    "GL_ARB_vertex_buffer_object GL_ARB_occlusion_query GL_EXT_framebuffer_object GL_EXT_geometry_shader4 "
    "GL_EXT_texture_integer GL_EXT_gpu_shader4 GL_ARB_texture_non_power_of_two";

// One simulated context and what the probe must make of it. A null version or extension string
// stands for a string the driver cannot give, which differs from an empty one: empty extensions
// still let the probe succeed.
struct ProbeCase {
  char const* name;
  char const* version;
  char const* extensions;
  char const* glx;
  std::vector<std::string> unresolvable;
  bool result;
  // Compared with the whole of supportStatus, so an unexpected extra bit fails the case just as a
  // missing one does.
  unsigned int mask;
  std::string messages;
};

TEST(OxGL, InitRecordsWhatTheContextOffers) {
  unsigned int const groups = OxGL::Shaders | OxGL::VertexBufferObjects | OxGL::OcclusionQueries |
                              OxGL::FrameBufferObjects | OxGL::GeometryShaders | OxGL::IntegerTextures |
                              OxGL::UnsignedUniforms | OxGL::NonPowerOf2Textures;
  // The low bit is set in each successful case, and version bits are added to it: 1.5 expects
  // 0x10000001 and 2.1 expects 0x30000001, while 1.1, 3.3 and 4.5 expect 0x1 alone. An extension
  // whose entry points do not all resolve adds nothing.
  std::vector<ProbeCase> const cases = {
      {"no context", nullptr, nullptr, "", {}, false, 0, "OpenGL has not been initialized yet.\n"},
      {"no extension string", "2.1", nullptr, "", {}, false, 0, "OpenGL has not been initialized yet.\n"},
      {"unreadable version", "OpenGL ES", "", "", {}, false, 0, "OpenGL has not been initialized yet.\n"},
      {"GL 1.1",
       "1.1 Mesa",
       "",
       "",
       {},
       true,
       0x1,
       "Don't have minimum level of OpenGL support.  Found 1.1\n"},
      {"GL 1.5", "1.5", "", "", {}, true, 0x10000001, ""},
      {"GL 2.1", "2.1.2 NVIDIA", "", "", {}, true, 0x30000001, ""},
      {"GL 3.3 sets no version bit", "3.3", "", "", {}, true, 0x1, ""},
      {"GL 4.5", "4.5 (Compatibility Profile) Mesa", "", "", {}, true, 0x1, ""},
      {"no 3-D textures",
       "2.0",
       "",
       "",
       {"glTexImage3D"},
       true,
       0x30000001,
       "This version of OpenGL doesn't support 3D textures.\n"},
      {"ATI draw buffers", "2.0", "GL_ATI_draw_buffers", "", {}, true, 0x30000201, ""},
      {"ARB draw buffers unresolvable",
       "2.0",
       "GL_ARB_draw_buffers",
       "",
       {"glDrawBuffersARB"},
       true,
       0x30000001,
       ""},
      {"float textures without colour-buffer floats",
       "2.0",
       "GL_ARB_texture_float",
       "",
       {},
       true,
       0x30000021,
       ""},
      {"ATI float textures with colour-buffer floats",
       "2.0",
       "GL_ATI_texture_float GL_ARB_color_buffer_float",
       "",
       {},
       true,
       0x30000061,
       ""},
      {"colour-buffer floats without float textures",
       "2.0",
       "GL_ARB_color_buffer_float",
       "",
       {},
       true,
       0x30000001,
       ""},
      {"clamp colour unresolvable",
       "2.0",
       "GL_ARB_texture_float GL_ARB_color_buffer_float",
       "",
       {"glClampColorARB"},
       true,
       0x30000021,
       ""},
      {"NV rectangles with float buffers",
       "2.0",
       "GL_NV_texture_rectangle GL_NV_float_buffer",
       "",
       {},
       true,
       0x30000C01,
       ""},
      {"float buffers without rectangles", "2.0", "GL_NV_float_buffer", "", {}, true, 0x30000001, ""},
      {"every entry-point group", "2.0", kAllGroups, "", {}, true, 0x30000001 | groups, ""},
      {"one shader entry point missing",
       "2.0",
       kAllGroups,
       "",
       {"glUniform2fARB"},
       true,
       0x30000001 | (groups & ~OxGL::Shaders),
       ""},
      {"shaders need all four extensions",
       "2.0",
       "GL_ARB_shader_objects GL_ARB_shading_language_100 GL_ARB_fragment_shader",
       "",
       {},
       true,
       0x30000001,
       ""},
      {"last frame-buffer entry point missing",
       "2.0",
       "GL_EXT_framebuffer_object",
       "",
       {"glRenderbufferStorageEXT"},
       true,
       0x30000001,
       ""},
      {"swap control from the GLX string",
       "2.0",
       "",
       "GLX_ARB_create_context GLX_SGI_swap_control",
       {},
       true,
       0x30000003,
       ""},
      {"swap control named only in the GL string",
       "2.0",
       "GLX_SGI_swap_control",
       "",
       {},
       true,
       0x30000001,
       ""},
  };
  for (ProbeCase const& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fake for each case keeps one case's unresolvable names out of the next.
    OxFakeGLDriver driver;
    driver.unresolvable.insert(c.unresolvable.begin(), c.unresolvable.end());
    driver.install(c.version, c.extensions, c.glx);
    // Stale bits that init has to clear. The failing cases expect a mask of 0, which would not
    // come out if init only added bits.
    OxGL::supportStatus = 0xFFFF;
    Ox::PrintCapture capture;
    EXPECT_EQ(OxGL::init(), c.result);
    EXPECT_EQ(OxGL::supportStatus, c.mask) << std::hex << OxGL::supportStatus;
    EXPECT_EQ(capture.text(), c.messages);
  }
}

// Leaves one name missing in two groups to show where resolution stops within a group and that
// later groups are still tried.
TEST(OxGL, InitResolvesEntryPointsInGroupOrder) {
  OxFakeGLDriver driver;
  driver.unresolvable = {"glUniform2fARB", "glActiveTextureARB"};
  // The joined string is a temporary that lives until the end of this statement. That is long
  // enough, because install copies the text.
  driver.install("2.0", (std::string("GL_ATI_draw_buffers GL_ARB_multitexture ") + kAllGroups).c_str());
  // An earlier probe may have left addresses in these static pointers. Clearing them makes a null
  // after init mean that the entry point was not resolved this time.
  OxGL::glMultiTexCoord2fARB = nullptr;
  OxGL::glUniform2fvARB = nullptr;
  ASSERT_TRUE(OxGL::init());
  // The ATI entry point serves under the ARB name.
  EXPECT_EQ(reinterpret_cast<OxGL::Proc>(OxGL::glDrawBuffersARB),
            OxFakeGLDriver::addressOf("glDrawBuffersATI"));
  EXPECT_EQ(OxGL::glActiveTextureARB, nullptr);
  // The driver could resolve this name, but glActiveTextureARB failed before it in the same group.
  EXPECT_EQ(OxGL::glMultiTexCoord2fARB, nullptr);
  // Shader entry points before the missing one are resolved, those after it
  // are not tried.
  EXPECT_EQ(reinterpret_cast<OxGL::Proc>(OxGL::glUniform1fvARB),
            OxFakeGLDriver::addressOf("glUniform1fvARB"));
  EXPECT_EQ(OxGL::glUniform2fARB, nullptr);
  EXPECT_EQ(OxGL::glUniform2fvARB, nullptr);
  // The failed shader group does not end the probe, so the entry points of another group are still
  // filled in.
  EXPECT_EQ(reinterpret_cast<OxGL::Proc>(OxGL::glGetUniformuivEXT),
            OxFakeGLDriver::addressOf("glGetUniformuivEXT"));
}

TEST(OxGL, IsSupportedAnswersFromTheMask) {
  OxFakeGLDriver driver;
  OxGL::supportStatus = 0;
  // Including Probed keeps isSupported from starting a probe of its own, which would change the
  // mask under test.
  OxGL::setExtension(OxGL::Probed | OxGL::Shaders | OxGL::FrameBufferObjects);
  OxGL::setExtension(OxGL::DrawBuffers);
  EXPECT_TRUE(OxGL::isSupported(0));
  EXPECT_TRUE(OxGL::isSupported(OxGL::Shaders | OxGL::DrawBuffers));
  // All requested bits must be present: Shaders is set, but SwapControl is not, so the answer is
  // false.
  EXPECT_FALSE(OxGL::isSupported(OxGL::Shaders | OxGL::SwapControl));
  // The second setExtension adds to the first: 0x1 for Probed, 0x200 for DrawBuffers and 0x90 for
  // the other two together make 0x291.
  EXPECT_EQ(OxGL::supportStatus, 0x291u);
}

TEST(OxGL, AFailedProbeLeavesOnlyTheProbedBit) {
  char const* const saved = std::getenv("DISPLAY");
  // Copied before the variable is removed, since the pointer from getenv need not stay valid once
  // the environment changes.
  std::string const display = saved ? saved : "";
  // Without a display the probe cannot open the window it needs, which gives a failure that does
  // not depend on the machine.
  unsetenv("DISPLAY");
  OxFakeGLDriver driver;
  OxGL::supportStatus = 0;
  {
    Ox::PrintCapture capture;
    // An empty request is met even by a failed probe, so the result is true. The messages are what
    // show that the probe ran.
    EXPECT_TRUE(OxGL::isSupported(0));
    EXPECT_EQ(capture.text(), "X11::openWindow - Cannot open display.\nOxWindow::Impl::openWindow Failed\n");
  }
  EXPECT_EQ(OxGL::supportStatus, 0x1u);
  Ox::PrintCapture quiet;
  EXPECT_FALSE(OxGL::isSupported(OxGL::FrameBufferObjects));
  EXPECT_EQ(quiet.count(), 0) << "the probed bit stops a second probe";
  // A variable that was unset before the test stays unset instead of becoming an empty string.
  if (saved) {
    setenv("DISPLAY", display.c_str(), 1);
  }
}

// Values round up to the next power of two and exact powers stay as they are. Above 0x80000000 the
// next power does not fit in 32 bits and the result is 0, which is also the answer for 0.
TEST(OxGL, PowerOf2) {
  struct {
    unsigned int n, expected;
  } const cases[] = {
      {0, 0},           {1, 1},          {2, 2},       {3, 4},       {4, 4},
      {5, 8},           {1000, 1024},    {1024, 1024}, {1025, 2048}, {0x80000000u, 0x80000000u},
      {0x80000001u, 0}, {0xFFFFFFFFu, 0}};
  for (auto const& c : cases) {
    EXPECT_EQ(OxGL::powerOf2(c.n), c.expected) << c.n;
  }
}

TEST(OxGL, PrintGLErrorReportsOneErrorPerCall) {
  struct {
    GLenum error;
    char const* text;
  } const cases[] = {{GL_INVALID_ENUM, "Invalid enum"},           {GL_INVALID_VALUE, "Invalid value"},
                     {GL_INVALID_OPERATION, "Invalid operation"}, {GL_STACK_OVERFLOW, "Stack Overflow"},
                     {GL_STACK_UNDERFLOW, "Stack Underflow"},     {GL_OUT_OF_MEMORY, "Out of Memory"},
                     {GL_TABLE_TOO_LARGE, "Table too large"},     {0x0506, "(null)"}};
  OxFakeGLDriver driver;
  driver.install("2.0", "");
  for (auto const& c : cases) {
    // Two errors are queued, but one call may take only the first. The second must still be in the
    // queue afterwards, hence the expected size of 1. A code without a text of its own is printed
    // as "(null)".
    driver.errors = {c.error, GL_INVALID_VALUE};
    Ox::PrintCapture capture;
    EXPECT_FALSE(OxGL::printGLError("scene.cpp", 42));
    EXPECT_EQ(capture.text(), std::string("OpenGL Error: File scene.cpp, line 42: ") + c.text + "\n");
    EXPECT_EQ(capture.lastType(), 4);
    EXPECT_EQ(driver.errors.size(), 1u);
  }
  // An empty queue makes the fake report GL_NO_ERROR, for which the call returns true and prints
  // nothing.
  driver.errors.clear();
  Ox::PrintCapture capture;
  EXPECT_TRUE(OxGL::printGLError("scene.cpp", 43));
  EXPECT_EQ(capture.count(), 0);
}

}  // namespace
