/*
 * Builds small robot simulations from labelled box links, and the model files, each a folder, a
 * name and its bytes, that hold them. The model functions put links together from the tip inward
 * and end in simulationOf, which fits the state to the manipulators. documentBytes then turns a
 * simulation into file content, plain or compressed according to the name. Robots described by 3DS
 * mesh lists come from s3dsRobot instead, and the humanoid is composed as text. Functions
 * returning lists group these files by demo, and allModelFiles joins the groups; nothing is kept
 * between calls.
 */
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

// The common building block: takes the link from rodLink, then replaces its shape with a box of
// surface "metal" and sets the label. The models differ mainly in how these links are labelled and
// connected.
OxManipulatorLink boxLink(std::string const& label) {
  OxManipulatorLink link = OxSimTest::rodLink(0.2, 1.0, 0.01);
  link.setShape(OxPolyPhysicalExtent::testBox(1, 1, 1, "metal"));
  link.setLabel(label);
  return link;
}

/// link_<arm>_0_0_0 > link_<arm>_0_0_0_0 > link_<arm>_0_0_0_0_0.
OxManipulatorLink arm(char armNumber) {
  std::string const first = std::string("link_") + armNumber + "_0_0_0";
  // Starts at the tip, so that each link already has its child when it is added to its own parent.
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
  // Fits the state to the manipulators just set. This has to come before the joint positions are
  // filled in, and the state is handed back with setState only after that.
  stated.rightSizeState(state);
  // emptyModel passes no manipulators, and then there is no first state to place.
  if (state.positionStates().size() > 0) {
    OxPositionState& first = state.positionStates()[0];
    first.setCoordSysXForm(OxCoordinateSystemTransformation(base));
    // Different values per joint make a mix-up of joints visible, which equal values would hide.
    // Manipulators after the first are not given positions here.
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

// A base with two arms, whose labels start with link_1 and link_2, followed by `others` planar
// chains named other0, other1 and so on. For example, tamselModel(1) has two manipulators.
OxSystemSimulation tamselModel(unsigned int others, OxVector const& base) {
  OxIndividualManipulator robot;
  robot.setLabel("base");
  robot.setShape(OxPolyPhysicalExtent::testBox(2, 1, 1, "metal"));
  robot.addChild(arm('1'));
  robot.addChild(arm('2'));
  OxManipulatorSystem::ManipulatorVector manipulators;
  // The robot has to be added first, because simulationOf applies `base` and the joint positions
  // to manipulator 0.
  manipulators.pushBack(robot);
  for (unsigned int i = 0; i < others; ++i) {
    OxIndividualManipulator other = OxSimTest::planarChain(2);
    other.setLabel("other" + std::to_string(i));
    manipulators.pushBack(other);
  }
  return simulationOf(manipulators, base);
}

// A forearm with a single sensor link whose label the caller chooses. With polygonSensor false the
// sensor gets a sphere of radius 0.05 in place of the box, so code that expects a polygon shape
// meets another kind.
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

// A chain of `links` rods named rod0, rod1 and so on. With zero links the manipulator is left
// without children.
OxSystemSimulation pendulumModel(unsigned int links) {
  OxIndividualManipulator pendulum;
  pendulum.setLabel("tarn3");
  if (links > 0) {
    std::vector<OxManipulatorLink> chain;
    for (unsigned int i = 0; i < links; ++i) {
      OxPolyPhysicalExtent box = OxPolyPhysicalExtent::testBox(1, 1, 1, "metal");
      // The capsule is added to the box before the box is given to the link.
      box.addBoundingVolume(OxShape::OxCapsuleType);
      OxManipulatorLink link = OxSimTest::rodLink(0.3, 1.0, 0.01);
      link.setShape(box);
      link.setLabel("rod" + std::to_string(i));
      chain.push_back(link);
    }
    // Runs from the tip to the base. With three links, rod2 is added to rod1 first, then rod1, now
    // with its child, to rod0; in the other order rod0 would receive a rod1 that still has no
    // child. The test for links > 0 above keeps links - 1 from wrapping around.
    for (unsigned int i = links - 1; i > 0; --i) chain[i - 1].addChild(chain[i]);
    pendulum.addChild(chain[0]);
  }
  OxManipulatorSystem::ManipulatorVector manipulators;
  manipulators.pushBack(pendulum);
  return simulationOf(manipulators);
}

// A simulation without manipulators, for callers that need a model which loads but has no robot in
// it.
OxSystemSimulation emptyModel() { return simulationOf(OxManipulatorSystem::ManipulatorVector()); }

// The name alone decides the format. For a compressed name the result is empty if the temporary
// folder can't be made or the file can't be written.
std::string documentBytes(OxSystemSimulation const& simulation, std::string const& name) {
  std::string bytes;
  if (!OxXmlObject::isCompressedName(name)) {
    simulation.writeToBuffer(bytes, OxSim::OxSimulationToken);
    return bytes;
  }
  // Buffers compress with zlib, files with gzip: the gzip file's bytes.
  std::string folder = (std::filesystem::temp_directory_path() / "oxDemoModel.XXXXXX").string();
  // mkdtemp replaces the X characters in place, so from here on `folder` holds the real path.
  if (mkdtemp(folder.data()) == nullptr) return bytes;
  // Keeps just the last part of the name, so the file lies directly in the new folder and still
  // has its extension.
  std::string const file = folder + "/" + std::filesystem::path(name).filename().string();
  if (simulation.writeToFileWithCompression(file, OxSim::OxSimulationToken)) {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::error_code ignored;
  // The form with an error code doesn't throw, so a failed clean-up can't cost the caller the
  // bytes already read.
  std::filesystem::remove_all(folder, ignored);
  return bytes;
}

// Each entry pairs a model with the folder and file name it is stored under. Several tamsel files
// differ in a single respect, such as the extra manipulator in the first or the shifted base of
// tamselOnRail.oxz.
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
                           {"tamsel", "tamselOnRail.oxz", tamselModel(0, OxVector(0.5, 0.0, -0.25))},
                           {"tamsel", "tamselWithLegs_straight.oxz", leggedTamselModel()},
                           {"pelmar", "pelmar.oxz", chainArmModel("pelmar", 6)},
                           {"oska", "oska.xml.gz", chainArmModel("oska", 7)},
                           {"tamsel", "tamselWithLegs2_28.oxz", leggedTamselModel()},
                           {"trevan", "trevan2.oxz", chainArmModel("trevan", 3)}};
  std::vector<ModelFile> files;
  // The same name is stored and passed to documentBytes, which keeps the content in the format
  // that the extension promises.
  for (Entry const& e : entries) files.push_back({e.folder, e.file, documentBytes(e.model, e.file)});
  return files;
}

namespace {

/// Link lines "<key><i> <name><i><suffix> a alpha d offset unused lower upper".
std::string linkLines(std::string const& key, std::string const& name, std::string const& suffix,
                      unsigned int count) {
  // For example, "@HEAD_", "Head_J", "" and 2 give "@HEAD_0 Head_J0 10 90 5 20 0 -30 40" and the
  // same line with 1 in both names. All links share these numbers. A count of zero gives an empty
  // text.
  std::string text;
  for (unsigned int i = 0; i < count; ++i)
    text += key + std::to_string(i) + " " + name + std::to_string(i) + suffix + " 10 90 5 20 0 -30 40\n";
  return text;
}

// Writes a tool line and then the link lines for each finger. For the right thumb that is
// "@RIGHT_HAND_THUMB_TOOL", followed by "@RIGHT_HAND_THUMB_0 Thumb_J0_R" up to index 2. A hand has
// 3 + 4 * 4 = 19 links.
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

// The entries differ only in their name and all refer to the same geometry file, part.vec.
std::string structureEntry(std::string const& name) {
  return name + "\nSYSTEM\n1 2 3\n10 20 30\nMODEL\npart.vec\n0 0 1\n0 90 0\n";
}

}  // namespace

// Makes three files that refer to each other by name: the description names robot.str, and the
// entries in robot.str name part.vec. Renaming one of them means changing the text that refers to
// it as well.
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
  // Of these names, Arm_J0_R is the only one that is also a link in the description above; the
  // others stand for bases, frames and the head system.
  for (char const* name : {"Arm_J0_R", "Arm_Base_R", "Arm_Base_L", "Head_System", "Palm_Frame_R",
                           "Palm_Frame_L", "Thumb_base_R", "Index_Base_L"})
    structure += structureEntry(name);

  OxPolyPhysicalExtent box = OxPolyPhysicalExtent::testBox(1, 1, 1, "red");
  OxShape::SurfaceMap surfaces;
  // The box refers to its surface as "red", so the map needs an entry under exactly that name
  // before the box is written out.
  surfaces.add(OxXmlBasicType<std::string>(std::string("red")), OxDataMap::redColor());
  box.setSurfaces(surfaces);
  std::ostringstream geometry;
  OxVecPhysicalExtentConverter().writeExtentToStream(box, geometry);

  // The file part carries the subfolder, so the three files end up side by side in fullBody, where
  // the plain names used inside them fit.
  return {{"halvik", "/fullBody/kerrit_V3.2_full.cfg", description},
          {"halvik", "/fullBody/robot.str", structure},
          {"halvik", "/fullBody/part.vec", geometry.str()}};
}

// Searches modelFiles only, not the other groups, and gives a default-constructed entry for an
// unknown name. Each call builds and serialises all those models again, so it is not cheap inside
// a loop.
ModelFile modelFile(std::string const& file) {
  for (ModelFile const& m : modelFiles())
    if (m.file == file) return m;
  return ModelFile();
}

namespace {

/// `first` > `first`_0 > `first`_0_0 > ...: `count` box links.
OxManipulatorLink labelledChain(std::string const& first, unsigned int count) {
  // Begins with the label of the tip and shortens it by "_0" per step toward the base. For
  // "link_0" and 3 the tip is link_0_0_0, its parent link_0_0 and the link returned link_0. A
  // count of 0 still gives one link, so callers that want none have to skip the call.
  std::string label = first;
  for (unsigned int i = 1; i < count; ++i) label += "_0";
  OxManipulatorLink chain = boxLink(label);
  for (unsigned int i = 1; i < count; ++i) {
    label.resize(label.size() - 2);
    OxManipulatorLink parent = boxLink(label);
    parent.addChild(chain);
    chain = parent;
  }
  return chain;
}

}  // namespace

// A base with two chains of seven links, link_0 and link_1, and a third, link_2, of the requested
// length.
OxSystemSimulation vantorModel(unsigned int spineLinks) {
  OxIndividualManipulator walker;
  walker.setLabel("pelvis");
  walker.setShape(OxPolyPhysicalExtent::testBox(1, 1, 1, "metal"));
  walker.addChild(labelledChain("link_0", 7));
  walker.addChild(labelledChain("link_1", 7));
  // Zero has to be caught here, because labelledChain would return one link for it.
  if (spineLinks > 0) walker.addChild(labelledChain("link_2", spineLinks));
  OxManipulatorSystem::ManipulatorVector manipulators;
  manipulators.pushBack(walker);
  return simulationOf(manipulators);
}

namespace {

std::string boxFile3ds(std::string const& name) {
  Ox3dsChunkWriter w;
  w.beginFile();
  Ox3dsChunkWriter::Object o;
  o.name = name;
  // The bits of i choose the corner: bit 0 sets x, bit 1 y and bit 2 z. For i = 5 that is (0.1,
  // -0.1, 0.1).
  for (int i = 0; i < 8; ++i) {
    o.vertices.push_back((i & 1) ? 0.1f : -0.1f);
    o.vertices.push_back((i & 2) ? 0.1f : -0.1f);
    o.vertices.push_back((i & 4) ? 0.1f : -0.1f);
  }
  // Each group of three indexes the corners in the order made above, two triangles for each of the
  // sides at constant z and constant y. Changing the loop's order would connect the wrong corners.
  o.faces = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1, 2, 3, 7, 2, 7, 6};
  w.object(o);
  w.endFile();
  return w.bytes();
}

/// A link box with the revolute actuator limits.
OxManipulatorLink limitedBoxLink(std::string const& label, double lower, double upper) {
  OxManipulatorLink link = boxLink(label);
  // Changes a local copy of the actuator, which is why it has to be set on the link again
  // afterwards.
  OxJointActuator actuator = link.jointActuator();
  actuator.setLowerLimit(lower);
  actuator.setUpperLimit(upper);
  link.setJointActuator(actuator);
  return link;
}

}  // namespace

// Makes the descriptor, the system, state and list files it names, and one box mesh per entry of
// `files`. The first entry is the base, and each further one adds a joint and hangs on the entry
// before it.
std::vector<ModelFile> s3dsRobot(std::string const& folder, std::string const& descriptor,
                                 std::vector<std::string> const& files) {
  // All companion files take the descriptor's name up to the first dot, so "kelsa.s3ds" leads to
  // kelsa.sys, kelsa.state and kelsa.3dsList.
  std::string const stem = descriptor.substr(0, descriptor.find('.'));
  // An empty list has to be handled apart, since 0 - 1 would wrap around to a huge joint count.
  std::size_t const joints = files.empty() ? 0 : files.size() - 1;
  std::string list;
  // Each line names a mesh, its parent and 1. For base.3ds and link.3ds the lines are "base.3ds
  // none 1" and "link.3ds base.3ds 1".
  for (std::size_t i = 0; i < files.size(); ++i)
    list += files[i] + " " + (i == 0 ? std::string("none") : files[i - 1]) + " 1\n";
  std::vector<ModelFile> out = {
      {folder, descriptor, "sys: " + stem + ".sys\nstate: " + stem + ".state\np3ds: " + stem + ".3dsList\n"},
      {folder, stem + ".sys", OxConversionFiles::systemText(OxConversionFiles::rotational(joints))},
      {folder, stem + ".state", OxConversionFiles::stateText(joints)},
      {folder, stem + ".3dsList", list}};
  for (std::string const& file : files) out.push_back({folder, file, boxFile3ds(file)});
  return out;
}

// The base mesh comes in addition to the joints, so n joints give n + 1 meshes, from
// LowdenBase.3DS to Lowden<n-1>.3DS.
std::vector<ModelFile> lowdenFiles(unsigned int joints) {
  std::vector<std::string> files = {"LowdenBase.3DS"};
  for (unsigned int i = 0; i < joints; ++i) files.push_back("Lowden" + std::to_string(i) + ".3DS");
  return s3dsRobot("lowden", "lowden.s3ds", files);
}

// Seven meshes in a row, with H1.3DS as the base, and therefore six joints.
std::vector<ModelFile> latchedDoorKelsaFiles() {
  return s3dsRobot("kelsa", "kelsa.s3ds",
                   {"H1.3DS", "S2.3DS", "S3.3DS", "E1.3DS", "E2.3DS", "W1.3DS", "W2.3DS"});
}

// The first link is doorLink with limits -1.5 to 0.5 and the second handleLink; further ones are
// named link2, link3 and so on. All after the first have limits -1.0 to 0.25.
OxSystemSimulation corvathModel(unsigned int links) {
  OxIndividualManipulator structure;
  structure.setLabel("structure");
  structure.setShape(OxPolyPhysicalExtent::testBox(1, 1, 1, "metal"));
  for (unsigned int i = 0; i < links; ++i) {
    std::string const label = i == 0 ? "doorLink" : i == 1 ? "handleLink" : "link" + std::to_string(i);
    // Appends at the end of the chain, so this model grows from the base outward, unlike those
    // that use addChild.
    structure.addLinkToEndOfChain(i == 0 ? limitedBoxLink(label, -1.5, 0.5)
                                         : limitedBoxLink(label, -1.0, 0.25));
  }
  OxManipulatorSystem::ManipulatorVector manipulators;
  manipulators.pushBack(structure);
  return simulationOf(manipulators);
}

// A single chain from the base to the palm, where it splits into two fingers. The labels mix
// "3DSbase" and "3dsbase", and an exact comparison of labels tells them apart.
OxSystemSimulation rovelModel() {
  OxManipulatorLink palm = boxLink("GripperPalm.3DSbase");
  palm.addChild(boxLink("GripperF1.3DSbase"));
  palm.addChild(boxLink("GripperF2.3DSbase"));
  OxManipulatorLink wristPitch = boxLink("WristPitch.3DSbase");
  wristPitch.addChild(palm);
  OxManipulatorLink wristRoll = boxLink("WristRoll.3dsbase");
  wristRoll.addChild(wristPitch);
  OxManipulatorLink elbow = boxLink("ElbowPitch.3dsbase");
  elbow.addChild(wristRoll);
  OxIndividualManipulator arm;
  arm.setLabel("rovelBase");
  arm.setShape(OxPolyPhysicalExtent::testBox(1, 1, 1, "metal"));
  arm.addChild(elbow);
  OxManipulatorSystem::ManipulatorVector manipulators;
  manipulators.pushBack(arm);
  return simulationOf(manipulators);
}

// The names of the three documents are written twice, once for the entry and once for
// documentBytes, and have to stay the same so that format and extension agree.
std::vector<ModelFile> armDemoFiles() {
  std::vector<ModelFile> files = {
      {"vantor", "stick_model.oxz", documentBytes(vantorModel(), "stick_model.oxz")},
      {"rovel", "rovel.oxz", documentBytes(rovelModel(), "rovel.oxz")},
      {"corvath", "as_strct_shut_0508.oxz", documentBytes(corvathModel(), "as_strct_shut_0508.oxz")}};
  for (std::vector<ModelFile> const& robot : {lowdenFiles(), latchedDoorKelsaFiles()})
    files.insert(files.end(), robot.begin(), robot.end());
  return files;
}

// The chain from link_0 to link_0_0 splits there into two branches of five links each; the first
// ends in link_0_0_1_0_0_0_0_0. With `legs` false the chains link_1 and link_2 are left out and
// the rest stays the same.
OxSystemSimulation leggedTamselModel(bool legs) {
  OxManipulatorLink body = boxLink("link_0_0");
  body.addChild(labelledChain("link_0_0_1_0", 5));
  body.addChild(labelledChain("link_0_0_2_0", 5));
  OxManipulatorLink waist = boxLink("link_0");
  waist.addChild(body);
  OxIndividualManipulator robot;
  robot.setLabel("base");
  robot.setShape(OxPolyPhysicalExtent::testBox(2, 1, 1, "metal"));
  robot.addChild(waist);
  if (legs) {
    robot.addChild(labelledChain("link_1", 2));
    robot.addChild(labelledChain("link_2", 2));
  }
  OxManipulatorSystem::ManipulatorVector manipulators;
  manipulators.pushBack(robot);
  return simulationOf(manipulators);
}

std::vector<ModelFile> kelsaFiles(std::string const& folder, unsigned int joints, bool onRail) {
  std::vector<std::string> names = {"Base_S1.3DS", "S1.3DS", "S2.3DS", "S3.3DS",
                                    "E1.3DS",      "W1.3DS", "W2.3DS", "H1.3DS"};
  // The rail goes in front and so becomes the base, with the former base mounted on it as the
  // first moving link.
  if (onRail) names.insert(names.begin(), "Rail.3DS");
  std::size_t const named = names.size();
  // Brings the list to joints + 1 meshes. Fewer joints cut names off the end, more are filled up:
  // 9 joints without the rail add L8.3DS and L9.3DS. With the rail, 8 joints match the nine names
  // exactly.
  names.resize(joints + 1);
  for (std::size_t i = named; i <= joints; ++i) names[i] = "L" + std::to_string(i) + ".3DS";
  return s3dsRobot(folder, "kelsa.s3ds", names);
}

// An unbranched arm whose links carry the label and their index, so "pelmar" with 6 gives
// pelmar_link0 to pelmar_link5. It is built from the highest index down, and zero links leave just
// the base.
OxSystemSimulation chainArmModel(std::string const& label, unsigned int links) {
  OxIndividualManipulator arm;
  arm.setLabel(label);
  arm.setShape(OxPolyPhysicalExtent::testBox(1, 1, 1, "metal"));
  if (links > 0) {
    OxManipulatorLink chain = boxLink(label + "_link" + std::to_string(links - 1));
    for (unsigned int i = links - 1; i > 0; --i) {
      OxManipulatorLink parent = boxLink(label + "_link" + std::to_string(i - 1));
      parent.addChild(chain);
      chain = parent;
    }
    arm.addChild(chain);
  }
  OxManipulatorSystem::ManipulatorVector manipulators;
  manipulators.pushBack(arm);
  return simulationOf(manipulators);
}

// A column that splits into link_0_0_0_0_0 and link_0_0_0_0_1. With `wrist` true the second branch
// gets one more link, whose frame is raised by 0.3 along z like that of the base.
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
  // Marks the base as free to move, which the other models here don't set.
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
    // Links the chain from the tip for the same reason as in pendulumModel: each link must be
    // complete before it is added to its parent.
    for (unsigned int i = links - 1; i > 0; --i) chain[i - 1].addChild(chain[i]);
    arm.addChild(chain[0]);
  }
  OxManipulatorSystem::ManipulatorVector manipulators;
  manipulators.pushBack(arm);
  return simulationOf(manipulators);
}

// The smallest robot with a joint: one base mesh and one link, under a folder and descriptor name
// of the caller's choice.
std::vector<ModelFile> indirectionModelFiles(std::string const& folder, std::string const& file) {
  return s3dsRobot(folder, file, {"base.3ds", "link.3ds"});
}

std::vector<ModelFile> mobileBaseAndSatelliteFiles() {
  std::vector<ModelFile> files = {
      {"ferrow", "ferrowDask.oxz", documentBytes(ferrowModel(), "ferrowDask.oxz")},
      {"brisco", "brisco_r2.oxz", documentBytes(briscoModel(), "brisco_r2.oxz")},
      {"wendal", "wendal.ASE", OxConversionFiles::aseMesh(0.5)}};
  // Both robots use the same mesh names, base.3ds and link.3ds, and are kept apart by their
  // folders.
  for (ModelFile const& file : indirectionModelFiles("kelsa", "kelsa.s3ds")) files.push_back(file);
  for (ModelFile const& file : indirectionModelFiles("satellite", "dallow.s3ds")) files.push_back(file);
  return files;
}

// Joins the groups in a fixed order without removing duplicates. kelsa/kelsa.s3ds, for one, comes
// from three of the groups; if the list is written in order with OxDemoDataFolder::write, which
// truncates existing files, the last one stays. Changing the order therefore changes which robot
// is found there.
std::vector<ModelFile> allModelFiles() {
  std::vector<ModelFile> files = modelFiles();
  for (std::vector<ModelFile> const& more :
       {humanoidFiles(), armDemoFiles(), kelsaFiles("kelsa"), kelsaFiles("kelsaOnRail", 8, true),
        mobileBaseAndSatelliteFiles()})
    files.insert(files.end(), more.begin(), more.end());
  return files;
}

}  // namespace OxDemoModelFixture
