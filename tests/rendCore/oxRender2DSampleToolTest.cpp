// Depth maps of a stated system: refusals without GL, sampled maps in a real
// GL window.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "rendCore/capture/oxRender2DSampleTool.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

using Map = std::vector<std::vector<double> >;

/// A 2 x 2 plate across the x axis whose near face is at x = `distance`.
OxStatedSystem plateAt(double distance) {
  double const thickness = 0.02;
  OxStatedSystem system =
      OxVisualizableStatedSystem::testObjectBox(thickness, 2.0, 2.0, "plate", 0.0, 0.0, 0.0).statedSystem();
  OxManipulatorSystemState state = system.state();
  // The transformation places the box's centre, so half the thickness is added: for distance 5 the
  // centre is at 5.01 and the near face at 5.
  state.positionStates()[0].setCoordSysXForm(
      OxCoordinateSystemTransformation(OxVector(distance + thickness / 2.0, 0.0, 0.0)));
  system.setState(state);
  return system;
}

}  // namespace

TEST(OxRender2DSampleTool, BadArgumentsLeaveTheMapUntouched) {
  OxStatedSystem const system = plateAt(5.0);
  OxCoordinateSystemTransformation const view;
  // Each case spoils one argument and keeps the others valid. A NaN compares false with any
  // number, so a plain check for at most 1 would let it through.
  struct Case {
    char const* name;
    unsigned int width, height;
    double widthExtent, heightExtent, maxDistance;
  } const cases[] = {
      {"no columns", 0, 8, 4.0, 4.0, 10.0},
      {"no rows", 8, 0, 4.0, 4.0, 10.0},
      {"no width extent", 8, 8, 0.0, 4.0, 10.0},
      {"no height extent", 8, 8, 4.0, 0.0, 10.0},
      {"maximum distance 1", 8, 8, 4.0, 4.0, 1.0},
      {"maximum distance below 1", 8, 8, 4.0, 4.0, 0.5},
      {"maximum distance not a number", 8, 8, 4.0, 4.0, std::numeric_limits<double>::quiet_NaN()},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Map map(2, std::vector<double>(3, 7.0));
    EXPECT_FALSE(OxRender2DSampleTool::get2DMap(system, view, c.width, c.height, c.widthExtent,
                                                c.heightExtent, c.maxDistance, map));
    // Compares shape and contents, so neither a resize nor a written cell goes unnoticed.
    EXPECT_EQ(map, Map(2, std::vector<double>(3, 7.0)));
  }
}

TEST(OxRender2DSampleToolGui, PlateReadsItsDistanceAndEmptyCellsTheMaximum) {
  OxStatedSystem const system = plateAt(5.0);
  // Longer and more rows than asked for: cut to the grid.
  Map map(40, std::vector<double>(50, -1.0));
  // 32 cells over 4 units and 24 over 3 both give 8 cells per unit, so the 2 x 2 plate takes 16 x
  // 16 cells: rows 4 to 19 and columns 8 to 23.
  ASSERT_TRUE(OxRender2DSampleTool::get2DMap(system, OxCoordinateSystemTransformation(), 32, 24, 4.0, 3.0,
                                             10.0, map));
  // Both sizes are asserted before the loops below index the map.
  ASSERT_EQ(map.size(), 24u);
  for (std::vector<double> const& row : map) ASSERT_EQ(row.size(), 32u);
  // The plate covers the middle 16 x 16 cells; the rest is open space.
  for (unsigned int r = 0; r < 24; ++r) {
    for (unsigned int c = 0; c < 32; ++c) {
      // Stays one cell inside the plate's edge, while the open space below starts a cell beyond
      // it. The cells between are not compared, since an edge may fall to either side there.
      bool const onPlate = r >= 5 && r < 19 && c >= 9 && c < 23;
      bool const clear = r < 3 || r >= 21 || c < 7 || c >= 25;
      if (onPlate) {
        EXPECT_NEAR(map[r][c], 5.0, 1e-3) << r << ", " << c;
      } else if (clear) {
        EXPECT_NEAR(map[r][c], 10.0, 1e-3) << r << ", " << c;
      }
    }
  }
}

TEST(OxRender2DSampleToolGui, NothingInViewReadsTheMaximumAndShorterMapsGrow) {
  OxStatedSystem const system = plateAt(5.0);
  // Looking away from the plate.
  OxCoordinateSystemTransformation const away(OxVector(0, 0, 0), OxOrientation(0.0, 0.0, 0.0, 1.0));
  // Starts without rows, so the call has to create 8 rows of 16 cells.
  Map map;
  ASSERT_TRUE(OxRender2DSampleTool::get2DMap(system, away, 16, 8, 4.0, 2.0, 20.0, map));
  ASSERT_EQ(map.size(), 8u);
  for (std::vector<double> const& row : map) {
    ASSERT_EQ(row.size(), 16u);
    // A cell that meets nothing reads the maximum distance passed in, here 20, rather than 0 or
    // infinity.
    for (double cell : row) EXPECT_NEAR(cell, 20.0, 1e-3);
  }
}

TEST(OxRender2DSampleToolGui, SizesThatAreNotFiniteLeaveTheMapUntouched) {
  OxStatedSystem const system = plateAt(5.0);
  double const nan = std::numeric_limits<double>::quiet_NaN();
  double const inf = std::numeric_limits<double>::infinity();
  // An infinite maximum distance is above 1 and an infinite extent is not zero, so these need a
  // check for finite values besides the range checks.
  struct Case {
    char const* name;
    double widthExtent, heightExtent, maxDistance;
  } const cases[] = {
      {"infinite maximum distance", 4.0, 4.0, inf},
      {"width extent not a number", nan, 4.0, 10.0},
      {"infinite height extent", 4.0, -inf, 10.0},
  };
  Ox::PrintCapture messages;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The capture is shared by the cases, so it is emptied first; the comparison below then
    // expects exactly one message for each.
    messages.clear();
    Map map(2, std::vector<double>(3, 7.0));
    EXPECT_FALSE(OxRender2DSampleTool::get2DMap(system, OxCoordinateSystemTransformation(), 8, 8,
                                                c.widthExtent, c.heightExtent, c.maxDistance, map));
    EXPECT_EQ(map, Map(2, std::vector<double>(3, 7.0)));
    EXPECT_EQ(messages.text(),
              "OxRender2DSampleTool::get2DMap(): the extents and the maximum distance "
              "must be finite.\n");
  }
}
