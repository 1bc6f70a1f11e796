#ifndef OX_SIMULATION_DEMOS_OXRAILAVOIDANCESCENE_H
#define OX_SIMULATION_DEMOS_OXRAILAVOIDANCESCENE_H

#include "foundCore/oxVector.h"

class OxIndividualManipulator;
class OxManipulatorSelfCollisionLinkMap;

/// A robot that its model file puts on a rail, in the file's pose, beside a
/// floating sphere "avoidanceRegion" that follows an end-effector of its
/// own; the robot avoids its joint limits, the sphere and (where the map
/// says) itself. The scenes of different robots differ only in these.
struct OxRailAvoidanceScene {
  char const* title;
  /// The model's folder below "<data>/norix/" and its file.
  char const* modelFolder;
  char const* modelFile;
  char const* loadFailure;
  char const* loaded;
  /// The robot's name in the messages on a model that lacks what the scene
  /// takes from it.
  char const* robot;
  /// Switches on the robot's self-collision pairs in the map (every pair
  /// off); false, with a message, when the robot lacks a link it names.
  /// Null: no pair is checked.
  bool (*checkPairs)(OxIndividualManipulator const& robot, OxManipulatorSelfCollisionLinkMap& map);
  /// True: the sphere starts at `regionStart`; else where right-sizing
  /// puts it.
  bool placeRegion;
  OxVector regionStart;
  char const* writeLine;
  /// The demo file under "./selfTest".
  char const* file;

  /// Builds the scene, writes it, reads it back and compares; false when
  /// the model does not load, lacks its robot, pose or pair links, or the
  /// read-back differs.
  bool build() const;
};

#endif
