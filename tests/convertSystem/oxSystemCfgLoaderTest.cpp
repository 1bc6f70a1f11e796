/*
 * Checks the loader's methods one at a time, from its flags and written form up to the reading of
 * complete links. Most inputs are short strings: linesOf turns them into structure lines, and
 * string streams stand for the description file. The tests on OxSystemCfgFiles first write the
 * robot folder, because they read geometry files from it. Expected values show the unit changes,
 * such as degrees to radians and structure lengths times 0.0254, and the printed messages are
 * compared as exactly as the results.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "convertSystem/formats/oxSystemCfgLoader.h"
#include "convertSystem/formats/oxSystemVecLoader.h"
#include "foundCore/oxOrientation.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/oxGeomTokens.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/oxManipTokens.h"
#include "tests/convertSystem/oxCfgRobotFiles.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

using Lines = OxSystemCfgLoader::StructureLines;
double const thePi = 3.14159265358979323846;
double const theDegree = thePi / 180.0;

// Drops empty lines and lines starting with #, so line numbers in the tests and messages count
// only the lines kept. A last line without a line feed is kept: "e\nSYSTEM\n1 2 3" gives three
// lines, numbered 0 to 2.
Lines linesOf(std::string const& text) {
  Lines lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return lines;
}

// Both parts must agree within 1e-12, enough for the rounding of a product of three transforms.
bool sameTransform(OxCoordinateSystemTransformation const& a, OxCoordinateSystemTransformation const& b) {
  return a.translation().approxEq(b.translation(), 1e-12) && a.orientation().approxEq(b.orientation(), 1e-12);
}

TEST(OxSystemCfgLoader, FlagsAndRightHandOnly) {
  OxSystemCfgLoader loader;
  // A new loader loads all five parts, and right-hand-only mode is off.
  EXPECT_TRUE(loader.loadRightArm() && loader.loadLeftArm() && loader.loadHead() &&
              loader.loadRightFingers() && loader.loadLeftFingers());
  EXPECT_FALSE(loader.loadRightHandOnly());
  EXPECT_EQ(loader.token(), OxToken(OxXml::OxNamespaceBase + "sm#systemCfgLoader"));

  // The right arm and right fingers are switched off first, so the checks after the mode change
  // show that the mode switches them back on and does not merely leave them alone.
  loader.setLoadRightArm(false);
  loader.setLoadRightFingers(false);
  loader.setLoadRightHandOnly(true);
  EXPECT_TRUE(loader.loadRightHandOnly() && loader.loadRightArm() && loader.loadRightFingers());
  // The same call also switches off the three parts that do not belong to the right hand.
  EXPECT_FALSE(loader.loadLeftArm() || loader.loadHead() || loader.loadLeftFingers());

  // Copies and assigned loaders keep the flag; a default one differs.
  OxSystemCfgLoader const copy(loader);
  OxSystemCfgLoader assigned;
  assigned = loader;
  EXPECT_TRUE(copy == loader);
  EXPECT_TRUE(assigned == loader);
  EXPECT_FALSE(OxSystemCfgLoader() == loader);
  // equality takes a pointer to another object and answers false for null and for a loader of a
  // different type.
  EXPECT_TRUE(loader.equality(&copy));
  EXPECT_FALSE(loader.equality(nullptr));
  OxSystemVecLoader const other;
  EXPECT_FALSE(loader.equality(&other));

  // Leaving the mode switches on all five parts. The settings from before it are not brought back:
  // the right arm was off then and is on now.
  loader.setLoadRightHandOnly(false);
  EXPECT_TRUE(loader.loadRightArm() && loader.loadLeftArm() && loader.loadHead() &&
              loader.loadRightFingers() && loader.loadLeftFingers());
  EXPECT_FALSE(loader.loadRightHandOnly());
  EXPECT_TRUE(loader == OxSystemCfgLoader());

  // Each flag takes part in the comparison.
  struct Case {
    char const* name;
    // A pointer to the setter, so that one loop can switch off each flag in turn on a new loader.
    // A flag left out of operator== would make its case fail.
    void (OxSystemCfgLoader::*set)(bool);
  } const cases[] = {{"right arm", &OxSystemCfgLoader::setLoadRightArm},
                     {"left arm", &OxSystemCfgLoader::setLoadLeftArm},
                     {"head", &OxSystemCfgLoader::setLoadHead},
                     {"right fingers", &OxSystemCfgLoader::setLoadRightFingers},
                     {"left fingers", &OxSystemCfgLoader::setLoadLeftFingers}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxSystemCfgLoader changed;
    (changed.*c.set)(false);
    EXPECT_FALSE(changed == OxSystemCfgLoader());
  }
}

TEST(OxSystemCfgLoader, DocumentHoldsTheConverterAndSixFlags) {
  OxSystemCfgLoader loader;
  // Set to something other than the default, so that the read-back at the end shows the flag was
  // really read from the text.
  loader.setLoadHead(false);
  std::string text;
  ASSERT_TRUE(loader.writeToBuffer(text, OxSystemCfgLoader::classToken()));
  std::vector<std::string> const names = {
      "vecPhysicalExtentConverter", "loadRightArm",    "loadLeftArm",      "loadHead",
      "loadRightFingers",           "loadLeftFingers", "loadRightHandOnly"};
  for (std::string const& name : names) {
    SCOPED_TRACE(name);
    // The single space of indentation picks out the direct children of the root element; elements
    // nested deeper are indented further and do not match.
    std::size_t const at = text.find("\n <" + name);
    ASSERT_NE(at, std::string::npos);
    // Skips the three characters of the line feed, space and bracket, then the name. For
    // loadRightArm, with 12 letters, this looks at position at + 15. Only a bracket or a space
    // there proves that the whole name was matched and not the start of a longer one.
    char const after = text[at + 3 + name.size()];
    EXPECT_TRUE(after == '>' || after == ' ');
  }
  std::size_t elements = 0;
  // The search goes on one character after the last match, since starting at the match itself
  // would find it again forever.
  for (std::size_t at = text.find("\n <"); at != std::string::npos; at = text.find("\n <", at + 1))
    ++elements;
  EXPECT_EQ(elements, names.size());
  // Together with the count above, these two lines pin down that neither setting becomes part of
  // the loader's document.
  EXPECT_EQ(text.find("physicalSystemExpander"), std::string::npos);
  EXPECT_EQ(text.find("loadAsPolygon"), std::string::npos);

  OxSystemCfgLoader back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_TRUE(back == loader);
  EXPECT_FALSE(back.loadHead());
}

TEST(OxSystemCfgLoader, StreamSearches) {
  OxSystemCfgLoader const loader;
  std::string line;
  {
    // Comments are skipped; an empty line ends the call.
    std::istringstream in("# comment\nfirst\n\nsecond\n");
    EXPECT_TRUE(loader.getNextUncommentedLine(in, line));
    EXPECT_EQ(line, "first");
    // A false result does not have to mean the end of the stream. The empty line is used up and
    // line is cleared, and the next call goes on with "second".
    EXPECT_FALSE(loader.getNextUncommentedLine(in, line));
    EXPECT_EQ(line, "");
    EXPECT_TRUE(loader.getNextUncommentedLine(in, line));
    EXPECT_EQ(line, "second");
    // At the real end the result looks the same as for an empty line: false, with line cleared.
    EXPECT_FALSE(loader.getNextUncommentedLine(in, line));
    EXPECT_EQ(line, "");
  }
  {
    // A key followed by "_" does not count; a line passed over is gone.
    std::istringstream in("@TAIL_1_X @TAIL_1 no\n# @TAIL_1 comment\n@TAIL_10 yes\n@TAIL_1 again\n");
    // The first line is passed over because of @TAIL_1_X, even though a free-standing @TAIL_1
    // follows in it, and the second because it is a comment. A digit after the key does not count
    // against a line, so @TAIL_10 is accepted for @TAIL_1.
    EXPECT_TRUE(loader.getNextLineContainingWholeWordOnly(in, line, "@TAIL_1"));
    EXPECT_EQ(line, "@TAIL_10 yes");
    // The search goes on from where the one before stopped, so only the last line is left to find.
    // Keys must therefore be asked for in the order of the file.
    EXPECT_TRUE(loader.getNextLineContaining(in, line, "@TAIL_1"));
    EXPECT_EQ(line, "@TAIL_1 again");
    EXPECT_FALSE(loader.getNextLineContaining(in, line, "@TAIL_1"));
  }
  {
    // A marker on a last line without a line feed is not found.
    std::istringstream in("one\n@HEAD_BASE");
    // The text is there, but the stream ends before a line feed. The third stream differs only in
    // that final line feed and is found.
    EXPECT_FALSE(loader.getNextLineContaining(in, line, "@HEAD_BASE"));
    std::istringstream word("one\n@HEAD_0 x");
    EXPECT_FALSE(loader.getNextLineContainingWholeWordOnly(word, line, "@HEAD_0"));
    std::istringstream ended("@HEAD_BASE\n");
    EXPECT_TRUE(loader.getNextLineContaining(ended, line, "@HEAD_BASE"));
  }

  Lines const lines = {"Arm_J1_R_x", "Arm_J1_R", "SYSTEM", "Arm_J1_R"};
  // 99 is no valid index here, which makes it visible at the end that failed searches do not write
  // to location.
  unsigned int location = 99;
  // The plain search accepts Arm_J1_R inside Arm_J1_R_x at index 0, while the whole-word search
  // below skips that line because of the underscore and gives 1.
  EXPECT_TRUE(loader.findFirstLocationContaining(lines, "Arm_J1_R", location, 0));
  EXPECT_EQ(location, 0u);
  EXPECT_TRUE(loader.findFirstLocationContainingWholeWordOnly(lines, "Arm_J1_R", location, 0));
  EXPECT_EQ(location, 1u);
  // The last argument is the first index looked at, so starting at 2 skips the match at 1 and
  // finds the one at 3.
  EXPECT_TRUE(loader.findFirstLocationContainingWholeWordOnly(lines, "Arm_J1_R", location, 2));
  EXPECT_EQ(location, 3u);
  location = 99;
  EXPECT_FALSE(loader.findFirstLocationContaining(lines, "MODEL", location, 0));
  EXPECT_FALSE(loader.findFirstLocationContaining(lines, "SYSTEM", location, 3));
  // A start far past the end is an ordinary miss, not an access outside the list.
  EXPECT_FALSE(loader.findFirstLocationContaining(lines, "SYSTEM", location, 4000000000u));
  EXPECT_EQ(location, 99u);
}

TEST(OxSystemCfgLoader, SystemPoseRotationRules) {
  OxOrientation third;
  // Only the third angle is set. This is what the first SYSTEM block of an entry gives when no
  // @order line applies, whatever its other two angles are.
  third.setFrom231Euler(0, 0, 30 * theDegree);
  OxOrientation all;
  // All three angles of the same line, needed below for a chained block, where none of them is
  // dropped.
  all.setFrom231Euler(10 * theDegree, 20 * theDegree, 30 * theDegree);
  // A structure translation of "1 1 1" in metres: lengths are multiplied by 0.0254.
  OxVector const inch(0.0254, 0.0254, 0.0254);
  // The cases share the angles 10 20 30 and differ in where an @order line stands. It applies when
  // it comes before MODEL and another SYSTEM line follows. The rotation then stays at its default,
  // and an unknown convention also prints a message.
  struct Case {
    char const* name;
    std::string text;
    OxOrientation rotation;
    std::string message;
  } const cases[] = {
      {"without @order only the third angle", "e\nSYSTEM\n1 1 1\n10 20 30\nMODEL\nf\n", third, ""},
      {"RPY before MODEL and a next SYSTEM", "e\nSYSTEM\n1 1 1\n10 20 30\n@order RPY\nMODEL\nf\nSYSTEM\n",
       OxOrientation(), ""},
      {"unknown convention", "e\nSYSTEM\n1 1 1\n10 20 30\n@order XYZ\nMODEL\nf\nSYSTEM\n", OxOrientation(),
       "OxSystemCfgLoader::getSystemPose(): unknown rotation type in @order XYZ\n"},
      {"no SYSTEM below: the @order is not looked at", "e\nSYSTEM\n1 1 1\n10 20 30\n@order XYZ\nMODEL\nf\n",
       third, ""},
      {"@order after MODEL", "e\nSYSTEM\n1 1 1\n10 20 30\nMODEL\n@order RPY\nSYSTEM\n", third, ""},
  };
  OxSystemCfgLoader const loader;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxCoordinateSystemTransformation pose;
    Ox::PrintCapture capture;
    // Index 0 is the entry line. A pose is returned even for the unknown convention, which is
    // reported but is no failure.
    ASSERT_TRUE(loader.getSystemPose(linesOf(c.text), 0, true, pose));
    EXPECT_EQ(capture.text(), c.message);
    EXPECT_TRUE(pose.translation().approxEq(inch, 1e-15));
    EXPECT_TRUE(pose.orientation().approxEq(c.rotation, 1e-15));
  }
  // The third angle turns about x, as the 2-3-1 sequence ends.
  EXPECT_TRUE(third.approxEq(OxOrientation::xRotation(30 * theDegree), 1e-15));

  // Chained blocks apply before the ones above them.
  OxCoordinateSystemTransformation pose;
  // Three blocks with one nonzero translation each, 1, 2 and 3 units, so that a lost or swapped
  // block shows up. The MODEL line at the end marks how far the chain reaches.
  Lines const chained =
      linesOf("e\nSYSTEM\n1 0 0\n0 0 90\nSYSTEM\n0 2 0\n10 20 30\nSYSTEM\n0 0 3\n0 0 0\nMODEL\nf\n");
  ASSERT_TRUE(loader.getSystemPose(chained, 0, true, pose));
  // The first block turns about x by its third angle only, 90 degrees, while the second uses all
  // three of its angles. The product runs in file order, so a point is moved by the last block
  // first.
  OxCoordinateSystemTransformation const expected =
      OxCoordinateSystemTransformation(OxVector(0.0254, 0, 0), OxOrientation::xRotation(thePi / 2)) *
      OxCoordinateSystemTransformation(OxVector(0, 0.0508, 0), all) *
      OxCoordinateSystemTransformation(OxVector(0, 0, 0.0762));
  EXPECT_TRUE(sameTransform(pose, expected));
  // With the flag off only the first block counts, and the two below it are ignored in spite of
  // the MODEL line.
  ASSERT_TRUE(loader.getSystemPose(chained, 0, false, pose));
  EXPECT_TRUE(sameTransform(
      pose, OxCoordinateSystemTransformation(OxVector(0.0254, 0, 0), OxOrientation::xRotation(thePi / 2))));
  // Without a MODEL line there is no chaining.
  ASSERT_TRUE(
      loader.getSystemPose(linesOf("e\nSYSTEM\n1 0 0\n0 0 0\nSYSTEM\n0 2 0\n0 0 0\n"), 0, true, pose));
  EXPECT_TRUE(sameTransform(pose, OxCoordinateSystemTransformation(OxVector(0.0254, 0, 0))));

  // No SYSTEM line at or after the entry: false, pose untouched.
  OxCoordinateSystemTransformation untouched = OxCoordinateSystemTransformation::testObject();
  // The search starts at index 3, the line "e", so the SYSTEM block at index 0 lies behind it and
  // is not used. The pose starts as a test object to make any write to it visible.
  EXPECT_FALSE(loader.getSystemPose(linesOf("SYSTEM\n1 1 1\n0 0 0\ne\nMODEL\n"), 3, true, untouched));
  EXPECT_TRUE(sameTransform(untouched, OxCoordinateSystemTransformation::testObject()));
}

// A block that is cut short is no failure: missing numbers become 0, a message names the gap, and
// the call still returns true.
TEST(OxSystemCfgLoader, ShortBlocksReadZerosWithAMessage) {
  OxSystemCfgLoader const loader;
  struct Case {
    char const* name;
    std::string text;
    OxVector translation;
    std::string message;
  } const cases[] = {
      {"angle line past the end", "e\nSYSTEM\n1 2 3", OxVector(0.0254, 0.0508, 0.0762),
       "OxSystemCfgLoader::getSystemPose(): structure line 3 lies past the last one (3 lines); its values "
       "are "
       "taken as 0\n"},
      {"SYSTEM on the last line", "e\nSYSTEM", OxVector(),
       "OxSystemCfgLoader::getSystemPose(): structure line 2 lies past the last one (2 lines); its values "
       "are "
       "taken as 0\n"
       "OxSystemCfgLoader::getSystemPose(): structure line 3 lies past the last one (2 lines); its values "
       "are "
       "taken as 0\n"},
      {"short translation line", "e\nSYSTEM\n1\n0 0 0", OxVector(0.0254, 0, 0),
       "OxSystemCfgLoader::getSystemPose(): expected 3 numbers in \"1\", got 1; the missing ones are taken "
       "as "
       "0\n"},
      {"chained block cut off", "e\nSYSTEM\n1 0 0\n0 0 0\nSYSTEM\nMODEL", OxVector(0.0254, 0, 0),
       "OxSystemCfgLoader::getSystemPose(): expected 3 numbers in \"MODEL\", got 0; the missing ones are "
       "taken "
       "as 0\n"
       "OxSystemCfgLoader::getSystemPose(): structure line 6 lies past the last one (6 lines); its values "
       "are "
       "taken as 0\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxCoordinateSystemTransformation pose;
    Ox::PrintCapture capture;
    // The result is asserted to be true for each of the cut blocks, so a caller learns about the
    // gap from the message alone.
    ASSERT_TRUE(loader.getSystemPose(linesOf(c.text), 0, true, pose));
    EXPECT_EQ(capture.text(), c.message);
    EXPECT_TRUE(pose.translation().approxEq(c.translation, 1e-15));
  }
}

using OxSystemCfgFiles = OxSelfTestScratch;

TEST_F(OxSystemCfgFiles, ModelGeometryPoseAndSubModels) {
  // The geometry files named in the lines below are read from this folder, so it has to be written
  // before the first call.
  OxCfgRobot::write("robot");
  unsigned const points = OxCfgRobot::boxPoints();
  OxSystemCfgLoader const loader;
  OxPolyPhysicalExtent geometry;
  OxCoordinateSystemTransformation pose;

  // The entry's own MODEL block names part.vec; the word after the name is ignored. Two more MODEL
  // blocks follow before the next SYSTEM line and count as sub-models. The one after that SYSTEM
  // line does not.
  Lines const lines = linesOf(
      "e\nSYSTEM\n0 0 0\n0 0 0\nMODEL\npart.vec rest\n1 1 1\n90 0 0\nMODEL\nsmall.vec\n0 0 10\n0 0 0\n"
      "MODEL\nsmall.vec\n0 0 20\n0 0 0\nSYSTEM\n0 0 0\n0 0 0\nMODEL\nsmall.vec\n0 0 0\n0 0 0\n");
  // The folder is given with its slash, as it is put directly in front of the file name.
  ASSERT_TRUE(loader.getModelPhysicalExtentAndPose(lines, 0, "robot/", true, geometry, pose));
  // The pose comes from the entry's MODEL block and is handed back separately. Its first angle, 90
  // degrees, turns about y, the first axis of the 2-3-1 sequence.
  EXPECT_TRUE(sameTransform(pose, OxCoordinateSystemTransformation(OxVector(0.0254, 0.0254, 0.0254),
                                                                   OxOrientation::yRotation(thePi / 2))));
  // The two sub-models before the next SYSTEM line, moved by their poses;
  // the entry's own geometry stays where it is.
  ASSERT_EQ(geometry.points().size(), 3u * points);
  // Starts far below any point, so that the first point replaces it.
  double maxZ = -1e9;
  for (unsigned i = 0; i < geometry.points().size(); ++i) maxZ = std::max(maxZ, geometry.points()[i][2]);
  // The small box reaches 0.5 m above its centre (as far as the VEC digits go).
  EXPECT_NEAR(maxZ, 20 * 0.0254 + 0.5, 1e-5);

  OxPolyPhysicalExtent single;
  // Without sub-models only the entry's own box is read, although the same lines are passed.
  ASSERT_TRUE(loader.getModelPhysicalExtentAndPose(lines, 0, "robot/", false, single, pose));
  EXPECT_EQ(single.points().size(), points);

  // No MODEL line: false, both untouched.
  OxPolyPhysicalExtent untouched;
  OxCoordinateSystemTransformation untouchedPose = OxCoordinateSystemTransformation::testObject();
  EXPECT_FALSE(loader.getModelPhysicalExtentAndPose(linesOf("e\nSYSTEM\n"), 0, "robot/", true, untouched,
                                                    untouchedPose));
  EXPECT_TRUE(sameTransform(untouchedPose, OxCoordinateSystemTransformation::testObject()));
  EXPECT_EQ(untouched.points().size(), 0u);

  struct Case {
    char const* name;
    std::string text;
    // None of these cases is a failure. A file that cannot be read leaves the geometry empty,
    // while a missing angle line still lets the named file load. A MODEL on the last line gives
    // three messages: for the name, the translation and the angles.
    std::string message;
    unsigned points;
  } const cases[] = {
      {"unreadable geometry", "e\nMODEL\nmissing.vec\n0 0 0\n0 0 0\n",
       "Could not open file robot/missing.vec for reading.\n", 0},
      {"angle line missing", "e\nMODEL\nsmall.vec\n1 1 1",
       "OxSystemCfgLoader::getModelPhysicalExtentAndPose(): structure line 4 lies past the last one (4 "
       "lines); "
       "its values are taken as 0\n",
       points},
      {"MODEL on the last line", "e\nMODEL",
       "OxSystemCfgLoader::getModelPhysicalExtentAndPose(): \"MODEL\" is the last structure line; it names "
       "no "
       "geometry file\n"
       "OxSystemCfgLoader::getModelPhysicalExtentAndPose(): structure line 3 lies past the last one (2 "
       "lines); "
       "its values are taken as 0\n"
       "OxSystemCfgLoader::getModelPhysicalExtentAndPose(): structure line 4 lies past the last one (2 "
       "lines); "
       "its values are taken as 0\n",
       0},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxPolyPhysicalExtent read;
    Ox::PrintCapture capture;
    EXPECT_TRUE(loader.getModelPhysicalExtentAndPose(linesOf(c.text), 0, "robot/", true, read, pose));
    EXPECT_EQ(capture.text(), c.message);
    EXPECT_EQ(read.points().size(), c.points);
  }
}

TEST_F(OxSystemCfgFiles, LinkLinesBecomeLinks) {
  OxCfgRobot::write("robot");
  OxSystemCfgLoader const loader;
  Lines const lines = linesOf(OxCfgRobot::structure());
  // The first line has just its seven numbers, the second has further words that are ignored, and
  // the third has only two numbers, which brings a message but no failure.
  std::istringstream in(
      "@RIGHT_ARM_0 Arm_J0_R 10 90 5 20 0 -30 40\n"
      "@RIGHT_ARM_1 Arm_J1_R 10 90 5 20 0 -30 40 and more\n"
      "@RIGHT_ARM_2 Arm_J2_R 10 90\n");
  // The size of the list says how many links to read: three entries ask for @RIGHT_ARM_0 to
  // @RIGHT_ARM_2.
  std::vector<OxManipulatorLink> links(3);
  Ox::PrintCapture capture;
  ASSERT_TRUE(loader.loadLinks(in, lines, "robot/", "@RIGHT_ARM_", links));
  EXPECT_EQ(
      capture.text(),
      "OxSystemCfgLoader::loadLinks(): expected 7 numbers in \"@RIGHT_ARM_2 Arm_J2_R 10 90\", got 2; the "
      "missing ones are taken as 0\n");

  for (unsigned i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    OxManipulatorLink const& link = links[i];
    EXPECT_EQ(link.label(), "Arm_J" + std::to_string(i) + "_R");
    auto const* dh = dynamic_cast<OxDenavitHartenberg const*>(link.linkKinematicsContainer().topElement());
    ASSERT_NE(dh, nullptr);
    EXPECT_EQ(dh->jointType(), 0u);
    EXPECT_EQ(dh->dhType(), 2u);
    // Lengths in link lines are divided by 100, unlike those of the structure file: 10 becomes 0.1
    // and 5 becomes 0.05.
    EXPECT_NEAR(dh->dhA(), 0.1, 1e-15);
    EXPECT_NEAR(dh->dhAlpha().value().value(), thePi / 2, 1e-15);
    EXPECT_NEAR(dh->dhD(), 0.05, 1e-15);
    EXPECT_EQ(dh->dhTheta().value().value(), 0.0);
    EXPECT_TRUE(sameTransform(dh->precursor(), OxCoordinateSystemTransformation::identity()));
    OxJointActuator const& actuator = link.jointActuator();
    // The limits in the line are shifted by the offset of 20 degrees: -30 + 20 = -10 here and 40 +
    // 20 = 60 for the upper one.
    EXPECT_NEAR(actuator.lowerLimit(), -10 * theDegree, 1e-15);
    EXPECT_NEAR(actuator.upperLimit(), 60 * theDegree, 1e-15);
    EXPECT_DOUBLE_EQ(actuator.inertia(), 0.004);
    EXPECT_DOUBLE_EQ(actuator.frictionCoefficient(), 0.001);
    EXPECT_DOUBLE_EQ(actuator.gearRatio(), 30);
    EXPECT_DOUBLE_EQ(actuator.maxOutputRate(), 1.0);
    EXPECT_DOUBLE_EQ(actuator.minTorque(), -25);
    EXPECT_DOUBLE_EQ(actuator.maxTorque(), 25);
  }
  // The entry's system pose times its model pose is the primary frame; a
  // name without an entry has empty geometry and the identity frame.
  OxOrientation third;
  third.setFrom231Euler(0, 0, 30 * theDegree);
  EXPECT_TRUE(sameTransform(links[0].linkKinematicsContainer().primaryFrame(),
                            OxCoordinateSystemTransformation(OxVector(0.0254, 0.0254, 0.0254), third)));
  // The first link's name has a structure entry with a box, and the link takes over all of its
  // points.
  EXPECT_EQ(links[0].physicalExtent().points().size(), OxCfgRobot::boxPoints());
  EXPECT_TRUE(sameTransform(links[1].linkKinematicsContainer().primaryFrame(),
                            OxCoordinateSystemTransformation::identity()));
  EXPECT_EQ(links[1].physicalExtent().points().size(), 0u);
  // The short line's missing values are 0: limits at the offset 0.
  EXPECT_NEAR(links[2].jointActuator().lowerLimit(), 0.0, 1e-15);
  EXPECT_NEAR(links[2].jointActuator().upperLimit(), 0.0, 1e-15);
}

// The former way of giving a link its mesh: built on the stack, fitted with
// its volumes and copied into the link by the expander.
OxManipulatorLink linkWithCopiedMesh(OxSystemCfgLoader const& loader, Lines const& lines,
                                     std::string const& name) {
  OxPolyPhysicalExtent geometry;
  OxCoordinateSystemTransformation pose;
  unsigned int entry = 0;
  // An empty name or one without an entry skips the reading, so geometry stays empty. The volumes
  // below are added all the same, as the loader's links have them too.
  if (!name.empty() && loader.findFirstLocationContainingWholeWordOnly(lines, name, entry, 0))
    loader.getModelPhysicalExtentAndPose(lines, entry, "robot/", true, geometry, pose);
  // Added after the mesh is complete, since the volumes are fitted to its points. The order, base
  // mesh before capsule, has to match the loader's for the written texts to be equal.
  geometry.addBoundingVolume(OxShape::OxBaseMeshType);
  geometry.addBoundingVolume(OxShape::OxCapsuleType);
  OxManipulatorLink link;
  loader.physicalSystemExpander().convertExtentToManipulatorLink(geometry, link);
  return link;
}

// Joins the written shapes and mass properties into one text, so a single comparison covers the
// mesh, its volumes and the mass derived for the link.
std::string writtenShapesAndMass(OxManipulatorLink const& link) {
  std::string shapes, mass;
  EXPECT_TRUE(link.shapeContainer().writeToBuffer(shapes, OxGeom::OxShapeContainerToken));
  EXPECT_TRUE(link.massProperties().writeToBuffer(mass, OxManip::OxRigidBodyMassPropertiesToken));
  return shapes + mass;
}

TEST_F(OxSystemCfgFiles, LinkMeshesMatchTheCopiedFormulation) {
  OxCfgRobot::write("robot");
  OxSystemCfgLoader const loader;
  Lines const lines = linesOf(OxCfgRobot::structure());
  // Entries with the large box, the small box, none, and a key-only line.
  std::vector<std::string> const names = {"Arm_J0_R", "Tail_J2", "Arm_Base_R", "Thumb_base_R", "Nowhere", ""};
  std::mt19937 random(7);
  for (unsigned trial = 0; trial < 8; ++trial) {
    SCOPED_TRACE(trial);
    // One to five links in each of the eight rounds, with names drawn at random and possibly
    // repeated. The fixed seed gives the same rounds on each run.
    std::vector<std::string> picked(1 + random() % 5);
    std::string text;
    for (unsigned i = 0; i < picked.size(); ++i) {
      picked[i] = names[random() % names.size()];
      std::string const key = "@TAIL_" + std::to_string(i);
      // An empty pick writes the key alone on its line, which reads as a link without a name or
      // values.
      text += picked[i].empty() ? key + "\n" : key + " " + picked[i] + OxCfgRobot::theLinkValues;
    }
    std::istringstream in(text);
    std::vector<OxManipulatorLink> links(picked.size());
    Ox::PrintCapture const capture;
    ASSERT_TRUE(loader.loadLinks(in, lines, "robot/", "@TAIL_", links));
    for (unsigned i = 0; i < links.size(); ++i) {
      SCOPED_TRACE(picked[i]);
      EXPECT_EQ(writtenShapesAndMass(links[i]),
                writtenShapesAndMass(linkWithCopiedMesh(loader, lines, picked[i])));
      // Each volume of the chain is the link's own and points back up it.
      OxShape const* finer = links[i].shapeContainer().topElement();
      // The walk below starts from this shape, so a link without a mesh has to stop the test here.
      ASSERT_NE(finer, nullptr);
      unsigned volumes = 0;
      // Walks from the mesh down to the coarsest volume, with finer staying one step behind. At
      // each step the volume must point back to finer.
      for (OxShape const* volume = finer->lowerFidelityRepresentation(); volume;
           finer = volume, volume = volume->lowerFidelityRepresentation(), ++volumes) {
        EXPECT_EQ(volume->higherFidelityRepresentation(), finer);
        // Compares addresses: a volume that had kept the container in which it was built would
        // fail here, even if its values were right.
        EXPECT_EQ(volume->container(), &links[i].shapeContainer());
      }
      // The base mesh and the capsule. Links without geometry must have both as well.
      EXPECT_EQ(volumes, 2u);
    }
  }
}

TEST(OxSystemCfgLoader, MissingKeysAreReportedToTheEnd) {
  OxSystemCfgLoader const loader;
  // The line for @HEAD_1 is missing. The search for it reads to the end of the stream and uses up
  // the line for @HEAD_2, so both keys are reported although one of them is in the text.
  std::istringstream in("@HEAD_0 Head_J0 1 2 3 4 5 6 7\n@HEAD_2 Head_J2 1 2 3 4 5 6 7\n");
  std::vector<OxManipulatorLink> links(3);
  // The label shows that a link whose key is not found stays as the caller passed it.
  links[1].setLabel("kept");
  Ox::PrintCapture capture;
  EXPECT_FALSE(loader.loadLinks(in, {}, "", "@HEAD_", links));
  EXPECT_EQ(capture.text(),
            "OxSystemCfgLoader::loadLinks(): could not find @HEAD_1\n"
            "OxSystemCfgLoader::loadLinks(): could not find @HEAD_2\n");
  EXPECT_EQ(links[0].label(), "Head_J0");
  EXPECT_EQ(links[1].label(), "kept");

  std::vector<OxManipulatorLink> none;
  std::istringstream empty("");
  // With no links to read, not a single key is needed, so even an empty stream succeeds.
  EXPECT_TRUE(loader.loadLinks(empty, {}, "", "@HEAD_", none));
}

TEST(OxSystemCfgLoader, ArmMatrixBlockRows) {
  std::string const links = OxCfgRobot::linkLines("@RIGHT_ARM_", "Arm_J#_R", 7);
  struct Case {
    char const* name;
    // The first row stands on the marker's own line and two more are read after it. Comments do
    // not count as rows but an empty line does. In the last case only one row is left, so the line
    // of @RIGHT_ARM_0 is taken as the third.
    std::string block;
    bool loads;
  } const cases[] = {
      {"a comment between the rows is skipped", "@RIGHT_ARM_BASE_MATRIX 1 0 0 0\n# c\n0 1 0 0\n0 0 1 0\n",
       true},
      {"an empty line is a row", "@RIGHT_ARM_BASE_MATRIX 1 0 0 0\n\n0 0 1 0\n", true},
      {"a skipped comment leaves the first link line as a row",
       "@RIGHT_ARM_BASE_MATRIX 1 0 0 0\n# c\n0 1 0 0\n", false},
  };
  OxSystemCfgLoader const loader;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // The line in front of the block is passed over in the search for the marker.
    std::istringstream in("@STRUCT_FILE x\n" + c.block + links);
    std::vector<OxManipulatorLink> arm;
    Ox::PrintCapture capture;
    EXPECT_EQ(loader.loadRightArmLinks(in, {}, "", arm), c.loads);
    // The list has room for seven links even when the load fails, so its size says nothing about
    // success.
    EXPECT_EQ(arm.size(), 7u);
    if (!c.loads) {
      // Position 0 means that the message comes first in the output. With its line used up as a
      // matrix row, the search for @RIGHT_ARM_0 runs to the end and the later keys are missed too.
      EXPECT_EQ(capture.text().find("OxSystemCfgLoader::loadLinks(): could not find @RIGHT_ARM_0\n"), 0u);
    }
  }
}

}  // namespace
