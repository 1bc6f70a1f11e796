// Shaders compiled, linked and used in a real context, and the matrix
// rotation on its model-view stack.
#include <gtest/gtest.h>
// After gtest: Xlib's macros (None, Bool) break its templates.
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "foundCore/oxPrint.h"
#include "render/oxGL.h"
#include "render/oxRenderShader.h"
#include "render/oxShader.h"
#include "render/oxSimpleWindow.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// The uniform feeds the colour because a linker may drop one that nothing reads, and its location
// would then be -1.
char const* const kFragment = "uniform float gain; void main(){ gl_FragColor = vec4(gain); }";

/// An open simple window, current.
class OxShaderGui : public ::testing::Test {
protected:
  // A fatal failure here makes gtest skip the test body, so no test goes on to call GL without an
  // open window.
  void SetUp() override {
    m_window.setWindowSize(16, 16);
    ASSERT_TRUE(m_window.init());
    m_window.makeCurrent();
  }
  OxSimpleWindow m_window;
};

TEST_F(OxShaderGui, AProgramOfStringsLinksAndIsUsed) {
  Ox::PrintCapture capture;
  OxShader shader;
  ASSERT_TRUE(shader.loadShaderFromString(OxShader::defaultVertexShader, OxShader::VertexShader));
  ASSERT_TRUE(shader.loadShaderFromString(kFragment, OxShader::FragmentShader));
  ASSERT_TRUE(shader.attach(true)) << capture.text();
  // Asks GL itself which program is in use, so that a successful attach(true) is shown to leave
  // the program active and not just built.
  GLint current = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  EXPECT_EQ(static_cast<unsigned int>(current), shader.getProgramId());
  EXPECT_GE(shader.getUniformLocation("gain"), 0);
  // The capture has to be empty at this point: the text after the missing uniform is compared
  // whole, so anything printed earlier would spoil that comparison too.
  EXPECT_EQ(capture.text(), "");
  EXPECT_EQ(shader.getUniformLocation("missing"), -1);
  EXPECT_EQ(capture.text(), "OxShader: No such uniform named \"missing\"\n");
  // Rebuilt from the held objects, detaching the old ones first.
  EXPECT_TRUE(shader.attach(true));
  EXPECT_TRUE(shader.disable());
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  EXPECT_EQ(current, 0);
}

TEST_F(OxShaderGui, CompileAndLinkFailuresAreReported) {
  Ox::PrintCapture capture;
  OxShader broken;
  EXPECT_FALSE(broken.loadShaderFromString("void main(){ gl_FragColor = ; }", OxShader::FragmentShader));
  // Searching backwards from position 0 can match only at the start, so this is a prefix test; the
  // compiler's own words after the heading differ between drivers.
  EXPECT_EQ(capture.text().rfind("OxShader: Fragment Shader InfoLog:\n", 0), 0u) << capture.text();

  // Without this the text of the compile failure would still stand before the link message looked
  // for below.
  capture.clear();
  OxShader unlinked;
  // A fragment shader without main compiles, as main is only required at link time. That lets the
  // load succeed and puts the failure in attach.
  ASSERT_TRUE(
      unlinked.loadShaderFromString("void helper(){ gl_FragColor = vec4(1.0); }", OxShader::FragmentShader));
  EXPECT_FALSE(unlinked.attach(true)) << "a program without main does not link";
  EXPECT_NE(capture.text().find("OxShader: Program Shader InfoLog:\n"), std::string::npos) << capture.text();
  EXPECT_FALSE(unlinked.enable());
  // The start value is not 0, so a query that wrote nothing cannot pass for "no program in use".
  GLint current = -1;
  glGetIntegerv(GL_CURRENT_PROGRAM, &current);
  EXPECT_EQ(current, 0) << "a program that did not link is not used";

  capture.clear();
  OxShader shader;
  // The source is the valid one, so the refusal can only come from the type, a value cast into the
  // enumeration.
  EXPECT_FALSE(shader.loadShaderFromString(kFragment, static_cast<OxShader::ShaderType>(0x1234)));
  EXPECT_EQ(capture.text(), "OxShader: Invalid ShaderType\n");
}

TEST_F(OxShaderGui, AttachWithoutLinkingBuildsTheProgram) {
  OxShader shader;
  EXPECT_FALSE(shader.attach(false)) << "no shader object yet";
  ASSERT_TRUE(shader.loadShaderFromString(OxShader::defaultVertexShader, OxShader::VertexShader));
  EXPECT_TRUE(shader.attach(false));
  EXPECT_NE(shader.getProgramId(), 0u);
  // Starts at -1 so that the 0 expected below must have been written by GL.
  GLint linked = -1;
  OxGL::glGetObjectParameterivARB(shader.getProgramId(), GL_OBJECT_LINK_STATUS_ARB, &linked);
  EXPECT_EQ(linked, 0) << "not linked";
}

TEST_F(OxShaderGui, LoadShadersReadsTheFragmentFileFirst) {
  OxScratchFolder const scratch;
  ASSERT_FALSE(scratch.path().empty());
  // The stream is a temporary, so it is flushed and closed at the end of the statement, before
  // loadShaders opens any file.
  std::ofstream("only.vert") << OxShader::defaultVertexShader;
  Ox::PrintCapture capture;
  OxShader shader;
  EXPECT_FALSE(shader.loadShaders("only"));
  EXPECT_EQ(capture.text(), "OxShader::loadShaderFromFile - can't open only.frag.\n")
      << "the vertex file is not tried";

  std::ofstream("both.vert") << OxShader::defaultVertexShader;
  std::ofstream("both.frag") << kFragment;
  capture.clear();
  // The same object is used after its failed load, which shows that a failure does not keep it
  // from loading later.
  EXPECT_TRUE(shader.loadShaders("both"));
  EXPECT_TRUE(shader.attach(true));
  EXPECT_EQ(capture.text(), "");
}

// The cast checks nothing: Function must be the pointer type that belongs to `name`. A non-null
// result does not prove support either, since glXGetProcAddress may return an address for a
// function the context lacks.
template <class Function>
Function entryPoint(char const* name) {
  return reinterpret_cast<Function>(glXGetProcAddress(reinterpret_cast<GLubyte const*>(name)));
}

TEST_F(OxShaderGui, TheProgramAndItsShadersAreDeletedWhenReplacedOrDestroyed) {
  auto const isProgram = entryPoint<PFNGLISPROGRAMPROC>("glIsProgram");
  auto const isShader = entryPoint<PFNGLISSHADERPROC>("glIsShader");
  ASSERT_TRUE(isProgram && isShader);
  // Held by pointer so that the test decides when the destructor runs, while the context is still
  // current.
  auto shader = std::make_unique<OxShader>();
  ASSERT_TRUE(shader->loadShaderFromString(OxShader::defaultVertexShader, OxShader::VertexShader));
  ASSERT_TRUE(shader->loadShaderFromString(kFragment, OxShader::FragmentShader));
  ASSERT_TRUE(shader->attach(true));
  // GL only marks a program for deletion while it is in use, and glIsProgram would go on answering
  // true for it. Each attach is therefore followed by disable before a deletion is checked.
  ASSERT_TRUE(shader->disable());
  unsigned int const first = shader->getProgramId();
  // With no program in use the program is built anew: the old one goes.
  ASSERT_TRUE(shader->attach(true));
  ASSERT_TRUE(shader->disable());
  unsigned int const second = shader->getProgramId();
  // If GL had handed out the same number again, the check of the first name would be answered for
  // the new program.
  ASSERT_NE(second, first);
  EXPECT_FALSE(isProgram(first)) << "the program replaced";
  GLhandleARB attached[2] = {};
  GLsizei count = 0;
  // The shader names are fetched while the program still exists, because a deleted program cannot
  // be asked for them. The limit of 2 is the length of the array.
  OxGL::glGetAttachedObjectsARB(second, 2, &count, attached);
  ASSERT_EQ(count, 2);
  shader.reset();
  EXPECT_FALSE(isProgram(second)) << "the program of a destroyed shader";
  EXPECT_FALSE(isShader(attached[0]));
  EXPECT_FALSE(isShader(attached[1]));
}

TEST_F(OxShaderGui, RotateMultipliesFromTheLeftAndKeepsTheStack) {
  // Another mode than model-view is chosen so that a rotate that left its own mode behind would
  // show in the mode check at the end.
  glMatrixMode(GL_PROJECTION);
  OxRenderShader::matT4<float> matrix;
  matrix.rotate(OxRenderShader::vecT3<float>{0.0f, 90.0f, 0.0f});
  // Elements are stored column by column, so m[0] to m[2] are the image of the x axis. A quarter
  // turn about y takes x to -z (m[2] = -1) and z to x (m[8] = 1).
  EXPECT_NEAR(matrix.m[0], 0.0f, 1e-6);
  EXPECT_NEAR(matrix.m[2], -1.0f, 1e-6);
  EXPECT_NEAR(matrix.m[8], 1.0f, 1e-6);
  OxRenderShader::vecT3<float> angles;
  matrix.makeRot(angles);
  EXPECT_NEAR(angles.y, 90.0f, 1e-3);
  matrix.rotate(OxRenderShader::vecT3<float>{0.0f, 0.0f, 90.0f});
  // Rz . Ry: the x axis goes to -z and stays there.
  EXPECT_NEAR(matrix.m[2], -1.0f, 1e-6);
  // Column 1 is Rz applied to y, which gives (-1, 0, 0), so m[4] = -1. Multiplied from the right,
  // Ry . Rz would take x to y instead and leave m[2] at 0.
  EXPECT_NEAR(matrix.m[4], -1.0f, 1e-6);
  GLint mode = 0;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  EXPECT_EQ(mode, GL_PROJECTION);
  GLint depth = 0;
  // A depth of 1 is the bottom of the stack, so every push has been matched by a pop.
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depth);
  EXPECT_EQ(depth, 1);
}

}  // namespace
