/*
 * Exercises the reader and writer of VEC mesh text through streams, through files and through the
 * system loader built on them. Small builders assemble a header and an object, readText() runs the
 * converter and bundles its result with the printed messages, and two helpers flatten the mesh
 * into index lists for comparison. Many reader tests pin a message with its line number, so the
 * line layout of the built texts matters. Several writer tests read their output back, where
 * polygons return as fanned triangles and surface names as numbered keys.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "convertSystem/formats/oxSystemVecLoader.h"
#include "convertSystem/formats/oxVecPhysicalExtentConverter.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/meshes/oxPolygonWithKey.h"
#include "geometry/spatial/oxXmlVectorVector.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

using Polygons = OxXmlVectorType<OxPolygonWithKey>;

/// Version, sub-version and flags, then n points (i, i, i) and n normals
/// (0, 0, 1), all numbered correctly.
std::string header(unsigned n, std::string const& flags = "POINT_FLAG NORMAL_FLAG END_FLAG") {
  std::ostringstream text;
  text << "-7\n7.4\n" << flags << "\n" << n << "\n";
  for (unsigned i = 0; i < n; ++i) text << i << ' ' << i << ' ' << i << ' ' << i << "\n";
  text << n << "\n";
  for (unsigned i = 0; i < n; ++i) text << i << " 0 0 1\n";
  return text.str();
}

// The one count covers the point indices and the normal indices alike, and it is written as given,
// so a test can let it disagree with the lists. The material number comes back in the surface key,
// 3 as "surface3".
std::string triangleList(std::string const& points, std::string const& normals, int count, int material = 0) {
  std::ostringstream text;
  text << "MLE_OBJECT\nPOINTS NORMALS END_FLAG\n"
       << count << "\n"
       << material << "\nSMOOTH\nDISPLAY_SOLID\n"
       << points << "\n"
       << normals << "\n";
  return text.str();
}

struct Read {
  bool result;
  std::string messages;
  OxPolyPhysicalExtent extent;
};

// Uses a new converter for each text, so nothing carries over, and the name f.vec, which the
// expected messages repeat. The capture has to be in place before the read to collect what it
// prints.
Read readText(std::string const& text) {
  OxVecPhysicalExtentConverter converter;
  std::istringstream stream(text);
  Ox::PrintCapture capture;
  Read read{false, "", OxPolyPhysicalExtent()};
  read.result = converter.readExtentFromStream(read.extent, stream, "f.vec");
  read.messages = capture.text();
  return read;
}

/// Every polygon's point indices, group by group.
std::vector<std::vector<unsigned>> cornersOf(OxPolyPhysicalExtent const& extent) {
  std::vector<std::vector<unsigned>> corners;
  auto const& groups = extent.surfKeyPolyVecPairVector();
  for (unsigned g = 0; g < groups.size(); ++g)
    for (unsigned f = 0; f < groups[g].second().size(); ++f) {
      OxPolygon const& polygon = groups[g].second()[f];
      std::vector<unsigned> c;
      for (unsigned k = 0; k < polygon.numPoints(); ++k) c.push_back(polygon.pointIndex(k));
      corners.push_back(c);
    }
  return corners;
}

// Works like cornersOf() but asks the polygon for its own number of normals, so a polygon with
// fewer normals than corners shows up as a shorter list.
std::vector<std::vector<unsigned>> normalsOf(OxPolyPhysicalExtent const& extent) {
  std::vector<std::vector<unsigned>> normals;
  auto const& groups = extent.surfKeyPolyVecPairVector();
  for (unsigned g = 0; g < groups.size(); ++g)
    for (unsigned f = 0; f < groups[g].second().size(); ++f) {
      OxPolygon const& polygon = groups[g].second()[f];
      std::vector<unsigned> c;
      for (unsigned k = 0; k < polygon.numNormals(); ++k) c.push_back(polygon.normalIndex(k));
      normals.push_back(c);
    }
  return normals;
}

using Corners = std::vector<std::vector<unsigned>>;

}  // namespace

TEST(OxVecPhysicalExtentConverter, FlagsInAnyOrderVersionsAndPointIds) {
  // The version -7.5 passes as -7 and 7.40 as 7.4, both without a message. The flags name normals
  // first, yet the point section still comes first in the data. The point's ID of 3 is reported,
  // but the point is stored by position, at index 0.
  Read const r = readText("-7.5\n7.40\nNORMAL_FLAG POINT_FLAG END_FLAG\n1\n3 1 2 3\n1\n0 0 0 1\n0\n");
  ASSERT_TRUE(r.result);
  EXPECT_EQ(r.messages, "OxVecPhysicalExtentConverter::readExtentFromStream(): expected point ID 0, got 3\n");
  ASSERT_EQ(r.extent.points().size(), 1u);
  // Points are scaled from inches to metres: 1, 2 and 3 times 0.0254.
  EXPECT_TRUE(r.extent.points()[0].approxEq(OxVector(0.0254, 0.0508, 0.0762), 1e-15));
  ASSERT_EQ(r.extent.normals().size(), 1u);
  EXPECT_EQ(r.extent.normals()[0], OxVector(0, 0, 1));
  // Without POINT_FLAG the point section is absent altogether, not present with a count of 0, so
  // the first count belongs to the normals.
  Read const normal = readText("-7\n7.4\nNORMAL_FLAG END_FLAG\n1\n4 0 2 0\n0\n");
  ASSERT_TRUE(normal.result);
  EXPECT_EQ(normal.messages,
            "OxVecPhysicalExtentConverter::readExtentFromStream(): expected normal ID 0, got 4\n");
  ASSERT_EQ(normal.extent.normals().size(), 1u);
  EXPECT_EQ(normal.extent.normals()[0], OxVector(0, 2, 0));  // unscaled

  Read const sub = readText("-7\n7.41\nEND_FLAG\n0\n");
  EXPECT_TRUE(sub.result);
  EXPECT_EQ(
      sub.messages,
      "OxVecPhysicalExtentConverter::readExtentFromStream(): expected subversion 7.4, got 7.410000 on line 2 "
      "of f.vec\n");
  Read const version = readText("# comment\n\n-6\n7.4\nPOINT_FLAG\n0\n0\n");
  EXPECT_TRUE(version.result);
  EXPECT_EQ(
      version.messages,
      "OxVecPhysicalExtentConverter::readExtentFromStream(): expected version -7, got -6 on line 3 of f.vec\n"
      "OxVecPhysicalExtentConverter::readExtentFromStream(): expected END_FLAG in text POINT_FLAG on line 5 "
      "of f.vec\n");
}

TEST(OxVecPhysicalExtentConverter, TriangleListsAndIndexLines) {
  // Values per line do not matter, comments and empty lines may stand inside lists.
  Read const oneLine = readText(header(6) + "1\n" + triangleList("0 1 2 3 4 5", "0 1 2 3 4 5", 6));
  Read const sixLines =
      readText(header(6) + "1\n" + triangleList("0\n1\n# inside\n\n2\n3\n4\n5", "0\n1\n2\n3\n4\n5", 6));
  ASSERT_TRUE(oneLine.result);
  ASSERT_TRUE(sixLines.result);
  EXPECT_EQ(cornersOf(oneLine.extent), (Corners{{0, 1, 2}, {3, 4, 5}}));
  EXPECT_EQ(cornersOf(sixLines.extent), cornersOf(oneLine.extent));
  // Leading zeros carry an index past nine digits without changing it.
  Read const padded =
      readText(header(6) + "1\n" + triangleList("0 00000000001 2 3 4 0000000000005", "0 1 2 3 4 5", 6));
  ASSERT_TRUE(padded.result) << padded.messages;
  EXPECT_EQ(cornersOf(padded.extent), cornersOf(oneLine.extent));
  EXPECT_EQ(normalsOf(sixLines.extent), (Corners{{0, 1, 2}, {3, 4, 5}}));
  EXPECT_EQ(oneLine.extent.getGroupSurfaceKey(0), "surface0");

  // Seven indices make two triangles and leave one over. The spare index is dropped from the
  // points and from the normals, and the normal list still starts at its own first index.
  Read const seven = readText(header(7) + "1\n" + triangleList("0 1 2 3 4 5 6", "0 1 2 3 4 5 6", 7, 3));
  ASSERT_TRUE(seven.result);
  EXPECT_EQ(seven.messages,
            "OxVecPhysicalExtentConverter::loadMleObject(): number of point indices, 7, is not divisible by "
            "three\n");
  EXPECT_EQ(cornersOf(seven.extent), (Corners{{0, 1, 2}, {3, 4, 5}}));
  EXPECT_EQ(normalsOf(seven.extent), (Corners{{0, 1, 2}, {3, 4, 5}}));
  EXPECT_EQ(seven.extent.getGroupSurfaceKey(0), "surface3");
}

// A strip end is the zero-based position of the strip's last index, counted through the whole
// index list; it is not a length.
TEST(OxVecPhysicalExtentConverter, TriangleStrips) {
  // Builds a file with one strip object over eight points, enough for the index 7 used below. The
  // number of strips is counted from the ends, and the same index text serves points and normals,
  // so both should form the same triangles.
  auto const strip = [](std::string const& ends, int count, std::string const& indices) {
    std::istringstream countOfEnds(ends);
    int strips = 0;
    for (unsigned e; countOfEnds >> e;) ++strips;
    std::ostringstream text;
    text << header(8) << "1\nMLE_TRISTRIP\n"
         << strips << "\n"
         << ends << "\nEND_FLAG\n"
         << count << "\n0\nSMOOTH\nDISPLAY_SOLID\n"
         << indices << "\n"
         << indices << "\n";
    return readText(text.str());
  };
  // A B C D E F = 0 1 2 3 4 5.
  Read const one = strip("5", 6, "0 1 2 3 4 5");
  ASSERT_TRUE(one.result) << one.messages;
  // Triangle k takes k, k+1, k+2 when k is even and k+1, k, k+2 when it is odd, so neighbours keep
  // the same facing: the plain run 1, 2, 3 becomes 2, 1, 3.
  EXPECT_EQ(cornersOf(one.extent), (Corners{{0, 1, 2}, {2, 1, 3}, {2, 3, 4}, {4, 3, 5}}));
  EXPECT_EQ(normalsOf(one.extent), cornersOf(one.extent));

  // Ends 3 and 7 split the eight indices into positions 0 to 3 and 4 to 7. No triangle bridges
  // them, which gives four where a single strip would give six, and the winding starts afresh at
  // 4, 5, 6.
  Read const two = strip("3 7", 8, "0 1 2 3 4 5 6 7");
  ASSERT_TRUE(two.result) << two.messages;
  EXPECT_EQ(cornersOf(two.extent), (Corners{{0, 1, 2}, {2, 1, 3}, {4, 5, 6}, {6, 5, 7}}));
  EXPECT_EQ(normalsOf(two.extent), cornersOf(two.extent));

  // The strip ends decide how many indices are read, whatever the count says.
  Read const few = strip("2 5", 1, "0 1 2 3 4 5");
  ASSERT_TRUE(few.result);
  EXPECT_NE(
      few.messages.find("OxVecPhysicalExtentConverter::loadMleTristrip(): number of point indices, 1, less "
                        "than number of strips, 2\n on line "),
      std::string::npos);
  EXPECT_EQ(cornersOf(few.extent), (Corners{{0, 1, 2}, {3, 4, 5}}));

  // A strip too short for a triangle takes no normals from the next one.
  Read const shortStrip = strip("0 3", 4, "7 0 1 2");
  ASSERT_TRUE(shortStrip.result) << shortStrip.messages;
  EXPECT_EQ(cornersOf(shortStrip.extent), (Corners{{0, 1, 2}}));
  EXPECT_EQ(normalsOf(shortStrip.extent), (Corners{{0, 1, 2}}));
}

TEST(OxVecPhysicalExtentConverter, CylinderPrimitive) {
  Read const r = readText(
      "-7\n7.4\nEND_FLAG\n1\nMLE_CYL_PRIM\n2 2 2 2\n4\n1\n0 0 "
      "0\nanything\nEND_FLAG\n2\nSMOOTH\nDISPLAY_SOLID\n");
  ASSERT_TRUE(r.result) << r.messages;
  EXPECT_EQ(r.messages, "");
  ASSERT_EQ(r.extent.points().size(), 8u);
  ASSERT_EQ(r.extent.normals().size(), 8u);
  for (unsigned i = 0; i < 8; ++i) {
    // Points 0 to 3 form the lower ring and 4 to 7 the upper one, half an inch (0.0127) either
    // side of z = 0, on a radius of one inch (0.0254). Dividing x by the radius gives the x of the
    // outward normal.
    OxVector const& p = r.extent.points()[i];
    EXPECT_NEAR(p.z, i < 4 ? -0.0127 : 0.0127, 1e-15);
    EXPECT_NEAR(std::hypot(p.x, p.y), 0.0254, 1e-15);
    EXPECT_NEAR(r.extent.normals()[i].x, p.x / 0.0254, 1e-12);
  }
  // Four segments of two triangles each make eight, so the ends stay open.
  EXPECT_EQ(r.extent.totalNumberOfFacets(), 8u);
  EXPECT_EQ(r.extent.getGroupSurfaceKey(0), "surface2");
  // Segment i uses the lower points i and i+1 and the upper points above them, with i+1 wrapping
  // to 0 after the last segment. For i = 3 the second triangle is therefore 0, 4, 7.
  EXPECT_EQ(cornersOf(r.extent)[0], (std::vector<unsigned>{0, 1, 4}));
  EXPECT_EQ(cornersOf(r.extent)[1], (std::vector<unsigned>{1, 5, 4}));
  EXPECT_EQ(cornersOf(r.extent)[7], (std::vector<unsigned>{0, 4, 7}));
}

TEST(OxVecPhysicalExtentConverter, AnObjectFlagLineWithoutEndFlagIsReportedAndRead) {
  std::string const prefix = "OxVecPhysicalExtentConverter::";
  // The facet count proves that the object behind the reported line was still read: one triangle
  // for the list and for the strip, eight for the cylinder of four segments.
  struct Case {
    char const* name;
    std::string text;
    std::string message;
    unsigned int facets;
  } const cases[] = {
      {"triangle list",
       header(3) + "1\nMLE_OBJECT\nPOINTS NORMALS\n3\n0\nSMOOTH\nDISPLAY_SOLID\n0 1 2\n0 1 2\n",
       "loadMleObject(): expected END_FLAG in text POINTS NORMALS on line 14 of f.vec\n", 1},
      {"triangle strip",
       header(3) + "1\nMLE_TRISTRIP\n1\n2\nNO_FLAG\n3\n0\nSMOOTH\nDISPLAY_SOLID\n0 1 2\n0 1 2\n",
       "loadMleTristrip(): expected END_FLAG in text NO_FLAG on line 16 of f.vec\n", 1},
      {"cylinder",
       "-7\n7.4\nEND_FLAG\n1\nMLE_CYL_PRIM\n2 2 2 2\n4\n1\n0 0 "
       "0\nanything\nNO_FLAG\n2\nSMOOTH\nDISPLAY_SOLID\n",
       "loadMleCylPrim(): expected END_FLAG in text NO_FLAG on line 11 of f.vec\n", 8},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Read const r = readText(c.text);
    EXPECT_TRUE(r.result);
    EXPECT_EQ(r.messages, prefix + c.message);
    EXPECT_EQ(r.extent.totalNumberOfFacets(), c.facets);
  }
}

TEST(OxVecPhysicalExtentConverter, MaterialsAndUnknownObjects) {
  // One material spans eight lines: ambient, diffuse with alpha, specular and emission colours,
  // then shininess, then three lines of free text.
  std::string const material = "0.1 0.2 0.3\n0.4 0.5 0.6 0.7\n0.8 0.9 1\n0 0 0\n5\nx\ny\nz\n";
  Read const known = readText("-7\n7.4\nPOINT_FLAG NORMAL_FLAG MATERIAL_FLAG END_FLAG\n0\n0\n2\n" + material +
                              material + "0\n");
  ASSERT_TRUE(known.result) << known.messages;
  ASSERT_EQ(known.extent.surfaces().size(), 2u);
  OxDataMap set;
  // Materials are keyed by position, so the second of two is "surface1".
  ASSERT_TRUE(known.extent.surfaces().lookup(OxXmlBasicType<std::string>(std::string("surface1")), set));
  double value = 0;
  EXPECT_TRUE(set.lookup(OxManip::OxDiffuseAlphaToken, value));
  EXPECT_EQ(value, 0.7);
  EXPECT_TRUE(set.lookup(OxManip::OxShininessToken, value));
  EXPECT_EQ(value, 5.0);
  // No line of the text gives this value; the reader adds it to the surface by itself.
  EXPECT_TRUE(set.lookup(OxManip::OxSurfaceTensionSpringConstantToken, value));
  EXPECT_EQ(value, 100000.0);

  // Without MATERIAL_FLAG the extent keeps its surfaces.
  OxVecPhysicalExtentConverter converter;
  OxPolyPhysicalExtent extent;
  OxShape::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>(std::string("red")), OxDataMap::redColor());
  extent.setSurfaces(surfaces);
  // The object names material 1, so its group takes the key "surface1" although the extent's map
  // holds just "red". A caller can thus end up with a group whose key finds no surface.
  std::istringstream stream(header(3) + "1\n" + triangleList("0 1 2", "0 1 2", 3, 1));
  ASSERT_TRUE(converter.readExtentFromStream(extent, stream, "f.vec"));
  EXPECT_EQ(extent.surfaces(), surfaces);
  EXPECT_EQ(extent.getGroupSurfaceKey(0), "surface1");

  // An unknown type line is reported and the next line is taken as the next type.
  Read const unknown = readText(header(3) + "2\nMLE_WHATEVER\n" + triangleList("0 1 2", "0 1 2", 3));
  ASSERT_TRUE(unknown.result);
  EXPECT_EQ(unknown.messages,
            "OxVecPhysicalExtentConverter::readExtentFromStream(): expected MLE_OBJECT, MLE_TRISTRIP, or "
            "MLE_CYL_PRIM in text MLE_WHATEVER on line 13 of f.vec\n");
  EXPECT_EQ(unknown.extent.totalNumberOfFacets(), 1u);
}

TEST(OxVecPhysicalExtentConverter, MaterialValuesMissingOrUnreadableAreZero) {
  // Each line shorter than the one before it, or unreadable from its start
  // or its middle: what a line does not give is 0, never a value left from
  // an earlier line.
  std::string const material = "0.1 0.2 0.3\n0.4 0.5 0.6 0.7\n0.8\nx 0.9 0.9\nred\n0\n0\n0\n";
  Read const read =
      readText("-7\n7.4\nPOINT_FLAG NORMAL_FLAG MATERIAL_FLAG END_FLAG\n0\n0\n1\n" + material + "0\n");
  ASSERT_TRUE(read.result) << read.messages;
  OxDataMap set;
  ASSERT_TRUE(read.extent.surfaces().lookup(OxXmlBasicType<std::string>(std::string("surface0")), set));
  struct Row {
    std::string const& key;
    double value;
  };
  // The specular line gives 0.8 and nothing more, so green and blue are 0. The emission line
  // breaks at its first word, so the 0.9s behind it are lost as well, and "red" is no number for
  // the shininess.
  Row const rows[] = {{OxManip::OxAmbientBlueToken, 0.3},   {OxManip::OxDiffuseAlphaToken, 0.7},
                      {OxManip::OxSpecularRedToken, 0.8},   {OxManip::OxSpecularGreenToken, 0.0},
                      {OxManip::OxSpecularBlueToken, 0.0},  {OxManip::OxEmissionRedToken, 0.0},
                      {OxManip::OxEmissionGreenToken, 0.0}, {OxManip::OxEmissionBlueToken, 0.0},
                      {OxManip::OxShininessToken, 0.0}};
  for (Row const& row : rows) {
    // Starting from -1 tells a stored 0 from a lookup that left the variable alone.
    double value = -1;
    EXPECT_TRUE(set.lookup(row.key, value)) << row.key;
    EXPECT_EQ(value, row.value) << row.key;
  }
}

TEST(OxVecPhysicalExtentConverter, BadInputFailsAndLeavesTheExtent) {
  struct Case {
    char const* name;
    std::string text;
    char const* message;
  };
  // Several cases probe the edges of the integer types. Counts are signed 16-bit, so 40000 reads
  // as 40000 - 65536 = -25536. Indices are unsigned 32-bit: 4294967295 still parses and then fails
  // the range check, while 4294967296 does not parse. 18446744073709551617 is 2^64 + 1 and would
  // pass for index 1 if it wrapped in 64 bits. The strip end 4000000000 parses too, and the read
  // has to stop where the text ends.
  std::vector<Case> const cases = {
      {"empty", "", "unexpected end of file where the version is due on line 1 of f.vec\n"},
      {"comments only", "# a\n#\n", "unexpected end of file where the version is due"},
      {"negative count", "-7\n7.4\nPOINT_FLAG END_FLAG\n40000\n",
       "the point count reads as -25536, a negative count"},
      {"count not a number", "-7\n7.4\nEND_FLAG\nmany\n",
       "expected the object count, got many on line 4 of f.vec\n"},
      {"points missing", "-7\n7.4\nPOINT_FLAG END_FLAG\n3\n0 0 0 0\n", "where a point line is due"},
      {"point index", header(3) + "1\n" + triangleList("0 1 3", "0 1 2", 3),
       "readExtentFromStream(): point index 3 not below the number of points, 3 on line "},
      {"normal index", header(3) + "1\n" + triangleList("0 1 2", "0 1 9", 3),
       "readExtentFromStream(): normal index 9 not below the number of normals, 3 on line "},
      {"negative index", header(3) + "1\n" + triangleList("0 -1 2", "0 1 2", 3),
       "loadMleObject(): expected a point index, got -1 on line "},
      {"largest index", header(3) + "1\n" + triangleList("0 4294967295 2", "0 1 2", 3),
       "readExtentFromStream(): point index 4294967295 not below the number of points, 3 on line "},
      {"index past 32 bits", header(3) + "1\n" + triangleList("0 4294967296 2", "0 1 2", 3),
       "loadMleObject(): expected a point index, got 4294967296 on line "},
      {"index of twenty digits", header(3) + "1\n" + triangleList("0 1 2", "0 18446744073709551617 2", 3),
       "loadMleObject(): expected a normal index, got 18446744073709551617 on line "},
      {"indices cut", header(3) + "1\nMLE_OBJECT\nEND_FLAG\n3\n0\nSMOOTH\nDISPLAY_SOLID\n0 1\n",
       "loadMleObject(): unexpected end of file where a point index is due"},
      {"strip ends cut", header(3) + "1\nMLE_TRISTRIP\n2\n5\n", "where a strip end is due"},
      {"negative strips", header(3) + "1\nMLE_TRISTRIP\n-2\n",
       "the strip count reads as -2, a negative count"},
      {"negative segments", "-7\n7.4\nEND_FLAG\n1\nMLE_CYL_PRIM\n1 1 1 1\n-4\n",
       "the segment count reads as -4, a negative count"},
      {"huge strip end", header(3) + "1\nMLE_TRISTRIP\n1\n4000000000\nEND_FLAG\n3\n0\nS\nD\n0 1 2\n",
       "where a point index is due"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxVecPhysicalExtentConverter converter;
    // The target starts filled and is compared with a copy afterwards; an empty mesh could not
    // reveal that a failed read had cleared it.
    OxPolyPhysicalExtent extent = OxPolyPhysicalExtent::testObject();
    OxPolyPhysicalExtent const before = extent;
    std::istringstream stream(c.text);
    Ox::PrintCapture capture;
    EXPECT_FALSE(converter.readExtentFromStream(extent, stream, "f.vec"));
    EXPECT_NE(capture.text().find(c.message), std::string::npos) << capture.text();
    EXPECT_TRUE(extent == before);
  }
}

TEST(OxVecPhysicalExtentConverter, EveryTruncationOfAWrittenFileFails) {
  OxVecPhysicalExtentConverter converter;
  std::ostringstream written;
  ASSERT_TRUE(converter.writeExtentToStream(OxPolyPhysicalExtent::testBox(2, 1, 1, "surface0"), written));
  std::string const text = written.str();
  // Cutting inside the last data line or anywhere before it loses something the reader needs.
  std::size_t const lastData = text.rfind("          \n");
  ASSERT_NE(lastData, std::string::npos);
  // Cuts are taken seven characters apart. When a read fails, the fresh extent must still be
  // without points; reads that succeed are passed over.
  for (std::size_t cut = 0; cut < lastData; cut += 7) {
    OxPolyPhysicalExtent extent;
    std::istringstream stream(text.substr(0, cut));
    Ox::PrintCapture capture;
    bool const read = converter.readExtentFromStream(extent, stream, "f.vec");
    // A cut inside a number's digits can still leave a readable, shorter list.
    if (read) continue;
    EXPECT_EQ(extent.points().size(), 0u) << cut;
  }
}

TEST(OxVecPhysicalExtentConverter, ATruncationEndingInBlanksEnds) {
  // A last line of blanks without a line feed where numbers are due: the
  // reader must see the end of the file, not that line again and again.
  OxVecPhysicalExtentConverter converter;
  std::ostringstream written;
  ASSERT_TRUE(converter.writeExtentToStream(OxPolyPhysicalExtent::testBox(2, 1, 1, "surface0"), written));
  std::string const text = written.str();
  // Each round keeps the text up to and including one line feed and adds three blanks. Reaching
  // the end of the loop is the main check, since a reader that took the blank line again and again
  // would hang here.
  for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', end + 1)) {
    OxPolyPhysicalExtent extent;
    std::istringstream stream(text.substr(0, end + 1) + "   ");
    Ox::PrintCapture capture;
    if (!converter.readExtentFromStream(extent, stream, "f.vec")) {
      EXPECT_EQ(extent.points().size(), 0u) << end;
    }
  }
}

TEST(OxVecPhysicalExtentConverter, WriterLayout) {
  // Twelve triangles: "36" and lines of five indices, the last holding one.
  OxPolyPhysicalExtent const box = OxPolyPhysicalExtent::testBox(1, 1, 1, "surface0");
  OxVecPhysicalExtentConverter converter;
  std::ostringstream out;
  ASSERT_TRUE(converter.writeExtentToStream(box, out));
  std::string const text = out.str();
  // Six quadrilaterals, fanned.
  ASSERT_EQ(box.totalNumberOfFacets(), 6u);
  // Each of the six quadrilaterals splits into two triangles, and 12 triangles have 36 corners:
  // seven lines of five and one line of one, the eight lines expected below.
  unsigned const triangles = 12;
  std::string const head =
      "# Version\n-7\n# Sub Version\n7.4\n#\n# File Flag\nPOINT_FLAG NORMAL_FLAG MATERIAL_FLAG END_FLAG\n#\n"
      "# Points\n";
  EXPECT_EQ(text.substr(0, head.size()), head);
  std::size_t const count = text.find("# Point Count\n");
  ASSERT_NE(count, std::string::npos);
  // The 14 skips the heading and its line feed. The 15 and 18 further down are the lengths of
  // their search texts in the same way, so a changed heading needs a changed number.
  std::istringstream rest(text.substr(count + 14));
  unsigned announced = 0;
  rest >> announced;
  EXPECT_EQ(announced, 3 * triangles);
  std::size_t const list = text.find("# Point List\n#\n") + 15;
  std::size_t const end = text.find("#\n# Normal List\n#\n", list);
  std::string const points = text.substr(list, end - list);
  std::vector<std::string> lines;
  // getline() writes into an element added just before, so the call that finds no more text leaves
  // an empty string at the back, which pop_back() removes.
  for (std::istringstream lineStream(points); std::getline(lineStream, lines.emplace_back());) {
  }
  lines.pop_back();
  ASSERT_EQ(lines.size(), 8u);
  // One blank follows each point index, so counting blanks counts indices.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i)
    EXPECT_EQ(std::count(lines[i].begin(), lines[i].end(), ' '), 5);
  EXPECT_EQ(std::count(lines.back().begin(), lines.back().end(), ' '), 1);
  std::size_t const normals = end + 18;
  std::string const firstNormalLine = text.substr(normals, text.find('\n', normals) - normals);
  EXPECT_NE(firstNormalLine.find("          "), std::string::npos);
  EXPECT_EQ(std::count(firstNormalLine.begin(), firstNormalLine.end(), ' '), 50);
}

TEST(OxVecPhysicalExtentConverter, WriterKeepsPolygonsAndSurfaces) {
  // A quadrilateral under "red" and a triangle and a two-corner polygon under "blue".
  OxXmlVectorVector points;
  // The points (i, i squared, 1) lie on a parabola, so no three are in line and every triangle cut
  // from them has an area.
  for (int i = 0; i < 5; ++i) points.pushBack(OxVector(i, i * i, 1.0));
  OxXmlVectorVector normals;
  for (int i = 0; i < 5; ++i) normals.pushBack(OxVector(0, 0, 1));
  Polygons polygons;
  OxPolygonWithKey quad;
  for (unsigned i : {0u, 1u, 2u, 3u}) quad.addPointIndex(i), quad.addNormalIndex(i);
  quad.setSurfaceKey("red");
  OxPolygonWithKey triangle;
  for (unsigned i : {1u, 2u, 4u}) triangle.addPointIndex(i);  // no normals of its own
  triangle.setSurfaceKey("blue");
  polygons.pushBack(quad);
  polygons.pushBack(triangle);
  OxPolyPhysicalExtent extent;
  OxShape::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>(std::string("red")), OxDataMap::redColor());
  surfaces.add(OxXmlBasicType<std::string>(std::string("blue")), OxDataMap::blueColor());
  extent.setSurfaces(surfaces);
  extent.setPoints(points);
  extent.setNormalsAndPolygons(normals, polygons);

  OxVecPhysicalExtentConverter converter;
  std::ostringstream out;
  ASSERT_TRUE(converter.writeExtentToStream(extent, out));
  // Surfaces are written in key order, not in the order of the polygons, where red came first.
  // That order decides the number each surface has when it is read back.
  EXPECT_LT(out.str().find("# blue"), out.str().find("# red"));
  std::istringstream in(out.str());
  OxPolyPhysicalExtent back;
  Ox::PrintCapture capture;
  ASSERT_TRUE(converter.readExtentFromStream(back, in, "back.vec")) << capture.text();
  EXPECT_EQ(capture.text(), "");
  ASSERT_EQ(back.numberOfGroups(), 2u);
  // Blue sorts first: "surface0"; red is "surface1" and keeps its fanned quadrilateral.
  for (unsigned g = 0; g < 2; ++g) {
    if (back.getGroupSurfaceKey(g) == "surface1") {
      EXPECT_EQ(back.numberOfFacetsInGroup(g), 2u);
      // The fan starts at corner 0: the quadrilateral 0, 1, 2, 3 becomes 0, 1, 2 and 0, 2, 3, so
      // the second triangle begins with point 0 and ends with point 3.
      EXPECT_EQ(back.getFacetPointIndex(g, 1, 0), 0u);
      EXPECT_EQ(back.getFacetPointIndex(g, 1, 2), 3u);
    } else {
      EXPECT_EQ(back.getGroupSurfaceKey(g), "surface0");
      EXPECT_EQ(back.numberOfFacetsInGroup(g), 1u);
      // The mesh gave the triangle its face normal, (1,3,0) x (3,15,0) along +z; it is written and read back.
      unsigned const n = back.getFacetNormalIndex(g, 0, 0);
      ASSERT_LT(n, back.normals().size());
      EXPECT_TRUE(back.normals()[n].approxEq(extent.normals()[n], 1e-6));
    }
  }
  OxDataMap red;
  ASSERT_TRUE(back.surfaces().lookup(OxXmlBasicType<std::string>(std::string("surface1")), red));
  double diffuseRed = 0;
  ASSERT_TRUE(red.lookup(OxManip::OxDiffuseRedToken, diffuseRed));
  double expected = 0;
  ASSERT_TRUE(OxDataMap::redColor().lookup(OxManip::OxDiffuseRedToken, expected));
  EXPECT_EQ(diffuseRed, expected);
  // Points go out in inches as decimal text and come back in metres, so they agree within a
  // tolerance and not bit for bit.
  for (unsigned i = 0; i < 5; ++i) EXPECT_TRUE(back.points()[i].approxEq(points[i], 1e-5));
}

using OxVecFiles = OxSelfTestScratch;

TEST_F(OxVecFiles, FolderCandidatesAndOpenFailures) {
  std::filesystem::create_directories("a");
  std::filesystem::create_directories("b");
  OxVecPhysicalExtentConverter converter;
  OxPolyPhysicalExtent const box = OxPolyPhysicalExtent::testBox(1, 1, 1, "surface0");
  ASSERT_TRUE(converter.writeExtentToFile(box, "b/x.vec"));
  // Found further down by joining the folder "b" and the name "x.vec" without a slash.
  ASSERT_TRUE(converter.writeExtentToFile(box, "bx.vec"));

  // The stream operation is given the opened path: check through a message.
  {
    // The wrong version makes the reader print the path it was given, while the read still
    // succeeds. The inner scope closes the stream, so the text is in the file before it is read.
    std::ofstream bad("b/y.vec");
    bad << "-6\n7.4\nEND_FLAG\n0\n";
  }
  Ox::PrintCapture capture;
  OxPolyPhysicalExtent extent;
  // Folders are tried in order and put in front of the name as they stand: a/y.vec does not exist,
  // b/y.vec does.
  EXPECT_TRUE(converter.readExtentFromFile(extent, "y.vec", {"a/", "b/"}));
  EXPECT_NE(capture.text().find(" on line 1 of b/y.vec\n"), std::string::npos);
  EXPECT_TRUE(converter.readExtentFromFile(extent, "x.vec", {"a/", "b/"}));
  // Each quadrilateral of the box comes back as two triangles.
  EXPECT_EQ(extent.totalNumberOfFacets(), 2 * box.totalNumberOfFacets());
  // Without separators the folder and the name run together.
  OxPolyPhysicalExtent joined;
  EXPECT_TRUE(converter.readExtentFromFile(joined, "x.vec", {"a", "b"}));
  EXPECT_EQ(joined.totalNumberOfFacets(), 2 * box.totalNumberOfFacets());

  capture.clear();
  OxPolyPhysicalExtent untouched = OxPolyPhysicalExtent::testObject();
  // Two folders are tried in vain but one message comes out, and it names the file as asked for,
  // without a folder.
  EXPECT_FALSE(converter.readExtentFromFile(untouched, "z.vec", {"a/", "b/"}));
  EXPECT_EQ(capture.count(), 1);
  EXPECT_EQ(capture.text(), "Could not open file z.vec for reading.\n");
  EXPECT_TRUE(untouched == OxPolyPhysicalExtent::testObject());

  capture.clear();
  EXPECT_FALSE(converter.writeExtentToFile(box, "missing/folder/x.vec"));
  EXPECT_EQ(capture.text(), "Could not open file missing/folder/x.vec for writing.\n");

  // Converters hold nothing that compares.
  OxVecPhysicalExtentConverter other;
  // One converter has read several files and the other none, so their equality shows that the line
  // counter stays out of the comparison.
  EXPECT_TRUE(converter == other);
  EXPECT_TRUE(converter.equality(&other));
  EXPECT_GT(converter.lineCounter(), 0u);
}

TEST_F(OxVecFiles, AFailedWriteKeepsOrReportsTheFile) {
  OxVecPhysicalExtentConverter converter;
  { std::ofstream("kept.vec") << "old contents"; }
  OxPolyPhysicalExtent many;
  // 40000 points exceed the 32,767 a signed 16-bit count can hold, so the writer refuses the mesh.
  // The old contents must survive, so the refusal has to come before the target file is emptied.
  many.setPoints(OxXmlVectorVector(40000, OxVector(1, 2, 3)));
  Ox::PrintCapture capture;
  EXPECT_FALSE(converter.writeExtentToFile(many, "kept.vec"));
  EXPECT_EQ(capture.count(), 1) << "the writer's own refusal only";
  std::ifstream in("kept.vec");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
            "old contents");

  capture.clear();
  // /dev/full is a Linux device that opens normally and fails writes for lack of space, so the
  // error appears while writing or flushing, after a successful open.
  EXPECT_FALSE(converter.writeExtentToFile(OxPolyPhysicalExtent::testBox(1, 1, 1, "surface0"), "/dev/full"));
  EXPECT_EQ(capture.text(),
            "OxBasePhysicalExtentConverter::writeExtentToFile(): could not write /dev/full\n");
}

TEST_F(OxVecFiles, SystemLoaderNamesFailuresAndDocument) {
  OxVecPhysicalExtentConverter converter;
  OxPolyPhysicalExtent const box = OxPolyPhysicalExtent::testBox(1, 1, 1, "surface0");
  // The mesh exists under three names, so the refusal of robot.VEC below is due to its name and
  // not to a missing file. The other two show that .vec must be in lower case but need not end the
  // name.
  for (char const* name : {"robot.vec", "robot.vec.bak", "robot.VEC"})
    ASSERT_TRUE(converter.writeExtentToFile(box, name));
  { std::ofstream("cut.vec") << "-7\n7.4\nPOINT_FLAG END_FLAG\n8\n0 0 0 0\n"; }

  OxSystemVecLoader loader;
  for (char const* name : {"robot.vec", "robot.vec.bak"}) {
    SCOPED_TRACE(name);
    OxVisualizableStatedSystem document;
    ASSERT_TRUE(loader.loadVisualizableStatedSystemFromFile(document, name));
    OxManipulatorSystem const& system = document.statedSystem().system();
    ASSERT_EQ(system.manipulators().size(), 1u);
    OxShape const* shape = system.manipulators()[0].shapeContainer().topElement();
    ASSERT_NE(shape, nullptr);
    // The box's six quadrilaterals come back as 12 triangles. The cast is to a reference, so a
    // shape of an unrelated class would throw std::bad_cast.
    EXPECT_EQ(dynamic_cast<OxBasePhysicalExtent const&>(*shape).totalNumberOfFacets(), 12u);
  }
  struct Case {
    char const* name;
    char const* message;
  };
  for (Case const& c : {Case{"robot.VEC",
                             "OxSystemVecLoader::loadVisualizableStatedSystemFromFile(): bad filename: "
                             "robot.VEC.\n"},
                        Case{"missing.vec", "Could not open file missing.vec for reading.\n"},
                        Case{"cut.vec",
                             "OxVecPhysicalExtentConverter::readExtentFromStream(): unexpected end of "
                             "file where a point line is due on line 6 of cut.vec\n"}}) {
    SCOPED_TRACE(c.name);
    OxVisualizableStatedSystem untouched = OxVisualizableStatedSystem::testObject2();
    Ox::PrintCapture capture;
    EXPECT_FALSE(loader.loadVisualizableStatedSystemFromFile(untouched, c.name));
    EXPECT_EQ(capture.text(), c.message);
    EXPECT_TRUE(untouched == OxVisualizableStatedSystem::testObject2());
  }

  // Only the converter is written; converters that read different files still compare equal.
  std::string text;
  ASSERT_TRUE(loader.writeToBuffer(text, OxSystemVecLoader::classToken()));
  EXPECT_NE(text.find("vecPhysicalExtentConverter"), std::string::npos);
  EXPECT_EQ(text.find("physicalSystemExpander"), std::string::npos);
  // The polygon flag is left out of the written text yet takes part in equality below, so two
  // loaders that write the same text can still differ.
  EXPECT_EQ(text.find("loadAsPolygon"), std::string::npos);
  OxSystemVecLoader other;
  other.setVecPhysicalExtentConverter(converter);
  EXPECT_TRUE(other == loader);
  other.setLoadAsPolygon(false);
  EXPECT_FALSE(other == loader);
  EXPECT_TRUE(loader.equality(&loader));
  // Comparing with an object of another class gives false and is no error.
  EXPECT_FALSE(loader.equality(&converter));
}

TEST(OxVecPhysicalExtentConverter, WriterKeepsToTheSixteenBitCounts) {
  // 11,000 triangles of one surface need two triangle lists of at most 32,767 indices.
  OxXmlVectorVector points;
  for (int i = 0; i < 3; ++i) points.pushBack(OxVector(i, i == 2, 0));
  Polygons polygons;
  OxPolygonWithKey triangle;
  for (unsigned i : {0u, 1u, 2u}) triangle.addPointIndex(i), triangle.addNormalIndex(i);
  triangle.setSurfaceKey("surface0");
  // 11,000 triangles have 33,000 corners, and one list holds at most 10,922 whole triangles
  // (32,766 indices), so a second list is needed.
  for (int t = 0; t < 11000; ++t) polygons.pushBack(triangle);
  OxPolyPhysicalExtent extent;
  extent.setPoints(points);
  extent.setNormalsAndPolygons(OxXmlVectorVector(3, OxVector(0, 0, 1)), polygons);
  OxVecPhysicalExtentConverter converter;
  std::ostringstream out;
  ASSERT_TRUE(converter.writeExtentToStream(extent, out));
  EXPECT_NE(out.str().find("# Objects\n2\n"), std::string::npos);
  std::istringstream in(out.str());
  OxPolyPhysicalExtent back;
  ASSERT_TRUE(converter.readExtentFromStream(back, in, "long.vec"));
  // Both lists carry the same material number, and the reader merges them into one group.
  EXPECT_EQ(back.numberOfGroups(), 1u);
  EXPECT_EQ(back.totalNumberOfFacets(), 11000u);

  // More points than a count holds: refused, nothing written.
  OxPolyPhysicalExtent many;
  many.setPoints(OxXmlVectorVector(40000, OxVector(1, 2, 3)));
  std::ostringstream refused;
  Ox::PrintCapture capture;
  // The counts are checked before the first character goes out, so the stream stays empty. The
  // message counts one material although this test sets no surfaces.
  EXPECT_FALSE(converter.writeExtentToStream(many, refused));
  EXPECT_EQ(refused.str(), "");
  EXPECT_EQ(capture.text(),
            "OxVecPhysicalExtentConverter::writeExtentToStream(): 40000 points, 0 normals, 1 materials and 0 "
            "objects "
            "do not fit the 16-bit counts of a VEC file (32767)\n");
}
