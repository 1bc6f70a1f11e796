/*
 * Turns a network command's word and payload into values the viewer can take. A command word
 * becomes an index, the payload is read into a typed buffer, and that buffer is then compared with
 * an OxViewerShape, which records how many joints and guide end-effectors each shown manipulator
 * has. The functions that change a state or build placements finish their checks before they
 * write, so a refused command leaves no half-applied result. File names take a separate path: they
 * are resolved against the served folder and have to stay inside it.
 */
#include "viewerCore/network/oxViewerCommandReader.h"

#include <QSettings>
#include <QString>
#include <array>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxFiniteValues.h"
#include "manipulator/state/oxManipSysState.h"
#include "simulation/oxSystemSimulation.h"
#include "xml/oxXmlReader.h"

namespace {

// Reader events: the end of the input and a document that is not well formed.
int const EndOfDocument = 0;
// Both numbers are compared with OxXmlReader::mode(), so they have to stay equal to the reader's
// own event numbers.
int const ErrorEvent = 5;

// The text is passed as an argument and not as the format, so a percent sign in a reason is
// printed as it stands.
void refuse(char const* why) {
  Ox::Print::instance().write(4, "OxTransportHandle::handleClient(): %s\n", why);
}

/// A desired force, its point and its parameters: what force control steers by.
bool finiteDesiredForce(OxDesiredForce const& desired) {
  if (!OxFinite::isFinite(desired.force().linear()) || !OxFinite::isFinite(desired.force().angular()) ||
      !OxFinite::isFinite(desired.pointOfApplication()))
    return false;
  // An empty parameter list passes; the force and its point were already tested above.
  for (auto const& parameter : desired.paraVector().vectorContainer())
    if (!std::isfinite(parameter.value())) return false;
  return true;
}

}  // namespace

char const* const OxViewerCommandReader::CommandWords[CommandCount] = {"TERMINATE",
                                                                       "SEND_END_PLACEMENT",
                                                                       "TIME_NO_STATE",
                                                                       "TIME_RETURN_STATE",
                                                                       "PROP_RESULT",
                                                                       "LOAD_SYSTEM_FROM_FILE",
                                                                       "LOAD_SYSTEM_FROM_CLIENT",
                                                                       "LOAD_SYSTEM_FROM_SERVER",
                                                                       "LOAD_END_EFFECTOR_SET",
                                                                       "LOAD_DESIRED_FORCE_VECTOR",
                                                                       "JOINT_ANGLE_VECTOR",
                                                                       "BASE_POSITION_VECTOR",
                                                                       "GET_COLLISION_DATA",
                                                                       "SEND_GUIDE_FRAME"};

// Keeps the two vectors equally long, one entry per manipulator, so the checks below can index
// either with the same number. A null state gives shown = false and two empty vectors.
OxViewerShape OxViewerShape::of(OxManipulatorSystemState const* state,
                                OxPositionControlSystem::Placements const& placements) {
  OxViewerShape shape;
  if (!state) return shape;
  shape.shown = true;
  auto const& positions = state->positionStates();
  for (unsigned int i = 0; i < positions.size(); ++i) {
    shape.joints.push_back(positions[i].jointPositions().size());
    // Placements may cover fewer manipulators than the state has. With three manipulators and
    // placement sizes {2, 1} the entries become 2, 1 and 0.
    shape.endEffectors.push_back(i < placements.size() ? placements[i].size() : 0);
  }
  return shape;
}

int OxViewerCommandReader::commandIndex(std::string const& word) {
  // Compared as views, lengths first: most words differ in length.
  static std::array<std::string_view, CommandCount> const words = [] {
    // Built once, on the first call, so the lengths of the words are not measured again for each
    // command.
    std::array<std::string_view, CommandCount> views;
    for (int i = 0; i < CommandCount; ++i) views[i] = CommandWords[i];
    return views;
  }();
  std::string_view const given(word);
  for (int i = 0; i < CommandCount; ++i)
    if (given == words[i]) return i;
  // Callers have to test for -1 before using the result as an index into CommandWords.
  return -1;
}

template <class T>
bool OxViewerCommandReader::readPayload(OxXmlReader& reader, T& buffer) {
  // Reading goes into a local value that is moved out at the end, so a payload that breaks off
  // halfway leaves the buffer as it was.
  T payload;
  if (!payload.read(reader)) return false;
  int const last = reader.mode();
  // A read that reports success is still refused when the reader now stands at an error or at the
  // end of the input.
  if (last == ErrorEvent || last == EndOfDocument) return false;
  // The simulation's reader skips elements it does not know, so text or an
  // unrelated document would read as an empty simulation.
  if constexpr (std::is_same<T, OxSystemSimulation>::value) {
    if (payload.equalsDefault()) {
      refuse("simulation refused: the payload holds none of a simulation's elements.");
      return false;
    }
  }
  buffer = std::move(payload);
  return true;
}

// The template's body is in this source file, so other sources can link only to the types
// instantiated here. A new payload type needs its own line.
template bool OxViewerCommandReader::readPayload(OxXmlReader&, OxXmlBasicType<double>&);
template bool OxViewerCommandReader::readPayload(OxXmlReader&, OxXmlBasicType<bool>&);
template bool OxViewerCommandReader::readPayload(OxXmlReader&, OxXmlBasicType<std::string>&);
template bool OxViewerCommandReader::readPayload(OxXmlReader&, Placements&);
template bool OxViewerCommandReader::readPayload(OxXmlReader&, EndEffectorSets&);
template bool OxViewerCommandReader::readPayload(OxXmlReader&, DesiredForces&);
template bool OxViewerCommandReader::readPayload(OxXmlReader&, OxSystemSimulation&);
template bool OxViewerCommandReader::readPayload(OxXmlReader&, Rows&);
template bool OxViewerCommandReader::readPayload(OxXmlReader&, GuideFrameRows&);

// Counts have to match exactly: for guide end-effectors {2, 1}, placements of sizes {2, 1} pass,
// while {2} and {1, 1} are refused. A shown system without manipulators accepts an empty vector.
bool OxViewerCommandReader::checkPlacements(Placements const& placements, OxViewerShape const& shape) {
  if (!shape.shown) {
    refuse("placements refused: no system is shown.");
    return false;
  }
  if (placements.size() != shape.endEffectors.size()) {
    refuse("placements refused: their number differs from the shown manipulators.");
    return false;
  }
  for (unsigned int m = 0; m < placements.size(); ++m) {
    if (placements[m].size() != shape.endEffectors[m]) {
      refuse("placements refused: a manipulator's frames differ from its guide end-effectors.");
      return false;
    }
    OxManipulatorEndEffectorPlacement::FrameVector const& frames = placements[m].offsetTransformations();
    for (unsigned int e = 0; e < frames.size(); ++e) {
      if (!OxFinite::isFinite(frames[e])) {
        refuse("placements refused: a frame is not finite.");
        return false;
      }
    }
  }
  return true;
}

// Needs no test of shape.shown: with nothing shown the joints vector is empty, so only an empty
// vector of sets matches.
bool OxViewerCommandReader::checkEndEffectorSets(EndEffectorSets const& sets, OxViewerShape const& shape) {
  if (sets.size() != shape.joints.size()) {
    refuse("end-effector sets refused: their number differs from the shown manipulators.");
    return false;
  }
  return true;
}

// Fewer entries than manipulators are accepted, unlike for end-effector sets. With nothing shown,
// only an empty vector passes.
bool OxViewerCommandReader::checkDesiredForces(DesiredForces const& forces, OxViewerShape const& shape) {
  if (forces.size() > shape.joints.size()) {
    refuse("desired forces refused: they name more manipulators than are shown.");
    return false;
  }
  for (auto const& manipulator : forces.vectorContainer())
    for (auto const& group : manipulator.vectorContainer())
      for (auto const& desired : group.vectorContainer())
        if (!finiteDesiredForce(desired)) {
          refuse("desired forces refused: a value is not finite.");
          return false;
        }
  return true;
}

// Rows and values may be shorter than the system. With joint counts {7, 6} and the single row
// {0.1, 0.2}, joints 0 and 1 of manipulator 0 change and the others keep their values.
bool OxViewerCommandReader::setJointPositions(Rows const& rows, OxViewerShape const& shape,
                                              OxManipulatorSystemState& state) {
  auto& positions = state.positionStates().vectorContainer();
  // The shape is taken separately from this state, so their manipulator counts are compared before
  // rows index into both.
  if (!shape.shown || positions.size() != shape.joints.size()) {
    refuse("joint values refused: no system is shown.");
    return false;
  }
  // The containers once, rather than a virtual size() per value.
  auto const& given = rows.vectorContainer();
  if (given.size() > shape.joints.size()) {
    refuse("joint values refused: more rows than shown manipulators.");
    return false;
  }
  for (std::size_t i = 0; i < given.size(); ++i) {
    auto const& values = given[i].vectorContainer();
    // Tested against the shape and against the state itself, because the second loop writes into
    // the state's joints without a further bounds check.
    if (values.size() > shape.joints[i] || values.size() > positions[i].jointPositions().size()) {
      refuse("joint values refused: more values than the manipulator has joints.");
      return false;
    }
    for (auto const& value : values) {
      if (!std::isfinite(value.value())) {
        refuse("joint values refused: a value is not finite.");
        return false;
      }
    }
  }
  // Writing starts only after each row has passed, so a bad value in the last row cannot leave the
  // earlier manipulators moved.
  for (std::size_t i = 0; i < given.size(); ++i) {
    auto const& values = given[i].vectorContainer();
    auto& joints = positions[i].jointPositions().vectorContainer();
    for (std::size_t j = 0; j < values.size(); ++j) joints[j].value() = values[j].value();
  }
  return true;
}

bool OxViewerCommandReader::frameOfRow(OxXmlVectorType<OxXmlBasicType<double> > const& row,
                                       OxCoordinateSystemTransformation& frame) {
  if (row.size() != FrameRowSize) return false;
  double v[FrameRowSize];
  for (unsigned int k = 0; k < FrameRowSize; ++k) {
    v[k] = row[k].value();
    if (!std::isfinite(v[k])) return false;
  }
  // The squared length decides whether the quaternion can be normalised. It refuses four zeros,
  // but also finite extremes: components of 1e200 overflow to infinity when squared, and
  // components of 1e-200 underflow to zero.
  double const norm = v[3] * v[3] + v[4] * v[4] + v[5] * v[5] + v[6] * v[6];
  if (!(norm > 0.0) || !std::isfinite(norm)) return false;
  frame = OxCoordinateSystemTransformation(OxVector(v[0], v[1], v[2]), OxOrientation(v[3], v[4], v[5], v[6]));
  return true;
}

bool OxViewerCommandReader::setBaseFrames(Rows const& rows, OxViewerShape const& shape,
                                          OxManipulatorSystemState& state) {
  if (!shape.shown || state.positionStates().size() != shape.joints.size()) {
    refuse("base frames refused: no system is shown.");
    return false;
  }
  if (rows.size() > shape.joints.size()) {
    refuse("base frames refused: more rows than shown manipulators.");
    return false;
  }
  // Frames are converted aside first and copied to the state only when each row is valid.
  // Manipulators beyond the last row keep their base frames.
  std::vector<OxCoordinateSystemTransformation> frames(rows.size());
  for (unsigned int i = 0; i < rows.size(); ++i) {
    if (!frameOfRow(rows[i], frames[i])) {
      refuse("base frames refused: a row is not seven finite numbers with a non-zero quaternion.");
      return false;
    }
  }
  for (unsigned int i = 0; i < rows.size(); ++i) state.positionStates()[i].setCoordSysXForm(frames[i]);
  return true;
}

// Unlike base frames, the rows have to match the shape exactly: one list per manipulator and one
// row per guide end-effector.
bool OxViewerCommandReader::guideFramePlacements(GuideFrameRows const& rows, OxViewerShape const& shape,
                                                 Placements& placements) {
  if (!shape.shown || rows.size() != shape.endEffectors.size()) {
    refuse("guide frames refused: their number differs from the shown manipulators.");
    return false;
  }
  Placements built;
  built.resize(rows.size());
  for (unsigned int m = 0; m < rows.size(); ++m) {
    if (rows[m].size() != shape.endEffectors[m]) {
      refuse("guide frames refused: a manipulator's rows differ from its guide end-effectors.");
      return false;
    }
    OxManipulatorEndEffectorPlacement::FrameVector frames;
    frames.resize(rows[m].size());
    for (unsigned int e = 0; e < rows[m].size(); ++e) {
      if (!frameOfRow(rows[m][e], frames[e])) {
        refuse("guide frames refused: a row is not seven finite numbers with a non-zero quaternion.");
        return false;
      }
    }
    built[m].setOffsetTransformations(frames);
  }
  // The caller's placements are replaced in one step here, after the last possible refusal.
  placements = std::move(built);
  return true;
}

std::string OxViewerCommandReader::servedFolder() {
  // Read on each call, so a changed setting counts from the next request on. A missing and an
  // empty setting both lead to the data directory.
  QString const folder = QSettings().value("network/servedFolder").toString();
  return folder.isEmpty() ? OxFileUtil::getDataDirectory() : folder.toStdString();
}

bool OxViewerCommandReader::resolveServedName(std::string const& name, std::string const& folder,
                                              std::string& path) {
  namespace fs = std::filesystem;
  if (name.empty() || folder.empty() || name.find("://") != std::string::npos || name.find(':') == 1 ||
      name[0] == '\\')
    return false;
  fs::path const given(name);
  // Appending an absolute path with the / operator would discard the root and keep only the given
  // path, so such names have to go before the join.
  if (given.is_absolute() || given.has_root_name() || given.has_root_directory()) return false;
  std::error_code error;
  fs::path const root = fs::weakly_canonical(fs::path(folder), error);
  if (error) return false;
  // Links and ".." are resolved for the part of the path that exists, and the rest is normalised
  // as text. The file itself need not exist, so success here does not mean it can be opened.
  fs::path const resolved = fs::weakly_canonical(root / given, error);
  if (error) return false;
  // The trailing slash makes the comparison stop at a folder boundary. With root "/srv/data", the
  // name "../data2/x" resolves to "/srv/data2/x", which shares the text "/srv/data" but not
  // "/srv/data/".
  std::string inside = root.string();
  if (inside.empty() || inside.back() != '/') inside += '/';
  std::string const target = resolved.string();
  // A target no longer than the prefix is the folder itself, as for the name ".", and is refused
  // as well.
  if (target.size() <= inside.size() || target.compare(0, inside.size(), inside) != 0) return false;
  path = target;
  return true;
}
