#ifndef OX_SIMULATION_TESTSIMULATIONS_OXHUMANOIDTESTMODEL_H
#define OX_SIMULATION_TESTSIMULATIONS_OXHUMANOIDTESTMODEL_H

class OxVisualizableStatedSystem;

/// The humanoid upper body of the demo data ("/norix/halvik") as the
/// humanoid test simulations load it: each scene takes its own parts of the
/// description. Everything those scenes build follows from the loaded
/// document, so that loading alone tells two descriptions apart.
class OxHumanoidTestModel {
public:
  enum Scene {
    /// Every part: the arms, the head and the fingers of both hands.
    WithFingers,
    /// Every part but the fingers.
    CollisionAvoidance,
    /// Every part, as WithFingers.
    EnvCollisionAvoidance
  };

  /// False when the description cannot be loaded (the loader reports why)
  /// or holds no manipulator; `loaded` is then left unusable.
  static bool load(Scene scene, OxVisualizableStatedSystem& loaded);
};

#endif
