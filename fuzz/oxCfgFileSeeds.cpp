// Seeds of the robot-description target: humanoid descriptions with their
// structure file and a box written by the VEC converter.

#include <cstdint>
#include <sstream>
#include <string>

#include "convertSystem/formats/oxVecPhysicalExtentConverter.h"
#include "fuzz/oxCfgFileInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "manipulator/model/oxDataMap.h"

namespace {

// Numbers both the key and the joint name from 0: the prefix "@HEAD_" with "Head_J" and count 2
// gives lines starting "@HEAD_0 Head_J0" and "@HEAD_1 Head_J1".
std::string linkLines(std::string const& prefix, std::string const& name, unsigned count) {
  std::string text;
  for (unsigned i = 0; i < count; ++i)
    text += prefix + std::to_string(i) + " " + name + std::to_string(i) + " 10 90 5 20 0 -30 40\n";
  return text;
}

// Writes a tool line and the links of each finger. Only THUMB starts with T, so it gets three
// links and the other four fingers get four each, 19 links per hand.
std::string fingers(std::string const& side) {
  std::string text;
  for (char const* finger : {"THUMB", "INDEX", "MIDDLE", "RING", "PINKY"}) {
    std::string const prefix = "@" + side + "_HAND_" + finger + "_";
    text += prefix + "TOOL\n" + linkLines(prefix, side + finger + "_J", finger[0] == 'T' ? 3 : 4);
  }
  return text;
}

// The text must end in a newline, because joinCfgInput drops the separator's own leading one and
// splitCfgInput searches for it. It must also hold no "/", or the target skips the input. The
// right arm's matrix has a comment line between its rows, the left arm's does not.
std::string description(bool withFingers) {
  std::string text = "# humanoid\n@STRUCT_FILE " + OxFuzz::TheCfgStructureName + "\n";
  text +=
      "@RIGHT_ARM_BASE_MATRIX 1 0 0 0\n# row\n0 1 0 0\n0 0 1 0\n" + linkLines("@RIGHT_ARM_", "Arm_J_R", 7);
  if (withFingers) text += fingers("RIGHT");
  text += "@LEFT_ARM_BASE_MATRIX 1 0 0 0\n0 1 0 0\n0 0 1 0\n" + linkLines("@LEFT_ARM_", "Arm_J_L", 7);
  if (withFingers) text += fingers("LEFT");
  text += "@HEAD_BASE\n" + linkLines("@HEAD_", "Head_J", 2);
  text += "@TAIL_BASE\n@TAIL_TOOL\n" + linkLines("@TAIL_", "Tail_J", 3);
  return text;
}

// The extra text lands between the first SYSTEM block and MODEL; whatever the caller appends to
// the result comes after the model.
std::string entry(std::string const& name, std::string const& extra = "") {
  return name + "\nSYSTEM\n1 2 3\n10 20 30\n" + extra + "MODEL\n" + OxFuzz::TheCfgGeometryName +
         "\n0 0 1\n0 90 0\n";
}

std::string structure() {
  std::string text = "# structure\n\n";
  text += entry("Arm_J0_R", "@order RPY\n") + "SYSTEM\n0 0 0\n0 0 0\n";
  // Tail_J2 thus has two SYSTEM blocks followed by two models, while Arm_J0_R above has a second
  // SYSTEM block after its model.
  text += entry("Tail_J2", "SYSTEM\n0 1 0\n0 0 45\n") + "MODEL\n" + OxFuzz::TheCfgGeometryName +
          "\n0 0 5\n0 0 0\n";
  for (char const* name : {"Arm_Base_R", "Arm_Base_L", "Head_System", "Palm_Frame_R", "Palm_Frame_L",
                           "Thumb_base_R", "Index_Base_L"})
    text += entry(name);
  return text;
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  OxPolyPhysicalExtent box = OxPolyPhysicalExtent::testBox(1, 1, 1, "red");
  OxShape::SurfaceMap surfaces;
  // The key repeats the name "red" given to testBox, and the two should be changed together.
  surfaces.add(OxXmlBasicType<std::string>(std::string("red")), OxDataMap::redColor());
  box.setSurfaces(surfaces);
  std::ostringstream geometry;
  OxVecPhysicalExtentConverter().writeExtentToStream(box, geometry);

  // A whole humanoid takes seconds under the sanitizers (its link trees are
  // copied many times over), so the seeds leave out the fingers or all but
  // the right hand; the finger sections are still there to mutate.
  auto const noFingers =
      static_cast<std::uint8_t>(OxFuzz::TheCfgNoRightFingers | OxFuzz::TheCfgNoLeftFingers);
  // The flag value is 1 | 2 = 3. The target switches off the fingers of both hands whenever the
  // right-hand-only bit is clear, whatever these two bits say.
  seeds.add("withoutFingers",
            OxFuzz::joinCfgInput(noFingers, description(false), structure(), geometry.str()));
  // The flags add up to 3 | 16 | 8 = 27, while the description still holds the finger, head and
  // left arm sections.
  seeds.add("fingerSectionsUnread",
            OxFuzz::joinCfgInput(
                static_cast<std::uint8_t>(noFingers | OxFuzz::TheCfgNoHead | OxFuzz::TheCfgNoLeftArm),
                description(true), structure(), geometry.str()));
  // With only this bit set, the target leaves the finger settings untouched, so this is the seed
  // that can load fingers.
  seeds.add("rightHand", OxFuzz::joinCfgInput(OxFuzz::TheCfgRightHandOnly, description(true), structure(),
                                              geometry.str()));
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
