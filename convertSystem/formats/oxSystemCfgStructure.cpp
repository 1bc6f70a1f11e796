// The poses and geometry of structure-file entries.

#include <cstddef>

#include "convertSystem/formats/oxCfgTextLines.h"
#include "convertSystem/formats/oxCfgWords.h"
#include "convertSystem/formats/oxSystemCfgLoader.h"
#include "foundCore/oxOrientation.h"
#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"

namespace {

/// Three numbers of structure line `index` into `values`. A line past the
/// last structure line, or one holding fewer numbers, gives 0 for what is
/// missing, with a message naming the line.
void readTriple(OxSystemCfgLoader::StructureLines const& lines, std::size_t index, double values[3],
                char const* operation) {
  if (index >= lines.size()) {
    values[0] = values[1] = values[2] = 0.0;
    Ox::Print::instance().write(4,
                                "OxSystemCfgLoader::%s(): structure line %u lies past the last one (%u "
                                "lines); its values are taken as 0\n",
                                operation, static_cast<unsigned>(index), static_cast<unsigned>(lines.size()));
    return;
  }
  std::size_t const read = OxCfgWords(lines[index]).numbers(values, 3);
  if (read < 3)
    Ox::Print::instance().write(
        4, "OxSystemCfgLoader::%s(): expected 3 numbers in \"%s\", got %u; the missing ones are taken as 0\n",
        operation, lines[index].c_str(), static_cast<unsigned>(read));
}

/// The translation of the line at `index` (inches) as metres.
OxVector translationAt(OxSystemCfgLoader::StructureLines const& lines, std::size_t index,
                       char const* operation) {
  double xyz[3];
  readTriple(lines, index, xyz, operation);
  // The file gives inches and the model works in metres, so a line "10 0 2" becomes (0.254, 0,
  // 0.0508).
  double const inch = OxVecPhysicalExtentConverter::m_theInch;
  return OxVector(xyz[0] * inch, xyz[1] * inch, xyz[2] * inch);
}

/// The 2-3-1 rotation of the angle line at `index` (degrees).
OxOrientation rotation231At(OxSystemCfgLoader::StructureLines const& lines, std::size_t index,
                            char const* operation) {
  double a[3];
  readTriple(lines, index, a, operation);
  double const degree = OxSystemCfgLoader::m_theDegree;
  OxOrientation rotation;
  rotation.setFrom231Euler(a[0] * degree, a[1] * degree, a[2] * degree);
  return rotation;
}

}  // namespace

// Locates the block and the keywords after it first, then reads the numbers, so the extent of the
// entry is known before any pose is composed. A block is the SYSTEM line, a translation line and
// an angle line, hence the searches from system + 2.
bool OxSystemCfgLoader::getSystemPose(StructureLines const& lines, unsigned int entry, bool chain,
                                      OxCoordinateSystemTransformation& pose) const {
  static char const operation[] = "getSystemPose";
  unsigned int system = 0;
  if (!findFirstLocationContaining(lines, "SYSTEM", system, entry)) return false;
  // Missing lines count as line 0, which no later line comes before.
  unsigned int model = 0, next = 0, order = 0;
  bool const hasModel = findFirstLocationContaining(lines, "MODEL", model, system + 2);
  bool hasNext = findFirstLocationContaining(lines, "SYSTEM", next, system + 2);
  bool const hasOrder = findFirstLocationContaining(lines, "@order", order, system + 2);

  // The index is widened before the addition, so the sum cannot wrap round to a small,
  // valid-looking line number.
  OxVector const translation = translationAt(lines, std::size_t(system) + 1, operation);
  double angles[3];
  // All three angles are read even where just the third is used, so a short line is reported in
  // either case.
  readTriple(lines, std::size_t(system) + 2, angles, operation);

  OxOrientation rotation;
  // A convention line counts only when it precedes both the next SYSTEM and the MODEL line. With
  // SYSTEM on 10, @order on 13, SYSTEM on 14 and MODEL on 20 it is consulted; without the SYSTEM
  // on 14, next stays 0, 13 >= 0 holds and the third angle alone is taken.
  if (!hasOrder || order >= model || order >= next) {
    // Without a convention only the third angle counts.
    rotation.setFrom231Euler(0.0, 0.0, angles[2] * m_theDegree);
  } else if (OxCfgText::contains(lines[order], "RPY")) {
    rotation.setFrom123Euler(angles[0] * 0.0, angles[1] * 0.0, angles[2] * 0.0);
  } else {
    // An unknown convention does not fail the call: the rotation stays as constructed and the
    // translation is still used.
    Ox::Print::instance().write(4, "OxSystemCfgLoader::getSystemPose(): unknown rotation type in %s\n",
                                lines[order].c_str());
  }
  pose = OxCoordinateSystemTransformation(translation, rotation);

  // The MODEL line bounds the chain. Without one there is no telling where the entry's blocks end,
  // so nothing is composed.
  if (chain && hasModel) {
    while (hasNext && next < model) {
      // Translation before angles, so that the messages come in line order.
      OxVector const blockTranslation = translationAt(lines, std::size_t(next) + 1, operation);
      OxOrientation const blockRotation = rotation231At(lines, std::size_t(next) + 2, operation);
      pose *= OxCoordinateSystemTransformation(blockTranslation, blockRotation);
      // Starting one line further on keeps the loop from finding the same block again; when
      // nothing is found, next keeps its value and hasNext ends the loop.
      hasNext = findFirstLocationContaining(lines, "SYSTEM", next, next + 1);
    }
  }
  return true;
}

// A block is the MODEL line, a file name, a translation and an angle line. The first block's pose
// is handed back to the caller without being applied to the geometry, whereas sub-models are moved
// by their own poses before they are merged.
bool OxSystemCfgLoader::getModelPhysicalExtentAndPose(StructureLines const& lines, unsigned int entry,
                                                      std::string const& folder, bool subModels,
                                                      OxPolyPhysicalExtent& geometry,
                                                      OxCoordinateSystemTransformation& pose) const {
  static char const operation[] = "getModelPhysicalExtentAndPose";
  unsigned int model = 0;
  if (!findFirstLocationContaining(lines, "MODEL", model, entry)) return false;
  std::size_t const nameLine = std::size_t(model) + 1;
  if (nameLine >= lines.size()) {
    // The call still goes on to the pose: both number lines are missing too, so it becomes the
    // identity, with two more messages, and the result is true.
    Ox::Print::instance().write(4,
                                "OxSystemCfgLoader::getModelPhysicalExtentAndPose(): \"%s\" is the last "
                                "structure line; it names no geometry file\n",
                                lines[model].c_str());
  } else {
    // Folder and name are joined as they are, so the folder must bring its own trailing separator.
    std::string const name = OxCfgText::firstWord(lines[nameLine]);
    // Its result is not needed: a file that cannot be read leaves the
    // geometry as it was, after the converter's own message.
    m_vecPhysicalExtentConverter.readExtentFromFile(geometry, folder + name, {});
  }
  // Separate locals fix the reading order; as two constructor arguments the reads, and their
  // messages, could come in either order.
  OxVector const modelTranslation = translationAt(lines, std::size_t(model) + 2, operation);
  OxOrientation const modelRotation = rotation231At(lines, std::size_t(model) + 3, operation);
  pose = OxCoordinateSystemTransformation(modelTranslation, modelRotation);

  if (!subModels) return true;
  // Starting at the block's angle line skips its file name, which might itself contain one of the
  // keywords.
  unsigned int const from = model + 3;
  unsigned int nextSystem = 0, subModel = 0;
  // The next SYSTEM line is the bound for sub-models, so when none follows, no sub-model is
  // merged.
  if (!findFirstLocationContaining(lines, "SYSTEM", nextSystem, from)) return true;
  bool hasSubModel = findFirstLocationContaining(lines, "MODEL", subModel, from);
  while (hasSubModel && subModel < nextSystem) {
    // A fresh part for each block keeps an unreadable file from merging the previous block's
    // geometry a second time.
    OxPolyPhysicalExtent part;
    OxCoordinateSystemTransformation partPose;
    // Passing false for subModels limits the recursion to one level; this loop itself visits the
    // following blocks.
    getModelPhysicalExtentAndPose(lines, subModel, folder, false, part, partPose);
    part.transformBy(partPose);
    geometry.mergeWith(part);
    hasSubModel = findFirstLocationContaining(lines, "MODEL", subModel, subModel + 1);
  }
  return true;
}
