/*
 * Checks the float texture that carries the link matrices to the skinning shader, and the state
 * set that reads it. The tests pose link nodes directly with setMatrix, let
 * OxRenderMorphLink::updateVertexTexture fill the texture from the manipulator node, and compare
 * the texels with the matrix products of pathMatrix. The state-set test calls init before
 * createGeometry. Textures are kept per manipulator index, so the nodes built here use separate
 * numbers, 41 to 44, and no test picks up a texture filled by another.
 */
#include <gtest/gtest.h>

#include <osg/Program>
#include <osg/Uniform>
#include <vector>

#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "manipulator/state/oxManipSysState.h"
#include "rendCore/scene/oxRenderLink.h"
#include "rendCore/scene/oxRenderManipulator.h"
#include "rendCore/scene/oxRenderMorphLink.h"
#include "render/oxGL.h"

namespace {

// The base link comes first and a parent before its children. The pose given by poseLinks depends
// on this order.
void collectLinks(osg::Node* node, std::vector<OxRenderLink*>& links) {
  if (auto* link = dynamic_cast<OxRenderLink*>(node)) links.push_back(link);
  if (osg::Group* group = node->asGroup())
    for (unsigned int i = 0; i < group->getNumChildren(); ++i) collectLinks(group->getChild(i), links);
}

/// The product of the link-node matrices from `link` up to (not including)
/// the manipulator node, ignoring every other transform on the way.
osg::Matrixd pathMatrix(osg::Node* link) {
  // Starts as the identity and multiplies on the right while walking upwards. For link A below
  // link B the result is A * B, which in OSG's row-vector convention applies A first and then B.
  // The walk follows the first parent and stops before the manipulator node.
  osg::Matrixd result;
  for (osg::Node* node = link; node != nullptr && dynamic_cast<OxRenderManipulator*>(node) == nullptr;
       node = node->getNumParents() > 0 ? node->getParent(0) : nullptr)
    if (auto* linkNode = dynamic_cast<OxRenderLink*>(node)) result.postMult(linkNode->getMatrix());
  return result;
}

/// Sets every joint link node to a distinct rotation and shift.
void poseLinks(std::vector<OxRenderLink*> const& links) {
  // Link k is turned by 0.3 * (k + 1) about z and then shifted; for k = 2 that is 0.9 radians and
  // (0.2, 0.2, -0.1). Using k + 1 keeps the first link from having no rotation at all.
  for (unsigned int k = 0; k < links.size(); ++k)
    links[k]->setMatrix(osg::Matrixd::rotate(0.3 * (k + 1), osg::Vec3d(0, 0, 1)) *
                        osg::Matrixd::translate(0.1 * k, 0.2, -0.05 * k));
}

}  // namespace

TEST(OxRenderMorphLink, TheMatrixTextureHoldsEachLinksPathMatrixByColumns) {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const manipulator = builder.simpleBifurcatingManipulator();
  osg::ref_ptr<OxRenderManipulator> node = new OxRenderManipulator(manipulator, 41);
  // pathMatrix leaves this shift out, so the comparison fails if the manipulator's own placement
  // gets into the texture.
  node->setMatrix(osg::Matrixd::translate(5, 6, 7));
  std::vector<OxRenderLink*> links;
  collectLinks(node.get(), links);
  poseLinks(links);

  osg::ref_ptr<MorphTexture> texture = OxRenderMorphLink::updateVertexTexture(node.get());
  ASSERT_TRUE(texture);
  osg::Image const* image = texture->getImage();
  ASSERT_NE(image, nullptr);
  // A link takes four texels of four floats, one 4x4 matrix. The six links of this sample need 24
  // texels, and powerOf2 gives the width for that number.
  EXPECT_EQ(static_cast<unsigned int>(image->s()), OxGL::powerOf2(4 * node->getNumTotalLinks()));
  EXPECT_EQ(image->getPixelFormat(), static_cast<GLenum>(GL_RGBA));
  EXPECT_EQ(image->getDataType(), static_cast<GLenum>(GL_FLOAT));
  auto const* texels = reinterpret_cast<float const*>(image->data());
  unsigned int written = 0;
  for (OxRenderLink* link : links) {
    unsigned int const j = link->getJointIndex();
    // The sum is formed in 64 bits because 4 * j does not fit in 32 bits for the base index
    // 4294967294. It gives 17179869180, far beyond the width, so the base is skipped.
    if (4 * static_cast<unsigned long long>(j) + 4 > static_cast<unsigned int>(image->s())) continue;
    ++written;
    osg::Matrixd const expected = pathMatrix(link);
    // Texel 4 * j + c holds row c of the OSG matrix, which is a column in the shader's convention.
    // For joint 2, c = 3 and r = 0 the float index is 4 * (8 + 3) = 44, the x shift.
    for (unsigned int c = 0; c < 4; ++c)
      for (unsigned int r = 0; r < 4; ++r)
        EXPECT_EQ(texels[4 * (4 * j + c) + r], static_cast<float>(expected(c, r))) << "joint " << j;
  }
  // Makes sure that the loop compared all joint links and did not skip any as out of range.
  EXPECT_EQ(written, node->getNumTotalLinks());

  // The same index answers the same texture, refilled from the new pose.
  poseLinks(std::vector<OxRenderLink*>(links.rbegin(), links.rend()));
  osg::ref_ptr<MorphTexture> again = OxRenderMorphLink::updateVertexTexture(node.get());
  EXPECT_EQ(again.get(), texture.get());
  OxRenderLink* last = links.back();
  // texels still points into the buffer taken before the second call, so the refill has to write
  // in place. Index 16 * j + 12 is the x shift of joint j.
  EXPECT_EQ(texels[16 * last->getJointIndex() + 12], static_cast<float>(pathMatrix(last)(3, 0)));

  osg::ref_ptr<OxRenderManipulator> other = new OxRenderManipulator(manipulator, 42);
  EXPECT_NE(OxRenderMorphLink::updateVertexTexture(other.get()).get(), texture.get());
  EXPECT_FALSE(OxRenderMorphLink::updateVertexTexture(nullptr));
}

TEST(OxRenderMorphLink, TheSkinningStateReadsTheMatrixTexture) {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const manipulator = builder.simpleBifurcatingManipulator();
  osg::ref_ptr<OxRenderManipulator> node = new OxRenderManipulator(manipulator, 43);
  OxRenderMorphLink::init(node.get());
  osg::ref_ptr<osg::StateSet> state = OxRenderMorphLink::createGeometry(node.get());
  ASSERT_TRUE(state);
  auto const* program = dynamic_cast<osg::Program const*>(state->getAttribute(osg::StateAttribute::PROGRAM));
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(program->getName(), "Vertex Morphing");
  ASSERT_EQ(program->getNumShaders(), 1u);
  EXPECT_EQ(program->getShader(0)->getType(), osg::Shader::VERTEX);
  osg::Program::AttribBindingList const& bindings = program->getAttribBindingList();
  // The arrays of a skinned mesh must be bound to these same locations, or the shader reads the
  // wrong data. at() throws for an unknown name, which also fails the test.
  EXPECT_EQ(bindings.at("matrixIndex1to4"), 1u);
  EXPECT_EQ(bindings.at("weightValue1to4"), 2u);
  EXPECT_EQ(bindings.at("matrixIndex5to8"), 3u);
  EXPECT_EQ(bindings.at("weightValue5to8"), 4u);
  osg::ref_ptr<MorphTexture> texture = OxRenderMorphLink::updateVertexTexture(node.get());
  // The state set holds the very texture that updateVertexTexture refills, so a new pose needs no
  // new state set.
  EXPECT_EQ(state->getTextureAttribute(0, osg::StateAttribute::TEXTURE), texture.get());
  float size = 0;
  // get() answers false when the uniform has another type, so this also fixes textureSize as a
  // float.
  ASSERT_TRUE(state->getUniform("textureSize")->get(size));
  EXPECT_EQ(size, static_cast<float>(texture->getImage()->s()));
  int unit = -1;
  ASSERT_TRUE(state->getUniform("matrixTexture")->get(unit));
  // The sampler's unit has to agree with the unit 0 where the texture is attached above.
  EXPECT_EQ(unit, 0);
  EXPECT_FALSE(OxRenderMorphLink::createGeometry(nullptr));
  OxRenderMorphLink::init(nullptr);
}

// Links that fill the matrix texture to its last texel: the last one is
// written too, or its vertices would follow no link.
TEST(OxRenderMorphLink, TheLastLinkOfAFullTextureIsWritten) {
  OxTestManipulatorBuilder builder;
  OxIndividualManipulator const manipulator = builder.testManipulator2();
  osg::ref_ptr<OxRenderManipulator> node = new OxRenderManipulator(manipulator, 44);
  std::vector<OxRenderLink*> links;
  collectLinks(node.get(), links);
  poseLinks(links);

  osg::ref_ptr<MorphTexture> texture = OxRenderMorphLink::updateVertexTexture(node.get());
  ASSERT_TRUE(texture && texture->getImage());
  osg::Image const* image = texture->getImage();
  // A precondition: with spare texels at the end, a bound that is one link too strict would go
  // unnoticed. For the last joint, 4 * j + 4 equals the width exactly.
  ASSERT_EQ(static_cast<unsigned int>(image->s()), 4 * node->getNumTotalLinks()) << "no spare texels";
  auto const* texels = reinterpret_cast<float const*>(image->data());
  for (OxRenderLink* link : links) {
    unsigned int const j = link->getJointIndex();
    // The base is skipped by its index and not by a range check, so a joint link that does not fit
    // cannot drop out of the comparison.
    if (j == OxRenderLink::BaseJointIndex) continue;
    osg::Matrixd const expected = pathMatrix(link);
    for (unsigned int c = 0; c < 4; ++c)
      for (unsigned int r = 0; r < 4; ++r)
        EXPECT_EQ(texels[4 * (4 * j + c) + r], static_cast<float>(expected(c, r))) << "joint " << j;
  }
}
