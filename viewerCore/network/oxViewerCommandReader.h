#ifndef OX_VIEWERCORE_NETWORK_OXVIEWERCOMMANDREADER_H
#define OX_VIEWERCORE_NETWORK_OXVIEWERCOMMANDREADER_H

#include <cstddef>
#include <string>
#include <vector>

#include "control/force/oxForceControlSystem.h"
#include "control/position/oxPosContSystem.h"
#include "xml/oxXmlBasicType.h"
#include "xml/oxXmlVectorType.h"

class OxManipulatorSystemState;
class OxXmlReader;

/// What a peer's command may reach in the server: the manipulators of the
/// shown state with their joints, and the guide end-effectors of each one.
/// Without a shown simulation there is nothing to reach.
struct OxViewerShape {
  bool shown = false;
  std::vector<std::size_t> joints;
  std::vector<std::size_t> endEffectors;

  /// The shape of `state` (null: nothing shown) with the guide end-effectors
  /// of `placements`.
  static OxViewerShape of(OxManipulatorSystemState const* state,
                          OxPositionControlSystem::Placements const& placements);
};

/// The window-free half of the server's command dispatch: reads a command's
/// payload from the message's reader and checks it against the shown shape
/// before anything of it reaches the viewer, and resolves the file names a
/// peer gives inside the served folder. Every check that fails says why
/// (`Ox::Print`, type 4) and leaves the given state and buffers untouched.
class OxViewerCommandReader {
public:
  typedef OxPositionControlSystem::Placements Placements;
  typedef OxXmlVectorType<OxXmlVectorType<OxXmlBasicType<double> > > Rows;
  typedef OxXmlVectorType<Rows> GuideFrameRows;
  typedef OxForceControlSystem::EndEffectorSets EndEffectorSets;
  typedef OxForceControlSystem::DesiredForces DesiredForces;

  /// Numbers in a frame row: x, y, z, then the quaternion q0 (scalar), q1,
  /// q2, q3.
  static constexpr std::size_t FrameRowSize = 7;
  static constexpr int CommandCount = 14;
  /// The command words in the order they are compared.
  static char const* const CommandWords[CommandCount];

  /// Position of `word` in `CommandWords`; -1 for a word not served.
  static int commandIndex(std::string const& word);

  /// Reads the payload at the reader's root element into `buffer`, which
  /// takes it only when the whole payload was read. A simulation payload
  /// that reads as an empty simulation (text, an unrelated document) is
  /// refused with a message.
  template <class T>
  static bool readPayload(OxXmlReader& reader, T& buffer);

  /// True when there is one placement per shown manipulator, each with one
  /// finite frame per guide end-effector.
  static bool checkPlacements(Placements const& placements, OxViewerShape const& shape);
  /// True when there is one set per shown manipulator (none when nothing is
  /// shown): set i becomes manipulator i's.
  static bool checkEndEffectorSets(EndEffectorSets const& sets, OxViewerShape const& shape);
  /// True when the forces name no manipulator beyond the shown ones (entry i
  /// is manipulator i's); more entries would make force control replace the
  /// desired placements and fail its merge.
  static bool checkDesiredForces(DesiredForces const& forces, OxViewerShape const& shape);
  /// Sets joint j of manipulator i of `state` to value j of row i: no more
  /// rows than manipulators, no more values than joints, all finite.
  static bool setJointPositions(Rows const& rows, OxViewerShape const& shape,
                                OxManipulatorSystemState& state);
  /// Sets the base frame of manipulator i of `state` from frame row i: no
  /// more rows than manipulators, each a valid frame row.
  static bool setBaseFrames(Rows const& rows, OxViewerShape const& shape, OxManipulatorSystemState& state);
  /// Builds one placement per manipulator from its frame rows, which must
  /// match the shown manipulators and their guide end-effectors.
  static bool guideFramePlacements(GuideFrameRows const& rows, OxViewerShape const& shape,
                                   Placements& placements);
  /// The frame of a row of seven finite numbers whose quaternion is not zero
  /// (it is normalised); false for any other row.
  static bool frameOfRow(OxXmlVectorType<OxXmlBasicType<double> > const& row,
                         OxCoordinateSystemTransformation& frame);

  /// The folder whose files a peer may name: the setting
  /// "network/servedFolder", else the data directory.
  static std::string servedFolder();
  /// The canonical path of `name` (relative, no scheme) inside `folder`;
  /// false for URLs, absolute names and names that resolve outside the
  /// folder, through ".." or links.
  static bool resolveServedName(std::string const& name, std::string const& folder, std::string& path);
};

#endif
