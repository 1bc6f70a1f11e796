#ifndef OX_TESTS_CONVERTSYSTEM_OXCFGROBOTFILES_H
#define OX_TESTS_CONVERTSYSTEM_OXCFGROBOTFILES_H

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "convertSystem/formats/oxVecPhysicalExtentConverter.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "manipulator/model/oxDataMap.h"

/// A complete humanoid description written by the tests: the ".cfg" file,
/// its structure file and two VEC boxes, in a folder of the working folder.
namespace OxCfgRobot {

/// Every link line holds a = 10 cm, alpha = 90 deg, d = 5 cm, offset 20,
/// an unused 0, limits -30 and 40: the limits become -10 and 60 degrees.
inline std::string const theLinkValues = " 10 90 5 20 0 -30 40\n";

inline std::string linkLines(std::string const& prefix, std::string const& name, unsigned count) {
  std::string text;
  for (unsigned i = 0; i < count; ++i) {
    std::string label = name;
    label.replace(label.find('#'), 1, std::to_string(i));
    text += prefix + std::to_string(i) + " " + label + theLinkValues;
  }
  return text;
}

inline std::string fingerSections(std::string const& side, char letter) {
  std::string text;
  struct Finger {
    char const* marker;
    char const* name;
    unsigned links;
  };
  for (Finger const& f :
       {Finger{"THUMB", "Thumb", 3}, Finger{"INDEX", "Index", 4}, Finger{"MIDDLE", "Middle", 4},
        Finger{"RING", "Ring", 4}, Finger{"PINKY", "Pinky", 4}}) {
    std::string const prefix = "@" + side + "_HAND_" + f.marker + "_";
    text += prefix + "TOOL 0 0 0\n";
    text += linkLines(prefix, std::string(f.name) + "_J#_" + letter, f.links);
  }
  return text;
}

/// The description file; the finger sections of a hand can be left out.
inline std::string description(bool rightFingers = true, bool leftFingers = true) {
  std::string text = "# a humanoid upper body\n@STRUCT_FILE robot.str\n";
  text += "@RIGHT_ARM_BASE_MATRIX 1 0 0 0\n# a comment inside the matrix block\n0 1 0 0\n0 0 1 0\n";
  text += linkLines("@RIGHT_ARM_", "Arm_J#_R", 7);
  if (rightFingers) text += fingerSections("RIGHT", 'R');
  text += "@LEFT_ARM_BASE_MATRIX 1 0 0 0\n0 1 0 0\n0 0 1 0\n";
  text += linkLines("@LEFT_ARM_", "Arm_J#_L", 7);
  if (leftFingers) text += fingerSections("LEFT", 'L');
  text += "@HEAD_BASE 0 0 0\n" + linkLines("@HEAD_", "Head_J#", 2);
  text += "@TAIL_BASE\n@TAIL_TOOL\n@TAIL_0 Tail_JO" + theLinkValues + "@TAIL_1 Tail_J1" + theLinkValues +
          "@TAIL_2 Tail_J2" + theLinkValues;
  return text;
}

/// One structure entry: a system block and a model block.
inline std::string entry(std::string const& name, std::string const& translation, std::string const& angles,
                         std::string const& file) {
  return name + "\nSYSTEM\n" + translation + "\n" + angles + "\nMODEL\n" + file + "\n0 0 0\n0 0 0\n";
}

/// The structure file, without the entries named in `omit`.
inline std::string structure(std::set<std::string> const& omit = {}) {
  std::vector<std::string> entries = {
      entry("Arm_J0_R", "1 1 1", "10 20 30", "part.vec"),
      entry("Tail_J2", "0 0 0", "0 0 0", "part.vec"),
      entry("Head_J1", "0 0 0", "0 0 0", "part.vec"),
      entry("Arm_Base_R", "0 0 5", "0 0 0", "small.vec"),
      entry("Arm_Base_L", "0 0 -5", "0 0 0", "small.vec"),
      entry("Head_System", "0 0 0", "0 0 0", "small.vec"),
      entry("Palm_Frame_R", "0 0 0", "0 0 0", "small.vec"),
      entry("Palm_Frame_L", "0 0 0", "0 0 0", "small.vec"),
      entry("Thumb_base_R", "2 0 0", "0 0 0", "small.vec"),
  };
  std::string text = "# the structure of the humanoid\n\n";
  for (std::string const& e : entries)
    if (!omit.count(e.substr(0, e.find('\n')))) text += e;
  return text;
}

inline void writeText(std::filesystem::path const& path, std::string const& text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << text;
}

/// A box of `size` inches with one red surface.
inline OxPolyPhysicalExtent box(unsigned size) {
  OxPolyPhysicalExtent box = OxPolyPhysicalExtent::testBox(size, size, size, "red");
  OxShape::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>(std::string("red")), OxDataMap::redColor());
  box.setSurfaces(surfaces);
  return box;
}

/// Writes the files into `folder` (made when missing) and returns the path
/// of the description file.
inline std::string write(std::filesystem::path const& folder, std::string const& cfg = description(),
                         std::string const& str = structure()) {
  std::filesystem::create_directories(folder);
  writeText(folder / "robot.cfg", cfg);
  writeText(folder / "robot.str", str);
  OxVecPhysicalExtentConverter const converter;
  EXPECT_TRUE(converter.writeExtentToFile(box(2), (folder / "part.vec").string()));
  EXPECT_TRUE(converter.writeExtentToFile(box(1), (folder / "small.vec").string()));
  return (folder / "robot.cfg").string();
}

/// Points in one of the VEC boxes once read back.
inline unsigned boxPoints() {
  OxPolyPhysicalExtent read;
  std::istringstream text;
  std::ostringstream written;
  OxVecPhysicalExtentConverter const converter;
  converter.writeExtentToStream(box(1), written);
  text.str(written.str());
  converter.readExtentFromStream(read, text, "box.vec");
  return static_cast<unsigned>(read.points().size());
}

}  // namespace OxCfgRobot

#endif
