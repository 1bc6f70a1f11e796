#ifndef OX_SIMULATION_DYNAMICS_OXPENDULUMDEMO_H
#define OX_SIMULATION_DYNAMICS_OXPENDULUMDEMO_H

#include <string>

class OxDynamicSimulatorSystem;
class OxIndividualDynamicSimulator;
class OxStatedSystem;
class OxSystemSimulation;

/// The one-link pendulum demo of the data folder and the swings that the
/// dynamic simulators' self tests check on it. The pendulum is manipulator
/// 0: one revolute joint about z whose link has, about the joint, the
/// moment of inertia 19/30 kg m^2 and the first moment 1/3 kg m along its
/// x axis, so that I / (m l) = 1.9 m. Gravity is the environment's
/// up-gravity along y; joint value -pi/2 hangs, so the swing angle from
/// hanging is theta = joint value + pi/2. Each check prints what failed
/// (type 4) and returns false.
class OxPendulumDemo {
public:
  /// "<data folder>/norix/pendulum/oneLinkPendulum.xml".
  static std::string path();
  /// Reads the demo; false with a message when it cannot be read or holds
  /// no manipulator with a joint.
  static bool read(OxSystemSimulation& simulation);

  /// The period of a swing of amplitude theta (rad) under up-gravity g:
  /// 2 pi sqrt(1.9 / g) (1 + theta^2 / 16 + 11 theta^4 / 3072); 10 when
  /// g <= 0.
  static double period(double theta, double g);

  /// One individual simulator (a copy of `prototype`, re-initialised before
  /// every run from time 0, zero torque and force) swings the pendulum of
  /// `stated` from 10 degrees: theta and its rate at T, T/2, T/4 and 5 s;
  /// then the arm with a free base falls for 1 s with the joint at rest;
  /// then, without gravity, a torque of 1.875 N m turns the joint for 1 s.
  static bool checkIndividualSwing(OxStatedSystem const& stated,
                                   OxIndividualDynamicSimulator const& prototype);

  /// A copy of `simulators`, initialised from `stated` and driven by zero
  /// torque, brings the pendulum back to its starting angle after one
  /// period, at rest.
  static bool checkSystemPeriod(OxStatedSystem const& stated, OxDynamicSimulatorSystem const& simulators);
};

#endif
