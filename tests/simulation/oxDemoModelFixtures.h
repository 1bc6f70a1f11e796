#ifndef OX_TESTS_SIMULATION_OXDEMOMODELFIXTURES_H
#define OX_TESTS_SIMULATION_OXDEMOMODELFIXTURES_H

// Small stand-ins for the robot and object models of the demo data, with
// exactly the labels, counts and members that the builders rely on, and a
// temporary data folder to put them in. Also the seeds of the demo-model
// fuzz target.

#include <string>
#include <vector>

#include "simulation/oxSystemSimulation.h"

namespace OxDemoModelFixture {

/// A model file as the builders look it up: folder under "<data>/norix/",
/// file name, document bytes.
struct ModelFile {
  std::string folder;
  std::string file;
  std::string bytes;
};

/// The two-armed robot: base link "base" (a box) carrying the arms
/// "link_1_0_0_0" > "link_1_0_0_0_0" > "link_1_0_0_0_0_0" and the same with
/// "link_2", six revolute joints; `others` further sample manipulators
/// after it. Manipulator 0 stands at `base` with its joints at 0.1 to 0.6.
OxSystemSimulation tamselModel(unsigned int others = 0, OxVector const& base = OxVector(0.0, 0.0, 0.0));
/// The Sarvo robot: a chain "link_0_0_0_0" > `sensorLink`, whose shape is a
/// polygon box (else a sphere).
OxSystemSimulation sarvoModel(std::string const& sensorLink = "link_0_0_0_0_0", bool polygonSensor = true);
/// The pendulum: a chain of `links` box links, each box bounded by a capsule.
OxSystemSimulation pendulumModel(unsigned int links = 4);
/// A simulation without manipulators.
OxSystemSimulation emptyModel();

/// The bytes of the document as the file `name` holds it: gzip for names
/// ending ".oxz" or ".xml.gz", plain XML otherwise.
std::string documentBytes(OxSystemSimulation const& simulation, std::string const& name);

/// Every model file the TAMSEL, grasping and force-control builders read,
/// with its default model above.
std::vector<ModelFile> modelFiles();
/// The humanoid robot's description ("/fullBody/kerrit_V3.2_full.cfg" in
/// "halvik"), its structure file and its one box geometry: trunk, head, two
/// arms and two hands whose finger links are named as the humanoid's
/// ("Thumb_J0_R" to "Thumb_J2_R", "Index_J0_R" to "Index_J3_R", ...).
std::vector<ModelFile> humanoidFiles();
/// The entry of the model list for the file name.
ModelFile modelFile(std::string const& file);

/// The VANTOR stick model: a base "pelvis" carrying two legs of seven box
/// links ("link_0" > "link_0_0" > ... > "link_0_0_0_0_0_0_0", the same with
/// "link_1") and a chain of `spineLinks` links from "link_2".
OxSystemSimulation vantorModel(unsigned int spineLinks = 8);
/// A robot of ".s3ds" files in `folder`: the descriptor `descriptor`, its
/// system and state texts (revolute joints, limits -1 and 1, positions
/// 0.1, 0.2, ...) and its 3DS list naming one box file per entry of
/// `files`, the base first and each entry the child of the one before it.
/// The loader labels the links "<file>base" ("H1.3DS" gives "H1.3DSbase").
std::vector<ModelFile> s3dsRobot(std::string const& folder, std::string const& descriptor,
                                 std::vector<std::string> const& files);
/// The Lowden arm: "lowden.s3ds" of a base and `joints` links.
std::vector<ModelFile> lowdenFiles(unsigned int joints = 4);
/// The Kelsa arm of the latched-door demo: "kelsa.s3ds" of the base "H1.3DS" and six links "S2.3DS",
/// "S3.3DS", "E1.3DS", "E2.3DS", "W1.3DS", "W2.3DS".
std::vector<ModelFile> latchedDoorKelsaFiles();
/// The latched structure: a box base "structure" carrying `links` box links
/// in a chain ("doorLink", "handleLink", then "link<i>").
OxSystemSimulation corvathModel(unsigned int links = 2);
/// The Rovel arm: a box base "rovelBase" carrying "ElbowPitch.3dsbase" >
/// "WristRoll.3dsbase" > "WristPitch.3DSbase" > "GripperPalm.3DSbase", the
/// palm carrying "GripperF1.3DSbase" and "GripperF2.3DSbase".
OxSystemSimulation rovelModel();
/// The files of the walking, Lowden, grasping and latched-door demos, with
/// their default models above.
std::vector<ModelFile> armDemoFiles();
/// The legged TAMSEL robot: base link "base" (a box) > "link_0" >
/// "link_0_0", which carries the arms "link_0_0_1_0" > ... >
/// "link_0_0_1_0_0_0_0_0" and the same with "_2_", five links each; with
/// `legs` also "link_1" > "link_1_0" and "link_2" > "link_2_0" below the
/// base, 16 joints in all (12 without). Every link is a box.
OxSystemSimulation leggedTamselModel(bool legs = true);

/// The Kelsa arm as its ".s3ds" descriptor names it, in `folder`:
/// "kelsa.s3ds", its system and state files, the 3DS list and one 3DS
/// box per entry. A chain of `joints` revolute Denavit-Hartenberg
/// links, labelled by their files: the base "Base_S1.3DSbase", then
/// "S1.3DSbase", "S2.3DSbase", "S3.3DSbase", "E1.3DSbase", "W1.3DSbase",
/// "W2.3DSbase", "H1.3DSbase", further ones "L8.3DSbase", ...; `onRail`
/// puts the base "Rail.3DSbase" before them all. Joint positions 0.1,
/// 0.2, ...
std::vector<ModelFile> kelsaFiles(std::string const& folder, unsigned int joints = 7, bool onRail = false);

/// An arm of `links` revolute box links in a chain "<label>_link0" >
/// "<label>_link1" > ... below its box base `label`: the Pelmar arm
/// (six links) and the OSKA arm (seven) of the dynamics demos.
OxSystemSimulation chainArmModel(std::string const& label, unsigned int links);
/// The mobile robot: base link "base" (a box) carrying "link_0_0_0_0", which
/// carries "link_0_0_0_0_0" and "link_0_0_0_0_1" > "link_0_0_0_0_1_0"; the
/// base and that last link have the primary frame 0.3 along z. Without
/// `wrist` the last link is missing.
OxSystemSimulation ferrowModel(bool wrist = true);
/// The arm "brisco": a box base over a chain of `links` box links.
OxSystemSimulation briscoModel(unsigned int links = 3);
/// A model in the text indirection format of "<folder>/<file>" (".s3ds"): a
/// base and one revolute link, each a 3DS box mesh, with its system, state
/// and geometry list beside it.
std::vector<ModelFile> indirectionModelFiles(std::string const& folder, std::string const& file);
/// The files of the mobile-base and satellite demos: the ferrow robot, the
/// brisco arm, the wendal base mesh (ASE) and the arm and body of the
/// satellite with the files their descriptions name.
std::vector<ModelFile> mobileBaseAndSatelliteFiles();
/// Every stand-in above: the models, the humanoid's description, the arm
/// demos' files, both Kelsa arms on their folders and the mobile-base and
/// satellite files.
std::vector<ModelFile> allModelFiles();

}  // namespace OxDemoModelFixture

#endif
