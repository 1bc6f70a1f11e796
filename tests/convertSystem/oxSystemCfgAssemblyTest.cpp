/*
 * Loads whole robots from generated description and structure files and checks what the loader
 * assembles: the link tree, joint and base positions, mount transforms, mesh points,
 * self-collision pairs and printed messages. The tests write their files with OxCfgRobot::write
 * and pass a path to load(), which starts from a known document and captures the printed text; the
 * other helpers then find links in the result by label. Loads that fail must leave the starting
 * document as it was. Loader flags and the sections or entries present in the files vary
 * independently, which tells an unneeded part from a missing one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "convertSystem/formats/oxSystemCfgLoader.h"
#include "foundCore/oxOrientation.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/convertSystem/oxCfgRobotFiles.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxVisTokens.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

double const thePi = 3.14159265358979323846;
double const theDegree = thePi / 180.0;

using OxSystemCfgRobot = OxSelfTestScratch;

// Keeps the outcome of one load together, so that the messages and the document can still be read
// after the capture and the loader are gone.
struct Load {
  bool result;
  std::string messages;
  OxVisualizableStatedSystem document;
};

Load load(OxSystemCfgLoader const& loader, std::string const& path) {
  // The document starts as testObject2 rather than empty, so a failed load can be checked for
  // having changed nothing by comparing it with a fresh testObject2.
  Load done{false, "", OxVisualizableStatedSystem::testObject2()};
  // The capture has to exist before the loader runs, and its text has to be taken before it goes
  // out of scope at the return.
  Ox::PrintCapture capture;
  done.result = loader.loadVisualizableStatedSystemFromFile(done.document, path);
  done.messages = capture.text();
  return done;
}

// Returns a reference into the given Load, so the Load must be a named object that outlives it.
// Index 0 needs at least one manipulator, which is why callers assert the load result first.
OxIndividualManipulator const& robotOf(Load const& loaded) {
  return loaded.document.statedSystem().system().manipulators()[0];
}

// Labels come back in the order in which the children are stored, so comparisons with a list also
// check the order of attachment. An unknown label gives an empty list, the same as a link without
// children.
std::vector<std::string> childLabels(OxIndividualManipulator const& robot, std::string const& label) {
  std::vector<std::string> labels;
  OxManipulatorLink const* link = robot.linkByIdentifier(label);
  if (link == nullptr) return labels;
  for (unsigned i = 0; i < link->childLinks().size(); ++i) labels.push_back(link->childLinks()[i].label());
  return labels;
}

OxDenavitHartenberg const& kinematicsOf(OxIndividualManipulator const& robot, std::string const& label) {
  // A static object, because the function returns a reference that must stay valid when there is
  // no matching link. The wrong kinematics type and an empty container end here too: the
  // dynamic_cast gives null for both, and the test fails on values instead of crashing.
  static OxDenavitHartenberg const none;
  OxManipulatorLink const* link = robot.linkByIdentifier(label);
  if (link == nullptr) return none;
  auto const* dh = dynamic_cast<OxDenavitHartenberg const*>(link->linkKinematicsContainer().topElement());
  return dh != nullptr ? *dh : none;
}

// A result of 0 stands for a link without geometry as well as for a label that no link carries.
std::size_t pointsOf(OxIndividualManipulator const& robot, std::string const& label) {
  OxManipulatorLink const* link = robot.linkByIdentifier(label);
  return link == nullptr ? 0 : link->physicalExtent().points().size();
}

// Translation and orientation are compared separately, each within 1e-12, which leaves room for
// the rounding of a few chained rotations but not for a wrong angle or unit.
bool near(OxCoordinateSystemTransformation const& a, OxCoordinateSystemTransformation const& b) {
  return a.translation().approxEq(b.translation(), 1e-12) && a.orientation().approxEq(b.orientation(), 1e-12);
}

OxCoordinateSystemTransformation rotation(OxOrientation const& q) {
  return OxCoordinateSystemTransformation(q);
}

TEST_F(OxSystemCfgRobot, FullRobotTreeStateAndGeometry) {
  std::string const path = OxCfgRobot::write("robot");
  Load const loaded = load(OxSystemCfgLoader(), path);
  ASSERT_TRUE(loaded.result) << loaded.messages;
  EXPECT_EQ(loaded.messages, "");
  OxIndividualManipulator const& robot = robotOf(loaded);
  // Three tail links, seven for each arm, nineteen for each hand (three in the thumb and four in
  // each of the four other fingers) and two for the head: 3 + 14 + 38 + 2 = 57.
  EXPECT_EQ(robot.jointDof(), 3u + 2 * 7 + 2 * 19 + 2);

  // The first tail label ends in the letter O, not the digit zero. Looking it up with a zero would
  // find no link and give an empty list.
  EXPECT_EQ(childLabels(robot, "Tail_JO"), std::vector<std::string>{"Tail_J1"});
  // The last tail link is where the parts meet. The order of its children is the order of
  // attachment: right arm, left arm, head.
  EXPECT_EQ(childLabels(robot, "Tail_J2"), (std::vector<std::string>{"Arm_J0_R", "Arm_J0_L", "Head_J0"}));
  EXPECT_EQ(childLabels(robot, "Arm_J6_R"),
            (std::vector<std::string>{"Thumb_J0_R", "Index_J0_R", "Middle_J0_R", "Ring_J0_R", "Pinky_J0_R"}));
  EXPECT_EQ(childLabels(robot, "Arm_J6_L"),
            (std::vector<std::string>{"Thumb_J0_L", "Index_J0_L", "Middle_J0_L", "Ring_J0_L", "Pinky_J0_L"}));
  EXPECT_EQ(childLabels(robot, "Head_J0"), std::vector<std::string>{"Head_J1"});
  // The manipulator itself is the root, and the tail chain is its one child. The size is asserted
  // because the next line reads element 0.
  ASSERT_EQ(robot.childLinks().size(), 1u);
  EXPECT_EQ(robot.childLinks()[0].label(), "Tail_JO");

  // Tail joint 1 bent a quarter turn, all others at mid-range (25 degrees),
  // the base turned a quarter turn about z.
  OxPositionState const& position = loaded.document.statedSystem().state().positionStates()[0];
  // One position for each of the 57 joints. The assertion also keeps the index 1 used in the loop
  // meaningful, since a shorter list would skip the bent joint without a failure.
  ASSERT_EQ(position.jointPositions().size(), robot.jointDof());
  for (unsigned i = 0; i < position.jointPositions().size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(position.jointPositions()[i].value(), i == 1 ? -thePi / 2 : 25 * theDegree, 1e-12);
  }
  EXPECT_TRUE(near(position.coordSysXForm(), rotation(OxOrientation::zRotation(-thePi / 2))));

  // Chains are mounted by generalCraig precursors; the rest stay craig.
  OxDenavitHartenberg const& rightArm = kinematicsOf(robot, "Arm_J0_R");
  // Type 3 is generalCraig, which carries a precursor transform in front of the joint, and type 2
  // is craig. The first link of a mounted chain is type 3, while the next arm link and the first
  // tail link below are type 2.
  EXPECT_EQ(rightArm.dhType(), 3u);
  // Both arms share the half turn about x; the quarter turns about x and z after it change sign
  // from right to left. On the right the two x turns add up to 180 - 90 = 90 degrees, on the left
  // to 180 + 90 = 270.
  EXPECT_TRUE(near(rightArm.precursor(),
                   rotation(OxOrientation::xRotation(thePi) * OxOrientation::xRotation(-thePi / 2) *
                            OxOrientation::zRotation(thePi / 2))));
  EXPECT_TRUE(near(kinematicsOf(robot, "Arm_J0_L").precursor(),
                   rotation(OxOrientation::xRotation(thePi) * OxOrientation::xRotation(thePi / 2) *
                            OxOrientation::zRotation(-thePi / 2))));
  EXPECT_EQ(kinematicsOf(robot, "Arm_J1_R").dhType(), 2u);
  EXPECT_EQ(kinematicsOf(robot, "Tail_JO").dhType(), 2u);
  OxDenavitHartenberg const& head = kinematicsOf(robot, "Head_J0");
  EXPECT_EQ(head.dhType(), 3u);
  EXPECT_TRUE(head.precursor().translation().approxEq(OxVector(0, 0, 0.12065), 1e-12));
  // The right thumb sits at its entry's translation with the fixed rotation;
  // the index finger has no entry: identity.
  OxDenavitHartenberg const& thumb = kinematicsOf(robot, "Thumb_J0_R");
  EXPECT_EQ(thumb.dhType(), 3u);
  // The order of the three factors matters, since rotations do not commute: y, then z, then x,
  // multiplied from left to right. The translation and the rotation are checked as one transform.
  EXPECT_TRUE(
      near(thumb.precursor(), OxCoordinateSystemTransformation(
                                  OxVector(0.0508, 0, 0), OxOrientation::yRotation(0.19551656501055525) *
                                                              OxOrientation::zRotation(-0.9618937637006265) *
                                                              OxOrientation::xRotation(-1.15685733859098))));
  EXPECT_EQ(kinematicsOf(robot, "Index_J0_R").dhType(), 3u);
  EXPECT_TRUE(
      near(kinematicsOf(robot, "Index_J0_R").precursor(), OxCoordinateSystemTransformation::identity()));

  // The last tail link carries both arm bases, the last head link the head mount.
  unsigned const box = OxCfgRobot::boxPoints();
  // One box is the link's own and one comes from each arm base, hence three. The head link below
  // has its own box and that of the mount, hence two.
  EXPECT_EQ(pointsOf(robot, "Tail_J2"), 3u * box);
  EXPECT_EQ(pointsOf(robot, "Head_J1"), 2u * box);
  EXPECT_EQ(pointsOf(robot, "Arm_J0_R"), box);
  // This link has no geometry of its own and no part is mounted on it, so nothing adds points to
  // it.
  EXPECT_EQ(pointsOf(robot, "Arm_J1_R"), 0u);
}

TEST_F(OxSystemCfgRobot, SelfCollisionPairs) {
  Load const loaded = load(OxSystemCfgLoader(), OxCfgRobot::write("robot"));
  ASSERT_TRUE(loaded.result);
  OxIndividualManipulator const& robot = robotOf(loaded);
  OxManipulatorSelfCollisionLinkMap const& map = robot.selfCollisionLinkMap();

  // The manipulator's own label goes first, because the map also answers for the root. With the 57
  // links this makes 58 labels.
  std::vector<std::string> labels = {robot.label()};
  for (unsigned i = 0; i < robot.jointDof(); ++i) labels.push_back(robot.linkByIndex(i)->label());
  unsigned candidates = 0;
  // Starting b at a visits each unordered pair once and includes a label paired with itself: 58 *
  // 59 / 2 = 1711 lookups.
  for (std::size_t a = 0; a < labels.size(); ++a)
    for (std::size_t b = a; b < labels.size(); ++b) {
      bool value = true;
      // The return value says whether the map holds the pair, and the answer itself arrives in
      // value. A pair that was never stored therefore fails here instead of being counted as a
      // candidate.
      ASSERT_TRUE(map.linkCollisionCanditateByIdentifier(labels[a], labels[b], value));
      candidates += value;
    }
  EXPECT_EQ(candidates, 83u);

  // Samples from both sides of the rules. The last tail link, for instance, is no candidate with
  // arm link 3 but is one with arm link 4, and neighbours in a chain are left out.
  struct Case {
    char const* a;
    char const* b;
    bool candidate;
  } const cases[] = {{"Tail_J2", "Arm_J3_R", false}, {"Tail_J2", "Arm_J4_R", true},
                     {"Arm_J6_L", "Arm_J0_R", true}, {"Tail_JO", "Arm_J0_L", true},
                     {"Tail_J1", "Arm_J6_R", true},  {"Arm_J0_R", "Arm_J1_R", false},
                     {"Tail_JO", "Tail_J1", false},  {"Head_J0", "Arm_J0_R", false}};
  for (Case const& c : cases) {
    SCOPED_TRACE(std::string(c.a) + " " + c.b);
    // Starting from the opposite of the expected answer makes a lookup that does not write its
    // result fail the comparison.
    bool value = !c.candidate;
    // The labels are passed in reverse, b before a, so the case also checks that the order of the
    // two names does not matter.
    EXPECT_TRUE(map.linkCollisionCanditateByIdentifier(c.b, c.a, value));
    EXPECT_EQ(value, c.candidate);
  }

  // A tail link named with the digit zero is never a candidate; the pairs
  // of labels no link carries are stored all the same.
  OxSystemCfgLoader const loader;
  OxManipulatorSelfCollisionLinkMap digit;
  OxIndividualManipulator tail;
  OxManipulatorLink link;
  link.setLabel("Tail_J0");
  tail.addLinkToEndOfChain(link);
  link.setLabel("Arm_J0_R");
  tail.addLinkToEndOfChain(link);
  // The map is built here from a two-link manipulator made by hand, without any file, so only the
  // labels decide what is stored.
  EXPECT_TRUE(loader.buildSelfCollisionLinkMap(digit, tail));
  bool value = true;
  ASSERT_TRUE(digit.linkCollisionCanditateByIdentifier("Tail_J0", "Arm_J0_R", value));
  EXPECT_FALSE(value);
  // The same question with the letter O. No link of this small manipulator has that label, yet the
  // pair is found. value is false from the lookup before, so a true answer must have been written
  // by this call.
  ASSERT_TRUE(digit.linkCollisionCanditateByIdentifier("Tail_JO", "Arm_J0_R", value));
  EXPECT_TRUE(value);
}

TEST_F(OxSystemCfgRobot, PartSelection) {
  unsigned const box = OxCfgRobot::boxPoints();
  // Each case pairs a loader setting with the files it is given and the tree expected from them.
  // The load has to succeed without a message in all four.
  struct Case {
    char const* name;
    std::function<void(OxSystemCfgLoader&)> set;
    // These two choose which finger sections the description file contains; they do not set the
    // loader's flags. The flags are changed by the set function alone.
    bool rightFingers, leftFingers;
    std::set<std::string> omit;
    // Expected number of links. Switching off the left arm also removes the left hand that hangs
    // from it, although the finger flag stays on: 3 + 7 + 19 + 2 = 31.
    unsigned links;
    std::vector<std::string> tailChildren;
    // Each attached arm adds the box of its base to the last tail link, so without the left arm 2
    // boxes remain of 3. The head does not change this number.
    std::size_t tailPoints;
  } const cases[] = {
      {"left arm off, its base entry not needed",
       [](OxSystemCfgLoader& l) { l.setLoadLeftArm(false); },
       true,
       true,
       {"Arm_Base_L"},
       3 + 7 + 19 + 2,
       {"Arm_J0_R", "Head_J0"},
       2 * box},
      {"head off",
       [](OxSystemCfgLoader& l) { l.setLoadHead(false); },
       true,
       true,
       {},
       3 + 14 + 38,
       {"Arm_J0_R", "Arm_J0_L"},
       3 * box},
      {"no finger sections, both flags off",
       [](OxSystemCfgLoader& l) {
         // With both flags off, neither the finger sections nor the palm frames are needed. With
         // the flag on, a missing Palm_Frame_R makes the load fail, as FailuresLeaveTheDocument
         // shows.
         l.setLoadRightFingers(false);
         l.setLoadLeftFingers(false);
       },
       false,
       false,
       {"Palm_Frame_R", "Palm_Frame_L"},
       3 + 14 + 2,
       {"Arm_J0_R", "Arm_J0_L", "Head_J0"},
       3 * box},
      {"finger and head entries missing are no failure",
       [](OxSystemCfgLoader&) {},
       true,
       true,
       {"Thumb_base_R", "Head_System"},
       3 + 14 + 38 + 2,
       {"Arm_J0_R", "Arm_J0_L", "Head_J0"},
       3 * box},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // A new loader for each case, so that flags switched off in one case do not carry over into
    // the next.
    OxSystemCfgLoader loader;
    c.set(loader);
    Load const loaded =
        load(loader, OxCfgRobot::write("robot", OxCfgRobot::description(c.rightFingers, c.leftFingers),
                                       OxCfgRobot::structure(c.omit)));
    ASSERT_TRUE(loaded.result) << loaded.messages;
    EXPECT_EQ(loaded.messages, "");
    OxIndividualManipulator const& robot = robotOf(loaded);
    EXPECT_EQ(robot.jointDof(), c.links);
    EXPECT_EQ(childLabels(robot, "Tail_J2"), c.tailChildren);
    EXPECT_EQ(pointsOf(robot, "Tail_J2"), c.tailPoints);
  }
  // Without "Head_System" the last head link keeps its own geometry only.
  Load const headless = load(OxSystemCfgLoader(), OxCfgRobot::write("robot", OxCfgRobot::description(),
                                                                    OxCfgRobot::structure({"Head_System"})));
  ASSERT_TRUE(headless.result);
  // One box here against two in the full robot: the missing entry costs the mount's geometry,
  // while the load and the head links stay.
  EXPECT_EQ(pointsOf(robotOf(headless), "Head_J1"), box);
}

TEST_F(OxSystemCfgRobot, RightHandOnly) {
  OxSystemCfgLoader loader;
  loader.setLoadRightHandOnly(true);
  // The description has no left finger sections. That is enough here, because right-hand-only mode
  // switches the left fingers off.
  Load const loaded = load(loader, OxCfgRobot::write("robot", OxCfgRobot::description(true, false)));
  ASSERT_TRUE(loaded.result) << loaded.messages;
  OxIndividualManipulator const& robot = robotOf(loaded);
  // The last arm link carries the hand, followed by three thumb links and four fingers of four
  // links: 1 + 3 + 16 = 20.
  EXPECT_EQ(robot.jointDof(), 1u + 3 + 4 * 4);
  ASSERT_EQ(robot.childLinks().size(), 1u);
  // With neither tail nor arm in the tree, the hand link hangs directly from the manipulator.
  EXPECT_EQ(robot.childLinks()[0].label(), "Arm_J6_R");
  EXPECT_EQ(childLabels(robot, "Arm_J6_R"),
            (std::vector<std::string>{"Thumb_J0_R", "Index_J0_R", "Middle_J0_R", "Ring_J0_R", "Pinky_J0_R"}));
  EXPECT_EQ(robot.linkByIdentifier("Tail_JO"), nullptr);
  // No arm pair selects a link pair: the hand link meets nothing.
  bool value = true;
  ASSERT_TRUE(
      robot.selfCollisionLinkMap().linkCollisionCanditateByIdentifier("Arm_J6_R", "Thumb_J0_R", value));
  EXPECT_FALSE(value);

  // The right arm is still attached to the (unused) tail: its base entry is needed.
  Load const noBase = load(loader, OxCfgRobot::write("robot", OxCfgRobot::description(true, false),
                                                     OxCfgRobot::structure({"Arm_Base_R"})));
  EXPECT_FALSE(noBase.result);
}

/// Counts its attachments and checks that each part still holds its links:
/// a derived loader's overrides get the parts as the loading sequence read
/// them.
class AttachmentCountingLoader : public OxSystemCfgLoader {
public:
  // Holds one entry for each attachment, in call order. It is mutable because the overrides that
  // fill it are const.
  mutable std::vector<std::size_t> attachedSizes;
  bool connectRightArmToTail(std::istream& stream, StructureLines const& lines, std::string const& folder,
                             LinkVector const& arm, LinkVector& tail) const override {
    // The size is recorded before the base class runs, so it shows the part as it was handed over.
    // A part whose links had already been moved away would be recorded as 0.
    attachedSizes.push_back(arm.size());
    return OxSystemCfgLoader::connectRightArmToTail(stream, lines, folder, arm, tail);
  }
  bool connectLeftArmToTail(std::istream& stream, StructureLines const& lines, std::string const& folder,
                            LinkVector const& arm, LinkVector& tail) const override {
    attachedSizes.push_back(arm.size());
    return OxSystemCfgLoader::connectLeftArmToTail(stream, lines, folder, arm, tail);
  }
  bool connectHeadToTail(std::istream& stream, StructureLines const& lines, std::string const& folder,
                         LinkVector const& head, LinkVector& tail) const override {
    attachedSizes.push_back(head.size());
    return OxSystemCfgLoader::connectHeadToTail(stream, lines, folder, head, tail);
  }
};

// Gives the written form of a document, so that two loads can be compared by their text in
// addition to operator==.
std::string textOf(OxVisualizableStatedSystem const& document) {
  std::string text;
  document.writeToBuffer(text, OxVis::OxVisualizableStatedSystemToken);
  return text;
}

// The plain loader moves the parts it read into the tree; a derived one
// copies them through its overrides. Both give the same document, text for
// text, whatever the parts selected.
TEST_F(OxSystemCfgRobot, MovedPartsGiveTheTreeOfCopiedParts) {
  struct Case {
    char const* name;
    std::function<void(OxSystemCfgLoader&)> set;
    // Sizes in the order right arm, left arm, head. Without the left arm its entry drops out and
    // {7, 2} is left. In right-hand-only mode a single attachment of one link remains, the hand
    // link.
    std::vector<std::size_t> attachedSizes;
  } const cases[] = {
      {"whole robot", [](OxSystemCfgLoader&) {}, {7, 7, 2}},
      {"right hand only", [](OxSystemCfgLoader& l) { l.setLoadRightHandOnly(true); }, {1}},
      {"no fingers, no left arm",
       [](OxSystemCfgLoader& l) {
         l.setLoadRightFingers(false);
         l.setLoadLeftFingers(false);
         l.setLoadLeftArm(false);
       },
       {7, 2}},
  };
  // Written once, outside the loop: the cases differ only in their flags, and both loaders must
  // read the same files for their results to be comparable.
  std::string const path = OxCfgRobot::write("robot");
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxSystemCfgLoader plain;
    AttachmentCountingLoader counting;
    c.set(plain);
    c.set(counting);
    Load const moved = load(plain, path);
    Load const copied = load(counting, path);
    ASSERT_TRUE(moved.result) << moved.messages;
    ASSERT_TRUE(copied.result) << copied.messages;
    // Shows that the second load really went through the overrides. Without this check the
    // comparisons below could pass with both loads taking the same path.
    EXPECT_EQ(counting.attachedSizes, c.attachedSizes);
    EXPECT_EQ(moved.messages, copied.messages);
    EXPECT_TRUE(moved.document == copied.document);
    EXPECT_EQ(textOf(moved.document), textOf(copied.document));
  }
}

// Keeps the description up to the first occurrence of the text, which is itself cut off. If the
// text does not occur, find gives npos and the whole description is returned.
std::string cutBefore(std::string const& text) {
  std::string const cfg = OxCfgRobot::description();
  return cfg.substr(0, cfg.find(text));
}

std::string withoutLeftArm() {
  std::string cfg = OxCfgRobot::description();
  std::size_t const from = cfg.find("@LEFT_ARM_BASE_MATRIX");
  // Removes the text from the left arm's marker up to the left thumb's, which is kept. The arm
  // section must be present and come first: erase throws on a start of npos, and a thumb marker
  // before the arm would make the length wrap around.
  return cfg.erase(from, cfg.find("@LEFT_HAND_THUMB_TOOL") - from);
}

TEST_F(OxSystemCfgRobot, FailuresLeaveTheDocument) {
  struct Case {
    char const* name;
    std::function<void(OxSystemCfgLoader&)> set;
    // The complete description text, since some cases need a file that the section switches of
    // OxCfgRobot::description cannot produce, such as one cut short or one naming a folder as
    // structure file.
    std::string cfg;
    std::set<std::string> omit;
    // Compared as a whole, so extra output fails too. Missing structure entries fail without a
    // message. If no line names the structure file, the second word of the last line is tried:
    // "last line" leads to a message about the file "line".
    std::string messages;
  } const cases[] = {
      {"right finger sections missing",
       [](OxSystemCfgLoader&) {},
       OxCfgRobot::description(false, true),
       {},
       "OxSystemCfgLoader::loadRightThumbLinks(): could not find @RIGHT_HAND_THUMB_TOOL\n"},
      {"left finger sections missing",
       [](OxSystemCfgLoader&) {},
       OxCfgRobot::description(true, false),
       {},
       "OxSystemCfgLoader::loadLeftThumbLinks(): could not find @LEFT_HAND_THUMB_TOOL\n"},
      {"left finger sections missing, right flag off",
       [](OxSystemCfgLoader& l) { l.setLoadRightFingers(false); },
       OxCfgRobot::description(false, false),
       {},
       "OxSystemCfgLoader::loadLeftThumbLinks(): could not find @LEFT_HAND_THUMB_TOOL\n"},
      {"Arm_Base_R missing", [](OxSystemCfgLoader&) {}, OxCfgRobot::description(), {"Arm_Base_R"}, ""},
      {"Arm_Base_L missing", [](OxSystemCfgLoader&) {}, OxCfgRobot::description(), {"Arm_Base_L"}, ""},
      {"Palm_Frame_R missing", [](OxSystemCfgLoader&) {}, OxCfgRobot::description(), {"Palm_Frame_R"}, ""},
      {"left arm off: its section is still read",
       [](OxSystemCfgLoader& l) { l.setLoadLeftArm(false); },
       withoutLeftArm(),
       {},
       "OxSystemCfgLoader::loadLeftArmLinks(): could not find @LEFT_ARM_BASE_MATRIX\n"},
      {"no right arm",
       [](OxSystemCfgLoader&) {},
       "@STRUCT_FILE robot.str\n@RIGHT_ARM_0 Arm_J0_R\n",
       {},
       "OxSystemCfgLoader::loadRightArmLinks(): could not find @RIGHT_ARM_BASE_MATRIX\n"},
      {"no tail tool",
       [](OxSystemCfgLoader&) {},
       cutBefore("@TAIL_TOOL"),
       {},
       "OxSystemCfgLoader::loadTailLinks(): could not find @TAIL_BASE or @TAIL_TOOL\n"},
      {"no head",
       [](OxSystemCfgLoader&) {},
       cutBefore("@HEAD_BASE"),
       {},
       "OxSystemCfgLoader::loadHeadLinks(): could not find @HEAD_BASE\n"},
      {"a missing key reports the rest of its part",
       [](OxSystemCfgLoader&) {},
       cutBefore("@TAIL_1"),
       {},
       "OxSystemCfgLoader::loadLinks(): could not find @TAIL_1\nOxSystemCfgLoader::loadLinks(): could not "
       "find "
       "@TAIL_2\n"},
      {"no structure file named",
       [](OxSystemCfgLoader&) {},
       "# nothing\nlast line",
       {},
       "OxSystemCfgLoader::loadVisualizableStatedSystemFromStream(): could not open file line.\n"},
      {"structure file missing",
       [](OxSystemCfgLoader&) {},
       "@STRUCT_FILE absent.str\n",
       {},
       "OxSystemCfgLoader::loadVisualizableStatedSystemFromStream(): could not open file absent.str.\n"},
      {"structure name is a folder",
       [](OxSystemCfgLoader&) {},
       "@STRUCT_FILE .\n",
       {},
       "OxSystemCfgLoader::loadVisualizableStatedSystemFromStream(): could not open file ..\n"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxSystemCfgLoader loader;
    c.set(loader);
    Load const loaded = load(loader, OxCfgRobot::write("robot", c.cfg, OxCfgRobot::structure(c.omit)));
    EXPECT_FALSE(loaded.result);
    EXPECT_EQ(loaded.messages, c.messages);
    // The document must still equal its starting value, even in cases where several parts were
    // read before the failing one.
    EXPECT_TRUE(loaded.document == OxVisualizableStatedSystem::testObject2());
  }
  Load const missing = load(OxSystemCfgLoader(), "robot/none.cfg");
  EXPECT_FALSE(missing.result);
  EXPECT_EQ(
      missing.messages,
      "OxSystemCfgLoader::loadVisualizableStatedSystemFromFile(): could not open file robot/none.cfg.\n");
}

TEST_F(OxSystemCfgRobot, EachFingerReaderNamesItselfWithoutItsMarker) {
  // Pairs a finger's reader with the marker it looks for. The thumbs are covered by the cases of
  // FailuresLeaveTheDocument.
  struct Case {
    char const* reader;
    std::string marker;
  } const cases[] = {
      {"loadRightIndexLinks", "@RIGHT_HAND_INDEX_TOOL"}, {"loadRightMiddleLinks", "@RIGHT_HAND_MIDDLE_TOOL"},
      {"loadRightRingLinks", "@RIGHT_HAND_RING_TOOL"},   {"loadRightPinkyLinks", "@RIGHT_HAND_PINKY_TOOL"},
      {"loadLeftIndexLinks", "@LEFT_HAND_INDEX_TOOL"},   {"loadLeftMiddleLinks", "@LEFT_HAND_MIDDLE_TOOL"},
      {"loadLeftRingLinks", "@LEFT_HAND_RING_TOOL"},     {"loadLeftPinkyLinks", "@LEFT_HAND_PINKY_TOOL"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.reader);
    std::string cfg = OxCfgRobot::description();
    std::size_t const at = cfg.find(c.marker);
    // The marker must be present, since replace throws on a position of npos.
    ASSERT_NE(at, std::string::npos);
    // Only the marker changes; the finger's link lines stay in the file. The failure can thus come
    // from nothing but the marker, and the single message shows that no later reader adds one of
    // its own.
    cfg.replace(at, c.marker.size(), "@SOMETHING_ELSE");
    Load const loaded = load(OxSystemCfgLoader(), OxCfgRobot::write("robot", cfg, OxCfgRobot::structure()));
    EXPECT_FALSE(loaded.result);
    EXPECT_EQ(loaded.messages,
              "OxSystemCfgLoader::" + std::string(c.reader) + "(): could not find " + c.marker + "\n");
    EXPECT_TRUE(loaded.document == OxVisualizableStatedSystem::testObject2());
  }
}

TEST_F(OxSystemCfgRobot, TruncatedAndHostileFiles) {
  std::string const cfg = OxCfgRobot::description();
  std::string const str = OxCfgRobot::structure();
  OxSystemCfgLoader const loader;
  // A description cut anywhere before its last line feed misses a link.
  for (std::size_t cut = 0; cut + 1 < cfg.size(); cut += 73) {
    SCOPED_TRACE(cut);
    Load const loaded = load(loader, OxCfgRobot::write("robot", cfg.substr(0, cut), str));
    EXPECT_FALSE(loaded.result);
    EXPECT_TRUE(loaded.document == OxVisualizableStatedSystem::testObject2());
  }
  // A cut structure file may lose entries or blocks, never more. The robot
  // without fingers keeps these loads light.
  OxSystemCfgLoader fingerless;
  fingerless.setLoadRightFingers(false);
  fingerless.setLoadLeftFingers(false);
  std::string const shortCfg = OxCfgRobot::description(false, false);
  for (std::size_t cut = 0; cut < str.size(); cut += 37) {
    SCOPED_TRACE(cut);
    Load const loaded = load(fingerless, OxCfgRobot::write("robot", shortCfg, str.substr(0, cut)));
    if (loaded.result) {
      // 3 tail, 14 arm and 2 head links. The number of links comes from the description, so a load
      // that survives a shortened structure file still has all 19.
      EXPECT_EQ(robotOf(loaded).jointDof(), 19u);
    } else {
      EXPECT_TRUE(loaded.document == OxVisualizableStatedSystem::testObject2());
    }
  }
  // Hostile text: noise, huge and odd numbers, a structure file naming
  // itself as geometry, blocks on the last lines, bare keys.
  std::mt19937 random(53);
  std::string noise;
  // Covers all byte values, so the noise can contain zero bytes and line feeds as well as text.
  for (int i = 0; i < 4000; ++i) noise += static_cast<char>(random() % 256);
  // Both arm bases are still named, because a load without them fails whatever the rest holds. The
  // case expects success in spite of the overflowing numbers and the SYSTEM block that ends with
  // the text.
  std::string const hostileStructure =
      "Arm_J0_R\nSYSTEM\n1e308 -1e308 1e300\n1e308 nan inf\n@order\nMODEL\nrobot.str\n1e300 0 0\n"
      "Tail_J2\nMODEL\nrobot.cfg\nSYSTEM\nSYSTEM\nArm_Base_R\nSYSTEM\n0 0 0\n0 0 0\nMODEL\npart.vec\n"
      "1e300 -1e300 0\n1e308 0 0\nArm_Base_L\nMODEL\npart.vec\nHead_J1\nSYSTEM";
  std::string hostileCfg = shortCfg;
  // A replaced length of 0 makes this an insertion. The bare @RIGHT_ARM_3 comes first and is taken
  // for link 3 without a name, then the line with x y z is taken for link 4. The search for link 5
  // passes over the real lines of both.
  hostileCfg.replace(hostileCfg.find("@RIGHT_ARM_3"), 0, "@RIGHT_ARM_3\n@RIGHT_ARM_4 x y z\n");
  struct Case {
    char const* name;
    std::string cfg, str;
    bool loads;
  } const cases[] = {
      {"noise for the description", noise, str, false},
      {"noise for the structure", shortCfg, noise, false},
      {"noise after the structure line", "@STRUCT_FILE robot.str\n" + noise, str, false},
      {"huge numbers and cut blocks", shortCfg, hostileStructure, true},
      {"bare keys", hostileCfg, str, true},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    Load const loaded = load(fingerless, OxCfgRobot::write("robot", c.cfg, c.str));
    // For the cases that load, reaching this line with success is the whole check; the values
    // built from such numbers are not looked at.
    EXPECT_EQ(loaded.result, c.loads) << loaded.messages;
    if (!loaded.result) {
      EXPECT_TRUE(loaded.document == OxVisualizableStatedSystem::testObject2());
    }
  }
}

}  // namespace
