/*
 * Turns force errors into target frames for the end-effectors of position control. init() derives
 * controllers, sensor keys and end-effector slots from the desired forces, and
 * calculatePlacementVector() then takes the forces one by one through placeForce(), from readings
 * to error, velocity and moved frame. The tables share the indices manipulator i, group j and
 * force k, so they have to be rebuilt when the forces change. Readings must exist before
 * placement, and simulateSensorReadings() produces them. In a group of two or more, force 0 is the
 * reference against which the others are placed.
 */
#include "control/force/oxForceControlSystem.h"

#include <typeinfo>

#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/oxControlTokens.h"
#include "control/position/oxPosContSystem.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/dynamics/oxDynSimulatorSystem.h"
#include "xml/oxXmlRegistersAlike.h"

// The scratch members m_sensorKey, m_groupVelocities and m_groupFrames are not copied, because
// each placement fills them before it reads them.
OxForceControlSystem::OxForceControlSystem(OxForceControlSystem const& other)
    : OxXmlCompoundType(other),
      m_sensorMapVector(other.m_sensorMapVector),
      m_forcePlacementVector(other.m_forcePlacementVector),
      m_desiredForces(other.m_desiredForces),
      m_endEffectorSets(other.m_endEffectorSets),
      m_initialized(other.m_initialized),
      m_defaultKp(other.m_defaultKp),
      m_defaultKi(other.m_defaultKi),
      m_needToUpdateEndEffectors(other.m_needToUpdateEndEffectors),
      m_tablesBuilt(other.m_tablesBuilt),
      m_controllers(other.m_controllers),
      m_endEffectorTypes(other.m_endEffectorTypes),
      m_desiredForceToSensorMap(other.m_desiredForceToSensorMap),
      m_endEffectorIndexMap(other.m_endEffectorIndexMap),
      m_forceDelta(other.m_forceDelta) {}

OxForceControlSystem& OxForceControlSystem::operator=(OxForceControlSystem const& other) {
  if (this != &other) {
    OxXmlCompoundType::operator=(other);
    m_sensorMapVector = other.m_sensorMapVector;
    m_forcePlacementVector = other.m_forcePlacementVector;
    m_desiredForces = other.m_desiredForces;
    m_endEffectorSets = other.m_endEffectorSets;
    m_initialized = other.m_initialized;
    m_defaultKp = other.m_defaultKp;
    m_defaultKi = other.m_defaultKi;
    // The flag travels together with the tables it vouches for. Without it, init() on the target
    // would rebuild tables that have just been copied.
    m_tablesBuilt = other.m_tablesBuilt;
    m_controllers = other.m_controllers;
    m_endEffectorTypes = other.m_endEffectorTypes;
    m_desiredForceToSensorMap = other.m_desiredForceToSensorMap;
    m_endEffectorIndexMap = other.m_endEffectorIndexMap;
    m_forceDelta = other.m_forceDelta;
  }
  return *this;
}

OxForceControlSystem::~OxForceControlSystem() = default;

// Derived tables take part in the comparison, so of two systems with the same forces, one
// initialized and one not yet, the two differ as long as the tables of the second are empty.
bool OxForceControlSystem::operator==(OxForceControlSystem const& other) const {
  return OxXmlCompoundType::operator==(other) && m_sensorMapVector == other.m_sensorMapVector &&
         m_forcePlacementVector == other.m_forcePlacementVector && m_desiredForces == other.m_desiredForces &&
         m_endEffectorSets == other.m_endEffectorSets && m_initialized == other.m_initialized &&
         m_defaultKp == other.m_defaultKp && m_defaultKi == other.m_defaultKi &&
         m_controllers == other.m_controllers && m_endEffectorTypes == other.m_endEffectorTypes &&
         m_desiredForceToSensorMap == other.m_desiredForceToSensorMap &&
         m_endEffectorIndexMap == other.m_endEffectorIndexMap && m_forceDelta == other.m_forceDelta;
}

bool OxForceControlSystem::equality(OxXmlObject const* other) const {
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxForceControlSystem const*>(other);
}

void OxForceControlSystem::registerComponents() {
  OxXml::registersComponentsAlike(*this, typeid(OxForceControlSystem));
  registerComponent(OxControl::OxSensorMapVectorToken, &m_sensorMapVector);
  registerComponent(OxControl::OxForcePlacementVectorToken, &m_forcePlacementVector);
  registerComponent(OxControl::OxDesiredForceVector3dToken, &m_desiredForces);
  registerComponent(OxControl::OxEndEffectorSetVectorToken, &m_endEffectorSets);
  registerComponent(OxControl::OxInitializedToken, &m_initialized);
  registerComponent(OxControl::OxDefaultKpToken, &m_defaultKp);
  registerComponent(OxControl::OxDefaultKiToken, &m_defaultKi);
}

bool OxForceControlSystem::read(OxXmlReader& reader) {
  bool const result = OxXmlCompoundType::read(reader);
  // A document carries the flag but not the tables it stands for.
  m_tablesBuilt = false;
  return result;
}

void OxForceControlSystem::setDesiredForceVec3D(DesiredForces const& forces) {
  m_desiredForces = forces;
  // The controllers, sensor keys and end-effector indices were laid out for the previous forces.
  // Clearing the flag makes the next init() lay them out again, which calculatePlacementVector()
  // triggers by itself.
  setInited(false);
}

// Rebuilds the derived tables unless both the document flag and m_tablesBuilt are set. The flag
// alone is not enough, as it can come from a document that holds no tables.
bool OxForceControlSystem::init() {
  if (inited() && m_tablesBuilt) return true;
  initForceContParaVec3D();
  // Has to run before initEndEffectors(), which gives no end-effector to a force whose sensor key
  // is empty.
  initDesiredForceToSensorMap();
  initEndEffectors();
  setInited(true);
  m_tablesBuilt = true;
  m_needToUpdateEndEffectors = true;
  return true;
}

// Shapes the controllers like the desired forces, one for each force, and gives every one the
// default gains. Gains set on a single controller are therefore overwritten at the next rebuild.
bool OxForceControlSystem::initForceContParaVec3D() {
  unsigned int const manipulators = m_desiredForces.size();
  m_controllers.resize(manipulators);
  for (unsigned int i = 0; i < manipulators; ++i) {
    unsigned int const groups = m_desiredForces[i].size();
    m_controllers[i].resize(groups);
    for (unsigned int j = 0; j < groups; ++j) {
      unsigned int const forces = m_desiredForces[i][j].size();
      m_controllers[i][j].resize(forces);
      for (unsigned int k = 0; k < forces; ++k) {
        m_controllers[i][j][k].setKp(m_defaultKp);
        m_controllers[i][j][k].setKi(m_defaultKi);
      }
    }
  }
  return true;
}

// Finds for each force the key of the sensor that measures it, by comparing link names within the
// same manipulator. The key is stored rather than a pointer, and placeForce() looks the sensor up
// again at every step.
bool OxForceControlSystem::initDesiredForceToSensorMap() {
  unsigned int const manipulators = m_desiredForces.size();
  m_desiredForceToSensorMap.resize(manipulators);
  for (unsigned int i = 0; i < manipulators; ++i) {
    unsigned int const groups = m_desiredForces[i].size();
    m_desiredForceToSensorMap[i].resize(groups);
    for (unsigned int j = 0; j < groups; ++j) {
      unsigned int const forces = m_desiredForces[i][j].size();
      m_desiredForceToSensorMap[i][j].resize(forces);
      for (unsigned int k = 0; k < forces; ++k) {
        std::string& key = m_desiredForceToSensorMap[i][j][k];
        // The table may still hold keys from an earlier build. An empty key marks a force without
        // a sensor, also when the manipulator has no sensor map at all.
        key.clear();
        if (i >= m_sensorMapVector.size()) continue;
        // The first sensor in key order that sits on the force's link.
        for (auto const& entry : m_sensorMapVector[i].mapContainer()) {
          OxBaseSensorProcessor const* processor = entry.second.topElement();
          if (processor && processor->linkName() == m_desiredForces[i][j][k].linkName()) {
            key = entry.first.value();
            break;
          }
        }
      }
    }
  }
  return true;
}

// Assigns end-effector slots, numbered per manipulator across its groups. If all forces have a
// sensor and a known type, a group of one followed by a group of three gives the indices {0} and
// {-1, 1, 2}: the reference of the second group takes no slot, and the count runs on from the
// first group.
bool OxForceControlSystem::initEndEffectors() {
  unsigned int const manipulators = m_desiredForces.size();
  m_endEffectorIndexMap.resize(manipulators);
  m_endEffectorSets.resize(manipulators);
  m_endEffectorTypes.resize(manipulators);
  for (unsigned int i = 0; i < manipulators; ++i) {
    unsigned int const groups = m_desiredForces[i].size();
    m_endEffectorIndexMap[i].resize(groups);
    OxEndEffectorSet& set = m_endEffectorSets[i];
    std::vector<OxEndEffectorType>& types = m_endEffectorTypes[i];
    // The set and its type list are emptied together because one index addresses both. Leftovers
    // in either would shift the types against the end-effectors.
    set.setEndEffectorsSizeToZero();
    types.clear();
    for (unsigned int j = 0; j < groups; ++j) {
      auto const& group = m_desiredForces[i][j];
      unsigned int const n = group.size();
      std::vector<int>& indices = m_endEffectorIndexMap[i][j];
      indices.assign(n, 0);
      // In a group of two or more the first force is the reference and
      // gets no end-effector.
      for (unsigned int k = 0; k < n; ++k) {
        // The value -1 means no end-effector and stays in place when one of the following
        // conditions skips the force.
        indices[k] = -1;
        if (n >= 2 && k == 0) continue;
        if (m_desiredForceToSensorMap[i][j][k].empty()) continue;
        if (!addEndEffector(set, types, group[k])) continue;
        // The new end-effector is the last in the set, so its index is the size after adding, less
        // one.
        indices[k] = static_cast<int>(set.size()) - 1;
        if (n >= 2) {
          OxEndEffectorRelativeLinkData relative;
          relative.setIsRelativeLink(true);
          // The target of this end-effector is given in the frame of the reference link instead of
          // the system, which matches the offset that placeForce() computes for groups of two or
          // more.
          relative.setRelativeLinkID(group[0].linkName());
          set.setRelativeLinkData(static_cast<unsigned int>(indices[k]), relative);
        }
      }
    }
  }
  // Each end-effector gets one offset under the same index, so this can only be sized once all
  // groups have been gone through.
  m_forcePlacementVector.resize(m_endEffectorSets.size());
  for (unsigned int i = 0; i < m_endEffectorSets.size(); ++i)
    m_forcePlacementVector[i].setOffsetTransformationSize(m_endEffectorSets[i].size());
  return true;
}

// Adds an end-effector of the kind the force type asks for and records that kind under the same
// index. An unknown type changes neither list and returns false, so the two stay equally long.
bool OxForceControlSystem::addEndEffector(OxEndEffectorSet& set, std::vector<OxEndEffectorType>& types,
                                          OxDesiredForce const& force) {
  switch (force.type()) {
    case OxDesiredForce::SCALAR: {
      OxPointEndEffector point;
      point.setLinkIdentifier(force.linkName());
      set.addEndEffector(point);
      types.push_back(POINT_END_EFFECTOR);
      return true;
    }
    case OxDesiredForce::GENERAL_PRIMARY: {
      OxFrameEndEffector frame;
      frame.setLinkIdentifier(force.linkName());
      set.addEndEffector(frame);
      types.push_back(FRAME_END_EFFECTOR);
      return true;
    }
    default:
      return false;
  }
}

// Moves an end-effector onto the sensor frame of its link, so that the pose reached by position
// control is that of the sensor. A frame end-effector takes the whole frame, a point end-effector
// only the translation. False means that the index is out of range, that the object is not of the
// recorded type or that the exchange failed.
bool OxForceControlSystem::alignEndEffectorWithSensor(OxEndEffectorSet& set, unsigned int const& index,
                                                      OxEndEffectorType const& type,
                                                      OxCoordinateSystemTransformation const& sensorFrame) {
  if (type != POINT_END_EFFECTOR && type != FRAME_END_EFFECTOR) return true;
  if (index >= set.size()) return false;
  OxEndEffector const& endEffector = set.endEffectors()[index];
  // The sensor frame rarely changes: the end-effector is replaced only when
  // it is not on the sensor already, so a step allocates nothing.
  if (type == FRAME_END_EFFECTOR) {
    auto const* frame = dynamic_cast<OxFrameEndEffector const*>(&endEffector);
    if (!frame) return false;
    if (frame->frame() == sensorFrame) return true;
    // Starting from a copy keeps the other settings, such as the link identifier, and replaces
    // just the frame.
    OxFrameEndEffector moved(*frame);
    moved.setFrame(sensorFrame);
    return set.exchange(index, moved);
  }
  auto const* point = dynamic_cast<OxPointEndEffector const*>(&endEffector);
  if (!point) return false;
  // The orientation of the sensor has no meaning for a point, so a sensor that is only turned
  // causes no exchange.
  if (point->point() == sensorFrame.translation()) return true;
  OxPointEndEffector moved(*point);
  moved.setPoint(sensorFrame.translation());
  return set.exchange(index, moved);
}

// The simulator's class belongs to a library above this one: the vptr check
// of the undefined-behaviour sanitizer would need its type information here.
__attribute__((no_sanitize("vptr"))) bool OxForceControlSystem::simulateSensorReadings(
    OxDynamicSimulatorSystem& dynamics, OxStatedSystem const& statedSystem) const {
  // Covers all sensors, including those that no desired force refers to. The first failure ends
  // the loop, and sensors handled before it keep their new readings.
  for (unsigned int i = 0; i < m_sensorMapVector.size(); ++i) {
    for (auto const& entry : m_sensorMapVector[i].mapContainer()) {
      OxBaseSensorProcessor const* processor = entry.second.topElement();
      if (!processor) {
        Ox::Print::instance().write(
            4,
            "OxForceControlSystem::simulateSensorReadings(): sensor %s of manipulator %u has no processor.\n",
            entry.first.value().c_str(), i);
        return false;
      }
      if (!processor->simulateSensorOutput(dynamics.systemActiveState(), statedSystem)) return false;
    }
  }
  return true;
}

// Checks the sizes that placeForce() relies on when it indexes without tests of its own. Sensor
// maps, manipulators and active states come from elsewhere and can be fewer than the desired
// forces even directly after init(): forces for two manipulators with one sensor map fail at i =
// 1.
bool OxForceControlSystem::tablesCover(unsigned int i, unsigned int j, unsigned int manipulators,
                                       unsigned int activeStates) const {
  unsigned int const n = m_desiredForces[i][j].size();
  bool const covered = i < m_sensorMapVector.size() && i < manipulators && i < activeStates &&
                       i < m_controllers.size() && j < m_controllers[i].size() &&
                       n <= m_controllers[i][j].size() && i < m_endEffectorSets.size() &&
                       i < m_endEffectorTypes.size() && i < m_forcePlacementVector.size();
  if (!covered)
    Ox::Print::instance().write(4,
                                "OxForceControlSystem::calculatePlacementVector(): the sensors, controllers, "
                                "end-effectors or states lack manipulator %u (group %u).\n",
                                i, j);
  return covered;
}

// Carries one force from its sensor readings to the target of its end-effector. Within a group the
// calls must run from k = 0 upwards, since the later forces use the frame left by the first. A
// return of true with skipped set means that this force was passed over and the step goes on,
// while false ends the whole step.
bool OxForceControlSystem::placeForce(unsigned int i, unsigned int j, unsigned int k,
                                      OxStatedSystem const& statedSystem,
                                      OxManipulatorActivePositionState& position, double const& timeStep,
                                      bool& skipped) {
  skipped = false;
  OxDesiredForce const& force = m_desiredForces[i][j][k];
  unsigned int const n = m_desiredForces[i][j].size();
  // A force alone in its group needs an end-effector, and so does each force after the reference.
  // With n = 3 that is k = 1 and k = 2.
  bool const needsEndEffector = n == 1 || k >= 1;
  int const index = m_endEffectorIndexMap[i][j][k];
  // Tested ahead of the sensor lookup, so that an unknown type costs just this force and not the
  // whole step. The reference is exempt because its type is not used for an end-effector.
  if (needsEndEffector && index < 0 && force.type() != OxDesiredForce::SCALAR &&
      force.type() != OxDesiredForce::GENERAL_PRIMARY) {
    Ox::Print::instance().write(4,
                                "OxForceControlSystem::calculatePlacementVector(): force %u of group %u of "
                                "manipulator %u has the unknown type %u; skipped.\n",
                                k, j, i, force.type());
    skipped = true;
    return true;
  }

  OxXmlBasicType<std::string>& key = m_sensorKey;
  key.value() = m_desiredForceToSensorMap[i][j][k];
  OxSensorProcessorContainer const* container = m_sensorMapVector[i].lookupPointer(key);
  if (!container) {
    Ox::Print::instance().write(
        4,
        "OxForceControlSystem::calculatePlacementVector(): no sensor serves force %u of "
        "group %u of manipulator %u.\n",
        k, j, i);
    return false;
  }
  OxBaseSensorProcessor const* processor = container->topElement();
  if (!processor) {
    Ox::Print::instance().write(
        4,
        "OxForceControlSystem::calculatePlacementVector(): sensor %s of manipulator %u has no processor.\n",
        key.value().c_str(), i);
    return false;
  }
  // This overload works on readings already taken and does not simulate the sensor.
  if (!processor->computeForceDelta(statedSystem, force, m_forceDelta)) return false;
  OxGeneralMotion& velocity = m_groupVelocities[k];
  // The time passed is that of the stated system, not the time step. The step length comes in
  // later, when the velocity is integrated.
  m_controllers[i][j][k].calculateVelocity(m_forceDelta, statedSystem.state().time(), velocity);

  OxManipulatorLink const* link = statedSystem.system().manipulators()[i].linkByIdentifier(force.linkName());
  if (!link) return false;
  OxCoordinateSystemTransformation const& linkFrame = link->primaryFrameInSystem(position);
  OxCoordinateSystemTransformation& frame = m_groupFrames[k];
  // Gives the present pose of the sensor in the system: the link's pose followed by the sensor's
  // pose on the link.
  frame = linkFrame * processor->sensorFrame();
  // The error, and with it the velocity, is in the axes of the link's primary frame, whereas the
  // frame to be moved is in system coordinates. The velocity has to be turned before it is
  // integrated, or the sensor would move in the wrong direction on a rotated link.
  velocity.transformBy(linkFrame.orientation());
  // Moves the pose by velocity times step: a sensor at x = 1.0 with 0.2 along x and a step of 0.01
  // is sent to x = 1.002.
  frame.integrateReferenceFrameVelocity(velocity, timeStep);

  if (n >= 2 && k == 0) {
    // From system coordinates into the reference link's frame as it will be
    // once its sensor reaches the moved pose.
    frame = processor->sensorFrame() * frame.inverse();
    return true;
  }
  if (index < 0) {
    Ox::Print::instance().write(4,
                                "OxForceControlSystem::calculatePlacementVector(): force %u of group %u of "
                                "manipulator %u has no end-effector; skipped.\n",
                                k, j, i);
    skipped = true;
    return true;
  }
  unsigned int const e = static_cast<unsigned int>(index);
  if (e >= m_endEffectorTypes[i].size()) {
    Ox::Print::instance().write(
        4,
        "OxForceControlSystem::calculatePlacementVector(): end-effector %u of manipulator %u "
        "has no type.\n",
        e, i);
    return false;
  }
  // A single force is placed in system coordinates. In a larger group the stored frame of the
  // reference turns the target into an offset from the reference link: with -0.9 stored and this
  // sensor sent to 1.5, the offset is 0.6, the distance from the link at 0.9.
  if (n == 1)
    m_forcePlacementVector[i].setOffsetInSystem(e, frame);
  else
    m_forcePlacementVector[i].setOffsetInSystem(e, m_groupFrames[0] * frame);
  // The target describes where the sensor should be, so the end-effector has to sit on the sensor.
  // Otherwise another point of the link would be brought to that target.
  if (!alignEndEffectorWithSensor(m_endEffectorSets[i], e, m_endEffectorTypes[i][e],
                                  processor->sensorFrame())) {
    Ox::Print::instance().write(
        4,
        "OxForceControlSystem::calculatePlacementVector(): end-effector %u of manipulator %u "
        "cannot be put on its sensor.\n",
        e, i);
    return false;
  }
  return true;
}

// Computes one step of targets for all forces and stores them in m_forcePlacementVector. It stops
// at the first force that fails, and targets already written for earlier forces remain.
bool OxForceControlSystem::calculatePlacementVector(OxPositionControlSystem const& positionControl,
                                                    double const& timeStep) {
  // Cleared before init(), which sets it again only when it rebuilds the tables. After the call
  // the flag thus tells whether this step laid out new end-effectors.
  m_needToUpdateEndEffectors = false;
  init();
  OxStatedSystem const* statedSystem = positionControl.statedSystem();
  if (!statedSystem) {
    // Without forces there is nothing to place, so a missing stated system is no error then.
    if (m_desiredForces.size() == 0) return true;
    Ox::Print::instance().write(
        4, "OxForceControlSystem::calculatePlacementVector(): the position control has no stated system.\n");
    return false;
  }
  auto& activeStates = positionControl.velocityControlSystem().activeStates();
  unsigned int const manipulators = statedSystem->system().manipulators().size();
  for (unsigned int i = 0; i < m_desiredForces.size(); ++i) {
    for (unsigned int j = 0; j < m_desiredForces[i].size(); ++j) {
      unsigned int const n = m_desiredForces[i][j].size();
      if (n == 0) continue;
      if (!tablesCover(i, j, manipulators, activeStates.size())) return false;
      // The scratch vectors are shared by all groups and sized for the current one. Their contents
      // hold only until the next group starts.
      m_groupVelocities.resize(n);
      m_groupFrames.resize(n);
      OxManipulatorActivePositionState& position = activeStates[i].activePositionState();
      for (unsigned int k = 0; k < n; ++k) {
        bool skipped = false;
        if (!placeForce(i, j, k, *statedSystem, position, timeStep, skipped)) return false;
      }
    }
  }
  return true;
}

// Appends the manipulators of the other system behind the own ones: with two here, the other's
// first becomes index 2. The vectors are extended one by one, so the entries line up only if each
// system has as many sensor maps as it has manipulators in its desired forces.
bool OxForceControlSystem::mergeWith(OxForceControlSystem const& other) {
  for (unsigned int i = 0; i < other.m_sensorMapVector.size(); ++i)
    m_sensorMapVector.pushBack(other.m_sensorMapVector[i]);
  for (unsigned int i = 0; i < other.m_forcePlacementVector.size(); ++i)
    m_forcePlacementVector.pushBack(other.m_forcePlacementVector[i]);
  for (unsigned int i = 0; i < other.m_desiredForces.size(); ++i)
    m_desiredForces.pushBack(other.m_desiredForces[i]);
  for (unsigned int i = 0; i < other.m_endEffectorSets.size(); ++i)
    m_endEffectorSets.pushBack(other.m_endEffectorSets[i]);
  for (unsigned int i = 0; i < other.m_controllers.size(); ++i)
    m_controllers.pushBack(other.m_controllers[i]);
  // Sensor keys, end-effector indices and types are not merged, so the next init() has to derive
  // them for the joined list.
  setInited(false);
  return true;
}

// Makes the motions of a group relative to its first member and writes the resulting frames as
// offsets. Both vectors are changed in place, except for their first elements, and fewer than two
// frames leave everything as it is.
bool OxForceControlSystem::filterVelocities(OxXmlVectorType<OxCoordinateSystemTransformation>& frames,
                                            OxXmlVectorType<OxGeneralMotion>& velocities,
                                            double const& timeStep,
                                            OxManipulatorEndEffectorPlacement& placement,
                                            std::vector<int>& indices) {
  if (frames.size() < 2) return true;
  for (unsigned int i = 1; i < frames.size() && i < velocities.size() && i < indices.size(); ++i) {
    // Velocities of 0.5 for the reference and 0.8 here leave 0.3, which a step of 0.01 turns into
    // a shift of 0.003. Element 0 is not altered by the loop, so the same reference is subtracted
    // for every member.
    velocities[i] = velocities[i] - velocities[0];
    frames[i].integrateReferenceFrameVelocity(velocities[i], timeStep);
    // A negative index marks a member without an end-effector. Its frame is still moved, but no
    // offset is stored.
    if (indices[i] >= 0) placement.setOffsetInSystem(static_cast<unsigned int>(indices[i]), frames[i]);
  }
  return true;
}

// One manipulator with a group of one force and a group of two, so the sample has both the single
// case and the case with a reference.
OxForceControlSystem OxForceControlSystem::testObject() {
  OxForceControlSystem system;
  DesiredForces forces;
  forces.resize(1);
  forces[0].resize(2);
  forces[0][0].pushBack(OxDesiredForce::testObject());
  forces[0][1].pushBack(OxDesiredForce::testObject());
  forces[0][1].pushBack(OxDesiredForce::testObject());
  system.setDesiredForceVec3D(forces);
  SensorMapVector maps;
  maps.resize(1);
  maps[0].add(OxXmlBasicType<std::string>(std::string("touch Sensor 1")),
              OxSensorProcessorContainer::testObject());
  maps[0].add(OxXmlBasicType<std::string>(std::string("touch Sensor 2")),
              OxSensorProcessorContainer::testObject());
  system.setSensorMapVector(maps);
  system.setInited(false);
  return system;
}

// The smallest arrangement: one scalar force of 1 along x in a group of its own, hence without a
// reference, and one sensor on the same manipulator.
OxForceControlSystem OxForceControlSystem::testObject2() {
  OxForceControlSystem system;
  OxDesiredForce force;
  force.setForce(OxGeneralForce(OxVector(1, 0, 0), OxVector(0, 0, 0)));
  force.setLinkName("link-6");
  force.setType(OxDesiredForce::SCALAR);
  DesiredForces forces;
  forces.resize(1);
  forces[0].resize(1);
  forces[0][0].pushBack(force);
  system.setDesiredForceVec3D(forces);
  SensorMapVector maps;
  maps.resize(1);
  maps[0].add(OxXmlBasicType<std::string>(std::string("touchSensor")),
              OxSensorProcessorContainer::testObject());
  system.setSensorMapVector(maps);
  system.setInited(false);
  return system;
}

