#include "tests/simulation/oxDemoModelFixtures.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "convertSystem/formats/oxVecPhysicalExtentConverter.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSimTokens.h"
#include "tests/convertSystem/oxConversionToolFiles.h"
#include "tests/simulation/oxSimTestSupport.h"
#include "tests/support/ox3dsChunkWriter.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "xml/oxXmlObject.h"

namespace OxDemoModelFixture {

namespace {

OxManipulatorLink boxLink(std::string const& label) {
  OxManipulatorLink link = OxSimTest::rodLink(0.2, 1.0, 0.01);
  link.setShape(OxPolyPhysicalExtent::testBox(1, 1, 1, "metal"));
  link.setLabel(label);
  return link;
}

/// link_<arm>_0_0_0 > link_<arm>_0_0_0_0 > link_<arm>_0_0_0_0_0.
OxManipulatorLink arm(char armNumber) {
  std::string const first = std::string("link_") + armNumber + "_0_0_0";
  OxManipulatorLink wrist = boxLink(first + "_0_0");
  OxManipulatorLink elbow = boxLink(first + "_0");
  elbow.addChild(wrist);
  OxManipulatorLink shoulder = boxLink(first);
  shoulder.addChild(elbow);
  return shoulder;
}

/// A ready-to-run simulation of the manipulators, manipulator 0 placed at
/// `base` with joint positions 0.1, 0.2, ...
OxSystemSimulation simulationOf(OxManipulatorSystem::ManipulatorVector const& manipulators,
                                OxVector const& base = OxVector(0.0, 0.0, 0.0)) {
  OxManipulatorSystem system;
  system.setManipulators(manipulators);
  OxStatedSystem stated;
  stated.setSystem(system);
  OxManipulatorSystemState state = stated.state();
  stated.rightSizeState(state);
  if (state.positionStates().size() > 0) {
    OxPositionState& first = state.positionStates()[0];
    first.setCoordSysXForm(OxCoordinateSystemTransformation(base));
    for (unsigned int i = 0; i < first.jointPositions().size(); ++i)
      first.jointPositions()[i].value() = 0.1 * (i + 1);
  }
  stated.setState(state);
  OxVisualizableStatedSystem document;
  document.setFromStatedSystem(stated, 2.0);
  OxSystemSimulation simulation;
  simulation.setFromVisualizableStatedSystem(document);
  return simulation;
}

}  // namespace

OxSystemSimulation tamselModel(unsigned int others, OxVector const& base) {
  OxIndividualManipulator robot;
  robot.setLabel("base");
  robot.setShape(OxPolyPhysicalExtent::testBox(2, 1, 1, "metal"));
  robot.addChild(arm('1'));
  robot.addChild(arm('2'));
  OxManipulatorSystem::ManipulatorVector manipulators;
  manipulators.pushBack(robot);
  for (unsigned int i = 0; i < others; ++i) {
    OxIndividualManipulator other = OxSimTest::planarChain(2);
    other.setLabel("other" + std::to_string(i));
    manipulators.pushBack(other);
  }
  return simulationOf(manipulators, base);
}

OxSystemSimulation sarvoModel(std::string const& sensorLink, bool polygonSensor) {
  OxManipulatorLink sensor = boxLink(sensorLink);
  if (!polygonSensor) sensor.setShape(OxSphere(OxVector(0.0, 0.0, 0.0), 0.05, 1));
  OxManipulatorLink forearm = boxLink("link_0_0_0_0");
  forearm.addChild(sensor);
  OxIndividualManipulator robot;
  robot.setLabel("sarvo");
  robot.addChild(forearm);
  OxManipulatorSystem::ManipulatorVector manipulators;
  manipulators.pushBack(robot);
  return simulationOf(manipulators);
}

OxSystemSimulation pendulumModel(unsigned int links) {
  OxIndividualManipulator pendulum;
  pendulum.setLabel("tarn3");
  if (links > 0) {
    std::vector<OxManipulatorLink> chain;
    for (unsigned int i = 0; i < links; ++i) {
      OxPolyPhysicalExtent box = OxPolyPhysicalExtent::testBox(1, 1, 1, "metal");
      box.addBoundingVolume(OxShape::OxCapsuleType);
      OxManipulatorLink link = OxSimTest::rodLink(0.3, 1.0, 0.01);
      link.setShape(box);
      link.setLabel("rod" + std::to_string(i));
      chain.push_back(link);
    }
    for (unsigned int i = links - 1; i > 0; --i) chain[i - 1].addChild(chain[i]);
    pendulum.addChild(chain[0]);
  }
  OxManipulatorSystem::ManipulatorVector manipulators;
  manipulators.pushBack(pendulum);
  return simulationOf(manipulators);
}

OxSystemSimulation emptyModel() { return simulationOf(OxManipulatorSystem::ManipulatorVector()); }

std::string documentBytes(OxSystemSimulation const& simulation, std::string const& name) {
  std::string bytes;
  if (!OxXmlObject::isCompressedName(name)) {
    simulation.writeToBuffer(bytes, OxSim::OxSimulationToken);
    return bytes;
  }
  // Buffers compress with zlib, files with gzip: the gzip file's bytes.
  std::string folder = (std::filesystem::temp_directory_path() / "oxDemoModel.XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) return bytes;
  std::string const file = folder + "/" + std::filesystem::path(name).filename().string();
  if (simulation.writeToFileWithCompression(file, OxSim::OxSimulationToken)) {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  return bytes;
}

std::vector<ModelFile> modelFiles() {
  struct Entry {
    char const* folder;
    char const* file;
    OxSystemSimulation model;
  };
  Entry const entries[] = {{"tarn3", "tarn3half.xml", pendulumModel()},
                           {"sarvo", "Sarvo.xml.gz", sarvoModel()},
                           {"tamsel", "tamselWithHead2.oxz", tamselModel(1)},
                           {"tamsel", "tamselHeadStart.oxz", tamselModel()},
                           {"tamsel", "tamselOnRail.oxz", tamselModel(0, OxVector(0.5, 0.0, -0.25))}};
  std::vector<ModelFile> files;
  for (Entry const& e : entries) files.push_back({e.folder, e.file, documentBytes(e.model, e.file)});
  return files;
}

namespace {

/// Link lines "<key><i> <name><i><suffix> a alpha d offset unused lower upper".
std::string linkLines(std::string const& key, std::string const& name, std::string const& suffix,
                      unsigned int count) {
  std::string text;
  for (unsigned int i = 0; i < count; ++i)
    text += key + std::to_string(i) + " " + name + std::to_string(i) + suffix + " 10 90 5 20 0 -30 40\n";
  return text;
}

std::string hand(std::string const& side, std::string const& suffix) {
  struct Finger {
    char const* key;
    char const* name;
    unsigned int links;
  };
  Finger const fingers[] = {{"THUMB", "Thumb_J", 3},
                            {"INDEX", "Index_J", 4},
                            {"MIDDLE", "Middle_J", 4},
                            {"RING", "Ring_J", 4},
                            {"PINKY", "Pink_J", 4}};
  std::string text;
  for (Finger const& f : fingers) {
    std::string const key = "@" + side + "_HAND_" + f.key + "_";
    text += key + "TOOL\n" + linkLines(key, f.name, suffix, f.links);
  }
  return text;
}

std::string structureEntry(std::string const& name) {
  return name + "\nSYSTEM\n1 2 3\n10 20 30\nMODEL\npart.vec\n0 0 1\n0 90 0\n";
}

}  // namespace

std::vector<ModelFile> humanoidFiles() {
  std::string description = "# humanoid\n@STRUCT_FILE robot.str\n";
  description +=
      "@RIGHT_ARM_BASE_MATRIX 1 0 0 0\n0 1 0 0\n0 0 1 0\n" + linkLines("@RIGHT_ARM_", "Arm_J", "_R", 7);
  description += hand("RIGHT", "_R");
  description +=
      "@LEFT_ARM_BASE_MATRIX 1 0 0 0\n0 1 0 0\n0 0 1 0\n" + linkLines("@LEFT_ARM_", "Arm_J", "_L", 7);
  description += hand("LEFT", "_L");
  description += "@HEAD_BASE\n" + linkLines("@HEAD_", "Head_J", "", 2);
  description += "@TAIL_BASE\n@TAIL_TOOL\n" + linkLines("@TAIL_", "Tail_J", "", 3);

  std::string structure = "# structure\n\n";
  for (char const* name : {"Arm_J0_R", "Arm_Base_R", "Arm_Base_L", "Head_System", "Palm_Frame_R",
                           "Palm_Frame_L", "Thumb_base_R", "Index_Base_L"})
    structure += structureEntry(name);

  OxPolyPhysicalExtent box = OxPolyPhysicalExtent::testBox(1, 1, 1, "red");
  OxShape::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>(std::string("red")), OxDataMap::redColor());
  box.setSurfaces(surfaces);
  std::ostringstream geometry;
  OxVecPhysicalExtentConverter().writeExtentToStream(box, geometry);

  return {{"halvik", "/fullBody/kerrit_V3.2_full.cfg", description},
          {"halvik", "/fullBody/robot.str", structure},
          {"halvik", "/fullBody/part.vec", geometry.str()}};
}

ModelFile modelFile(std::string const& file) {
  for (ModelFile const& m : modelFiles())
    if (m.file == file) return m;
  return ModelFile();
}

OxSystemSimulation ferrowModel(bool wrist) {
  OxCoordinateSystemTransformation const raised(OxVector(0.0, 0.0, 0.3));
  OxManipulatorLink branch = boxLink("link_0_0_0_0_1");
  if (wrist) {
    OxManipulatorLink last = boxLink("link_0_0_0_0_1_0");
    last.setPrimaryFrame(raised);
    branch.addChild(last);
  }
  OxManipulatorLink column = boxLink("link_0_0_0_0");
  column.addChild(boxLink("link_0_0_0_0_0"));
  column.addChild(branch);
  OxIndividualManipulator robot;
  robot.setLabel("base");
  robot.setShape(OxPolyPhysicalExtent::testBox(2, 1, 1, "metal"));
  robot.setPrimaryFrame(raised);
  robot.addChild(column);
  robot.setIsFixedBase(false);
  OxManipulatorSystem::ManipulatorVector manipulators;
  manipulators.pushBack(robot);
  return simulationOf(manipulators);
}

OxSystemSimulation briscoModel(unsigned int links) {
  OxIndividualManipulator arm;
  arm.setLabel("brisco");
  arm.setShape(OxPolyPhysicalExtent::testBox(1, 1, 1, "metal"));
  if (links > 0) {
    std::vector<OxManipulatorLink> chain;
    for (unsigned int i = 0; i < links; ++i) chain.push_back(boxLink("brisco_" + std::to_string(i)));
    for (unsigned int i = links - 1; i > 0; --i) chain[i - 1].addChild(chain[i]);
    arm.addChild(chain[0]);
  }
  OxManipulatorSystem::ManipulatorVector manipulators;
  manipulators.pushBack(arm);
  return simulationOf(manipulators);
}

std::vector<ModelFile> indirectionModelFiles(std::string const& folder, std::string const& file) {
  auto box = [](float z) {
    Ox3dsChunkWriter::Object o;
    o.name = "box";
    o.vertices = {0, 0, z, 0.2f, 0, z, 0, 0.2f, z, 0, 0, z + 0.2f};
    o.faces = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
    Ox3dsChunkWriter w;
    w.beginFile();
    w.object(o);
    w.endFile();
    return w.bytes();
  };
  return {{folder, file, "p3ds: model.p3ds\nsys: model.sys\nstate: model.state\n"},
          {folder, "model.sys", OxConversionFiles::systemText(OxConversionFiles::rotational(1))},
          {folder, "model.state", OxConversionFiles::stateText(1)},
          {folder, "model.p3ds", "base.3ds NULL 1\nlink.3ds base.3ds 1\n"},
          {folder, "base.3ds", box(0.0f)},
          {folder, "link.3ds", box(0.5f)}};
}

std::vector<ModelFile> mobileBaseAndSatelliteFiles() {
  std::vector<ModelFile> files = {
      {"ferrow", "ferrowDask.oxz", documentBytes(ferrowModel(), "ferrowDask.oxz")},
      {"brisco", "brisco_r2.oxz", documentBytes(briscoModel(), "brisco_r2.oxz")},
      {"wendal", "wendal.ASE", OxConversionFiles::aseMesh(0.5)}};
  for (ModelFile const& file : indirectionModelFiles("kelsa", "kelsa.s3ds")) files.push_back(file);
  for (ModelFile const& file : indirectionModelFiles("satellite", "dallow.s3ds")) files.push_back(file);
  return files;
}

}  // namespace OxDemoModelFixture
