// The loading sequence: the description file's sections in file order, the
// body parts joined into one link tree, the manipulator, the document and
// its initial state.

#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <typeinfo>
#include <utility>

#include "convertSystem/formats/oxCfgTextLines.h"
#include "convertSystem/formats/oxCfgWords.h"
#include "convertSystem/formats/oxSystemCfgLoader.h"
#include "foundCore/oxOrientation.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

double const thePi = 3.14159265358979323846;

OxCoordinateSystemTransformation rotationX(double angle) {
  return OxCoordinateSystemTransformation(OxOrientation::xRotation(angle));
}
OxCoordinateSystemTransformation rotationY(double angle) {
  return OxCoordinateSystemTransformation(OxOrientation::yRotation(angle));
}
OxCoordinateSystemTransformation rotationZ(double angle) {
  return OxCoordinateSystemTransformation(OxOrientation::zRotation(angle));
}
OxCoordinateSystemTransformation translation(double x, double y, double z) {
  return OxCoordinateSystemTransformation(OxVector(x, y, z));
}

/// The structure file's lines without the empty and "#" ones; false when it
/// cannot be opened (a folder counts as such).
bool readStructureLines(std::string const& path, OxSystemCfgLoader::StructureLines& lines) {
  // Opening a folder as a stream can succeed on some platforms, and a description without a
  // structure name leads to just that path. The error code form keeps a missing path from
  // throwing.
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return false;
  std::ifstream file(path.c_str());
  if (!file) return false;
  std::string line;
  // Entry numbers used by the searches index this filtered list, not the lines of the file. A "#"
  // counts only in the first column.
  while (std::getline(file, line))
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  return true;
}

}  // namespace

bool OxSystemCfgLoader::loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                                             std::string const& fileName) const {
  std::ifstream file(fileName.c_str());
  if (!file) {
    Ox::Print::instance().write(
        4, "OxSystemCfgLoader::loadVisualizableStatedSystemFromFile(): could not open file %s.\n",
        fileName.c_str());
    return false;
  }
  // The slash is kept because file names are appended directly: "robots/a.cfg" gives "robots/". A
  // name without a slash gives an empty folder, hence the working directory.
  std::string::size_type const slash = fileName.rfind('/');
  std::string const folder = slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
  return loadVisualizableStatedSystemFromStream(document, folder, file);
}

// The stream is read forwards once, so the calls must keep the order of the sections: right arm,
// right fingers, left arm, left fingers, head, tail. Joining needs the tail and therefore comes
// last. Arms and head are read even when they are not wanted; the load flags decide whether they
// are attached.
bool OxSystemCfgLoader::loadVisualizableStatedSystemFromStream(OxVisualizableStatedSystem& document,
                                                               std::string const& folder,
                                                               std::istream& stream) const {
  std::string line;
  // Ends at the marker or when the stream gives out. In the latter case the last line is still
  // split, and the name found there, possibly empty, goes to the open test below.
  do {
    getNextUncommentedLine(stream, line);
  } while (!OxCfgText::contains(line, "@STRUCT_FILE") && stream.good());
  OxCfgWords words(line);
  std::string marker, structureName;
  if (words.word(marker)) words.word(structureName);

  StructureLines lines;
  if (!readStructureLines(folder + structureName, lines)) {
    Ox::Print::instance().write(
        4, "OxSystemCfgLoader::loadVisualizableStatedSystemFromStream(): could not open file %s.\n",
        structureName.c_str());
    return false;
  }

  LinkVector rightArm, leftArm, head, tail;
  FingerVector rightFingers(5), leftFingers(5);
  bool ok = loadRightArmLinks(stream, lines, folder, rightArm);
  // The hand is the last link of the arm. It is cut off before the fingers are connected, so that
  // they go on the chain that is kept.
  if (loadRightHandOnly() && !rightArm.empty()) {
    LinkVector hand;
    hand.push_back(std::move(rightArm.back()));
    rightArm = std::move(hand);
  }
  // The parts are this load's own: they are moved into the tree, not copied.
  if (loadRightFingers() && ok) {
    // Fingers are numbered through both hands: the right one starts at 0, the left one at 5.
    ok = loadFingers(0, stream, lines, folder, rightFingers);
    if (ok) ok = connectFingersToArm("Palm_Frame_R", 0, lines, std::move(rightFingers), rightArm);
  }
  if (ok) ok = loadLeftArmLinks(stream, lines, folder, leftArm);
  if (loadLeftFingers() && ok) {
    ok = loadFingers(5, stream, lines, folder, leftFingers);
    if (ok) ok = connectFingersToArm("Palm_Frame_L", 5, lines, std::move(leftFingers), leftArm);
  }
  if (ok) ok = loadHeadLinks(stream, lines, folder, head);
  if (ok) ok = loadTailLinks(stream, lines, folder, tail);
  // With the right hand alone the arm is still attached, to a tail that is
  // then not used; the hand itself is kept for the manipulator.
  if (loadRightArm() && ok)
    ok = loadRightHandOnly() ? connectRightArmToTail(stream, lines, folder, std::as_const(rightArm), tail)
                             : connectRightArmToTail(stream, lines, folder, std::move(rightArm), tail);
  if (loadLeftArm() && ok) ok = connectLeftArmToTail(stream, lines, folder, std::move(leftArm), tail);
  if (loadHead() && ok) ok = connectHeadToTail(stream, lines, folder, std::move(head), tail);
  if (!ok) return false;
  // The document is first touched here, after each wanted part has loaded and joined; a failure
  // before this leaves it as it was.
  buildDocument(std::move(loadRightHandOnly() ? rightArm : tail), document);
  return true;
}

// Order matters: the links go in first, since the sphere and the collision map are made from them,
// and the manipulator is moved away by the conversion, so the state is then reached through the
// document.
void OxSystemCfgLoader::buildDocument(LinkVector&& chain, OxVisualizableStatedSystem& document) const {
  OxIndividualManipulator manipulator;
  // Arms and head hang as children on the last tail link, so adding the links of the tail brings
  // in the whole tree.
  for (OxManipulatorLink& link : chain) manipulator.addLinkToEndOfChain(std::move(link));
  manipulator.setShape(OxPolyPhysicalExtent::nullObject());
  manipulator.fitAbsoluteBoundingSphere();

  OxManipulatorSelfCollisionLinkMap map;
  // Each link added set every pair of the labels so far unchecked, and no
  // label changed since: the manipulator's map holds only pairs that the
  // fill below starts by setting unchecked, so its entries are taken over
  // rather than made again. A derived loader's fill gets an empty map.
  if (isExactlyThisLoader()) manipulator.takeSelfCollisionLinkMap(map);
  buildSelfCollisionLinkMap(map, manipulator);
  manipulator.setSelfCollisionLinkMap(std::move(map));
  manipulator.mapLinkCollisionCandidates();

  physicalSystemExpander().convertIndividualManipulatorToVisualizableStatedSystem(std::move(manipulator),
                                                                                  document);
  document.setToMidpointState();

  // The robot stands upright: its base turned a quarter turn about z and the
  // second tail joint bent by a quarter turn.
  OxManipulatorSystemState state(document.statedSystem().state());
  // Without a position state the document stays at its midpoint. The joint is likewise set only if
  // there are at least two, as a lone hand may have fewer.
  if (!state.positionStates().size()) return;
  OxPositionState& position = state.positionStates()[0];
  position.setCoordSysXForm(rotationZ(-thePi / 2));
  if (position.jointPositions().size() >= 2) position.jointPositions()[1] = -1.5707963267948966;
  document.setState(state);
}

// Serves both arms by building the markers from the side: "RIGHT" gives "@RIGHT_ARM_BASE_MATRIX"
// for the search and "@RIGHT_ARM_" for the links. The seven links are made beforehand, and
// loadLinks is handed them to fill.
bool OxSystemCfgLoader::loadArmLinks(std::string const& side, std::istream& stream,
                                     StructureLines const& lines, std::string const& folder,
                                     LinkVector& links) const {
  links.assign(7, OxManipulatorLink());
  std::string const marker = "@" + side + "_ARM_BASE_MATRIX";
  std::string line;
  if (!getNextLineContaining(stream, line, marker)) {
    Ox::Print::instance().write(4, "OxSystemCfgLoader::load%sArmLinks(): could not find %s\n",
                                side == "RIGHT" ? "Right" : "Left", marker.c_str());
    return false;
  }
  // The base matrix, four numbers after the marker and two rows of four; it
  // does not enter the model.
  double row[4];
  OxCfgWords first(line);
  std::string word;
  first.word(word);
  first.numbers(row, 4);
  // The first row stood on the marker's line. Reading the other two moves the stream behind the
  // matrix, where loadLinks takes over.
  for (int r = 0; r < 2; ++r) {
    getNextUncommentedLine(stream, line);
    OxCfgWords(line).numbers(row, 4);
  }
  return loadLinks(stream, lines, folder, "@" + side + "_ARM_", links);
}

bool OxSystemCfgLoader::loadRightArmLinks(std::istream& stream, StructureLines const& lines,
                                          std::string const& folder, LinkVector& links) const {
  return loadArmLinks("RIGHT", stream, lines, folder, links);
}

bool OxSystemCfgLoader::loadLeftArmLinks(std::istream& stream, StructureLines const& lines,
                                         std::string const& folder, LinkVector& links) const {
  return loadArmLinks("LEFT", stream, lines, folder, links);
}

bool OxSystemCfgLoader::loadHeadLinks(std::istream& stream, StructureLines const& lines,
                                      std::string const& folder, LinkVector& links) const {
  links.assign(2, OxManipulatorLink());
  std::string line;
  if (!getNextLineContaining(stream, line, "@HEAD_BASE")) {
    Ox::Print::instance().write(4, "OxSystemCfgLoader::loadHeadLinks(): could not find @HEAD_BASE\n");
    return false;
  }
  bool result = loadLinks(stream, lines, folder, "@HEAD_", links);

  OxCoordinateSystemTransformation systemPose, modelPose;
  auto geometry = std::make_unique<OxPolyPhysicalExtent>();
  unsigned int entry = 0;
  if (findFirstLocationContainingWholeWordOnly(lines, "Head_System", entry, 0)) {
    getSystemPose(lines, entry, true, systemPose);
    // The pose read from the entry is replaced by a fixed one, as in mountArmBase: a half turn
    // about z, a shift of 0.127 along y and a quarter turn back about y.
    systemPose = rotationZ(thePi) * translation(0.0, 0.127, 0.0) * rotationY(-thePi / 2);
    getModelPhysicalExtentAndPose(lines, entry, folder, true, *geometry, modelPose);
    result = true;
  }
  // Runs without a "Head_System" entry too: the geometry is then empty and the poses are the
  // default ones, but the last link still gets its shape rebuilt with bounding volumes.
  mergeIntoShape(std::move(geometry), systemPose * modelPose, links.back());
  return result;
}

bool OxSystemCfgLoader::loadTailLinks(std::istream& stream, StructureLines const& lines,
                                      std::string const& folder, LinkVector& links) const {
  links.assign(3, OxManipulatorLink());
  std::string line;
  // The order of the two searches matters, as each moves the stream on: the tool marker is looked
  // for behind the base marker.
  if (!getNextLineContaining(stream, line, "@TAIL_BASE") ||
      !getNextLineContaining(stream, line, "@TAIL_TOOL")) {
    Ox::Print::instance().write(
        4, "OxSystemCfgLoader::loadTailLinks(): could not find @TAIL_BASE or @TAIL_TOOL\n");
    return false;
  }
  return loadLinks(stream, lines, folder, "@TAIL_", links);
}

// Makes a chain one child of the parent: links 1 to n-1 are added behind link 0, so an arm of
// seven becomes a first link with six behind it. The precursor is the fixed mount ahead of the
// first joint. It is set only for Denavit-Hartenberg kinematics; a first link of another kind is
// attached without it. The part comes by value, so the caller decides between copying and moving.
void OxSystemCfgLoader::attachChain(LinkVector part, OxManipulatorLink& parent,
                                    OxCoordinateSystemTransformation const& precursor) {
  if (part.empty()) return;
  OxManipulatorLink first(std::move(part[0]));
  if (auto const* kinematics =
          dynamic_cast<OxDenavitHartenberg const*>(first.linkKinematicsContainer().topElement())) {
    // The container gives out a const element, so the kinematics are changed in a copy and set
    // back. This has to precede addChild, which takes the link away.
    OxDenavitHartenberg mounted(*kinematics);
    mounted.setDhType(3);
    mounted.setPrecursor(precursor);
    first.setLinkKinematics(mounted);
  }
  for (std::size_t i = 1; i < part.size(); ++i) first.addLinkToEndOfChain(std::move(part[i]));
  parent.addChild(std::move(first));
}

// Adds geometry to a link's shape. The inverse of the primary frame takes out what the link's own
// kinematics contribute: if the placement equals that frame, the product is the identity and the
// geometry stays put. The bounding volumes come after the merge, so that they enclose the old
// shape as well as the new.
void OxSystemCfgLoader::mergeIntoShape(std::unique_ptr<OxPolyPhysicalExtent> geometry,
                                       OxCoordinateSystemTransformation const& placement,
                                       OxManipulatorLink& link) {
  geometry->transformBy(link.linkKinematicsContainer().primaryFrame().inverse() * placement);
  geometry->mergeWith(link.physicalExtent());
  geometry->addBoundingVolume(OxShape::OxBaseMeshType);
  geometry->addBoundingVolume(OxShape::OxCapsuleType);
  // Handed over as it is: a copy would clone the merged mesh and both of its
  // bounding volumes once more.
  OxShapeContainer shapes;
  // release() gives up ownership in the same step in which the container takes it; with get() the
  // extent would be deleted twice.
  shapes.setAndDeleteTopElementPointer(geometry.release());
  link.setShapeContainer(std::move(shapes));
}

// Looks up the arm's base model and merges it into the last tail link, which must exist. The
// precursor is an output: the caller mounts the arm with the same rotation that places the model
// here, so the two stay aligned. Without the entry it keeps the caller's value and the result is
// false, though the link's shape is still rebuilt.
bool OxSystemCfgLoader::mountArmBase(std::string const& entryName,
                                     OxCoordinateSystemTransformation const& rotation,
                                     StructureLines const& lines, std::string const& folder, LinkVector& tail,
                                     OxCoordinateSystemTransformation& precursor) const {
  bool result = false;
  OxCoordinateSystemTransformation modelPose;
  auto geometry = std::make_unique<OxPolyPhysicalExtent>();
  unsigned int entry = 0;
  if (findFirstLocationContainingWholeWordOnly(lines, entryName, entry, 0)) {
    // Read for its messages (an unknown "@order"); the mount is the fixed
    // rotation.
    getSystemPose(lines, entry, true, precursor);
    precursor = rotation;
    getModelPhysicalExtentAndPose(lines, entry, folder, true, *geometry, modelPose);
    result = true;
  }
  mergeIntoShape(std::move(geometry), precursor * modelPose, tail.back());
  return result;
}

namespace {

// The two turns about x add up to a quarter turn, pi - pi/2 = pi/2, followed by a quarter turn
// about z.
OxCoordinateSystemTransformation rightArmMount() {
  return rotationX(thePi) * rotationX(-thePi / 2) * rotationZ(thePi / 2);
}
// The counterpart of the right mount: pi + pi/2 about x equals -pi/2, and the turn about z has the
// opposite sign too.
OxCoordinateSystemTransformation leftArmMount() {
  return rotationX(thePi) * rotationX(thePi / 2) * rotationZ(-thePi / 2);
}
// The two half turns about x cancel except that they flip the shift between them, so the net mount
// is a plain shift of +0.12065 along z.
OxCoordinateSystemTransformation headMount() {
  return rotationX(thePi) * translation(0.0, 0.0, -0.12065) * rotationX(thePi);
}

}  // namespace

// The base has to be mounted first, because that fills the precursor the chain is attached with. A
// missing entry still attaches the arm, but the false result ends the load. An empty tail is
// refused before back() is used.
bool OxSystemCfgLoader::connectArm(std::string const& entryName, OxCoordinateSystemTransformation const& rotation,
                                   StructureLines const& lines, std::string const& folder, LinkVector arm,
                                   LinkVector& tail) const {
  if (tail.empty()) return false;
  OxCoordinateSystemTransformation precursor;
  bool const result = mountArmBase(entryName, rotation, lines, folder, tail, precursor);
  attachChain(std::move(arm), tail.back(), precursor);
  return result;
}

// Copies the arm into connectArm's value parameter, so the caller's links stay usable. The stream
// is not read.
bool OxSystemCfgLoader::connectRightArmToTail(std::istream&, StructureLines const& lines,
                                              std::string const& folder, LinkVector const& arm,
                                              LinkVector& tail) const {
  return connectArm("Arm_Base_R", rightArmMount(), lines, folder, arm, tail);
}

// Moves the links when the object is exactly this class. A derived loader is sent to the copying
// overload instead, and the arm is then left whole.
bool OxSystemCfgLoader::connectRightArmToTail(std::istream& stream, StructureLines const& lines,
                                              std::string const& folder, LinkVector&& arm,
                                              LinkVector& tail) const {
  if (!isExactlyThisLoader()) return connectRightArmToTail(stream, lines, folder, std::as_const(arm), tail);
  return connectArm("Arm_Base_R", rightArmMount(), lines, folder, std::move(arm), tail);
}

bool OxSystemCfgLoader::connectLeftArmToTail(std::istream&, StructureLines const& lines,
                                             std::string const& folder, LinkVector const& arm,
                                             LinkVector& tail) const {
  return connectArm("Arm_Base_L", leftArmMount(), lines, folder, arm, tail);
}

// The same choice as for the right arm: move for exactly this class, copy for a derived one.
bool OxSystemCfgLoader::connectLeftArmToTail(std::istream& stream, StructureLines const& lines,
                                             std::string const& folder, LinkVector&& arm,
                                             LinkVector& tail) const {
  if (!isExactlyThisLoader()) return connectLeftArmToTail(stream, lines, folder, std::as_const(arm), tail);
  return connectArm("Arm_Base_L", leftArmMount(), lines, folder, std::move(arm), tail);
}

// Unlike an arm, the head has no base entry to look up: its mount is fixed, so the call fails only
// on an empty tail.
bool OxSystemCfgLoader::connectHeadToTail(std::istream&, StructureLines const&, std::string const&,
                                          LinkVector const& head, LinkVector& tail) const {
  if (tail.empty()) return false;
  attachChain(head, tail.back(), headMount());
  return true;
}

bool OxSystemCfgLoader::connectHeadToTail(std::istream& stream, StructureLines const& lines,
                                          std::string const& folder, LinkVector&& head,
                                          LinkVector& tail) const {
  // This test comes before the one for an empty tail, so a derived loader's copying overload gets
  // to judge the tail itself.
  if (!isExactlyThisLoader()) return connectHeadToTail(stream, lines, folder, std::as_const(head), tail);
  if (tail.empty()) return false;
  attachChain(std::move(head), tail.back(), headMount());
  return true;
}

// Compares the dynamic type, so an object of a derived class gives false, where a dynamic_cast
// would accept it.
bool OxSystemCfgLoader::isExactlyThisLoader() const { return typeid(*this) == typeid(OxSystemCfgLoader); }
