/*
 * Keeps the link matrices of a manipulator in a float texture and sets up the vertex program that
 * blends them. updateVertexTexture creates the texture for a manipulator index on first use and
 * runs MorphUpdateVisitor to fill it; createGeometry calls it and binds the same texture into a
 * state set. The visitor reads the matrices the link nodes hold at that moment, so they must be up
 * to date beforehand, and updateVertexTexture has to be called again after a change of pose.
 */
#include "rendCore/scene/oxRenderMorphLink.h"

#include <algorithm>
#include <osg/Program>
#include <osg/Uniform>

#include "rendCore/scene/oxRenderLink.h"
#include "rendCore/scene/oxRenderManipulator.h"
#include "render/oxGL.h"

namespace {

// Texel 4i + c is read at its centre with nearest filtering, so every
// matrix entry arrives exactly.
char const* const s_skinningShader =
    "uniform sampler1D matrixTexture;\n"
    "uniform float textureSize;\n"
    "attribute vec4 matrixIndex1to4;\n"
    "attribute vec4 weightValue1to4;\n"
    "attribute vec4 matrixIndex5to8;\n"
    "attribute vec4 weightValue5to8;\n"
    "mat4 linkMatrix(float joint) {\n"
    "  float texel = 1.0 / textureSize;\n"
    "  float first = 4.0 * joint + 0.5;\n"
    "  return mat4(texture1D(matrixTexture, first * texel),\n"
    "              texture1D(matrixTexture, (first + 1.0) * texel),\n"
    "              texture1D(matrixTexture, (first + 2.0) * texel),\n"
    "              texture1D(matrixTexture, (first + 3.0) * texel));\n"
    "}\n"
    "void main() {\n"
    "  vec4 p = vec4(0.0);\n"
    "  for (int k = 0; k < 4; ++k) {\n"
    "    p += weightValue1to4[k] * (linkMatrix(matrixIndex1to4[k]) * gl_Vertex);\n"
    "    p += weightValue5to8[k] * (linkMatrix(matrixIndex5to8[k]) * gl_Vertex);\n"
    "  }\n"
    "  gl_Position = gl_ModelViewProjectionMatrix * p;\n"
    "}\n";

}  // namespace

std::map<unsigned int, osg::ref_ptr<MorphTexture>> OxRenderMorphLink::m_MorphTextureMap;

MorphUpdateVisitor::MorphUpdateVisitor(MorphTexture* texture)
    : osg::NodeVisitor(UPDATE_VISITOR, TRAVERSE_ALL_CHILDREN), m_texture(texture) {}

void MorphUpdateVisitor::apply(osg::MatrixTransform& node) {
  // Restored at the end, so that sibling links start from the same product of ancestor matrices.
  osg::Matrixd const kept = m_matrix;
  auto* link = dynamic_cast<OxRenderLink*>(&node);
  if (dynamic_cast<OxRenderManipulator*>(&node) == nullptr && link != nullptr) {
    // OSG multiplies row vectors from the left, so preMult lets the link's own matrix act before
    // those of its ancestors. Frame nodes are not OxRenderLink nodes, and their matrices stay out
    // of the product.
    m_matrix.preMult(link->getMatrix());
    // The base link's joint index (-2) wraps to a large value and so owns no
    // texels.
    unsigned long long const first = 4ull * link->getJointIndex();
    osg::Image* image = m_texture ? m_texture->getImage() : nullptr;
    if (image != nullptr && first + 4 <= static_cast<unsigned long long>(image->s())) {
      auto* texels = reinterpret_cast<float*>(image->data());
      double const* entries = m_matrix.ptr();
      // OSG's storage order puts what GLSL reads as column c into entries 4c to 4c + 3, so a
      // straight copy needs no transpose. Link 2 starts at texel 8 and fills floats 32 to 47.
      for (unsigned int e = 0; e < 16; ++e) texels[4 * first + e] = static_cast<float>(entries[e]);
      image->dirty();
      m_texture->dirtyTextureObject();
    }
  }
  traverse(node);
  m_matrix = kept;
}

MorphInitVisitor::MorphInitVisitor() : osg::NodeVisitor(UPDATE_VISITOR, TRAVERSE_ALL_CHILDREN) {}

void MorphInitVisitor::apply(osg::MatrixTransform& node) {
  if (auto* manipulator = dynamic_cast<OxRenderManipulator*>(&node)) manipulator->getManipulator();
}

void OxRenderMorphLink::init(osg::Node* node) {
  if (node == nullptr) return;
  MorphInitVisitor visitor;
  node->accept(visitor);
}

osg::ref_ptr<MorphTexture> OxRenderMorphLink::updateVertexTexture(OxRenderManipulator* manipulator) {
  if (manipulator == nullptr) return nullptr;
  unsigned int const key = manipulator->getManipulatorIndex();
  osg::ref_ptr<MorphTexture>& texture = m_MorphTextureMap[key];
  if (!texture) {
    texture = new MorphTexture;
    osg::ref_ptr<osg::Image> image = new osg::Image;
    unsigned int const width = OxGL::powerOf2(4 * manipulator->getNumTotalLinks());
    image->allocateImage(static_cast<int>(width), 1, 1, GL_RGBA, GL_FLOAT, 1);
    // Four floats per texel. Texels that no link owns stay zero and act as a zero matrix.
    if (image->data() != nullptr) std::fill_n(reinterpret_cast<float*>(image->data()), 4 * width, 0.0f);
    // The 32-bit float format keeps entries outside 0 to 1, such as translations, which a
    // normalised format would clamp.
    texture->setInternalFormat(GL_RGBA32F_ARB);
    texture->setFilter(osg::Texture::MIN_FILTER, osg::Texture::NEAREST);
    texture->setFilter(osg::Texture::MAG_FILTER, osg::Texture::NEAREST);
    texture->setWrap(osg::Texture::WRAP_S, osg::Texture::CLAMP_TO_EDGE);
    // Keeps OSG from rescaling the image, which would mix neighbouring matrix entries and break
    // the shader's texel addressing.
    texture->setResizeNonPowerOfTwoHint(false);
    texture->setImage(image.get());
  }
  MorphUpdateVisitor visitor(texture.get());
  manipulator->accept(visitor);
  return texture;
}

// The matrices are relative to the manipulator node, and the shader adds only the model-view and
// projection matrices. The geometry therefore belongs below the manipulator node but not below a
// link node, where link motion would be applied twice. An unused influence slot needs weight 0.
osg::ref_ptr<osg::StateSet> OxRenderMorphLink::createGeometry(OxRenderManipulator* manipulator) {
  osg::ref_ptr<MorphTexture> const texture = updateVertexTexture(manipulator);
  if (!texture) return nullptr;
  osg::ref_ptr<osg::Program> program = new osg::Program;
  program->setName("Vertex Morphing");
  program->addShader(new osg::Shader(osg::Shader::VERTEX, s_skinningShader));
  // Vertex arrays must use these same numbers. Location 0 is left free because it aliases
  // gl_Vertex, which the shader reads.
  program->addBindAttribLocation("matrixIndex1to4", 1);
  program->addBindAttribLocation("weightValue1to4", 2);
  program->addBindAttribLocation("matrixIndex5to8", 3);
  program->addBindAttribLocation("weightValue5to8", 4);
  osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
  state->addUniform(new osg::Uniform(osg::Uniform::SAMPLER_1D, "matrixTexture"));
  state->getUniform("matrixTexture")->set(0);
  // The shader divides by this, so it must be the texture's real width. With width 16, joint 2
  // starts at 8.5 / 16 = 0.53125, the centre of texel 8.
  state->addUniform(new osg::Uniform("textureSize", static_cast<float>(texture->getImage()->s())));
  state->setTextureAttribute(0, texture.get());
  state->setAttributeAndModes(program.get(), osg::StateAttribute::ON);
  return state;
}
