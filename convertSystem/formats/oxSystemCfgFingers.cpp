// The finger sections of the two hands and their mounts on the arms' last
// links.

#include <istream>
#include <utility>

#include "convertSystem/formats/oxSystemCfgLoader.h"
#include "foundCore/oxOrientation.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxManipulatorLink.h"

/// What the description file holds for one finger.
struct OxSystemCfgLoader::FingerSection {
  // Goes only into the message about a missing marker, to tell which finger failed; nothing ties
  // the text to the function of that name.
  char const* reader;
  char const* marker;
  // loadLinks() appends the link number to this, so the first key of the right thumb is
  // "@RIGHT_HAND_THUMB_0".
  char const* prefix;
  // The keys run from 0 to links - 1: a thumb with 3 links uses the endings 0, 1 and 2.
  unsigned int links;
};

/// Where a finger sits on its hand: the structure entry giving its
/// translation, and its fixed rotation yRotation(y) * zRotation(z) *
/// xRotation(x).
struct OxSystemCfgLoader::FingerMount {
  char const* entry;
  // Declared in the order x, z, y. The columns of the mount table follow this order, not that of
  // the product, which is y, z, x. For Index_Base_R, -0.087 is x, -0.075 is z and 0.0 is y.
  double x, z, y;
};

// Right hand first, each hand thumb, index, middle, ring, little finger.
OxSystemCfgLoader::FingerSection const OxSystemCfgLoader::m_theFingerSections[10] = {
    {"loadRightThumbLinks", "@RIGHT_HAND_THUMB_TOOL", "@RIGHT_HAND_THUMB_", 3},
    {"loadRightIndexLinks", "@RIGHT_HAND_INDEX_TOOL", "@RIGHT_HAND_INDEX_", 4},
    {"loadRightMiddleLinks", "@RIGHT_HAND_MIDDLE_TOOL", "@RIGHT_HAND_MIDDLE_", 4},
    {"loadRightRingLinks", "@RIGHT_HAND_RING_TOOL", "@RIGHT_HAND_RING_", 4},
    {"loadRightPinkyLinks", "@RIGHT_HAND_PINKY_TOOL", "@RIGHT_HAND_PINKY_", 4},
    {"loadLeftThumbLinks", "@LEFT_HAND_THUMB_TOOL", "@LEFT_HAND_THUMB_", 3},
    {"loadLeftIndexLinks", "@LEFT_HAND_INDEX_TOOL", "@LEFT_HAND_INDEX_", 4},
    {"loadLeftMiddleLinks", "@LEFT_HAND_MIDDLE_TOOL", "@LEFT_HAND_MIDDLE_", 4},
    {"loadLeftRingLinks", "@LEFT_HAND_RING_TOOL", "@LEFT_HAND_RING_", 4},
    {"loadLeftPinkyLinks", "@LEFT_HAND_PINKY_TOOL", "@LEFT_HAND_PINKY_", 4},
};

// The right thumb's entry is spelled with a lower-case "b", as the structure
// files have it.
OxSystemCfgLoader::FingerMount const OxSystemCfgLoader::m_theFingerMounts[10] = {
    {"Thumb_base_R", -1.15685733859098, -0.9618937637006265, 0.19551656501055525},
    {"Index_Base_R", -0.08726627061349876, -0.07477863180169705, 0.0},
    {"Middle_Base_R", 0.017452873640922816, -0.01070220189359655, 0.0},
    {"Ring_Base_R", 2.155648601862535, 0.025766854252552925, -1.3962344989430506},
    {"Pink_Base_R", 2.1530586903322084, 0.06388247146832637, -1.3384702791675904},
    {"Thumb_Base_L", -1.7352860689729934, 0.9618937637006265, -0.19551656501055525},
    {"Index_Base_L", 3.2288591161895095, 0.07477863180169705, 0.0},
    {"Middle_Base_L", -3.1590459461097367, 0.01070220189359655, 0.0},
    {"Ring_Base_L", 0.985944051727258, 0.025766854252552925, -1.3962344989430506},
    {"Pink_Base_L", 0.9885336316450268, 0.061962644197717645, -1.3384702791675904},
};

// Consumes the stream up to and including the marker line, then lets loadLinks() read on from
// there, so the link lines have to come after their marker. When the marker is missing the stream
// has been read to its end, and later searches on it fail too.
bool OxSystemCfgLoader::loadFingerLinks(FingerSection const& section, std::istream& stream,
                                        StructureLines const& lines, std::string const& folder,
                                        LinkVector& links) const {
  // Sized before the search because loadLinks() takes the number of links from the vector. Earlier
  // contents are dropped, and a missing marker still leaves section.links default links behind.
  links.assign(section.links, OxManipulatorLink());
  std::string line;
  if (!getNextLineContaining(stream, line, section.marker)) {
    Ox::Print::instance().write(4, "OxSystemCfgLoader::%s(): could not find %s\n", section.reader,
                                section.marker);
    return false;
  }
  return loadLinks(stream, lines, folder, section.prefix, links);
}

// Reads the five fingers of one hand; first is the hand's offset in the section table, 0 for right
// and 5 for left. The stream is never rewound, so the file has to hold the sections in table
// order. The first finger that fails ends the loop and the ones after it are not read.
bool OxSystemCfgLoader::loadFingers(unsigned int first, std::istream& stream, StructureLines const& lines,
                                    std::string const& folder, FingerVector& fingers) const {
  fingers.resize(5);
  for (unsigned int f = 0; f < 5; ++f)
    if (!loadFingerLinks(m_theFingerSections[first + f], stream, lines, folder, fingers[f])) return false;
  return true;
}

// Hangs one finger on the last link of the arm. The result tells only whether the mount's entry
// was found: without it the finger is still attached, with a default-constructed pose and without
// the fixed rotation.
bool OxSystemCfgLoader::addFingerLinksToHand(FingerMount const& mount, StructureLines const& lines,
                                             LinkVector finger, LinkVector& arm) const {
  OxCoordinateSystemTransformation pose;
  unsigned int entry = 0;
  bool const found = findFirstLocationContainingWholeWordOnly(lines, mount.entry, entry, 0);
  if (found) {
    getSystemPose(lines, entry, true, pose);
    // Set after getSystemPose(), so that the rotation from the table is the one that counts and
    // not an orientation read from the entry.
    pose.setOrientation(OxOrientation::yRotation(mount.y) * OxOrientation::zRotation(mount.z) *
                        OxOrientation::xRotation(mount.x));
  }
  // back() on an empty arm would be undefined, and an empty finger has nothing to attach. The
  // finger is this function's own copy, so it can be moved on.
  if (!finger.empty() && !arm.empty()) attachChain(std::move(finger), arm.back(), pose);
  return found;
}

// Mounts up to five fingers on one hand. The result reports only whether the palm entry was found;
// the results of the single mounts are dropped, and the fingers are attached even when the palm is
// missing.
bool OxSystemCfgLoader::connectFingersToArm(std::string const& palm, unsigned int first,
                                            StructureLines const& lines, FingerVector fingers,
                                            LinkVector& arm) const {
  unsigned int entry = 0;
  bool const result = findFirstLocationContainingWholeWordOnly(lines, palm, entry, 0);
  if (result) {
    // Read for its messages only: the fingers are placed by their own entries.
    OxCoordinateSystemTransformation palmPose;
    getSystemPose(lines, entry, true, palmPose);
  }
  // The second bound covers a vector with fewer than five fingers: with three, only thumb, index
  // and middle are mounted. The arm keeps its length throughout, so the fingers share the same
  // last link as their parent.
  for (unsigned int f = 0; f < 5 && f < fingers.size(); ++f)
    addFingerLinksToHand(m_theFingerMounts[first + f], lines, std::move(fingers[f]), arm);
  return result;
}

bool OxSystemCfgLoader::connectRightFingersToRightArm(std::istream&, StructureLines const& lines,
                                                      std::string const&, FingerVector const& fingers,
                                                      LinkVector& arm) const {
  // The stream and the folder are not used; the poses come from the structure lines alone. Offset
  // 0 selects the right half of the mount table.
  return connectFingersToArm("Palm_Frame_R", 0, lines, fingers, arm);
}

bool OxSystemCfgLoader::connectLeftFingersToLeftArm(std::istream&, StructureLines const& lines,
                                                    std::string const&, FingerVector const& fingers,
                                                    LinkVector& arm) const {
  // Offset 5 selects the left half: finger 1 uses mount 5 + 1 = 6, which is Index_Base_L.
  return connectFingersToArm("Palm_Frame_L", 5, lines, fingers, arm);
}

// One reader and one mount per finger, as the loading sequence names them.
#define OX_CFG_FINGER(Reader, Adder, index)                                                                \
  bool OxSystemCfgLoader::Reader(std::istream& stream, StructureLines const& lines,                        \
                                 std::string const& folder, LinkVector& links) const {                     \
    return loadFingerLinks(m_theFingerSections[index], stream, lines, folder, links);                      \
  }                                                                                                        \
  bool OxSystemCfgLoader::Adder(StructureLines const& lines, std::string const&, LinkVector const& finger, \
                                LinkVector& arm) const {                                                   \
    return addFingerLinksToHand(m_theFingerMounts[index], lines, finger, arm);                             \
  }

// The index picks the section for the reader and the mount for the adder, so both tables have to
// keep the same finger order. Inserting or moving a row in one of them means changing the other
// and these numbers as well.
OX_CFG_FINGER(loadRightThumbLinks, addRightThumbLinksToRightHand, 0)
OX_CFG_FINGER(loadRightIndexLinks, addRightIndexLinksToRightHand, 1)
OX_CFG_FINGER(loadRightMiddleLinks, addRightMiddleLinksToRightHand, 2)
OX_CFG_FINGER(loadRightRingLinks, addRightRingLinksToRightHand, 3)
OX_CFG_FINGER(loadRightPinkyLinks, addRightPinkyLinksToRightHand, 4)
OX_CFG_FINGER(loadLeftThumbLinks, addLeftThumbLinksToLeftHand, 5)
OX_CFG_FINGER(loadLeftIndexLinks, addLeftIndexLinksToLeftHand, 6)
OX_CFG_FINGER(loadLeftMiddleLinks, addLeftMiddleLinksToLeftHand, 7)
OX_CFG_FINGER(loadLeftRingLinks, addLeftRingLinksToLeftHand, 8)
OX_CFG_FINGER(loadLeftPinkyLinks, addLeftPinkyLinksToLeftHand, 9)

#undef OX_CFG_FINGER
