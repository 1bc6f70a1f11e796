/*
 * Checks how records of robot parts turn into manipulator links and whole robots. Single records
 * go through convertVarnLink(), and the tests inspect the shape it puts on the link; arrays go
 * through convertVarnVisualizableStatedSystem(), which chains the links and writes the robot under
 * a fixed file name. Reading that file into a second system and comparing the two is the
 * round-trip check. Because the name is fixed, a test that expects no file depends on no earlier
 * robot lying in the directory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>
#include <limits>
#include <string>

#include "convertSystem/conversion/oxConversionTool.h"
#include "convertSystem/conversion/oxVarnParts.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/primitives/oxSphere.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxVisTokens.h"
#include "visualization/oxVisualizableStatedSystem.h"

// Modular-robot parts become primitive links in a serial chain, written to
// "VarnRobot.xml".
namespace {

// Zeroes the record first, then copies the texts with strncpy, which pads a short text with zeros
// but adds no terminator when the text fills its field.
OxVARN_TolvanePartInfo part(char const* kind, char const* label, double length, double radius,
                            std::uint32_t sides = 6, double first = 0.0, double second = 0.0) {
  OxVARN_TolvanePartInfo p{};
  std::strncpy(p.kind, kind, sizeof(p.kind));
  std::strncpy(p.label, label, sizeof(p.label));
  p.length = length;
  p.radius = radius;
  p.sides = sides;
  p.firstExtent = first;
  p.secondExtent = second;
  return p;
}

using OxVarnParts = OxSelfTestScratch;

TEST_F(OxVarnParts, KindsChooseThePrimitive) {
  OxConversionTool const tool;

  OxManipulatorLink sphereLink;
  ASSERT_TRUE(tool.convertVarnLink(part("Sphere", "head", 0.0, 0.05), sphereLink));
  EXPECT_EQ(sphereLink.label(), "head");
  auto const* sphere = dynamic_cast<OxSphere const*>(sphereLink.shapeContainer().topElement());
  ASSERT_NE(sphere, nullptr);
  EXPECT_EQ(sphere->radius(), 0.05);
  EXPECT_TRUE(sphere->center() == OxVector(0.0, 0.0, 0.0));

  OxManipulatorLink boxLink;
  // Length 0.3, first extent 0.1 and second extent 0.2 become the box extents (0.2, 0.3, 0.1):
  // second, length, first. Three different values make a swapped axis show.
  ASSERT_TRUE(tool.convertVarnLink(part("ExtrudedRectangle", "plate", 0.3, 0.0, 0, 0.1, 0.2), boxLink));
  auto const* box = dynamic_cast<OxBox const*>(boxLink.shapeContainer().topElement());
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->extents() == OxVector(0.2, 0.3, 0.1));
  EXPECT_TRUE(box->surfaces() == OxBox::unitCube(OxDataMap::redColor()).surfaces());

  OxManipulatorLink cylinderLink;
  ASSERT_TRUE(tool.convertVarnLink(part("ExtrudedCircle", "arm", 0.4, 0.05), cylinderLink));
  auto const* cylinder = dynamic_cast<OxCylinder const*>(cylinderLink.shapeContainer().topElement());
  ASSERT_NE(cylinder, nullptr);
  // The cylinder starts at the link's origin and runs along +z for its full length; it is not
  // centred there as the sphere is.
  EXPECT_TRUE(cylinder->lineSegment().endpoint0() == OxVector(0.0, 0.0, 0.0));
  EXPECT_TRUE(cylinder->lineSegment().endpoint1() == OxVector(0.0, 0.0, 0.4));
  EXPECT_EQ(cylinder->radius(), 0.05);

  // Kinds compare exactly: lower case is a prism with the part's sides.
  OxManipulatorLink prismLink;
  ASSERT_TRUE(tool.convertVarnLink(part("sphere", "nut", 0.2, 0.1, 5), prismLink));
  auto const* prism = dynamic_cast<OxPolyPhysicalExtent const*>(prismLink.shapeContainer().topElement());
  ASSERT_NE(prism, nullptr);
  // Five sides give ten points, five for either end of the prism.
  EXPECT_EQ(prism->points().size(), 10u);
}

// Both texts may fill their fields with no terminator, so the converter has to stop at the field
// size and not run into the next member.
TEST_F(OxVarnParts, KindAndLabelStayInsideTheirFields) {
  OxVARN_TolvanePartInfo p = part("", "", 0.0, 0.05);
  // "Sphere" followed by no terminator up to the field's end is not "Sphere".
  std::memset(p.kind, 'x', sizeof(p.kind));
  // Copying six characters brings no terminator, so the 'x' filling still follows "Sphere" and the
  // part falls through to a prism.
  std::memcpy(p.kind, "Sphere", 6);
  std::memset(p.label, 'L', sizeof(p.label));
  p.sides = 4;
  p.length = 1.0;
  OxManipulatorLink link;
  ASSERT_TRUE(OxConversionTool().convertVarnLink(p, link));
  EXPECT_EQ(link.label(), std::string(OxVARN_TolvanePartInfo::theTextSize, 'L'));
  EXPECT_NE(dynamic_cast<OxPolyPhysicalExtent const*>(link.shapeContainer().topElement()), nullptr);
}

TEST_F(OxVarnParts, RefusedPrismFailsWithMessages) {
  Ox::PrintCapture capture;
  OxManipulatorLink link;
  // Two sides cannot enclose an area, so the prism is refused. One message gives the corner count
  // and another names the part, which lets a user find it in a longer list.
  EXPECT_FALSE(OxConversionTool().convertVarnLink(part("Hexagon", "bad", 1.0, 1.0, 2), link));
  EXPECT_NE(capture.text().find("expected at least 3 corners, got 2"), std::string::npos) << capture.text();
  EXPECT_NE(capture.text().find("OxConversionTool::convertVarnLink(): part \"bad\""), std::string::npos);
}

// The first part becomes the manipulator itself, and each later part is the sole child link of the
// one before it, so array order runs from base to tip.
TEST_F(OxVarnParts, ThreePartsMakeAChainWrittenToVarnRobot) {
  OxVARN_TolvanePartInfo const parts[] = {part("ExtrudedCircle", "base", 0.4, 0.05),
                                          part("ExtrudedRectangle", "middle", 0.3, 0.0, 0, 0.1, 0.2),
                                          part("Sphere", "tip", 0.0, 0.05)};
  OxConversionTool const tool;
  OxVisualizableStatedSystem result;
  ASSERT_TRUE(tool.convertVarnVisualizableStatedSystem(parts, nullptr, 3, result));
  ASSERT_EQ(tool.partLinks().size(), 3u);
  EXPECT_EQ(tool.partLinks()[2].label(), "tip");

  OxManipulatorSystem const& system = result.statedSystem().system();
  ASSERT_EQ(system.manipulators().size(), 1u);
  OxIndividualManipulator const& manipulator = system.manipulators()[0];
  EXPECT_EQ(manipulator.label(), "base");
  ASSERT_EQ(manipulator.childLinks().size(), 1u);
  OxManipulatorLink const& middle = manipulator.childLinks()[0];
  EXPECT_EQ(middle.label(), "middle");
  ASSERT_EQ(middle.childLinks().size(), 1u);
  EXPECT_EQ(middle.childLinks()[0].label(), "tip");

  OxVisualizableStatedSystem back;
  ASSERT_TRUE(std::filesystem::exists("VarnRobot.xml"));
  ASSERT_TRUE(back.readFromFile("VarnRobot.xml"));
  EXPECT_TRUE(back == result);
}

TEST_F(OxVarnParts, PartsChainNoDeeperThanAManipulatorDocumentReads) {
  // The written robot must read back: a chain deeper than a document reads
  // is refused before anything is converted or written.
  unsigned int const deepest = OxManipulatorLink::maxTreeReadDepth();
  // One spare part lets the same array serve both calls: the first takes as many parts as the
  // limit allows, the second one more.
  std::vector<OxVARN_TolvanePartInfo> const parts(deepest + 1, part("Sphere", "s", 0.0, 0.05));
  OxConversionTool const tool;
  OxVisualizableStatedSystem result;
  ASSERT_TRUE(tool.convertVarnVisualizableStatedSystem(parts.data(), nullptr, deepest, result));
  OxVisualizableStatedSystem back;
  ASSERT_TRUE(back.readFromFile("VarnRobot.xml"));
  EXPECT_TRUE(back == result);
  // The file of the accepted chain has to go, or the last check could not tell whether the refused
  // call wrote one.
  ASSERT_TRUE(std::filesystem::remove("VarnRobot.xml"));

  Ox::PrintCapture capture;
  OxVisualizableStatedSystem deeper;
  EXPECT_FALSE(tool.convertVarnVisualizableStatedSystem(parts.data(), nullptr, deepest + 1, deeper));
  // The 513 is written out, so the text matches while maxTreeReadDepth() is 512 and has to change
  // with that limit.
  EXPECT_EQ(capture.text(),
            "OxConversionTool::convertVarnVisualizableStatedSystem(): 513 parts would chain links deeper than a "
            "manipulator document reads\n");
  EXPECT_FALSE(std::filesystem::exists("VarnRobot.xml"));
}

// A count of 0 with a valid pointer and a count of 1 with a null pointer both mean no parts and
// draw the same message.
TEST_F(OxVarnParts, NoPartsFailWithMessage) {
  OxVARN_TolvanePartInfo const one = part("Sphere", "s", 0.0, 1.0);
  for (unsigned int const count : {0u, 1u}) {
    SCOPED_TRACE(count);
    Ox::PrintCapture capture;
    OxVisualizableStatedSystem result;
    EXPECT_FALSE(OxConversionTool().convertVarnVisualizableStatedSystem(count == 0 ? &one : nullptr, nullptr,
                                                                        count, result));
    EXPECT_EQ(
        capture.text(),
        "OxConversionTool::convertVarnVisualizableStatedSystem(): expected at least one part, got none\n");
    EXPECT_FALSE(std::filesystem::exists("VarnRobot.xml"));
  }
}

TEST_F(OxVarnParts, UnwritableResultIsAFailure) {
  // A directory of that name makes the file impossible to open for writing, while the part itself
  // is a valid sphere.
  std::filesystem::create_directory("VarnRobot.xml");
  OxVARN_TolvanePartInfo const one = part("Sphere", "s", 0.0, 1.0);
  OxVisualizableStatedSystem result;
  Ox::PrintCapture capture;
  EXPECT_FALSE(OxConversionTool().convertVarnVisualizableStatedSystem(&one, nullptr, 1, result));
}

// Whatever the part designer hands over, a robot that converts reads back:
// dimensions that are not finite, or prisms whose facets have no area or no
// finite normal, are refused at conversion or repaired there.
TEST_F(OxVarnParts, DegeneratePartsAreRefusedOrReadBack) {
  double const nan = std::numeric_limits<double>::quiet_NaN();
  double const inf = std::numeric_limits<double>::infinity();
  struct Case {
    char const* name;
    OxVARN_TolvanePartInfo part;
  };
  // With radius and length 1e200 a facet area is of the order of 1e400, beyond the roughly 1.8e308
  // a double holds, so it overflows although both inputs are finite. A radius of 1e308 is finite
  // too but overflows once doubled. The infinite cylinder radius is negative, which covers the
  // sign as well.
  Case const cases[] = {
      {"prism of radius 0", part("Prism", "p", 1.0, 0.0, 6)},
      {"prism of length 0", part("Prism", "p", 0.0, 1.0, 6)},
      {"prism of radius and length 0", part("Prism", "p", 0.0, 0.0, 6)},
      {"prism of NaN radius", part("Prism", "p", 1.0, nan, 6)},
      {"prism of infinite length", part("Prism", "p", inf, 1.0, 6)},
      {"prism whose facet areas overflow", part("Prism", "p", 1e200, 1e200, 6)},
      {"prism of huge radius", part("Prism", "p", 1.0, 1e308, 6)},
      {"sphere of NaN radius", part("Sphere", "s", 0.0, nan)},
      {"sphere of infinite radius", part("Sphere", "s", 0.0, inf)},
      {"cylinder of NaN length", part("ExtrudedCircle", "c", nan, 1.0)},
      {"cylinder of infinite radius", part("ExtrudedCircle", "c", 1.0, -inf)},
      {"box of NaN extent", part("ExtrudedRectangle", "b", 1.0, 0.0, 0, nan, 1.0)},
      {"box of infinite extent", part("ExtrudedRectangle", "b", 1.0, 0.0, 0, 1.0, inf)},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case may have converted and left its file, which would spoil the absence check of
    // a refused one.
    std::filesystem::remove("VarnRobot.xml");
    Ox::PrintCapture capture;
    OxVisualizableStatedSystem result;
    // Either outcome is accepted: a refusal must report the part and leave no file, a success must
    // leave a file that reads.
    if (!OxConversionTool().convertVarnVisualizableStatedSystem(&c.part, nullptr, 1, result)) {
      EXPECT_NE(capture.text().find("OxConversionTool::convertVarnLink(): part "), std::string::npos)
          << capture.text();
      EXPECT_FALSE(std::filesystem::exists("VarnRobot.xml"));
      continue;
    }
    OxVisualizableStatedSystem back;
    EXPECT_TRUE(back.readFromFile("VarnRobot.xml")) << capture.text();
  }
}

}  // namespace
