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

}  // namespace OxDemoModelFixture

#endif
