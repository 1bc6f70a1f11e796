#ifndef OX_FUZZ_OXDEMOMODELSINPUT_H
#define OX_FUZZ_OXDEMOMODELSINPUT_H

// The input of the demo-model target, shared with its seeds: the first byte
// picks a file of the demo data (modulo the table's length) and, by its
// quotient, one of the builders that read that file; the rest is the file's
// content. One builder an input: a file read by five builders would
// otherwise outlast the fuzzer's time-out.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "simulation/testSimulations/oxHumanoidTestModel.h"
#include "simulation/testSimulations/oxTestSimulationBuilder.h"
#include "tests/simulation/oxDemoModelFixtures.h"
#include "xml/oxXmlWriter.h"

namespace OxFuzzDemoModels {

/// A model file of the demo data: its folder below "<data>/norix/" and the
/// name the builders look up (a name with a folder of its own included).
struct DataFile {
  char const* folder;
  char const* file;
};

/// Every file of the demo data, in the order of the data table.
inline DataFile const theDataFiles[] = {
    {"tarn3", "tarn3.pntp"},
    {"tarn3", "tarn3half.xml"},
    {"halvik", "/fullBody/kerrit_V3.2_full.cfg"},
    {"sarvo", "Sarvo.xml.gz"},
    {"hosts", "sphereWithMap.3ds"},
    {"hosts", "skinTorso.3ds"},
    {"hosts", "bendedPlate.3DS"},
    {"tamsel", "tamselWithHead2.oxz"},
    {"tamsel", "tamselHeadStart.oxz"},
    {"tamsel", "tamselOnRail.oxz"},
    {"tamsel", "tamselWithLegs_straight.oxz"},
    {"tamsel", "tamselWithLegs2_28.oxz"},
    {"trevan", "trevan2.oxz"},
    {"rovel", "rovel.oxz"},
    {"vantor", "stick_model.oxz"},
    {"ferrow", "ferrowDask.oxz"},
    {"wendal", "wendal.ASE"},
    {"brisco", "brisco_r2.oxz"},
    {"kelsa", "kelsa.s3ds"},
    {"kelsaOnRail", "kelsa.s3ds"},
    {"satellite", "dallow.s3ds"},
    {"pelmar", "pelmar.oxz"},
    {"oska", "oska.xml.gz"},
    {"corvath", "as_strct_shut_0508.oxz"},
    {"lowden", "lowden.s3ds"},
};

inline std::size_t const theDataFileCount = sizeof(theDataFiles) / sizeof(theDataFiles[0]);

inline DataFile const& dataFileFor(std::uint8_t selector) {
  return theDataFiles[selector % theDataFileCount];
}

/// The selector byte of a file (its place in the table); the table's length
/// when the file is not in it.
inline std::size_t selectorOf(std::string const& folder, std::string const& file) {
  for (std::size_t i = 0; i < theDataFileCount; ++i)
    if (folder == theDataFiles[i].folder && file == theDataFiles[i].file) return i;
  return theDataFileCount;
}

/// The links of the pendulum the force-control builders take: fewer, and
/// they stop before building and merging it.
inline unsigned int const thePendulumLinks = 3;

/// The tests' stand-ins as the target uses them, for its good copies and its
/// seeds. They are written without indentation: it is a quarter to a third
/// of a model's text and two thirds of a compressed model's bytes, which every
/// input of the model reads or inflates, and the models read are the same.
/// The pendulum of "tarn3half.xml" has only the links the builders take: that
/// file is plain XML, read whole by every input that does not break it, and
/// the longest seed bounds the length of every input; each link the tests'
/// pendulum has beyond those makes both longer, with no element the others
/// lack.
inline std::vector<OxDemoModelFixture::ModelFile> standIns() {
  std::string const indent = OxXmlWriter::defaultIndent();
  OxXmlWriter::setDefaultIndent("");
  std::vector<OxDemoModelFixture::ModelFile> files = OxDemoModelFixture::allModelFiles();
  for (OxDemoModelFixture::ModelFile& model : files)
    if (model.folder == "tarn3" && model.file == "tarn3half.xml")
      model.bytes =
          OxDemoModelFixture::documentBytes(OxDemoModelFixture::pendulumModel(thePendulumLinks), model.file);
  OxXmlWriter::setDefaultIndent(indent);
  return files;
}

/// What a builder's outcome follows from, as far as the input goes.
enum class Source {
  /// Its own reading of the file (and of others): it runs for every input.
  OwnReading,
  /// The model OxDemoModel::load makes of the file from the reader's
  /// folder; the builder reads nothing else that the input changes.
  DemoModel,
  /// The system the all-format system loader makes of the file, found as
  /// the mobile-base demo finds it; as for DemoModel, nothing else the
  /// builder reads changes with the input.
  SystemModel,
  /// The humanoid that OxHumanoidTestModel::load makes of the description
  /// for the reader's scene.
  Humanoid
};

/// A builder that reads a file of the demo data: a test simulation builder
/// or a demo; a file may have several. A builder that goes on from the model
/// of its file is given as its fill of that model, so that the target loads
/// the model once and hands it on: `fill` for a simulation the demo loader
/// loads; for a humanoid, the fill of the scene's humanoid, with the
/// grasping scene's additions where `grasping` says so.
struct Reader {
  /// The folder the builder reads `file` from: a file name that two folders
  /// share ("kelsa.s3ds") is a reader's only in the folder it reads, since
  /// a file that the builder does not read leaves its outcome unchanged.
  char const* folder;
  char const* file;
  OxSystemSimulation* (OxTestSimulationBuilder::*build)();
  bool (*demo)();
  Source source;
  void (*fill)(OxSystemSimulation& loaded) = nullptr;
  OxHumanoidTestModel::Scene scene = OxHumanoidTestModel::WithFingers;
  bool grasping = false;
};

/// The pendulum is read only after the robot loaded: the robot's good copy
/// stays in the data folder. The grasping scene is built on the humanoid
/// with fingers.
inline Reader const theReaders[] = {
    {"tarn3", "tarn3half.xml", &OxTestSimulationBuilder::testSimulationWithForceControlSarvo, nullptr,
     Source::DemoModel},
    {"halvik", "/fullBody/kerrit_V3.2_full.cfg", nullptr, nullptr, Source::DemoModel,
     &OxTestSimulationBuilder::fillHalvikForceControlSimulation},
    {"halvik", "/fullBody/kerrit_V3.2_full.cfg", nullptr, nullptr, Source::Humanoid, nullptr,
     OxHumanoidTestModel::WithFingers},
    {"halvik", "/fullBody/kerrit_V3.2_full.cfg", nullptr, nullptr, Source::Humanoid, nullptr,
     OxHumanoidTestModel::CollisionAvoidance},
    {"halvik", "/fullBody/kerrit_V3.2_full.cfg", nullptr, nullptr, Source::Humanoid, nullptr,
     OxHumanoidTestModel::EnvCollisionAvoidance},
    {"halvik", "/fullBody/kerrit_V3.2_full.cfg", nullptr, nullptr, Source::Humanoid, nullptr,
     OxHumanoidTestModel::WithFingers, true},
    {"sarvo", "Sarvo.xml.gz", nullptr, nullptr, Source::DemoModel,
     &OxTestSimulationBuilder::fillSarvoForceControlSimulation},
    {"tamsel", "tamselWithHead2.oxz", &OxTestSimulationBuilder::tamselGraspingTest, nullptr,
     Source::DemoModel},
    {"tamsel", "tamselWithHead2.oxz", &OxTestSimulationBuilder::testSimulationTAMSELWithCollisionAvoidance,
     nullptr, Source::DemoModel},
    {"tamsel", "tamselHeadStart.oxz",
     &OxTestSimulationBuilder::testSimulationTAMSELWithCollisionAvoidanceAndPoll, nullptr, Source::DemoModel},
    {"hosts", "sphereWithMap.3ds", &OxTestSimulationBuilder::testSimulationDeformationWithTexturedSphere,
     nullptr, Source::OwnReading},
    {"hosts", "skinTorso.3ds", &OxTestSimulationBuilder::testSimulationTissueMarkingWithTorso, nullptr,
     Source::OwnReading},
    {"hosts", "bendedPlate.3DS", &OxTestSimulationBuilder::testSimulationCutting, nullptr,
     Source::OwnReading},
    {"tamsel", "tamselOnRail.oxz", nullptr,
     &OxTestSimulationBuilder::buildTAMSEL0nRailWithCollisionAvoidanceDemo, Source::DemoModel},
    {"vantor", "stick_model.oxz", nullptr, &OxTestSimulationBuilder::buildVANTORWalkingSimulation,
     Source::DemoModel},
    {"lowden", "lowden.s3ds", nullptr, &OxTestSimulationBuilder::buildLowdenCollisionAvoidanceDemo,
     Source::DemoModel},
    {"rovel", "rovel.oxz", nullptr, &OxTestSimulationBuilder::buildBiHandedRovelDemo, Source::DemoModel},
    {"corvath", "as_strct_shut_0508.oxz", nullptr, &OxTestSimulationBuilder::buildLatchedDoorDynamicsDemo,
     Source::DemoModel},
    {"kelsa", "kelsa.s3ds", nullptr, &OxTestSimulationBuilder::buildLatchedDoorDynamicsDemo,
     Source::DemoModel},
    {"tamsel", "tamselWithLegs_straight.oxz", nullptr,
     &OxTestSimulationBuilder::buildTAMSELWithGantryCollisionAvoidanceDemo, Source::DemoModel},
    {"tamsel", "tamselWithLegs_straight.oxz", nullptr,
     &OxTestSimulationBuilder::buildTAMSELWithAvoidanceZoneAndTwoHandedGraspingDemo, Source::DemoModel},
    {"kelsa", "kelsa.s3ds", nullptr, &OxTestSimulationBuilder::buildKelsaRailDemo, Source::DemoModel},
    {"kelsa", "kelsa.s3ds", nullptr, &OxTestSimulationBuilder::buildPrismaticScrewDemo, Source::DemoModel},
    {"kelsaOnRail", "kelsa.s3ds", nullptr, &OxTestSimulationBuilder::buildKelsaRailWithCollisionAvoidanceDemo,
     Source::DemoModel},
    {"pelmar", "pelmar.oxz", nullptr, &OxTestSimulationBuilder::buildPelmarRobotDynamicSimulationDemo,
     Source::DemoModel},
    {"oska", "oska.xml.gz", nullptr, &OxTestSimulationBuilder::buildOskaDynamicSimulationDemo,
     Source::DemoModel},
    {"tamsel", "tamselWithLegs2_28.oxz", nullptr, &OxTestSimulationBuilder::buildTAMSELLiftingTrevanDemo,
     Source::DemoModel},
    {"trevan", "trevan2.oxz", nullptr, &OxTestSimulationBuilder::buildTAMSELLiftingTrevanDemo,
     Source::DemoModel},
    {"tarn3", "tarn3.pntp", nullptr, &OxTestSimulationBuilder::buildPendulumDynamicsDemo, Source::DemoModel},
    {"ferrow", "ferrowDask.oxz", nullptr, &OxTestSimulationBuilder::buildFerrowPlanarDemo, Source::DemoModel},
    {"wendal", "wendal.ASE", nullptr, &OxTestSimulationBuilder::buildWendalModrelPlanarDemo,
     Source::SystemModel},
    {"brisco", "brisco_r2.oxz", nullptr, &OxTestSimulationBuilder::buildWendalModrelPlanarDemo,
     Source::DemoModel},
    {"kelsa", "kelsa.s3ds", nullptr, &OxTestSimulationBuilder::buildSatelliteDemo, Source::DemoModel},
    {"satellite", "dallow.s3ds", nullptr, &OxTestSimulationBuilder::buildSatelliteDemo, Source::DemoModel},
};

/// The readers of a file of a folder, in the table's order.
inline std::vector<Reader const*> readersOf(std::string const& folder, std::string const& file) {
  std::vector<Reader const*> readers;
  for (Reader const& reader : theReaders)
    if (folder == reader.folder && file == reader.file) readers.push_back(&reader);
  return readers;
}

}  // namespace OxFuzzDemoModels

#endif
