/*
 * Reads a robot's system and state tables from two text streams and turns them into per-link
 * objects. The work runs in three stages: all numbers are read into flat lists, the joint records
 * are checked, and then the objects are built in local tables. The outputs are assigned at the
 * very end, so a failure in the earlier stages cannot leave them half filled. Both streams are
 * read strictly forward, which makes the order of the reads part of the file format.
 */
#include "convertSystem/conversion/oxSystemStateTablesReader.h"

#include <cmath>
#include <utility>

#include "convertSystem/conversion/oxWordListReader.h"
#include "foundCore/oxAngle.h"
#include "foundCore/oxNonNegReal.h"
#include "foundCore/oxOrientation.h"
#include "foundCore/oxPrint.h"
#include "manipulator/dynamics/oxSecondMoment.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxScrewTypeLink.h"

namespace {

// `v` must point to six values, a translation followed by three Euler angles; they are passed on
// without any change of unit.
OxCoordinateSystemTransformation frameOf(double const* v) {
  OxCoordinateSystemTransformation frame;
  frame.setTranslation(OxVector(v[0], v[1], v[2]));
  OxOrientation orientation;
  orientation.setFrom321Euler(v[3], v[4], v[5]);
  frame.setOrientation(orientation);
  return frame;
}

}  // namespace

OxSystemStateTablesReader::OxSystemStateTablesReader(std::string className)
    : m_className(std::move(className)) {}

void OxSystemStateTablesReader::setFileNames(std::string const& systemName, std::string const& stateName) {
  m_systemName = systemName;
  m_stateName = stateName;
}

// `have` counts the values accepted before the bad one: if the eighth of 18 frame values is bad,
// the message says 7 of 18.
bool OxSystemStateTablesReader::fail(std::string const& fileName, char const* table, std::size_t have,
                                     std::size_t want) const {
  Ox::Print::instance().write(
      4, "%s::loadSystemAndState(): %s ends early or holds a bad value in %s: %zu of %zu values read\n",
      m_className.c_str(), fileName.c_str(), table, have, want);
  return false;
}

// Replaces whatever `values` held. After a failure it keeps the values read so far, which is
// harmless to the caller of read() because the lists there are local.
bool OxSystemStateTablesReader::readValues(std::istream& stream, std::string const& fileName,
                                           char const* table, std::size_t count, std::vector<double>& values,
                                           bool limits) const {
  // Grown value by value: the count comes from the file.
  values.clear();
  double value = 0.0;
  for (std::size_t k = 0; k < count; ++k) {
    // The reader takes "nan" and "inf" as numbers; no mass, length, angle or
    // state is either, though a limit may be infinite.
    if (!OxWordListReader::real(stream, value) || std::isnan(value) || (!limits && std::isinf(value)))
      return fail(fileName, table, k, count);
    values.push_back(value);
  }
  return true;
}

bool OxSystemStateTablesReader::read(std::istream& system, std::istream& state, unsigned int& n,
                                     MassPropertiesVector& massProperties, KinematicsVector& kinematics,
                                     FrameVector& primaryFrames, ActuatorVector& actuators, OxVector& gravity,
                                     std::vector<double>& positions, std::vector<double>& velocities,
                                     std::vector<double>& rateLimits) const {
  std::string word;
  unsigned int count = 0;
  if (!OxWordListReader::word(system, word) || !OxWordListReader::toUnsigned(word, count))
    return fail(m_systemName, "the link count", 0, 1);
  if (count > m_theMaximumLinkCount) {
    Ox::Print::instance().write(
        4, "%s::loadSystemAndState(): %s: %u links, more than the %u a system may have\n",
        m_className.c_str(), m_systemName.c_str(), count, m_theMaximumLinkCount);
    return false;
  }
  if (count == 0) {
    n = 0;
    return true;
  }

  std::size_t const links = count;
  std::vector<double> precursors, frames, joints, centres, masses, inertias, up;
  std::vector<double> friction, inertia, gears, lower, upper, rates, q, qd;
  // The file does not name these tables, so position alone tells them apart. The chain stops at
  // the first failure, and only the limits may be infinite.
  if (!readValues(system, m_systemName, "the precursor frames", 6 * links, precursors) ||
      !readValues(system, m_systemName, "the primary frames", 6 * links, frames) ||
      !readValues(system, m_systemName, "the joint records", 5 * links, joints) ||
      !readValues(system, m_systemName, "the centres of mass", 3 * links, centres) ||
      !readValues(system, m_systemName, "the masses", links, masses) ||
      !readValues(system, m_systemName, "the inertia tensors", 9 * links, inertias) ||
      !readValues(system, m_systemName, "the gravity vector", 3, up) ||
      !readValues(system, m_systemName, "the friction coefficients", links, friction) ||
      !readValues(system, m_systemName, "the actuator inertias", links, inertia) ||
      !readValues(system, m_systemName, "the gear ratios", links, gears) ||
      !readValues(system, m_systemName, "the lower limits", links, lower, true) ||
      !readValues(system, m_systemName, "the upper limits", links, upper, true))
    return false;
  // This word is optional: the end of the file or a different word simply means that there are no
  // rate limits.
  bool const hasRates = OxWordListReader::word(system, word) && word == "rateLimits";
  if (hasRates && !readValues(system, m_systemName, "the rate limits", links, rates, true)) return false;
  if (!readValues(state, m_stateName, "the joint positions", links, q) ||
      !readValues(state, m_stateName, "the joint velocities", links, qd))
    return false;

  // Joint types are whole unsigned numbers; DH types name one of the five
  // conventions.
  for (std::size_t i = 0; i < links; ++i) {
    // Fields 0 and 4 of the five-value record are the joint type and the DH type, the two that are
    // later cast to unsigned.
    for (std::size_t k : {std::size_t(0), std::size_t(4)}) {
      double const v = joints[5 * i + k];
      double const largest = k == 0 ? 4294967295.0 : double(OxDenavitHartenberg::General);
      // The range is tested before the cast because converting a double outside the range of
      // unsigned int is undefined. A value of 2.5 passes the range test for a joint type but casts
      // to 2, differs from it and is refused.
      if (!(v >= 0.0 && v <= largest && v == static_cast<double>(static_cast<unsigned int>(v))))
        return fail(m_systemName, "the joint records", 5 * i + k, 5 * links);
    }
  }

  // No failure exit follows from here on; the tables are still built apart and handed over
  // together.
  MassPropertiesVector mass;
  KinematicsVector kinds(links);
  FrameVector primary;
  ActuatorVector acts;
  for (std::size_t i = 0; i < links; ++i) {
    // Nine values in rows: 0, 4 and 8 are the diagonal, 1, 2 and 5 the terms above it. The terms
    // below it, 3, 6 and 7, are read but not used.
    double const* in = &inertias[9 * i];
    OxRigidBodyMassProperties properties;
    properties.set(OxNonNegReal(masses[i]), OxVector(0.0, 0.0, 0.0),
                   OxSecondMoment(in[0], in[4], in[8], in[1], in[2], in[5]), true);
    // The properties are first set with their centre at the origin and then moved to the centre of
    // mass from the file, so this must follow set().
    properties.transformBy(OxVector(centres[3 * i], centres[3 * i + 1], centres[3 * i + 2]));
    mass.pushBack(properties);
    primary.pushBack(frameOf(&frames[6 * i]));

    double const* joint = &joints[5 * i];
    unsigned int const jointType = static_cast<unsigned int>(joint[0]);
    // For types of 2 and above, neither the precursor frame nor the rest of the joint record is
    // used.
    if (jointType >= 2) {
      kinds[i].setTopElement(OxScrewTypeLink());
    } else {
      OxDenavitHartenberg dh;
      dh.setPrecursor(frameOf(&precursors[6 * i]));
      dh.setJointType(jointType);
      dh.setDhAlpha(OxAngle(joint[2]));
      // The record's fourth value has two roles. For type 0 it is d and theta is 0; for type 1 it
      // is theta and d is 0. So a 0.3 there gives d = 0.3 in the first case and theta = 0.3 in the
      // second.
      dh.setDhD(jointType == 0 ? joint[3] : 0.0);
      dh.setDhA(joint[1]);
      dh.setDhTheta(OxAngle(jointType == 0 ? 0.0 : joint[3]));
      dh.setDhType(static_cast<unsigned int>(joint[4]));
      kinds[i].setTopElement(dh);
    }

    OxJointActuator actuator;
    actuator.setFrictionCoefficient(friction[i]);
    actuator.setInertia(inertia[i]);
    actuator.setGearRatio(gears[i]);
    actuator.setLowerLimit(lower[i]);
    actuator.setUpperLimit(upper[i]);
    acts.pushBack(actuator);
  }

  n = count;
  massProperties = mass;
  kinematics = std::move(kinds);
  primaryFrames = primary;
  actuators = acts;
  gravity = OxVector(up[0], up[1], up[2]);
  positions = std::move(q);
  velocities = std::move(qd);
  // Without the word in the file the caller's earlier rate limits stay as they were.
  if (hasRates) rateLimits = std::move(rates);
  return true;
}
