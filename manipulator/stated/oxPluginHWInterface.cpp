/*
 * Carries joint positions and base poses between a manipulator system state and the loaded
 * hardware plug-ins, in both directions. Both directions first flatten the state into member
 * vectors of plain doubles, the snapshot, and then hand each hardware plug-in its own fresh copy.
 * Reading checks what a plug-in returned and merges only the entries that differ from the snapshot
 * back into the state; sending first holds the snapshot against the joint limits of the model. The
 * const methods overwrite these shared buffers, so calls on one object must not overlap, and
 * updateFromState has to run before the steps that use the snapshot.
 */
#include "manipulator/stated/oxPluginHWInterface.h"

#include <algorithm>
#include <cmath>

#include "foundCore/oxOrientation.h"
#include "foundCore/oxPluginManager.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxVector.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipSysState.h"

namespace Ox {

namespace {

constexpr std::int32_t HardwareFlag = 0x1;
// A plug-in with this bit is unloaded after its setJointCommands returns false; a failed read does
// not trigger it.
constexpr std::int32_t UnloadOnFailedCommandFlag = 0x10;
// Shared length of base pose and base velocity entries: a pose is x, y, z, q0, q1, q2, q3, a
// velocity is three linear and three angular numbers plus one more.
constexpr std::size_t BaseEntrySize = 7;

bool allFinite(std::vector<double> const& values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

}  // namespace

// Gives null for a null handle, a plug-in without the hardware bit, a failed newImpl, or an
// implementation that is not a PluginHW. The bit is tested first, so asking about other plug-ins
// never instantiates them.
PluginHW* PluginHWInterface::hardwareOf(Plugin* plugin) {
  if (plugin == nullptr || (plugin->m_flags & HardwareFlag) == 0) return nullptr;
  if (plugin->m_impl == nullptr) {
    // The handle owns what newImpl makes; it is kept for the next call.
    plugin->m_impl = plugin->newImpl();
    // Nothing is remembered about a failure: m_impl stays null and the next call tries newImpl
    // again.
    if (plugin->m_impl == nullptr) return nullptr;
  }
  return dynamic_cast<PluginHW*>(plugin->m_impl);
}

// Asking can itself create implementations, since hardwareOf makes them on demand; the loop ends
// at the first match.
bool PluginHWInterface::hardwarePluginLoaded() {
  for (auto const& entry : PluginManager::plugins())
    if (hardwareOf(entry.first) != nullptr) return true;
  return false;
}

void PluginHWInterface::updateFromState(OxManipulatorSystemState const& state) const {
  auto const& positions = state.positionStates();
  auto const& velocities = state.velocityStates();
  unsigned int const n = positions.size();
  m_manipulatorCount = n;
  m_basePoses.resize(n);
  m_baseVelocities.resize(n);
  m_jointPositions.resize(n);
  m_jointVelocities.resize(n);
  for (unsigned int i = 0; i < n; ++i) {
    auto const& q = positions[i].jointPositions();
    unsigned int const m = q.size();
    std::vector<double>& jointPositions = m_jointPositions[i];
    std::vector<double>& jointVelocities = m_jointVelocities[i];
    jointPositions.resize(m);
    // Zeroing first gives joints without a velocity in the state a rate of 0 instead of one left
    // from an earlier call. With 6 positions and 4 velocities, the last two rates are 0.
    jointVelocities.assign(m, 0.0);
    for (unsigned int j = 0; j < m; ++j) jointPositions[j] = q[j].value();
    if (i < velocities.size()) {
      auto const& qd = velocities[i].jointVelocities();
      unsigned int const rates = qd.size() < m ? qd.size() : m;
      for (unsigned int j = 0; j < rates; ++j) jointVelocities[j] = qd[j].value();
    }

    OxCoordinateSystemTransformation const& base = positions[i].coordSysXForm();
    OxVector const& t = base.translation();
    OxOrientation const& r = base.orientation();
    m_basePoses[i].assign({t.x, t.y, t.z, r.q0(), r.q1(), r.q2(), r.q3()});

    // The seventh number belongs to the plug-ins: made 0 once, never written.
    std::vector<double>& baseVelocity = m_baseVelocities[i];
    // Changes nothing once the entry has 7 numbers, which is why assign is not used here: it would
    // reset the seventh.
    baseVelocity.resize(BaseEntrySize, 0.0);
    if (i < velocities.size()) {
      OxGeneralMotion const& v = velocities[i].generalVelocity();
      baseVelocity[0] = v.linear().x;
      baseVelocity[1] = v.linear().y;
      baseVelocity[2] = v.linear().z;
      baseVelocity[3] = v.angular().x;
      baseVelocity[4] = v.angular().y;
      baseVelocity[5] = v.angular().z;
    } else {
      for (std::size_t k = 0; k < 6; ++k) baseVelocity[k] = 0.0;
    }
  }
}

// With given null every entry of matching size is written. Otherwise an entry is written only if
// it differs from the snapshot, so a plug-in that leaves a manipulator alone does not undo an
// earlier one: if the first moves manipulator 0 and the second manipulator 1, both results stay.
// The comparison covers a manipulator's whole joint vector, and where two plug-ins change the same
// one, the later wins.
void PluginHWInterface::writeToState(Buffer const& basePoses, Buffer const& jointPositions,
                                     unsigned int count, Buffer const* given,
                                     OxManipulatorSystemState& state) const {
  auto& positions = state.positionStates();
  // A state with another number of manipulators than the buffers is left untouched.
  if (positions.size() != jointPositions.size()) return;
  for (unsigned int i = 0; i < count && i < positions.size(); ++i) {
    auto& q = positions[i].jointPositions();
    std::vector<double> const& joints = jointPositions[i];
    if (joints.size() == q.size() && (given == nullptr || joints != m_jointPositions[i])) {
      for (unsigned int j = 0; j < q.size(); ++j) q[j].setValue(joints[j]);
    }
    if (i < basePoses.size() && basePoses[i].size() == BaseEntrySize &&
        (given == nullptr || basePoses[i] != (*given)[i])) {
      std::vector<double> const& p = basePoses[i];
      positions[i].setCoordSysXForm(OxCoordinateSystemTransformation(OxVector(p[0], p[1], p[2]),
                                                                     OxOrientation(p[3], p[4], p[5], p[6])));
    }
  }
}

void PluginHWInterface::updateToState(OxManipulatorSystemState& state) const {
  writeToState(m_basePoses, m_jointPositions, m_manipulatorCount, nullptr, state);
}

// Runs before each plug-in call, because plug-ins may alter or resize what they get. The snapshot
// itself stays intact as the reference for writeToState.
void PluginHWInterface::preparePluginBuffers() const {
  // Element-wise assignment keeps the inner vectors' capacity.
  m_pluginBasePoses = m_basePoses;
  m_pluginBaseVelocities = m_baseVelocities;
  m_pluginJointPositions = m_jointPositions;
  m_pluginJointVelocities = m_jointVelocities;
}

// Checks everything before anything is written, so one bad entry discards the plug-in's whole
// answer. Velocities are not examined, as writeToState takes none.
bool PluginHWInterface::pluginBuffersAreSound(OxManipulatorSystemState const& state, char const* name) const {
  auto const& positions = state.positionStates();
  unsigned int const n = positions.size();
  if (m_pluginJointPositions.size() != n || m_pluginBasePoses.size() != n) {
    Print::instance().write(
        4,
        "PluginHW::getJointStates - %s gave %u joint and %u base entries for %u manipulators; "
        "ignored\n",
        name, static_cast<unsigned int>(m_pluginJointPositions.size()),
        static_cast<unsigned int>(m_pluginBasePoses.size()), n);
    return false;
  }
  for (unsigned int i = 0; i < n; ++i) {
    std::vector<double> const& joints = m_pluginJointPositions[i];
    unsigned int const expected = positions[i].jointPositions().size();
    if (joints.size() != expected) {
      Print::instance().write(
          4,
          "PluginHW::getJointStates - %s: manipulator %u: expected %u joint positions, got %u; "
          "ignored\n",
          name, i, expected, static_cast<unsigned int>(joints.size()));
      return false;
    }
    std::vector<double> const& pose = m_pluginBasePoses[i];
    if (pose.size() != BaseEntrySize) {
      Print::instance().write(
          4,
          "PluginHW::getJointStates - %s: manipulator %u: expected 7 base pose numbers, got %u; "
          "ignored\n",
          name, i, static_cast<unsigned int>(pose.size()));
      return false;
    }
    if (!allFinite(joints) || !allFinite(pose)) {
      Print::instance().write(4, "PluginHW::getJointStates - %s: manipulator %u: non-finite value; ignored\n",
                              name, i);
      return false;
    }
    double const norm2 = pose[3] * pose[3] + pose[4] * pose[4] + pose[5] * pose[5] + pose[6] * pose[6];
    // The limit applies to the squared length, so it corresponds to a length of 1e-6. A quaternion
    // need not be normalised: (0.001, 0, 0, 0) gives 1e-6 and passes.
    if (!(norm2 > 1e-12)) {
      Print::instance().write(
          4, "PluginHW::getJointStates - %s: manipulator %u: zero base quaternion; ignored\n", name, i);
      return false;
    }
  }
  return true;
}

// Returns false when no plug-in is loaded or when one failed; the others are still served, so the
// state may hold new values even then. With plug-ins loaded but none for hardware, the result is
// true and the state keeps its values.
bool PluginHWInterface::getFromHardware(OxManipulatorSystemState& state) const {
  // A copy of the list, so a plug-in unloaded during the loop does not disturb the iteration.
  PluginManager::PluginList const plugins = PluginManager::plugins();
  if (plugins.empty()) return false;
  // Taken once before the loop: every plug-in starts from the state as it was on entry, not from
  // what another one has just reported.
  updateFromState(state);
  bool result = true;
  for (auto const& entry : plugins) {
    // A plug-in served before may have unloaded this one.
    if (!PluginManager::isLoaded(entry.first)) continue;
    PluginHW* hardware = hardwareOf(entry.first);
    if (hardware == nullptr) continue;
    // Points into the local list, so the name can still be printed if the plug-in unloads itself
    // during the call.
    char const* name = entry.second.c_str();
    preparePluginBuffers();
    if (!hardware->getJointStates(m_pluginBasePoses, m_pluginJointPositions, m_pluginBaseVelocities,
                                  m_pluginJointVelocities)) {
      Print::instance().write(4, "PluginHW::getJointStates - failed to get from hardware for %s\n", name);
      result = false;
      continue;
    }
    if (!pluginBuffersAreSound(state, name)) {
      result = false;
      continue;
    }
    writeToState(m_pluginBasePoses, m_pluginJointPositions, m_manipulatorCount, &m_basePoses, state);
  }
  return result;
}

// Judges the snapshot, so updateFromState must have run. Without a system there are no limits to
// apply and everything passes.
bool PluginHWInterface::commandsWithinLimits() const {
  if (m_system == nullptr) return true;
  auto const& manipulators = m_system->manipulators();
  for (unsigned int i = 0; i < m_manipulatorCount; ++i) {
    std::vector<double> const& q = m_jointPositions[i];
    if (i >= manipulators.size()) {
      // A manipulator unknown to the system matters only if it has joint values to send.
      if (q.empty()) continue;
      Print::instance().write(
          4,
          "PluginHW::setJointCommands - manipulator %u: the system has no such manipulator; nothing sent\n",
          i);
      return false;
    }
    OxIndividualManipulator const& manipulator = manipulators[i];
    for (unsigned int j = 0; j < q.size(); ++j) {
      OxManipulatorLink const* link = j < manipulator.jointDof() ? manipulator.linkByIndex(j) : nullptr;
      if (link == nullptr) {
        Print::instance().write(
            4,
            "PluginHW::setJointCommands - manipulator %u: expected %u joint values, got %u; nothing sent\n",
            i, manipulator.jointDof(), static_cast<unsigned int>(q.size()));
        return false;
      }
      double const lower = link->jointActuator().lowerLimit();
      double const upper = link->jointActuator().upperLimit();
      // Bounded as the model bounds its joints: of crossed limits the lower
      // one wins. A NaN is never within.
      if (!(std::max(std::min(q[j], upper), lower) == q[j])) {
        Print::instance().write(4,
                                "PluginHW::setJointCommands - manipulator %u joint %u: %g is outside the "
                                "limits [%g, %g]; nothing sent\n",
                                i, j, q[j], lower, upper);
        return false;
      }
    }
  }
  return true;
}

bool PluginHWInterface::setToHardware(OxManipulatorSystemState const& state) const {
  PluginManager::PluginList const plugins = PluginManager::plugins();
  if (plugins.empty()) return false;
  updateFromState(state);
  // One joint out of range on any manipulator keeps the command from every plug-in.
  if (!commandsWithinLimits()) return false;
  bool result = true;
  // Collects names rather than handles, as unloadPlugin takes a name.
  std::vector<std::string> unload;
  for (auto const& entry : plugins) {
    // A plug-in served before may have unloaded this one.
    if (!PluginManager::isLoaded(entry.first)) continue;
    PluginHW* hardware = hardwareOf(entry.first);
    if (hardware == nullptr) continue;
    preparePluginBuffers();
    if (!hardware->setJointCommands(state.time(), m_pluginBasePoses, m_pluginJointPositions,
                                    m_pluginBaseVelocities, m_pluginJointVelocities)) {
      Print::instance().write(4, "PluginHW::setJointCommands - failed to set hardware state for %s\n",
                              entry.second.c_str());
      result = false;
      // A plug-in that unloaded itself in the call is gone already.
      if (PluginManager::isLoaded(entry.first) && (entry.first->m_flags & UnloadOnFailedCommandFlag) != 0)
        unload.push_back(entry.second);
    }
  }
  // Unloading destroys the handle, so it waits until every plug-in was served.
  for (std::string const& name : unload) PluginManager::unloadPlugin(name);
  return result;
}

}  // namespace Ox
