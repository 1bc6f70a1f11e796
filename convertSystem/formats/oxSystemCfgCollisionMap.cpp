// The link pairs of the humanoid that are checked for self-collision: the
// two arms against each other and against the tail. The labels are the link
// names of the description files (the first tail link ends in the letter O).

#include <string>
#include <vector>

#include "convertSystem/formats/oxSystemCfgLoader.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"

namespace {

/// "Arm_J0_" to "Arm_J6_" followed by the side.
std::vector<std::string> armLinks(char side) {
  std::vector<std::string> labels;
  for (unsigned int joint = 0; joint < 7; ++joint) labels.push_back("Arm_J" + std::to_string(joint) + "_" + side);
  return labels;
}

}  // namespace

bool OxSystemCfgLoader::buildSelfCollisionLinkMap(OxManipulatorSelfCollisionLinkMap& map,
                                                  OxIndividualManipulator const& manipulator) const {
  map.buildMapFromSystem(manipulator);
  std::vector<std::string> const left = armLinks('L'), right = armLinks('R');
  for (std::string const& r : right)
    for (std::string const& l : left) map.setLinkCollisionCanditateByIdentifier(r, l, true);
  for (char const* tail : {"Tail_JO", "Tail_J1"})
    for (std::vector<std::string> const* side : {&left, &right})
      for (std::string const& link : *side) map.setLinkCollisionCanditateByIdentifier(tail, link, true);
  // The last tail link reaches only the forearms and hands.
  for (std::vector<std::string> const* side : {&left, &right})
    for (unsigned int joint = 4; joint < 7; ++joint)
      map.setLinkCollisionCanditateByIdentifier("Tail_J2", (*side)[joint], true);
  return true;
}
