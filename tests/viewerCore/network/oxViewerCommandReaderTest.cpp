// The window-free checks of the server's commands: payloads read whole or
// not at all, every count and index checked against the shown system, and
// the file names a peer gives kept inside the served folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSystemSimulation.h"
#include "viewerCore/network/oxViewerCommandReader.h"
#include "viewerCore/network/oxViewerCommands.h"
#include "viewerCore/network/oxViewerMessage.h"
#include "xml/oxTextViewBuffer.h"
#include "xml/oxXmlReader.h"

namespace {

// The functions tested here report through a bool and write into an object the caller passes. The
// tests therefore check both halves: the returned value, and that a refused payload leaves the
// passed object equal to a copy taken beforehand.
typedef OxViewerCommandReader Commands;
// One inner vector per row, where rows may differ in length. This lets a case state a payload that
// is too long or too short in a single place.
typedef std::vector<std::vector<double> > Numbers;

// NaN compares unequal even to itself, so a state into which one had slipped could not pass the
// later comparisons with the untouched state.
double const NaN = std::numeric_limits<double>::quiet_NaN();
double const Inf = std::numeric_limits<double>::infinity();

// Copies the numbers as they are, with no check of length or finiteness, so that faulty rows reach
// the function under test. An empty argument gives a payload of no rows.
Commands::Rows rowsOf(Numbers const& numbers) {
  Commands::Rows rows;
  rows.resize(numbers.size());
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    rows[i].resize(numbers[i].size());
    for (std::size_t j = 0; j < numbers[i].size(); ++j) rows[i][j].value() = numbers[i][j];
  }
  return rows;
}

/// The test simulation's state and guide end-effectors.
class ViewerCommandReader : public ::testing::Test {
protected:
  void SetUp() override {
    OxSystemSimulation const simulation = OxSystemSimulation::testObject();
    m_state = simulation.statedSystem().state();
    // The simulation is local to SetUp. The tests work from the copied state and from this shape,
    // which holds the joint count and the end-effector count of each manipulator.
    m_shape = OxViewerShape::of(&m_state, simulation.actualPlacementVector());
    ASSERT_TRUE(m_shape.shown);
    ASSERT_FALSE(m_shape.joints.empty());
    // Cases below write to value 0 of row 0 and use the last manipulator's index, the count less
    // one, so they need at least one manipulator and a joint on the first.
    ASSERT_GT(m_shape.joints[0], 0u);
  }

  /// A row per manipulator with as many values as it has joints.
  Numbers fullJointRows(double value) const {
    Numbers rows;
    for (std::size_t n : m_shape.joints) rows.push_back(std::vector<double>(n, value));
    return rows;
  }

  OxManipulatorSystemState m_state;
  OxViewerShape m_shape;
  // Holds the printed messages. Tests that look for a message in more than one case call clear()
  // first, so that text from an earlier case cannot satisfy the search.
  Ox::PrintCapture m_capture;
};

}  // namespace

TEST_F(ViewerCommandReader, CommandWordsInTheirOrder) {
  EXPECT_EQ(Commands::commandIndex("TERMINATE"), 0);
  EXPECT_EQ(Commands::commandIndex("SEND_GUIDE_FRAME"), 13);
  EXPECT_EQ(Commands::commandIndex("GET_COLLISION_DATA"), 12);
  // A word must match whole and in the same case. "SEND_GUIDE_FRAMES" is a known word with one
  // letter added, so matching by prefix would wrongly give 13 instead of -1.
  for (char const* word : {"terminate", "", "SEND_GUIDE_FRAMES", "LOAD_SYSTEM_FILE"})
    EXPECT_EQ(Commands::commandIndex(word), -1) << word;
}

// The check has to finish before the first value is written, because a refusal found halfway must
// not leave some joints moved.
TEST_F(ViewerCommandReader, JointValuesOutsideTheShapeChangeNothing) {
  std::size_t const m = m_shape.joints.size();
  Numbers tooManyRows = fullJointRows(0.1);
  tooManyRows.push_back({0.1});
  Numbers tooManyValues = fullJointRows(0.1);
  tooManyValues[0].push_back(0.1);
  Numbers notFinite = fullJointRows(0.1);
  // The bad number is the last value of the last row. Code that wrote each value as it checked it
  // would have set the earlier joints to 0.1 by then, and the comparison with the untouched state
  // would show it.
  notFinite[m - 1].back() = NaN;
  Numbers infinite = fullJointRows(0.1);
  infinite[0][0] = Inf;
  // The shape is an upper limit, not an exact size: a payload with fewer rows or values is
  // accepted and so is an empty one, while one row or one value too many is refused.
  struct {
    char const* name;
    Numbers rows;
    bool accepted;
  } const cases[] = {{"every joint", fullJointRows(0.25), true},
                     {"first values only", {{0.25}}, true},
                     {"no rows", {}, true},
                     {"a row beyond the manipulators", tooManyRows, false},
                     {"a value beyond the joints", tooManyValues, false},
                     {"not a number", notFinite, false},
                     {"infinite", infinite, false}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    OxManipulatorSystemState state = m_state;
    EXPECT_EQ(Commands::setJointPositions(rowsOf(c.rows), m_shape, state), c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(state, m_state);
      // A refused payload can have more rows or values than the state has, so reading it back by
      // its own indices would run past the state's end.
      continue;
    }
    for (std::size_t i = 0; i < c.rows.size(); ++i)
      for (std::size_t j = 0; j < c.rows[i].size(); ++j)
        EXPECT_EQ(state.positionStates()[i].jointPositions()[j].value(), c.rows[i][j]);
  }
}

TEST_F(ViewerCommandReader, JointValuesAgreeWithTheCheckValueByValueOnRandomRows) {
  // The check written out value by value through the rows' own accessors.
  auto oracle = [this](Commands::Rows const& rows, OxManipulatorSystemState& state) {
    // The first pass only checks and the second only writes, so returning false leaves the state
    // as it was. This gives the reference behaviour that the function under test is compared with.
    if (rows.size() > m_shape.joints.size()) return false;
    for (unsigned int i = 0; i < rows.size(); ++i) {
      if (rows[i].size() > m_shape.joints[i]) return false;
      for (unsigned int j = 0; j < rows[i].size(); ++j)
        if (!std::isfinite(rows[i][j].value())) return false;
    }
    for (unsigned int i = 0; i < rows.size(); ++i)
      for (unsigned int j = 0; j < rows[i].size(); ++j)
        state.positionStates()[i].jointPositions()[j].value() = rows[i][j].value();
    return true;
  };
  // The seed is fixed and the standard defines this generator's sequence, so a failing round can
  // be repeated by its number.
  std::mt19937 random(7);
  // The upper end is included: below(2) gives 0, 1 or 2.
  auto below = [&random](std::size_t n) { return std::size_t(random() % (n + 1)); };
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    // Up to one row more than there are manipulators. With two manipulators the count runs from 0
    // to 3, and 3 has to be refused.
    Numbers numbers(below(m_shape.joints.size() + 1));
    for (std::size_t i = 0; i < numbers.size(); ++i) {
      // A row past the last manipulator has no joint count to look up, so 2 stands in and the
      // shape is not read out of range.
      std::size_t const joints = i < m_shape.joints.size() ? m_shape.joints[i] : 2;
      // In each fourth round a row may get one value too many. For six joints that means 0 to 7
      // values in rounds 0, 4, 8 and so on, and 0 to 6 in the others.
      numbers[i].resize(below(joints + (round % 4 == 0 ? 1 : 0)));
      // In rounds divisible by nine about a third of the values are NaN. The remaining values run
      // from 0.00 to 2.99 in steps of 0.01, so they are finite.
      for (double& value : numbers[i])
        value = round % 9 == 0 && random() % 3 == 0 ? NaN : 0.01 * (random() % 300);
    }
    // Both copies start from the same state and are compared as a whole, so a joint that no row
    // mentions must also keep its value.
    OxManipulatorSystemState checked = m_state;
    OxManipulatorSystemState expected = m_state;
    Commands::Rows const rows = rowsOf(numbers);
    EXPECT_EQ(Commands::setJointPositions(rows, m_shape, checked), oracle(rows, expected));
    EXPECT_EQ(checked, expected);
  }
}

TEST_F(ViewerCommandReader, BaseFramesNeedSevenFiniteNumbersAndAQuaternion) {
  // Three numbers of translation, then four of the quaternion. Its length is 2 here, so
  // normalising turns the last component from 2 into the 1.0 expected below, while the translation
  // stays at 1, 2, 3.
  std::vector<double> const good = {1, 2, 3, 0, 0, 0, 2};
  // A row needs exactly seven numbers, and a zero quaternion is refused because it has no length
  // to divide by. The last case repeats a good row once more than there are manipulators, so only
  // the row count can cause its refusal.
  struct {
    char const* name;
    Numbers rows;
    bool accepted;
  } const cases[] = {{"a frame, its quaternion normalised", {good}, true},
                     {"six numbers", {{1, 2, 3, 1, 0, 0}}, false},
                     {"eight numbers", {{1, 2, 3, 1, 0, 0, 0, 4}}, false},
                     {"zero quaternion", {{1, 2, 3, 0, 0, 0, 0}}, false},
                     {"not a number", {{NaN, 2, 3, 1, 0, 0, 0}}, false},
                     {"infinite quaternion", {{1, 2, 3, Inf, 0, 0, 0}}, false},
                     {"beyond the manipulators", Numbers(m_shape.joints.size() + 1, good), false}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    OxManipulatorSystemState state = m_state;
    EXPECT_EQ(Commands::setBaseFrames(rowsOf(c.rows), m_shape, state), c.accepted);
    if (!c.accepted) {
      EXPECT_EQ(state, m_state);
      continue;
    }
    // The accepted case has a single row, so only manipulator 0 is read back.
    OxCoordinateSystemTransformation const& frame = state.positionStates()[0].coordSysXForm();
    EXPECT_EQ(frame.translation(), OxVector(1, 2, 3));
    EXPECT_DOUBLE_EQ(frame.orientation().q3(), 1.0);
  }
}

TEST_F(ViewerCommandReader, GuideFramesMatchTheManipulatorsAndTheirEndEffectors) {
  std::vector<double> const row7 = {0.1, 0.2, 0.3, 1, 0, 0, 0};
  std::vector<double> const row6 = {0.1, 0.2, 0.3, 1, 0, 0};
  // Repeats one row for each end-effector of each manipulator. The counts then fit the shape, and
  // only the length of the given row decides whether the payload is accepted. A manipulator
  // without end-effectors still gets its own empty entry.
  auto rowsOfShape = [&](std::vector<double> const& row) {
    Commands::GuideFrameRows rows;
    rows.resize(m_shape.endEffectors.size());
    for (std::size_t m = 0; m < m_shape.endEffectors.size(); ++m)
      rows[m] = rowsOf(Numbers(m_shape.endEffectors[m], row));
    return rows;
  };
  Commands::Placements placements;
  ASSERT_TRUE(Commands::guideFramePlacements(rowsOfShape(row7), m_shape, placements));
  ASSERT_EQ(placements.size(), m_shape.endEffectors.size());
  for (std::size_t m = 0; m < placements.size(); ++m)
    ASSERT_EQ(placements[m].size(), m_shape.endEffectors[m]);
  // What guideFramePlacements builds must also pass the check made on placements that a peer sends
  // directly.
  EXPECT_TRUE(Commands::checkPlacements(placements, m_shape));

  // Serves twice: as the value a refused call must leave in place, and as the fitting base from
  // which the spoiled placements below are made.
  Commands::Placements const before = placements;
  Commands::GuideFrameRows extraManipulator = rowsOfShape(row7);
  // The added entry is empty, so the manipulator count is the only thing wrong.
  extraManipulator.resize(extraManipulator.size() + 1);
  Commands::GuideFrameRows extraEndEffector = rowsOfShape(row7);
  extraEndEffector[0].resize(extraEndEffector[0].size() + 1);
  // The new end-effector gets a valid row of seven numbers. Left empty, it could be refused for
  // its length and the test would say nothing about the count.
  extraEndEffector[0][extraEndEffector[0].size() - 1] = rowsOf({row7})[0];
  Commands::GuideFrameRows missingEndEffector = rowsOfShape(row7);
  // Takes one end-effector from the first manipulator that has any, since the first manipulator
  // itself may have none. Stopping there keeps the payload wrong in just one count.
  for (auto& manipulator : missingEndEffector.vectorContainer())
    if (manipulator.size() > 0) {
      manipulator.resize(manipulator.size() - 1);
      break;
    }
  for (auto const& rows : {rowsOfShape(row6), extraManipulator, extraEndEffector, missingEndEffector}) {
    EXPECT_FALSE(Commands::guideFramePlacements(rows, m_shape, placements));
    EXPECT_EQ(placements, before);
  }
  // Placements a peer sends are refused unless they fit the shown system
  // frame for frame.
  std::size_t const withFrames = static_cast<std::size_t>(
      std::find_if(before.vectorContainer().begin(), before.vectorContainer().end(),
                   [](OxManipulatorEndEffectorPlacement const& p) { return p.size() > 0; }) -
      before.vectorContainer().begin());
  // If no placement holds a frame, the search ends at the size of the vector. Stopping here keeps
  // the indexing below in range, and also keeps the size less one from wrapping below zero.
  ASSERT_LT(withFrames, before.size());
  Commands::Placements moreManipulators = before;
  moreManipulators.resize(before.size() + 1);
  Commands::Placements fewerManipulators = before;
  fewerManipulators.resize(before.size() - 1);
  Commands::Placements moreFrames = before;
  moreFrames[withFrames].resize(before[withFrames].size() + 1);
  Commands::Placements fewerFrames = before;
  fewerFrames[withFrames].resize(before[withFrames].size() - 1);
  Commands::Placements notFinite = before;
  // The counts still fit here, so this refusal can come only from looking at the numbers in the
  // frame.
  notFinite[withFrames].setOffsetInSystem(0, OxCoordinateSystemTransformation(OxVector(NaN, 0.0, 0.0)));
  std::pair<char const*, Commands::Placements const*> const refused[] = {
      {"more manipulators", &moreManipulators}, {"fewer manipulators", &fewerManipulators},
      {"more frames", &moreFrames},             {"fewer frames", &fewerFrames},
      {"a frame not finite", &notFinite}};
  for (auto const& c : refused) EXPECT_FALSE(Commands::checkPlacements(*c.second, m_shape)) << c.first;
}

TEST_F(ViewerCommandReader, ForceCommandsFitTheShownManipulators) {
  std::size_t const m = m_shape.joints.size();
  Commands::EndEffectorSets sets;
  sets.resize(m);
  EXPECT_TRUE(Commands::checkEndEffectorSets(sets, m_shape));
  // Unlike joint rows, these sets need an exact count, so one too few is refused as well. SetUp
  // has made sure that m is at least 1, so m - 1 does not wrap.
  for (std::size_t count : {m - 1, m + 1}) {
    Commands::EndEffectorSets wrong;
    wrong.resize(count);
    EXPECT_FALSE(Commands::checkEndEffectorSets(wrong, m_shape)) << count;
  }

  // A desired force for each shown manipulator, none for one not shown.
  Commands::DesiredForces forces;
  forces.resize(m);
  for (std::size_t i = 0; i < m; ++i) {
    forces[i].resize(1);
    forces[i][0].resize(1);
    forces[i][0][0].setForce(OxGeneralForce(OxVector(1.0, 2.0, 3.0), OxVector()));
  }
  EXPECT_TRUE(Commands::checkDesiredForces(forces, m_shape));
  Commands::DesiredForces more = forces;
  // The extra manipulator's entry holds no force at all, and its presence alone must lead to
  // refusal.
  more.resize(m + 1);
  EXPECT_FALSE(Commands::checkDesiredForces(more, m_shape));
  Commands::DesiredForces notFinite = forces;
  // The infinity sits in the point of application, not in the force, and on the last manipulator.
  // The check must therefore look at both vectors and go through to the end.
  notFinite[m - 1][0][0].setPointOfApplication(OxVector(0.0, Inf, 0.0));
  EXPECT_FALSE(Commands::checkDesiredForces(notFinite, m_shape));
}

TEST_F(ViewerCommandReader, NothingIsReachedWithoutAShownSystem) {
  OxViewerShape const none;
  OxManipulatorSystemState state = m_state;
  Commands::Placements placements;
  // An empty payload is accepted when a system is shown and is refused here. Comparing counts
  // would not be enough, as zero rows do not exceed zero manipulators; the shape's shown flag has
  // to be tested.
  EXPECT_FALSE(Commands::setJointPositions(rowsOf({}), none, state));
  EXPECT_FALSE(Commands::setBaseFrames(rowsOf({}), none, state));
  EXPECT_FALSE(Commands::checkPlacements(placements, none));
  EXPECT_FALSE(Commands::guideFramePlacements(Commands::GuideFrameRows(), none, placements));
  EXPECT_EQ(state, m_state);
  // A null state is a permitted argument and gives a shape that is not shown, which the commands
  // then refuse.
  EXPECT_FALSE(OxViewerShape::of(nullptr, placements).shown);
}

TEST_F(ViewerCommandReader, PayloadsAreTakenOnlyWhenReadWhole) {
  Commands::Rows written = rowsOf({{1.5, 2.5}, {3.5}});
  std::string text;
  ASSERT_TRUE(written.writeToBuffer(text, OxViewer::commandToken("JOINT_ANGLE_VECTOR")));
  // readPayload works on a reader that has already been advanced once, so readXml has to come
  // first to reach the root element.
  auto readRows = [](std::string const& message, Commands::Rows& rows) {
    std::istringstream stream(message);
    OxXmlReader reader("TRANSPORT", stream);
    reader.readXml();
    return Commands::readPayload(reader, rows);
  };
  Commands::Rows rows;
  ASSERT_TRUE(readRows(text, rows));
  EXPECT_EQ(rows, written);
  Commands::Rows const kept = rows;
  // The second text lacks only its last three characters. The rows are complete by then, yet they
  // must not be handed over, because the root's end was not read.
  for (std::string const& broken : {text.substr(0, text.size() / 2), text.substr(0, text.size() - 3)}) {
    EXPECT_FALSE(readRows(broken, rows));
    EXPECT_EQ(rows, kept);
  }
}

TEST_F(ViewerCommandReader, ASimulationPayloadMustHoldASimulation) {
  auto readSimulation = [](std::string const& message, OxSystemSimulation& simulation) {
    std::istringstream stream(message);
    OxXmlReader reader("TRANSPORT", stream);
    reader.readXml();
    return Commands::readPayload(reader, simulation);
  };
  OxSystemSimulation const sent = OxSystemSimulation::testObject();
  std::string text;
  ASSERT_TRUE(sent.writeToBuffer(text, OxViewer::commandToken("LOAD_SYSTEM_FROM_CLIENT")));
  OxSystemSimulation received;
  ASSERT_TRUE(readSimulation(text, received));
  EXPECT_EQ(received, sent);

  // The wrapper is well-formed and has the right command word, so a refusal can come only from
  // what stands between the tags.
  std::string const open = "<x:LOAD_SYSTEM_FROM_CLIENT xmlns:x=\"urn:x\">";
  std::string const close = "</x:LOAD_SYSTEM_FROM_CLIENT>";
  struct Case {
    char const* name;
    std::string payload;
  };
  for (Case const& c :
       {Case{"plain text", "not a simulation"},
        Case{"an unrelated document", "<x:note><x:to>server</x:to></x:note>"}, Case{"nothing", ""}}) {
    SCOPED_TRACE(c.name);
    m_capture.clear();
    // Starts as a full simulation, not an empty one, so that clearing it on a refusal would be
    // noticed.
    OxSystemSimulation kept = sent;
    EXPECT_FALSE(readSimulation(open + c.payload + close, kept));
    EXPECT_EQ(kept, sent);
    // The printed reason is checked too, since a false result alone could come from some other
    // failure in reading.
    EXPECT_NE(m_capture.text().find("simulation refused: the payload holds none of a simulation's elements."),
              std::string::npos)
        << m_capture.text();
  }
}

TEST_F(ViewerCommandReader, NetworkMessagesIncludeNoFiles) {
  std::string const local = std::string(OX_TEST_BINARY_DIR) + "/viewerCommandSecret.xml";
  {
    // The file really exists and its path in the message is absolute. If the include were
    // followed, the word inside would turn up in the name read below.
    std::ofstream file(local);
    file << "<cr:default xmlns:cr=\"" << OxXml::OxXmlNamespace.substr(0, OxXml::OxXmlNamespace.size() - 1)
         << "\">secret</cr:default>";
  }
  std::string const message =
      "<x:LOAD_SYSTEM_FROM_FILE xmlns:x=\"urn:x\"><OxInclude type=\"simple\" href=\"" + local +
      "\"/></x:LOAD_SYSTEM_FROM_FILE>";
  std::istringstream stream(message);
  OxXmlReader reader("TRANSPORT", stream);
  reader.readXml();
  OxXmlBasicType<std::string> name("unchanged");
  // The result is not tested. What matters is that the file's text stays out of the name and that
  // the refusal is printed.
  Commands::readPayload(reader, name);
  EXPECT_EQ(name.value().find("secret"), std::string::npos);
  EXPECT_NE(m_capture.text().find("includes no local files"), std::string::npos) << m_capture.text();
}

TEST_F(ViewerCommandReader, ServedNamesStayInTheServedFolder) {
  namespace fs = std::filesystem;
  fs::path const folder = fs::path(OX_TEST_BINARY_DIR) / "servedFolder";
  fs::create_directories(folder / "sub");
  // Only this file is created. "nofile.oxz" is accepted without existing, so resolving a name
  // checks where it leads and leaves a missing file to whoever opens it.
  std::ofstream(folder / "sub" / "ok.xml") << "x";
  std::error_code ignored;
  // Removes the link left by an earlier run, since creating it again would fail while it exists.
  // The link itself is removed, not the directory it leads to.
  fs::remove(folder / "out", ignored);
  // "out/x.xml" looks as if it were inside the folder, but this link leads to the temporary
  // directory. The name has to be judged after links are resolved.
  fs::create_directory_symlink(fs::temp_directory_path(), folder / "out", ignored);
  // Dots are worked out before judging: "sub/../nofile.oxz" comes back to the folder and is
  // accepted, while "sub/../../x.xml" ends one level above it. The "servedFolderBeside" name
  // begins with the same letters as the folder, so comparing text without the separator would
  // accept it. "." is the folder itself and names no file in it.
  struct {
    char const* name;
    bool inside;
  } const cases[] = {{"nofile.oxz", true},
                     {"sub/ok.xml", true},
                     {"sub/../nofile.oxz", true},
                     {"../nofile.oxz", false},
                     {"sub/../../x.xml", false},
                     {"../servedFolderBeside/a-name-longer-than-the-folder.xml", false},
                     {"../a-name-that-is-longer-than-the-served-folder.xml", false},
                     {"/etc/passwd", false},
                     {"http://host/a.xml", false},
                     {"file:///etc/passwd", false},
                     {"out/x.xml", false},
                     {"", false},
                     {"..", false},
                     {".", false}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.name);
    // A marker that is not empty, so that a refusal which cleared the path would be told apart
    // from one that left it alone.
    std::string path = "unset";
    EXPECT_EQ(Commands::resolveServedName(c.name, folder.string(), path), c.inside);
    // Searching backwards from position 0 is a starts-with test. The folder is made canonical
    // because the result has its links resolved, and the added slash keeps out neighbours that
    // share its name as a beginning.
    if (c.inside)
      EXPECT_EQ(path.rfind(fs::weakly_canonical(folder).string() + "/", 0), 0u) << path;
    else
      EXPECT_EQ(path, "unset");
  }
}

TEST_F(ViewerCommandReader, AMessageReadInPlaceReadsAsFromAStringStream) {
  auto rowsText = [](Numbers const& numbers) {
    std::string text;
    EXPECT_TRUE(rowsOf(numbers).writeToBuffer(text, OxViewer::commandToken("JOINT_ANGLE_VECTOR")));
    return text;
  };
  // Rows longer than the tokenizer's block take its in-place content path.
  Numbers wide(2, std::vector<double>(3000));
  // Gives the second row fractions and a negative start: -0.00725, 0.49275, 0.99275 and so on. The
  // first row stays at 3000 zeros.
  for (std::size_t i = 0; i < wide[1].size(); ++i) wide[1][i] = 0.5 * double(i) - 7.25e-3;
  std::string const small = rowsText({{1.5, -2.5e-7}, {3.5}});
  std::string const large = rowsText(wide);
  std::string const open = "<x:JOINT_ANGLE_VECTOR xmlns:x=\"urn:x\">";
  // No expected outcome is written down. The reader on a string stream supplies it, so a broken
  // message has to fail in the same way on both routes.
  struct Case {
    char const* name;
    std::string message;
  } const cases[] = {
      {"small rows", small},
      {"large rows", large},
      {"large rows cut inside the numbers", large.substr(0, large.size() / 2)},
      {"large rows cut before the end tag", large.substr(0, large.size() - 3)},
      {"a broken end tag", small.substr(0, small.size() - 2) + "x>"},
      {"text for rows", open + "not numbers</x:JOINT_ANGLE_VECTOR>"},
      {"a value that is no number", open + "<element><group>1 x 3</group></element></x:JOINT_ANGLE_VECTOR>"},
      {"an empty root", "<x:JOINT_ANGLE_VECTOR xmlns:x=\"urn:x\"/>"},
      {"no markup", "JOINT_ANGLE_VECTOR"},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Both targets start with a row holding 9.0, so it shows whether a failed read left, cleared
    // or partly filled them, and the two must agree.
    Commands::Rows expected = rowsOf({{9.0}});
    m_capture.clear();
    std::istringstream stream(c.message);
    OxXmlReader oracle("TRANSPORT", stream);
    int const expectedEvent = oracle.readXml();
    bool const expectedRead = Commands::readPayload(oracle, expected);
    std::string const expectedMessages = m_capture.text();

    Commands::Rows rows = rowsOf({{9.0}});
    // Emptied again so that the text compared at the end comes from the second reader alone.
    m_capture.clear();
    OxViewerMessage message(c.message);
    ASSERT_TRUE(message.streamReady());
    EXPECT_EQ(message.reader().readXml(), expectedEvent);
    EXPECT_EQ(Commands::readPayload(message.reader(), rows), expectedRead);
    EXPECT_EQ(rows, expected);
    // The diagnostics must match as well, not just the values and results.
    EXPECT_EQ(m_capture.text(), expectedMessages);
  }
}

TEST_F(ViewerCommandReader, OneMessageReadsMessageAfterMessageAsFreshOnes) {
  std::string const local = std::string(OX_TEST_BINARY_DIR) + "/viewerCommandSecret.xml";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before any message refers to it.
  std::ofstream(local) << "<secret>1 2</secret>";
  std::string good;
  ASSERT_TRUE(
      rowsOf({{1.5, -2.5e-7}, {3.5}}).writeToBuffer(good, OxViewer::commandToken("JOINT_ANGLE_VECTOR")));
  std::string const open = "<x:JOINT_ANGLE_VECTOR xmlns:x=\"urn:x\">";
  std::string const close = "</x:JOINT_ANGLE_VECTOR>";
  // The order matters, because one object reads them in turn. Good rows stand first and last, with
  // cut, malformed, versioned and empty messages between, so anything one message leaves behind
  // can show in the next.
  std::string const messages[] = {
      good,
      good.substr(0, good.size() / 2),
      open + "<element><group>1 x 3</group></element>" + close,
      open + "<element><OxInclude type=\"simple\" href=\"" + local + "\"/></element>" + close,
      open + "<OxInclude type=\"simple\" href=\"viewerCommandSecret.xml\"/>" + close,
      "<x:JOINT_ANGLE_VECTOR xmlns:x=\"urn:x\" version=\"9.0\"><element><group>1</group></element>" + close,
      open + "<element>< group>1</group></element>" + close,
      "<x:JOINT_ANGLE_VECTOR xmlns:x=\"urn:x\" a=\"1\"/>",
      "",
      good,
  };
  // Puts the event, the version flag, the read result, the reader's condition and the values into
  // one string. A single comparison then covers them, and the string outlives the reader it
  // describes.
  auto served = [](OxXmlReader& reader) {
    int const event = reader.readXml();
    Commands::Rows rows = rowsOf({{9.0}});
    bool const read = Commands::readPayload(reader, rows);
    std::ostringstream log;
    log << event << " " << reader.versionFlag() << " " << read << " " << reader.wellFormed() << " "
        << reader.mode() << " " << reader.element();
    for (std::size_t i = 0; i < rows.size(); ++i)
      for (std::size_t j = 0; j < rows[i].size(); ++j) log << " " << rows[i][j].value();
    return log.str();
  };
  // Declared outside both loops, so the same object reads twenty messages: ten in each of two
  // rounds. The second round begins with good rows just after good rows.
  OxViewerMessage kept;
  for (int round = 0; round < 2; ++round)
    for (std::string const& text : messages) {
      SCOPED_TRACE(text);
      m_capture.clear();
      std::string expected;
      {
        // A reader of its own on the text, as each message had one.
        OxTextViewBuffer view(text);
        std::istream in(&view);
        OxXmlReader fresh("TRANSPORT", in);
        expected = served(fresh);
      }
      std::string const expectedMessages = m_capture.text();
      m_capture.clear();
      kept.read(text);
      EXPECT_EQ(served(kept.reader()), expected);
      // Comes after served(), which still needs the reader's state, and before the messages are
      // compared, so that output from finishing is counted just as it is for the fresh reader.
      kept.finish();
      EXPECT_EQ(m_capture.text(), expectedMessages);
      // Agreement alone would also hold if both readers had followed the include, so the refusal
      // is looked for by its text, for the absolute and the relative path.
      if (text.find("OxInclude") != std::string::npos) {
        EXPECT_NE(m_capture.text().find("includes no local files"), std::string::npos) << m_capture.text();
      }
    }
}
