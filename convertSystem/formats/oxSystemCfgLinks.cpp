// The link lines of one body part become manipulator links.

#include <istream>
#include <memory>
#include <utility>

#include "convertSystem/formats/oxCfgTextLines.h"
#include "convertSystem/formats/oxCfgWords.h"
#include "convertSystem/formats/oxSystemCfgLoader.h"
#include "convertSystem/loaders/oxPhysicalSystemExpander.h"
#include "foundCore/oxAngle.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxStringConversions.h"
#include "geometry/meshes/oxPolyPhysicalExtent.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxManipulatorLink.h"

namespace {

/// The fields of a link line after its key: the name, then a, alpha, d, the
/// joint offset, a value that is not used, and the lower and upper limit.
struct LinkLine {
  std::string name;
  double a, alpha, d, offset, lower, upper;
};

// Reads key and name as words and the rest as numbers. The fifth number, values[4], is read only
// to keep the two limits in their places, values[5] and values[6].
LinkLine parseLinkLine(std::string const& line) {
  OxCfgWords words(line);
  std::string key;
  LinkLine parsed;
  if (words.word(key)) words.word(parsed.name);
  double values[7];
  std::size_t const read = words.numbers(values, 7);
  if (read < 7)
    Ox::Print::instance().write(4,
                                "OxSystemCfgLoader::loadLinks(): expected 7 numbers in \"%s\", got %u; the "
                                "missing ones are taken as 0\n",
                                line.c_str(), static_cast<unsigned>(read));
  parsed.a = values[0];
  parsed.alpha = values[1];
  parsed.d = values[2];
  parsed.offset = values[3];
  parsed.lower = values[5];
  parsed.upper = values[6];
  return parsed;
}

}  // namespace

// Fills the links already in the vector, taking its size as the number of keys to look for. The
// keys are searched forward in ascending order, so their lines have to be in that order in the
// stream.
bool OxSystemCfgLoader::loadLinks(std::istream& stream, StructureLines const& lines,
                                  std::string const& folder, std::string const& prefix,
                                  LinkVector& links) const {
  bool result = true;
  for (std::size_t i = 0; i < links.size(); ++i) {
    std::string const key = prefix + OxINT2STRING(static_cast<unsigned int>(i), 10);
    std::string line;
    if (!getNextLineContainingWholeWordOnly(stream, line, key)) {
      Ox::Print::instance().write(4, "OxSystemCfgLoader::loadLinks(): could not find %s\n", key.c_str());
      result = false;
      // The link stays as it was passed in. The failed search has used up the stream, so the
      // remaining keys are reported missing as well.
      continue;
    }
    LinkLine const fields = parseLinkLine(line);

    // Built where the link keeps it: a copy would clone the mesh and both
    // of its bounding volumes once more.
    auto geometry = std::make_unique<OxPolyPhysicalExtent>();
    OxCoordinateSystemTransformation systemPose, modelPose;
    unsigned int entry = 0;
    // An empty name (a line holding only its key) names no entry.
    if (!fields.name.empty() && findFirstLocationContainingWholeWordOnly(lines, fields.name, entry, 0)) {
      // Without an entry both poses stay default-constructed and nothing is loaded into the
      // geometry. The link is still built, and the result stays as it is.
      getSystemPose(lines, entry, true, systemPose);
      getModelPhysicalExtentAndPose(lines, entry, folder, true, *geometry, modelPose);
    }
    geometry->addBoundingVolume(OxShape::OxBaseMeshType);
    geometry->addBoundingVolume(OxShape::OxCapsuleType);

    OxManipulatorLink& link = links[i];
    // Has to come before release() below, after which geometry is null and can no longer be
    // dereferenced.
    link.setMassProperties(OxPhysicalSystemExpander::capsuleMassProperties(
        *geometry, OxPhysicalSystemExpander::m_theLinkDensity));
    OxShapeContainer shapes;
    // The container takes over the mesh here; the unique_ptr must not delete it as well.
    shapes.setAndDeleteTopElementPointer(geometry.release());
    link.setShapeContainer(std::move(shapes));

    OxDenavitHartenberg kinematics;
    kinematics.setJointType(0);
    kinematics.setDhType(2);
    kinematics.setPrecursor(OxCoordinateSystemTransformation::identity());
    // The joint offset of the line does not go into theta; it is added to the joint limits below.
    kinematics.setDhTheta(OxAngle(0.0));
    // Lengths are scaled by 0.01 and angles turned into radians: an a of 12 becomes 0.12, an alpha
    // of 90 becomes about 1.571.
    kinematics.setDhA(fields.a * m_theCentimetre);
    kinematics.setDhAlpha(OxAngle(fields.alpha * m_theDegree));
    kinematics.setDhD(fields.d * m_theCentimetre);
    kinematics.setPrimaryFrame(systemPose * modelPose);
    link.setLinkKinematics(kinematics);
    // Called once both the mass properties and the kinematics are set on the link.
    link.updateDHMassProperties();

    // The limits are relative to the offset: offset 90 with limits -30 and 45 gives 60 and 135
    // degrees, about 1.047 and 2.356 radians.
    double const lower = (fields.offset + fields.lower) * m_theDegree;
    double const upper = (fields.offset + fields.upper) * m_theDegree;
    link.setJointActuator(
        OxJointActuator(0.004, 0.001, 30.0, lower, upper, 1.0, 0.08, -25.0, 25.0, 4900.0, 140.0));
    link.setLabel(fields.name);
  }
  return result;
}
