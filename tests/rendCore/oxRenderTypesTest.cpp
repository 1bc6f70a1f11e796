/*
 * Checks the values of the display and shape attribute bits, the conversions between the Ox types
 * and their osg counterparts in both directions, and the text printed for osg values. Most
 * conversions are compared exactly, because components are copied without being reordered.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "foundCore/oxOrientation.h"
#include "foundCore/oxVector.h"
#include "rendCore/math/oxTransformation.h"
#include "rendCore/scene/oxRenderTypes.h"
#include "visualization/oxColor.h"

TEST(OxRenderTypes, DisplayAttributeBits) {
  EXPECT_EQ(OxRenderTypes::SHAPES, 1u);
  EXPECT_EQ(OxRenderTypes::BOUNDING_VOLUMES, 2u);
  EXPECT_EQ(OxRenderTypes::LINK_AXES, 4u);
  EXPECT_EQ(OxRenderTypes::MASS_PROPERTIES, 8u);
  unsigned int const markers = OxRenderTypes::GUIDE_FRAME_MARKER | OxRenderTypes::CENTER_OF_INTEREST_MARKER;
  // 12288 is 8192 + 4096, so the marker bits lie above the node bits 1 to 8 and can share one mask
  // with them.
  EXPECT_EQ(markers, 12288u);
  for (unsigned int node : {OxRenderTypes::SHAPES, OxRenderTypes::BOUNDING_VOLUMES, OxRenderTypes::LINK_AXES,
                            OxRenderTypes::MASS_PROPERTIES})
    EXPECT_EQ(markers & node, 0u);
  EXPECT_EQ(OxRenderTypes::DEFORMABLE, 1u);
  EXPECT_EQ(OxRenderTypes::SELECTED, 2u);
}

TEST(OxRenderTypes, ConvertsValues) {
  OxVector v(1.5, -2.0, 3.25);
  EXPECT_EQ(OxRenderTypes::osg2ox(OxRenderTypes::ox2osg(v)), v);
  osg::Vec3d out;
  OxRenderTypes::ox2osg(v, out);
  EXPECT_EQ(out, osg::Vec3d(1.5, -2.0, 3.25));
  OxVector back;
  OxRenderTypes::osg2ox(out, back);
  EXPECT_EQ(back, v);

  EXPECT_EQ(OxRenderTypes::ox2osg(OxColor(0.1, 0.2, 0.3, 0.4)), osg::Vec4d(0.1, 0.2, 0.3, 0.4));

  OxOrientation const q = OxOrientation::xRotation(0.5);
  osg::Quat const converted = OxRenderTypes::ox2osg(q);
  for (unsigned int i = 0; i < 4; ++i) EXPECT_EQ(converted[i], q[i]);
  OxOrientation normalised;
  // A quaternion of length 2 comes back with unit length: its last component 2 becomes 1.
  OxRenderTypes::osg2ox(osg::Quat(0.0, 0.0, 0.0, 2.0), normalised);
  EXPECT_EQ(normalised[3], 1.0);
  EXPECT_EQ(normalised[0], 0.0);

  OxTransformation t;
  t.rotateX(0.3);
  t.translate(1.0, 2.0, 3.0);
  // An unusual value here shows that all 16 entries are copied as they stand, not rebuilt from a
  // rotation and a translation.
  t.getEntry()[3] = 0.125;
  osg::Matrixd const m = OxRenderTypes::ox2osg(t);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(m.ptr()[i], t.getEntry()[i]) << i;
  OxTransformation roundTrip;
  OxRenderTypes::osg2ox(m, roundTrip);
  EXPECT_EQ(roundTrip, t);
}

TEST(OxRenderTypes, PrintsSceneGraphValues) {
  std::ostringstream text;
  // A matrix is printed as its rotation quaternion and translation, so the identity gives (0, 0,
  // 0, 1) and zeros.
  text << osg::Quat(1, 2, 3, 4) << " | " << osg::Vec3f(5, 6, 7) << " | " << osg::Matrixd::identity();
  EXPECT_EQ(text.str(), "1, 2, 3, 4 | 5, 6, 7 | Quat(0, 0, 0, 1), trans(0, 0, 0)");
}
