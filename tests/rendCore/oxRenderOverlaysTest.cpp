// The overlays of a rendered system: link-axis triads, bounding volumes and
// mass-property ellipsoids, with their names, masks and bins.
#include <gtest/gtest.h>

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/LineWidth>
#include <osg/Switch>
#include <string>
#include <vector>

#include "foundCore/oxPrint.h"
#include "geometry/primitives/oxEllipsoid.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "rendCore/scene/oxMaterialProperties.h"
#include "rendCore/scene/oxRenderAxis.h"
#include "rendCore/scene/oxRenderBoundingVolumes.h"
#include "rendCore/scene/oxRenderManipulator.h"
#include "rendCore/scene/oxRenderMassProperties.h"

namespace {

// Pre-order, so in the fixture m_links[0] is the base link and m_links[1] the first joint link.
void collectLinks(osg::Node* node, std::vector<OxRenderLink*>& links) {
  if (auto* link = dynamic_cast<OxRenderLink*>(node)) links.push_back(link);
  if (osg::Group* group = node->asGroup())
    for (unsigned int i = 0; i < group->getNumChildren(); ++i) collectLinks(group->getChild(i), links);
}

// Looks at direct children only. The cast also accepts derived types, so a caller asking for plain
// geodes may have to filter further, as the mass-property test does by node mask.
template <class T>
std::vector<T*> childrenOf(osg::Group* group) {
  std::vector<T*> found;
  for (unsigned int i = 0; i < group->getNumChildren(); ++i)
    if (auto* child = dynamic_cast<T*>(group->getChild(i))) found.push_back(child);
  return found;
}

// OSG lets the same node be added to a group more than once, so the occurrences are counted
// instead of asking whether the group contains the child.
unsigned int countChild(osg::Group* group, osg::Node const* child) {
  unsigned int count = 0;
  for (unsigned int i = 0; i < group->getNumChildren(); ++i) count += group->getChild(i) == child ? 1 : 0;
  return count;
}

/// A manipulator node of the two-arm sample, its model kept alive.
class OxRenderOverlays : public ::testing::Test {
protected:
  // The model is assigned before the node is built, because the node keeps its address. The final
  // assertion lets the tests use m_links[1] without checking; if it fails, the test body is not
  // run.
  void SetUp() override {
    m_manipulator = m_builder.testManipulator(false);
    m_node = new OxRenderManipulator(m_manipulator, 0);
    collectLinks(m_node.get(), m_links);
    ASSERT_GT(m_links.size(), 2u);
  }

  OxTestManipulatorBuilder m_builder;
  // Declared before m_node and therefore destroyed after it, so the node's pointer to the model
  // stays valid.
  OxIndividualManipulator m_manipulator;
  osg::ref_ptr<OxRenderManipulator> m_node;
  // Plain pointers into the tree that m_node owns.
  std::vector<OxRenderLink*> m_links;
};

}  // namespace

// linkAxis(true) gives the bare geode and linkAxis(false) a transform around that same geode. Both
// are shared objects, so a change of scale reaches all places where the transform hangs.
TEST(OxRenderAxis, TheSharedTriad) {
  osg::ref_ptr<osg::Node> const geodeNode = OxRenderAxis::linkAxis(true);
  auto const* geode = dynamic_cast<osg::Geode const*>(geodeNode.get());
  ASSERT_NE(geode, nullptr);
  EXPECT_EQ(geode->getName(), "Axis");
  auto const* geometry = dynamic_cast<osg::Geometry const*>(geode->getDrawable(0));
  ASSERT_NE(geometry, nullptr);
  auto const* vertices = static_cast<osg::Vec3Array const*>(geometry->getVertexArray());
  // Two vertices for each of the three axis lines; index 3 is the far end of the y axis.
  ASSERT_EQ(vertices->size(), 6u);
  EXPECT_EQ((*vertices)[3], osg::Vec3(0, 1, 0));
  auto const* colours = static_cast<osg::Vec4Array const*>(geometry->getColorArray());
  ASSERT_EQ(colours->size(), 6u);
  EXPECT_EQ(geometry->getColorBinding(), osg::Geometry::BIND_PER_VERTEX);
  // Both ends of a line have the same colour, so nothing is blended along it: x red, y green, z
  // blue.
  osg::Vec4 const expected[6] = {{1, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1},
                                 {0, 1, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}};
  for (unsigned int i = 0; i < 6; ++i) EXPECT_EQ((*colours)[i], expected[i]) << i;
  auto const* lines = dynamic_cast<osg::DrawArrays const*>(geometry->getPrimitiveSet(0));
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(lines->getMode(), static_cast<GLenum>(GL_LINES));
  EXPECT_EQ(lines->getCount(), 6);
  auto const* width =
      dynamic_cast<osg::LineWidth const*>(geode->getStateSet()->getAttribute(osg::StateAttribute::LINEWIDTH));
  ASSERT_NE(width, nullptr);
  EXPECT_EQ(width->getWidth(), 3.0f);

  osg::ref_ptr<osg::Node> const transformNode = OxRenderAxis::linkAxis(false);
  auto* transform = dynamic_cast<osg::MatrixTransform*>(transformNode.get());
  ASSERT_NE(transform, nullptr);
  EXPECT_EQ(transform->getName(), "Axis");
  EXPECT_EQ(transform->getNodeMask(), static_cast<unsigned int>(OxRenderTypes::LINK_AXES));
  EXPECT_EQ(transform->getChild(0), geode);

  // Changes the matrix of the existing transform. The next line confirms that no new node was
  // made.
  OxRenderAxis::scaleAxis(1.5);
  EXPECT_EQ(OxRenderAxis::linkAxis(false), transformNode);
  EXPECT_EQ(transform->getMatrix(), osg::Matrixd::scale(1.5, 1.5, 1.5));
  OxRenderAxis::scaleAxis(0.2f);
  // The scale is set, not multiplied: 0.2 after 1.5 does not give 0.3. The long number is 0.2f
  // widened to double, which differs from the double 0.2.
  EXPECT_EQ(transform->getMatrix()(0, 0), 0.20000000298023224);
}

// Two init calls show which triads are guarded against repetition: those at the link and frame
// nodes stay single, while the manipulator node gains a further base triad with each call.
TEST_F(OxRenderOverlays, TriadsHangAtEveryLinkOnceAndAtEveryBasePerCall) {
  osg::ref_ptr<osg::Node> const axis = OxRenderAxis::linkAxis(false);
  OxRenderAxis::init(m_node.get());
  OxRenderAxis::init(m_node.get());
  // A null node must be accepted without any effect.
  OxRenderAxis::init(nullptr);
  for (OxRenderLink* link : m_links) {
    EXPECT_EQ(countChild(link, axis.get()), 1u) << link->getName();
    EXPECT_EQ(countChild(link->getDhFrame().get(), axis.get()), 1u) << link->getName();
  }
  unsigned int bases = 0;
  // A base triad is recognised as a transform whose sole child is the shared axis node. The base
  // link node does not match, as it also carries its frame node.
  for (osg::MatrixTransform* child : childrenOf<osg::MatrixTransform>(m_node.get()))
    if (child->getNumChildren() == 1 && child->getChild(0) == axis.get()) {
      ++bases;
      // The base triad is drawn at twice the size of the link triads, on top of the scale that the
      // shared transform has.
      EXPECT_EQ(child->getMatrix(), osg::Matrixd::scale(2, 2, 2));
    }
  EXPECT_EQ(bases, 2u);
}

TEST_F(OxRenderOverlays, BoundingVolumesUnderTheirSwitches) {
  OxShape::SurfaceMap surfaces = m_manipulator.surfaces();
  OxRenderBoundingVolumes::init(m_node.get(), surfaces);
  unsigned int shown = 0;
  for (OxRenderLink* link : m_links) {
    SCOPED_TRACE(link->getName());
    // The volumes hang below the frame node, not the link node, and so share the coordinates of
    // the link's shapes.
    std::vector<osg::Switch*> const switches = childrenOf<osg::Switch>(link->getDhFrame().get());
    OxShape const* top = link->getLink()->shapeContainer().topElement();
    // A link can go without a volume. The count in shown keeps the test from passing when all of
    // them do.
    if (switches.empty()) continue;
    ++shown;
    ASSERT_EQ(switches.size(), 1u);
    osg::Switch* volumes = switches[0];
    EXPECT_EQ(volumes->getName(),
              link->getLink()->label() + " - BV " + std::to_string(top->proximityDatabaseIndex()));
    EXPECT_EQ(volumes->getNodeMask(), static_cast<unsigned int>(OxRenderTypes::BOUNDING_VOLUMES));
    // Children added to the switch later start hidden. The one child there is on, as the value
    // check below confirms.
    EXPECT_FALSE(volumes->getNewChildDefaultValue());
    ASSERT_EQ(volumes->getNumChildren(), 1u);
    EXPECT_TRUE(volumes->getValue(0));
    auto* shape = dynamic_cast<OxRenderShape*>(volumes->getChild(0));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->getName(), " - BV 1");
    EXPECT_GT(shape->getNumDrawables(), 0u);
    osg::StateSet const* state = shape->getStateSet();
    // Only the base volume has a bin of its own. Bin 11 is drawn after OSG's usual transparent bin
    // 10 and sorted by depth, so what lies behind the volume is already there to blend with.
    if (link->getJointIndex() == OxRenderLink::BaseJointIndex) {
      ASSERT_NE(state, nullptr);
      EXPECT_EQ(state->getBinNumber(), 11);
      EXPECT_EQ(state->getBinName(), "DepthSortedBin");
      EXPECT_EQ(state->getRenderBinMode(), osg::StateSet::USE_RENDERBIN_DETAILS);
    } else {
      // Volumes of the other links may have no state set at all or one that leaves the bin to the
      // parent; both are accepted.
      EXPECT_TRUE(state == nullptr || state->getRenderBinMode() == osg::StateSet::INHERIT_RENDERBIN_DETAILS);
    }
  }
  EXPECT_GT(shown, 0u);

  // A second run adds a second switch under every frame node that had one.
  OxRenderBoundingVolumes::init(m_node.get(), surfaces);
  for (OxRenderLink* link : m_links) {
    // init does not look for switches it added before, so a caller who runs it twice gets the
    // volumes twice.
    size_t const count = childrenOf<osg::Switch>(link->getDhFrame().get()).size();
    EXPECT_TRUE(count == 0 || count == 2) << link->getName();
  }
}

// Volumes carry the bounding surface in their own mesh, so they show its
// translucent colour whatever the manipulator's map holds.
TEST_F(OxRenderOverlays, AVolumeShowsTheBoundingColour) {
  OxShape const* top = m_links[1]->getLink()->shapeContainer().topElement();
  ASSERT_NE(top, nullptr);
  // The surface map is empty on purpose: the colour found below can then come only from the mesh
  // itself.
  osg::ref_ptr<osg::Switch> const volumes = OxRenderBoundingVolumes::makeBV(top, OxShape::SurfaceMap(), 0, 0);
  ASSERT_TRUE(volumes.valid());
  auto const* shape = static_cast<OxRenderShape const*>(volumes->getChild(0));
  ASSERT_GT(shape->getNumDrawables(), 0u);
  auto const* geometry = static_cast<osg::Geometry const*>(shape->getDrawable(0));
  osg::Vec4 const colour = (*static_cast<osg::Vec4Array const*>(geometry->getColorArray()))[0];
  // The expected colour takes the same route from data map to material, so the test follows the
  // configured colour instead of repeating its numbers.
  OxMaterialProperties bounding;
  bounding.load(OxDataMap::boundingColor());
  osg::Vec4f expected;
  bounding.getDiffuseColor(expected);
  // Guards the comparison: an opaque colour would not show that the translucent one was used.
  EXPECT_LT(expected.a(), 1.0f);
  EXPECT_EQ(colour, expected);
}

// Without a simpler form of the shape makeBV returns a null pointer, not an empty switch, so its
// callers have to test the result. A null shape is answered in the same way.
TEST(OxRenderBoundingVolumes, AShapeWithoutLowerFidelityShowsNothing) {
  OxEllipsoid plain;
  EXPECT_FALSE(OxRenderBoundingVolumes::makeBV(&plain, OxShape::SurfaceMap(), 0, 0).valid());
  EXPECT_FALSE(OxRenderBoundingVolumes::makeBV(nullptr, OxShape::SurfaceMap(), 0, 0).valid());
  OxRenderBoundingVolumes::init(nullptr, OxShape::SurfaceMap());
}

// Each link gets one geode below its frame node, the base included. As with the bounding volumes,
// a further init call adds another.
TEST_F(OxRenderOverlays, MassPropertiesAsBlueEllipsoids) {
  OxRenderMassProperties::init(m_node.get());
  OxRenderMassProperties::init(nullptr);
  for (OxRenderLink* link : m_links) {
    SCOPED_TRACE(link->getName());
    std::vector<osg::Geode*> overlays;
    // The link's ordinary shape may be a geode too, so the overlay is picked out by its mask.
    for (osg::Geode* geode : childrenOf<osg::Geode>(link->getDhFrame().get()))
      if (geode->getNodeMask() == OxRenderTypes::MASS_PROPERTIES) overlays.push_back(geode);
    ASSERT_EQ(overlays.size(), 1u);
    osg::Geode* geode = overlays[0];
    EXPECT_EQ(geode->getName(),
              link->getLink()->label() + " - Mass Prop " + std::to_string(link->getJointIndex()));
    EXPECT_GT(geode->getNumDrawables(), 0u);
    if (link->getJointIndex() == OxRenderLink::BaseJointIndex) {
      // The joint index is printed unsigned, so the base appears as 4294967294 and not as -2.
      EXPECT_EQ(geode->getName(), link->getLink()->label() + " - Mass Prop 4294967294");
      EXPECT_EQ(geode->getStateSet()->getBinNumber(), 11);
      EXPECT_EQ(geode->getStateSet()->getBinName(), "DepthSortedBin");
    }
    // The ellipsoid of the link's mass properties, around its centre of mass.
    OxEllipsoid ellipsoid;
    double density = 0.0;
    link->getLink()->massProperties().getEllipsoid(ellipsoid, density);
    // A new box is empty and takes on the extent of the first drawable it is given, then grows
    // over the others.
    osg::BoundingBox box;
    for (unsigned int d = 0; d < geode->getNumDrawables(); ++d)
      box.expandBy(geode->getDrawable(d)->asGeometry()->getBoundingBox());
    osg::Vec3 const centre = box.center();
    OxVector com;
    link->getLink()->massProperties().getCenterOfMass(com);
    // The geode hangs directly below the frame node without a transform between them, so its
    // vertices can be compared with the centre of mass as they are. The tolerance leaves room for
    // float vertices and the facets of the mesh.
    EXPECT_NEAR(centre.x(), com.x, 1e-3);
    EXPECT_NEAR(centre.y(), com.y, 1e-3);
    EXPECT_NEAR(centre.z(), com.z, 1e-3);
  }
  OxRenderMassProperties::init(m_node.get());
  unsigned int count = 0;
  for (osg::Geode* geode : childrenOf<osg::Geode>(m_links[1]->getDhFrame().get()))
    count += geode->getNodeMask() == OxRenderTypes::MASS_PROPERTIES ? 1 : 0;
  // One overlay from the call at the start and one from the call just made.
  EXPECT_EQ(count, 2u);
}
