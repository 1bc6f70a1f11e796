#ifndef OX_CONVERTSYSTEM_CONVERSION_OXSYSTEMSTATETABLESREADER_H
#define OX_CONVERTSYSTEM_CONVERSION_OXSYSTEMSTATETABLESREADER_H

#include <istream>
#include <string>
#include <vector>

#include "foundCore/oxVector.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxLinkKinematicsContainer.h"
#include "xml/oxXmlVectorType.h"

/// Reads the text system file (the link count n; per link the precursor and
/// primary frames as x y z and 3-2-1 Euler angles, the joint record, the
/// centre of mass, the mass and the inertia rows; the up-gravity vector; the
/// actuator tables; optionally "rateLimits" and n rate limits) and the state
/// file (n joint positions, then n joint velocities), and turns them into the
/// per-link tables of the conversion tools.
///
/// Unlike the files' first readers, the reading is checked: a file that ends
/// early or holds a word that is not a number fails with a message naming the
/// file and the table, and leaves every output as it was; so does a joint
/// type that is not a whole number or a DH type above 4. The tables grow as
/// values come, so a large n in a short file allocates nothing; n above
/// m_theMaximumLinkCount is refused (the links become a chain whose copies
/// recurse once per link). For n = 0 nothing more is read from either file.
class OxSystemStateTablesReader {
public:
  typedef OxXmlVectorType<OxRigidBodyMassProperties> MassPropertiesVector;
  typedef std::vector<OxLinkKinematicsContainer> KinematicsVector;
  typedef OxXmlVectorType<OxCoordinateSystemTransformation> FrameVector;
  typedef OxXmlVectorType<OxJointActuator> ActuatorVector;

  static constexpr unsigned int m_theMaximumLinkCount = 1024;

  /// `className` begins the messages ("<className>::loadSystemAndState(): ...").
  explicit OxSystemStateTablesReader(std::string className);

  /// The names that the messages give the two files.
  void setFileNames(std::string const& systemName, std::string const& stateName);

  /// Fills the tables; `rateLimits` only when the word "rateLimits" follows
  /// the upper limits. True for n = 0 (outputs but n untouched); false with
  /// a message when a file is short or bad.
  bool read(std::istream& system, std::istream& state, unsigned int& n, MassPropertiesVector& massProperties,
            KinematicsVector& kinematics, FrameVector& primaryFrames, ActuatorVector& actuators,
            OxVector& gravity, std::vector<double>& positions, std::vector<double>& velocities,
            std::vector<double>& rateLimits) const;

private:
  /// Appends `count` values of `stream` to `values`; false with a message,
  /// also for a value that is not a number or, unless `limits`, infinite.
  bool readValues(std::istream& stream, std::string const& fileName, char const* table, std::size_t count,
                  std::vector<double>& values, bool limits = false) const;
  bool fail(std::string const& fileName, char const* table, std::size_t have, std::size_t want) const;

  std::string m_className;
  std::string m_systemName = "system file";
  std::string m_stateName = "state file";
};

#endif
