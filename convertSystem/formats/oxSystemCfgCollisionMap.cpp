// The link pairs of the humanoid that are checked for self-collision: the
// two arms against each other and against the tail. The labels are the link
// names of the description files (the first tail link ends in the letter O).

#include <string>

#include "convertSystem/formats/oxSystemCfgLoader.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSelfCollisionLinkMap.h"

namespace {

std::string armLink(unsigned int joint, char side) { return "Arm_J" + std::to_string(joint) + "_" + side; }

}  // namespace

bool OxSystemCfgLoader::buildSelfCollisionLinkMap(OxManipulatorSelfCollisionLinkMap& map,
                                                  OxIndividualManipulator const& manipulator) const {
  map.buildMapFromSystem(manipulator);
  for (unsigned int right = 0; right < 7; ++right)
    for (unsigned int left = 0; left < 7; ++left)
      map.setLinkCollisionCanditateByIdentifier(armLink(right, 'R'), armLink(left, 'L'), true);
  for (char const* tail : {"Tail_JO", "Tail_J1"})
    for (char side : {'L', 'R'})
      for (unsigned int joint = 0; joint < 7; ++joint)
        map.setLinkCollisionCanditateByIdentifier(tail, armLink(joint, side), true);
  // The last tail link reaches only the forearms and hands.
  for (char side : {'L', 'R'})
    for (unsigned int joint = 4; joint < 7; ++joint)
      map.setLinkCollisionCanditateByIdentifier("Tail_J2", armLink(joint, side), true);
  return true;
}
