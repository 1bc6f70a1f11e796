// Shaders without a context: the default vertex shader, what happens
// without shader objects, and the processor-side matrix and volume lookups.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundCore/oxPrint.h"
#include "render/oxGL.h"
#include "render/oxRenderShader.h"
#include "render/oxShader.h"
#include "tests/render/oxRenderTestDoubles.h"

namespace {

using OxRenderShader::vecT3;

// The text is compared whole, so any edit of the default shader has to be repeated here. It sends
// coordinate 0 through texture matrix 0 but passes coordinate 1 on unchanged.
TEST(OxShader, DefaultVertexShaderText) {
  EXPECT_EQ(OxShader::defaultVertexShader,
            "void main(){  gl_Position = ftransform();  gl_TexCoord[0] = gl_TextureMatrix[0] * "
            "gl_MultiTexCoord0;  gl_TexCoord[1] = gl_MultiTexCoord1;}");
  EXPECT_EQ(OxShader::getVertexShader(), OxShader::defaultVertexShader);
}

// Every call has to give its failure value quietly, with one capture spanning them all. The
// uniform location is 0 here, not the -1 that a linked program gives for a missing name, so a
// caller cannot take -1 as the only sign of failure.
TEST(OxShader, WithoutShaderObjectsNothingLoadsOrSwitches) {
  OxFakeGLDriver driver;
  driver.install("2.1", "GL_ARB_shader_objects GL_ARB_vertex_shader");
  ASSERT_TRUE(OxGL::init());
  Ox::PrintCapture capture;
  OxShader shader;
  EXPECT_FALSE(shader.init());
  EXPECT_FALSE(shader.loadShaderFromString(OxShader::defaultVertexShader, OxShader::VertexShader));
  EXPECT_FALSE(shader.attach(false)) << "no shader object is held";
  EXPECT_FALSE(shader.enable());
  EXPECT_FALSE(shader.disable());
  EXPECT_EQ(shader.getUniformLocation("anything"), 0);
  EXPECT_EQ(shader.getProgramId(), 0u);
  EXPECT_EQ(capture.text(), "");
}

// The deciding component is the last for any and the middle for all, so looking at the first
// component alone would fail.
TEST(OxRenderShader, AnyAndAll) {
  EXPECT_FALSE(OxRenderShader::any(vecT3<bool>{false, false, false}));
  EXPECT_TRUE(OxRenderShader::any(vecT3<bool>{false, false, true}));
  EXPECT_FALSE(OxRenderShader::all(vecT3<bool>{true, false, true}));
  EXPECT_TRUE(OxRenderShader::all(vecT3<bool>{true, true, true}));
}

// Each case starts from the identity of a new matrix and overwrites only the elements listed,
// stored column by column. A half turn about y equals half turns about x and z together, and the
// expected (0, 180, 0) fixes which of the two readings makeRot gives.
TEST(OxRenderShader, MakeRotReadsAnglesInDegrees) {
  struct Case {
    char const* name;
    std::vector<std::pair<int, float>> elements;  ///< changed from the identity
    vecT3<float> angles;
  } const cases[] = {
      {"identity", {}, {0, 0, 0}},
      {"half turn about y", {{0, -1.0f}, {10, -1.0f}}, {0, 180, 0}},
      // A quarter turn about z: column 0 is (0, 1, 0), column 1 (-1, 0, 0).
      {"quarter turn about z", {{0, 0.0f}, {1, 1.0f}, {4, -1.0f}, {5, 0.0f}}, {0, 0, 90}},
      // A quarter turn about x the other way: atan2(-1, 0) is -90, brought to 270.
      {"negative quarter turn about x", {{5, 0.0f}, {6, -1.0f}, {9, 1.0f}, {10, 0.0f}}, {270, 0, 0}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxRenderShader::matT4<float> matrix;
    for (auto const& element : c.elements) {
      matrix.m[element.first] = element.second;
    }
    vecT3<float> angles;
    matrix.makeRot(angles);
    EXPECT_NEAR(angles.x, c.angles.x, 1e-4);
    EXPECT_NEAR(angles.y, c.angles.y, 1e-4);
    EXPECT_NEAR(angles.z, c.angles.z, 1e-4);
  }
}

TEST(OxRenderShader, Tex3DLooksUpClampedCoordinates) {
  // 2 x 3 x 4 texels of 4 components: texel (i, j, k) holds (i, j, k, 9).
  std::vector<float> data;
  // x runs fastest, then y, then z, so texel (i, j, k) starts at float 4 (i + 2 (j + 3 k)). The
  // far corner (1, 2, 3) starts at 92, the last four of the 96 floats.
  for (int k = 0; k < 4; ++k) {
    for (int j = 0; j < 3; ++j) {
      for (int i = 0; i < 2; ++i) {
        data.insert(data.end(), {float(i), float(j), float(k), 9.0f});
      }
    }
  }
  OxRenderShader::Texture3 volume(vecT3<int>{2, 3, 4}, 4, data.data());
  // A coordinate u is scaled by the texel count n and clamped to 0 .. n - 1: the far corner gives
  // (2, 3, 4), brought to (1, 2, 3). Without interpolation the result is rounded, 0.6 to 1 and 2.4
  // to 2. As each texel holds its own indices, interpolating returns n u itself.
  struct Case {
    char const* name;
    vecT3<float> coordinate;
    bool linear;
    vecT3<float> expected;
  } const cases[] = {
      {"far corner", {1, 1, 1}, false, {1, 2, 3}},
      {"clamped", {-0.5f, 0, 2}, false, {0, 0, 3}},
      {"on texels", {0.5f, 0.0f, 0.75f}, false, {1, 0, 3}},
      // n u = (0.6, 1.2, 2.4): fractions 0.6, 0.2, 0.4 between texels 0-1, 1-2, 2-3.
      {"nearest", {0.3f, 0.4f, 0.6f}, false, {1, 1, 2}},
      {"trilinear", {0.3f, 0.4f, 0.6f}, true, {0.6f, 1.2f, 2.4f}},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    volume.linearInterpolation = c.linear;
    // The reference points to a result shared by all volumes, so its components must be read
    // before the next lookup.
    vecT3<float> const& result = volume.tex3D(c.coordinate);
    EXPECT_NEAR(result.x, c.expected.x, 1e-5);
    EXPECT_NEAR(result.y, c.expected.y, 1e-5);
    EXPECT_NEAR(result.z, c.expected.z, 1e-5);
  }
  // Interpolation is still on from the last case, so this covers the path that would derive
  // fractions and neighbouring texels from the NaN.
  EXPECT_EQ(volume.tex3D(vecT3<float>{std::nanf(""), 0, 0}).x, 0.0f) << "NaN reads as 0";
  OxRenderShader::Texture3 const flat(vecT3<int>{2, 0, 4}, 4, data.data());
  EXPECT_EQ(flat.tex3D(vecT3<float>{0.5f, 0.5f, 0.5f}).z, 0.0f) << "no texels: nothing read";
  // One component: the others stay 0.
  OxRenderShader::Texture3 single(vecT3<int>{8, 1, 1}, 1, data.data());
  // The coordinate 1 is clamped to texel 7, whose single float is the 9 stored at data[7]; it must
  // not turn up in y.
  EXPECT_EQ(single.tex3D(vecT3<float>{1, 0, 0}).y, 0.0f);
  EXPECT_EQ(&single.tex3D(vecT3<float>{}), &volume.tex3D(vecT3<float>{})) << "one shared result";
}

}  // namespace
