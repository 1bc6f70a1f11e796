/*
 * Checks how selecting and dimming shapes rewires a rendered manipulator's scene graph. Selecting
 * puts a SelectionGroup between a shape and its frame nodes, dimming does so for the other shapes,
 * and clearing takes the groups out again. The fixture records the parent of each shape before a
 * test acts, so that a cleared graph can be compared with the original wiring. The two helpers for
 * highlight and transparency read the state set of a group, which is where both looks are stored.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <osg/BlendFunc>
#include <osg/PolygonMode>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "rendCore/scene/oxRenderManipulator.h"
#include "rendCore/scene/oxRenderSelection.h"

namespace {

// Modes keep the on bit, so they are compared with ON | OVERRIDE, 1 | 2 = 3, while the attribute
// pairs are compared with the constants below.
unsigned int constexpr OnOverride = osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE;
// An attribute keeps only the override and protection bits of the value it
// was set with; the on bit goes to the modes it controls.
unsigned int constexpr Override = osg::StateAttribute::OVERRIDE;
unsigned int constexpr Protected = osg::StateAttribute::PROTECTED;

// Counts per path, not per node: a group reached through two parents under the same root would
// count twice. The recursion ends where asGroup() gives null.
unsigned int countGroups(osg::Node* node) {
  unsigned int count = dynamic_cast<SelectionGroup*>(node) != nullptr ? 1 : 0;
  if (osg::Group* group = node->asGroup())
    for (unsigned int i = 0; i < group->getNumChildren(); ++i) count += countGroups(group->getChild(i));
  return count;
}

/// A rendered sample manipulator whose shapes are each the only child of
/// their frame node.
class OxRenderSelectionTest : public ::testing::Test {
protected:
  // The frames are stored in the map's iteration order. Tests use m_frames[2] as the frame of link
  // 2, which relies on the map running in link order with one shape per link.
  void SetUp() override {
    m_manipulator = m_builder.simpleBifurcatingManipulator();
    m_node = new OxRenderManipulator(m_manipulator, 0);
    for (auto const& entry : m_node->getMap()) m_frames.push_back(entry.second->getParent(0));
  }

  // The map key is the pair (link, shape index), so this is the node that OxShapeStateCacheKey(0,
  // link, 0) selects.
  OxRenderShape* shape(unsigned int link) { return m_node->getMap().at({link, 0}).get(); }

  // Walks the map in the same order as SetUp, so i pairs each shape with its own recorded frame. A
  // shape left under a group, or hung below a wrong frame, fails here.
  void expectPlain() {
    EXPECT_EQ(countGroups(m_node.get()), 0u);
    unsigned int i = 0;
    for (auto const& entry : m_node->getMap()) {
      ASSERT_EQ(entry.second->getNumParents(), 1u);
      EXPECT_EQ(entry.second->getParent(0), m_frames[i++]);
    }
  }

  OxTestManipulatorBuilder m_builder;
  OxIndividualManipulator m_manipulator;
  osg::ref_ptr<OxRenderManipulator> m_node;
  // Plain pointers that own nothing: the frames live as long as the graph held by m_node.
  std::vector<osg::Group*> m_frames;
};

// Each attribute pair holds the attribute first and its override and protection bits second. A
// failed ASSERT leaves this helper but not the calling test, which goes on.
void expectHighlight(SelectionGroup const& group) {
  osg::StateSet const* state = group.getStateSet();
  ASSERT_NE(state, nullptr);
  EXPECT_TRUE(group.selected());
  osg::StateSet::RefAttributePair const* polygon = state->getAttributePair(osg::StateAttribute::POLYGONMODE);
  ASSERT_NE(polygon, nullptr);
  EXPECT_EQ(polygon->second, Override);
  EXPECT_EQ(static_cast<osg::PolygonMode const*>(polygon->first.get())->getMode(osg::PolygonMode::FRONT),
            osg::PolygonMode::FILL);
  osg::Material const* material = group.material();
  EXPECT_EQ(material->getDiffuse(osg::Material::FRONT).a(), 1.0f);
  EXPECT_EQ(material->getEmission(osg::Material::BACK), osg::Vec4(0, 0, 0, 1));
  EXPECT_EQ(material->getSpecular(osg::Material::FRONT), osg::Vec4(0.6f, 0.6f, 0.6f, 0.6f));
  EXPECT_EQ(material->getShininess(osg::Material::BACK), 5.0f);
  osg::StateSet::RefAttributePair const* materialPair =
      state->getAttributePair(osg::StateAttribute::MATERIAL);
  ASSERT_NE(materialPair, nullptr);
  // Compares pointers: material() must hand out the very object the state set holds, not an equal
  // copy.
  EXPECT_EQ(materialPair->first.get(), material);
  // 0x15 is 16 + 4 + 1. Masked with the override bit 2 and the protection bit 4, it leaves 4,
  // which is Protected.
  EXPECT_EQ(materialPair->second, Protected);  // set with 0x15
  osg::StateSet::RefAttributePair const* blend = state->getAttributePair(osg::StateAttribute::BLENDFUNC);
  ASSERT_NE(blend, nullptr);
  EXPECT_EQ(blend->second, Override);
  EXPECT_EQ(static_cast<osg::BlendFunc const*>(blend->first.get())->getSource(),
            static_cast<GLenum>(GL_SRC_ALPHA));
  EXPECT_EQ(static_cast<osg::BlendFunc const*>(blend->first.get())->getDestination(),
            static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA));
  EXPECT_EQ(state->getMode(GL_LIGHTING), OnOverride);
  EXPECT_EQ(state->getTextureMode(0, GL_TEXTURE_2D), OnOverride);
  // The highlight sets a blend function yet stays in the opaque bin, in keeping with its diffuse
  // alpha of 1.
  EXPECT_EQ(state->getRenderingHint(), osg::StateSet::OPAQUE_BIN);
}

// The expected bin and material bits depend on alpha: 0.3 gives the transparent bin and an
// overriding material, 1.0 gives the default bin and a material without bits. The blend function
// is present in both cases.
void expectTransparent(SelectionGroup const& group, float alpha) {
  osg::StateSet const* state = group.getStateSet();
  EXPECT_FALSE(group.selected());
  EXPECT_EQ(group.material()->getDiffuse(osg::Material::FRONT).a(), alpha);
  EXPECT_EQ(state->getAttributePair(osg::StateAttribute::POLYGONMODE), nullptr);
  // getMode() returns INHERIT for a mode the state set does not hold, so this shows that lighting
  // is left to the nodes above.
  EXPECT_EQ(state->getMode(GL_LIGHTING), osg::StateAttribute::INHERIT);
  EXPECT_EQ(state->getTextureMode(0, GL_TEXTURE_2D), osg::StateAttribute::INHERIT);
  ASSERT_NE(state->getAttributePair(osg::StateAttribute::BLENDFUNC), nullptr);
  unsigned int const materialMode = state->getAttributePair(osg::StateAttribute::MATERIAL)->second;
  if (alpha < 1.0f) {
    EXPECT_EQ(state->getRenderingHint(), osg::StateSet::TRANSPARENT_BIN);
    EXPECT_EQ(materialMode, Override);
  } else {
    EXPECT_EQ(state->getRenderingHint(), osg::StateSet::DEFAULT_BIN);
    EXPECT_EQ(materialMode, 0u);
  }
}

}  // namespace

TEST_F(OxRenderSelectionTest, SelectingPutsOneHighlightedGroupAboveTheShape) {
  OxRenderSelection::setSelected(m_node.get(), OxShapeStateCacheKey(0, 2, 0));
  OxRenderShape* selected = shape(2);
  ASSERT_EQ(selected->getNumParents(), 1u);
  auto* group = dynamic_cast<SelectionGroup*>(selected->getParent(0));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->getParent(0), m_frames[2]);
  // containsNode() looks at direct children. If the frame kept its old link beside the group, the
  // shape would be drawn twice.
  EXPECT_FALSE(m_frames[2]->containsNode(selected));
  expectHighlight(*group);
  EXPECT_EQ(selected->getStateSet(), shape(3)->getStateSet());  // the shape's own state is untouched

  // Selecting the same shape again must reuse its group, not nest a second one: the count stays 1
  // and the parent pointer is unchanged.
  OxRenderSelection::setSelected(m_node.get(), OxShapeStateCacheKey(0, 2, 0));
  EXPECT_EQ(countGroups(m_node.get()), 1u);
  EXPECT_EQ(selected->getParent(0), group);
  // Nothing is expected afterwards; the call with a null node just has to return.
  OxRenderSelection::setSelected(nullptr, OxShapeStateCacheKey(0, 2, 0));
}

TEST_F(OxRenderSelectionTest, AKeyMissingFromTheMapIsReported) {
  Ox::PrintCapture capture;
  // Two ways to miss: link 2 exists but has no shape 5, and link 17 does not exist. Neither may
  // change the graph.
  OxRenderSelection::setSelected(m_node.get(), OxShapeStateCacheKey(0, 2, 5));
  OxRenderSelection::setSelected(m_node.get(), OxShapeStateCacheKey(0, 17, 0));
  EXPECT_EQ(capture.text(),
            "OxRenderSelection::setSelection - cannot find shape (2, 5)\n"
            "OxRenderSelection::setSelection - cannot find shape (17, 0)\n");
  EXPECT_EQ(capture.lastType(), 4);
  expectPlain();
}

TEST_F(OxRenderSelectionTest, TheOthersTurnTranslucentAndTheSelectedOneAfterTwoPasses) {
  OxRenderSelection::setSelected(m_node.get(), OxShapeStateCacheKey(0, 1, 0));
  // Shape 3 gets the bit without a group, so the check after the pass can show that dimming clears
  // the attribute as well.
  shape(3)->setAttribute(OxRenderTypes::SELECTED);
  OxRenderSelection::setNonselected(m_node.get(), 0.3f, false);
  EXPECT_EQ(countGroups(m_node.get()), m_node->getMap().size());
  for (auto const& entry : m_node->getMap()) {
    SCOPED_TRACE(entry.first.first);
    ASSERT_EQ(entry.second->getNumParents(), 1u);
    auto* group = dynamic_cast<SelectionGroup*>(entry.second->getParent(0));
    ASSERT_NE(group, nullptr);
    // The first pass takes the selected flag off this group but leaves its highlight state. The
    // second pass finds it unselected and makes it translucent like the rest.
    if (entry.first.first == 1) {
      EXPECT_FALSE(group->selected());
      EXPECT_EQ(group->getStateSet()->getRenderingHint(), osg::StateSet::OPAQUE_BIN);  // still highlighted
    } else {
      expectTransparent(*group, 0.3f);
    }
  }
  EXPECT_FALSE(shape(3)->isAttributeSet(OxRenderTypes::SELECTED));

  OxRenderSelection::setNonselected(m_node.get(), 0.3f, false);
  EXPECT_EQ(countGroups(m_node.get()), m_node->getMap().size());
  expectTransparent(*static_cast<SelectionGroup*>(shape(1)->getParent(0)), 0.3f);
}

TEST_F(OxRenderSelectionTest, AnOpaqueAlphaKeepsTheBin) {
  // 1.0 is the edge of the alpha < 1 case: groups are still inserted, but nothing moves to the
  // transparent bin.
  OxRenderSelection::setNonselected(m_node.get(), 1.0f, false);
  for (auto const& entry : m_node->getMap())
    expectTransparent(*static_cast<SelectionGroup*>(entry.second->getParent(0)), 1.0f);
}

TEST_F(OxRenderSelectionTest, ClearingRestoresThePlainGraph) {
  OxRenderSelection::setSelected(m_node.get(), OxShapeStateCacheKey(0, 0, 0));
  OxRenderSelection::setNonselected(m_node.get(), 0.5f, false);
  // With true as the last argument the groups are removed. After a single dimming pass shape 0
  // still has its highlight state, so clearing has to handle both looks.
  OxRenderSelection::setNonselected(m_node.get(), 0.5f, true);
  expectPlain();
  // Clearing a graph without groups must change nothing.
  OxRenderSelection::setNonselected(m_node.get(), 0.5f, true);
  expectPlain();
  OxRenderSelection::setNonselected(nullptr, 0.5f, true);
}

// A shape shown in two scenes has two parents: one group serves both, and
// clearing gives the shape back to both.
TEST_F(OxRenderSelectionTest, AShapeWithTwoParentsGetsOneGroup) {
  // A second scene built from the same manipulator reuses the shape nodes, which gives each of
  // those checked here a second parent.
  osg::ref_ptr<OxRenderManipulator> second = new OxRenderManipulator(m_manipulator, 0);
  ASSERT_EQ(shape(4)->getNumParents(), 2u);
  // Recorded before selecting, because afterwards the shape's one parent is the group and the
  // frames can no longer be read from it.
  osg::Group* const parents[2] = {shape(4)->getParent(0), shape(4)->getParent(1)};
  OxRenderSelection::setSelected(m_node.get(), OxShapeStateCacheKey(0, 4, 0));
  ASSERT_EQ(shape(4)->getNumParents(), 1u);
  auto* group = dynamic_cast<SelectionGroup*>(shape(4)->getParent(0));
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->getNumParents(), 2u);

  // The pass over the second scene reaches shape 5 once there; over the
  // first scene, once more: it keeps one group.
  OxRenderSelection::setNonselected(second.get(), 0.5f, false);
  OxRenderSelection::setNonselected(m_node.get(), 0.5f, false);
  EXPECT_EQ(shape(5)->getNumParents(), 1u);
  EXPECT_EQ(shape(5)->getParent(0)->getNumParents(), 2u);

  // Clearing through the first scene is enough: the shared group leaves both, as the counts for
  // the two roots show.
  OxRenderSelection::setNonselected(m_node.get(), 0.5f, true);
  ASSERT_EQ(shape(4)->getNumParents(), 2u);
  EXPECT_TRUE(parents[0]->containsNode(shape(4)));
  EXPECT_TRUE(parents[1]->containsNode(shape(4)));
  EXPECT_EQ(countGroups(m_node.get()), 0u);
  EXPECT_EQ(countGroups(second.get()), 0u);
}

TEST(SelectionGroup, ANullShapeIsReported) {
  Ox::PrintCapture capture;
  osg::ref_ptr<SelectionGroup> group = new SelectionGroup(nullptr, true);
  EXPECT_EQ(capture.text(), "OxRenderSelection - invalid node.\n");
  EXPECT_EQ(group->getNumChildren(), 0u);
  EXPECT_EQ(group->getNumParents(), 0u);
  ASSERT_NE(group->getStateSet(), nullptr);
  // Even without a shape the group has a usable state set. Its material carries the override bit,
  // not the protection bit that expectHighlight wants.
  EXPECT_EQ(group->getStateSet()->getAttributePair(osg::StateAttribute::MATERIAL)->second, Override);
}
