/*
 * Checks how small key-and-name files are parsed and how the loaders built on them find, check and
 * convert the files they name. The parser is tested alone on strings; the loader tests first write
 * a robot into a folder, then load an indirection file beside it and compare printed messages or
 * link labels. Failures are expected at three stages: the file name, the presence of the named
 * files, and their content, which the conversion tool reads.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "convertSystem/formats/oxIndirectionFile.h"
#include "convertSystem/formats/oxSystemPntpLoader.h"
#include "convertSystem/formats/oxSystemS3dsLoader.h"
#include "convertSystem/formats/oxSystemSaseLoader.h"
#include "convertSystem/loaders/oxSystemAllLoader.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/convertSystem/oxConversionToolFiles.h"
#include "tests/support/oxSelfTestScratch.h"
#include "visualization/oxVisualizableStatedSystem.h"

// Indirection files name a system, a state and geometry files, which go to
// the conversion tool.
namespace {

using OxConversionFiles::write;

// Pins the parsing rule: a key is found anywhere in a line not starting with '#', and the value is
// the last word of that line, not the word after the key. Hence "sys: a.sys state: b.state" gives
// b.state for both keys.
TEST(OxIndirectionFile, KeyLines) {
  struct Case {
    char const* name;
    std::string text;
    std::string sys;
    std::string state;
  } const cases[] = {
      {"blank after the key", "sys: robot.sys\n", "robot.sys", ""},
      {"no blank", "sys:robot.sys\n", "robot.sys", ""},
      {"last word", "sys: my robot.sys\n", "robot.sys", ""},
      {"tab", "sys:\trobot.sys\n", "robot.sys", ""},
      {"two keys on one line", "sys: a.sys state: b.state\n", "b.state", "b.state"},
      {"comment line", "# sys: old.sys\nstate: s.state\n", "", "s.state"},
      {"key inside a line", "the sys: file is robot.sys\n", "robot.sys", ""},
      {"later line replaces", "sys: a.sys\n\nsys: b.sys\n", "b.sys", ""},
      {"carriage return kept", "sys: robot.sys\r\n", "robot.sys\r", ""},
      {"no final line feed", "state: s.state", "", "s.state"},
      {"nothing", "", "", ""},
  };
  // No text holds "pp:" and "txtr:" is not among the keys given to the constructor; both must read
  // as an empty name.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxIndirectionFile file({"pp:", "sys:", "state:"});
    std::istringstream in(c.text);
    file.read(in);
    EXPECT_EQ(file.name("sys:"), c.sys);
    EXPECT_EQ(file.name("state:"), c.state);
    EXPECT_EQ(file.name("pp:"), "");
    EXPECT_EQ(file.name("txtr:"), "");
  }
  // The folder keeps its final slash, so a name can be appended directly; a bare file name gives
  // an empty folder, which leaves the appended name unchanged.
  EXPECT_EQ(OxIndirectionFile::folderOf("data/robots/arm.s3ds"), "data/robots/");
  EXPECT_EQ(OxIndirectionFile::folderOf("/arm.s3ds"), "/");
  EXPECT_EQ(OxIndirectionFile::folderOf("arm.s3ds"), "");
}

class OxIndirectionLoaders : public OxSelfTestScratch {
protected:
  /// A one-link robot in folder "robot/": system, state, point-polygon,
  /// ASE list and ASE file, 3DS list (no 3DS file needed for the checks).
  void writeRobot() {
    // Paths are relative to the working folder, and the folder has to exist before the files are
    // written into it.
    std::filesystem::create_directory("robot");
    write("robot/arm.sys", OxConversionFiles::systemText(OxConversionFiles::rotational(1)));
    write("robot/arm.state", OxConversionFiles::stateText(1));
    write("robot/arm.pp", OxConversionFiles::squareBlock(0.0) + OxConversionFiles::squareBlock(1.0));
    write("robot/arm.pase", "NULL 1 1 1\nlink.ase 1 1 1\n");
    write("robot/link.ase", OxConversionFiles::aseMesh(0.5));
  }
  // Collects labels from the manipulator down, following only the first child at each link, so
  // side branches do not show up. Anything but exactly one manipulator gives an empty list, which
  // also keeps the index 0 below valid.
  static std::vector<std::string> labels(OxVisualizableStatedSystem const& document) {
    std::vector<std::string> out;
    OxManipulatorSystem const& system = document.statedSystem().system();
    if (system.manipulators().size() != 1) return out;
    OxManipulatorLink const* link = &system.manipulators()[0];
    while (link != nullptr) {
      out.push_back(link->label());
      link = link->childLinks().size() > 0 ? &link->childLinks()[0] : nullptr;
    }
    return out;
  }
};

TEST_F(OxIndirectionLoaders, PointPolygonAndAseFilesConvert) {
  writeRobot();
  // Names inside are relative to the indirection file's own folder: arm.pp means robot/arm.pp. The
  // second file also mixes no blank and a tab after its keys, and names an arm.txtr that is never
  // written.
  write("robot/arm.pntp", "# a one-link arm\npp: arm.pp\nsys: arm.sys\nstate: arm.state\n");
  write("robot/arm.sase", "pase: arm.pase\nsys:arm.sys\nstate:\tarm.state\ntxtr: arm.txtr\n");
  struct Case {
    char const* file;
  } const cases[] = {{"robot/arm.pntp"}, {"robot/arm.sase"}};
  for (Case const& c : cases) {
    SCOPED_TRACE(c.file);
    Ox::PrintCapture capture;
    OxVisualizableStatedSystem document;
    // Through the all-format loader: the extension picks the loader, the
    // texture list may be missing.
    EXPECT_TRUE(OxSystemAllLoader().loadVisualizableStatedSystemFromFile(document, c.file)) << capture.text();
    EXPECT_EQ(labels(document), (std::vector<std::string>{"manipulator", "link-0"}));
  }
}

// Calls the loaders directly, since the all-format loader would choose by extension. One capture
// serves all the calls, so it is cleared before each further one to keep the expected texts
// separate.
TEST_F(OxIndirectionLoaders, NameChecks) {
  writeRobot();
  write("robot/arm.3ds", "p3ds: x\n");
  // There is no state line, so the state name is empty and the path tried is the bare folder,
  // "robot/". The system file exists and goes unreported; the list does not, which gives the
  // second message.
  write("robot/arm.s3ds.txt", "p3ds: list\nsys: arm.sys\n");
  Ox::PrintCapture capture;
  OxVisualizableStatedSystem document;
  EXPECT_FALSE(OxSystemS3dsLoader().loadVisualizableStatedSystemFromFile(document, "robot/arm.3ds"));
  EXPECT_EQ(capture.text(),
            "OxSystemS3dsLoader::loadVisualizableStatedSystemFromFile(): bad filename: robot/arm.3ds.\n");
  capture.clear();
  EXPECT_FALSE(OxSystemSaseLoader().loadVisualizableStatedSystemFromFile(document, "robot/arm.3ds"));
  EXPECT_EQ(capture.text(),
            "OxSystemSaseLoader::loadVisualizableStatedSystemFromFile(): bad filename: robot/arm.3ds.\n");
  // Passes the check (".s3ds" anywhere); fails later on its missing files.
  capture.clear();
  EXPECT_FALSE(OxSystemS3dsLoader().loadVisualizableStatedSystemFromFile(document, "robot/arm.s3ds.txt"));
  EXPECT_EQ(capture.text(),
            "OxSystemS3dsLoader::loadVisualizableStatedSystemFromStream(): Could not load robot/\n"
            "OxSystemS3dsLoader::loadVisualizableStatedSystemFromStream(): Could not load robot/list\n");
  capture.clear();
  // The name has the right extension, so this failure comes from opening the file.
  EXPECT_FALSE(OxSystemPntpLoader().loadVisualizableStatedSystemFromFile(document, "robot/none.pntp"));
  EXPECT_EQ(
      capture.text(),
      "OxSystemPntpLoader::loadVisualizableStatedSystemFromFile(): could not open file robot/none.pntp.\n");
}

// Missing files are reported in the order system, state, geometry, whatever the order of the
// lines, and the search goes on after the first miss. In crlf.pntp each name keeps its carriage
// return, so robot/arm.sys exists but "robot/arm.sys\r" does not. The missing texture list gets no
// message.
TEST_F(OxIndirectionLoaders, MissingFilesAreAllReportedAndNothingConverts) {
  writeRobot();
  write("robot/noState.pntp", "pp: arm.pp\nsys: arm.sys\nstate: gone.state\n");
  write("robot/crlf.pntp", "pp: arm.pp\r\nsys: arm.sys\r\nstate: arm.state\r\n");
  write("robot/noTexture.sase", "pase: gone.pase\nsys: gone.sys\nstate: arm.state\ntxtr: gone.txtr\n");
  struct Case {
    char const* file;
    std::string messages;
  } const cases[] = {
      {"robot/noState.pntp",
       "OxSystemPntpLoader::loadVisualizableStatedSystemFromStream(): Could not load robot/gone.state\n"},
      {"robot/crlf.pntp",
       "OxSystemPntpLoader::loadVisualizableStatedSystemFromStream(): Could not load robot/arm.sys\r\n"
       "OxSystemPntpLoader::loadVisualizableStatedSystemFromStream(): Could not load robot/arm.state\r\n"
       "OxSystemPntpLoader::loadVisualizableStatedSystemFromStream(): Could not load robot/arm.pp\r\n"},
      {"robot/noTexture.sase",
       "OxSystemSaseLoader::loadVisualizableStatedSystemFromStream(): Could not load robot/gone.sys\n"
       "OxSystemSaseLoader::loadVisualizableStatedSystemFromStream(): Could not load robot/gone.pase\n"},
  };
  // A default-built document to compare with: a failed load must leave the caller's document equal
  // to it.
  OxVisualizableStatedSystem const untouched;
  for (Case const& c : cases) {
    SCOPED_TRACE(c.file);
    Ox::PrintCapture capture;
    OxVisualizableStatedSystem document;
    EXPECT_FALSE(OxSystemAllLoader().loadVisualizableStatedSystemFromFile(document, c.file));
    EXPECT_EQ(capture.text(), c.messages);
    EXPECT_TRUE(document == untouched);
  }
}

// The named files all exist here, so the loaders' presence check passes and the conversion tool
// reports the error. The expected text is the whole output, so the loaders must add no message of
// their own.
TEST_F(OxIndirectionLoaders, BrokenNamedFilesFailInTheToolNamingTheFile) {
  writeRobot();
  // After the leading 2 only three numbers follow, hence "3 of 12 values read". In the short
  // state, 0.1 is used up before the joint velocities, which leaves 0 of 1.
  write("robot/short.sys", "2\n0 0 0\n");
  write("robot/short.state", "0.1\n");
  write("robot/arm.p3ds", "NULL NULL 1\n");
  write("robot/shortSys.pntp", "pp: arm.pp\nsys: short.sys\nstate: arm.state\n");
  write("robot/shortState.pntp", "pp: arm.pp\nsys: arm.sys\nstate: short.state\n");
  write("robot/shortSys.sase", "pase: arm.pase\nsys: short.sys\nstate: arm.state\n");
  write("robot/shortState.s3ds", "p3ds: arm.p3ds\nsys: arm.sys\nstate: short.state\n");
  std::string const shortSystem =
      "OxConversionTool::loadSystemAndState(): robot/short.sys ends early or holds a bad value in the "
      "precursor frames: 3 of 12 values read\n";
  std::string const shortState =
      "OxConversionTool::loadSystemAndState(): robot/short.state ends early or holds a bad value in the "
      "joint "
      "velocities: 0 of 1 values read\n";
  struct Case {
    char const* file;
    std::string message;
  } const cases[] = {
      {"robot/shortSys.pntp", shortSystem},
      {"robot/shortState.pntp", shortState},
      {"robot/shortSys.sase", shortSystem},
      {"robot/shortState.s3ds", shortState},
  };
  // The same broken file must give the same text through different loaders, as shortSys.pntp and
  // shortSys.sase show.
  for (Case const& c : cases) {
    SCOPED_TRACE(c.file);
    Ox::PrintCapture capture;
    OxVisualizableStatedSystem document;
    EXPECT_FALSE(OxSystemAllLoader().loadVisualizableStatedSystemFromFile(document, c.file));
    EXPECT_EQ(capture.text(), c.message);
  }
}

}  // namespace
