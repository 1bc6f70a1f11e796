#ifndef OX_BENCH_MANIPULATOR_OXDYNAMICSBENCHMODELS_H
#define OX_BENCH_MANIPULATOR_OXDYNAMICSBENCHMODELS_H

// The models and states of the dynamics benchmarks, built alike in Ox, DART
// and KDL: a 7-joint arm and a 30-joint chain on fixed bases, and a tree of
// three 7-joint branches on a free base. Every link is a rotational
// Denavit-Hartenberg joint with a rigid body; DART's bodies sit in the
// links' DH frames (a revolute joint about the parent's z, then the fixed
// DH step), so that body and link frames coincide, and the free base's
// body frame is the base DH frame. KDL serves the serial arms only.
//
// Conventions to compare: Ox gives a free base's velocity and acceleration
// in system axes as the motion of the base origin (the classical
// acceleration), its base force in base axes as (force, moment); DART's
// free joint uses the body-frame spatial velocity (angular, linear), its
// time derivative, and the body-frame wrench (moment, force).

#include <Eigen/Geometry>
#include <cmath>
#include <dart/dynamics/BodyNode.hpp>
#include <dart/dynamics/FreeJoint.hpp>
#include <dart/dynamics/Inertia.hpp>
#include <dart/dynamics/RevoluteJoint.hpp>
#include <dart/dynamics/Skeleton.hpp>
#include <kdl/chain.hpp>
#include <kdl/frames.hpp>
#include <kdl/jntarray.hpp>
#include <string>
#include <vector>

#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxManipulatorExternalForce.h"
#include "manipulator/state/oxManipulatorTorque.h"
#include "tests/manipulator/oxArmFixture.h"

namespace OxDynamicsBench {

using namespace OxArmFixture;

/// States walked per benchmark, so that no cache answers twice in a row.
constexpr int kStates = 64;
constexpr double kGravity = 9.81;

inline Eigen::VectorXd eigen(OxXmlVectorType<OxXmlBasicType<double> > const& v) {
  Eigen::VectorXd e(v.size());
  for (unsigned int i = 0; i < v.size(); ++i) e[i] = v[i].value();
  return e;
}

inline KDL::JntArray kdl(OxXmlVectorType<OxXmlBasicType<double> > const& v) {
  KDL::JntArray a(v.size());
  for (unsigned int i = 0; i < v.size(); ++i) a(i) = v[i].value();
  return a;
}

inline Eigen::Vector3d eigen(OxVector const& v) { return Eigen::Vector3d(v.x, v.y, v.z); }
inline OxVector oxVector(Eigen::Vector3d const& v) { return OxVector(v.x(), v.y(), v.z()); }

inline Eigen::Matrix3d rotation(OxOrientation const& q) {
  return Eigen::Quaterniond(q[0], q[1], q[2], q[3]).toRotationMatrix();
}

/// A revolute joint about the parent body's z axis followed by the fixed
/// DH step, so that the child body's frame is the link's DH frame.
inline dart::dynamics::RevoluteJoint::Properties dartJoint(LinkSpec const& l) {
  dart::dynamics::RevoluteJoint::Properties joint;
  joint.mAxis = Eigen::Vector3d::UnitZ();
  Eigen::Isometry3d step = Eigen::Isometry3d::Identity();
  step.translate(Eigen::Vector3d(0, 0, l.d));
  step.translate(Eigen::Vector3d(l.a, 0, 0));
  step.rotate(Eigen::AngleAxisd(l.alpha, Eigen::Vector3d::UnitX()));
  joint.mT_ChildBodyToJoint = step.inverse();
  return joint;
}

/// The link's body: mass, centre of mass and principal moments about it.
inline dart::dynamics::Inertia dartInertia(LinkSpec const& l) {
  Eigen::Matrix3d const moments = Eigen::Vector3d(l.inertia.x, l.inertia.y, l.inertia.z).asDiagonal();
  return dart::dynamics::Inertia(l.mass, eigen(l.com), moments);
}

/// One model in the three libraries and kStates random states: positions,
/// velocities, joint torques (and a base force when free) for forward
/// dynamics, accelerations (base: up-gravity plus its own) for inverse
/// dynamics, each also in DART's and KDL's form.
struct Model {
  std::string name;
  std::vector<LinkSpec> specs;
  LinkSpec baseSpec;
  bool floating;
  OxIndividualManipulator ox;
  OxManipulatorSystem system;
  OxManipulatorExternalForce noExternalForce;
  dart::dynamics::SkeletonPtr dart;
  KDL::Chain chain;  // serial fixed arms only
  std::vector<OxPositionState> positions;
  std::vector<OxVelocityState> velocities;
  std::vector<OxManipulatorTorque> torques;
  std::vector<OxAccelerationState> accelerations;
  std::vector<Eigen::VectorXd> dartQ, dartDq, dartTau, dartDdq;
  std::vector<KDL::JntArray> kdlQ, kdlQd, kdlQdd, kdlTau;

  Model(std::string modelName, std::vector<LinkSpec> s, bool isFloating)
      : name(std::move(modelName)),
        specs(std::move(s)),
        baseSpec{0, 0, 0, 4.0, OxVector(0.05, -0.02, 0.1), OxVector(0.3, 0.2, 0.25), -1},
        floating(isFloating),
        ox(build(specs)) {
    unsigned int const n = size();
    ox.setIsFixedBase(!floating);
    if (floating) ox.setMassProperties(massOf(baseSpec));
    OxSystemEnvironment environment;
    environment.setUpGravityVector(OxVector(0, 0, kGravity));
    system.setEnvironment(environment);
    noExternalForce.resize(n);
    buildDart();
    if (!floating)
      for (LinkSpec const& l : specs)
        chain.addSegment(KDL::Segment(
            KDL::Joint(KDL::Joint::RotZ), KDL::Frame::DH(l.a, l.alpha, l.d, 0.0),
            KDL::RigidBodyInertia(l.mass, KDL::Vector(l.com.x, l.com.y, l.com.z),
                                  KDL::RotationalInertia(l.inertia.x, l.inertia.y, l.inertia.z))));
    for (int k = 0; k < kStates; ++k) {
      OxPositionState p;
      p.setJointPositions(randomValues(n, 100 + k, 3.0));
      OxVelocityState v;
      v.setJointVelocities(randomValues(n, 200 + k, 1.0));
      OxManipulatorTorque t;
      t.setJointTorques(randomValues(n, 300 + k, 10.0));
      OxAccelerationState a;
      a.setJointAccelerations(randomValues(n, 400 + k, 2.0));
      a.setGeneralAcceleration(OxGeneralMotion(OxVector(0, 0, kGravity), OxVector(0, 0, 0)));
      if (floating) {
        OxPositionState::JointVector const b = randomValues(21, 500 + k, 1.0);
        auto vec = [&b](int i) { return OxVector(b[i].value(), b[i + 1].value(), b[i + 2].value()); };
        p.setCoordSysXForm(OxCoordinateSystemTransformation(
            vec(0), OxOrientation(1.0, 0.5 * b[3].value(), 0.5 * b[4].value(), 0.5 * b[5].value())));
        v.setGeneralVelocity(OxGeneralMotion(vec(6), vec(9)));
        t.setGeneralForce(OxGeneralForce(vec(12) * 20.0, vec(15) * 2.0));
        a.generalAcceleration() += OxGeneralMotion(vec(18), vec(6) * 0.5);
      }
      positions.push_back(p);
      velocities.push_back(v);
      torques.push_back(t);
      accelerations.push_back(a);
      dartQ.push_back(dartPositions(p));
      dartDq.push_back(dartVelocities(p, v));
      dartTau.push_back(dartForces(t));
      dartDdq.push_back(dartAccelerations(p, v, a));
      kdlQ.push_back(kdl(p.jointPositions()));
      kdlQd.push_back(kdl(v.jointVelocities()));
      kdlQdd.push_back(kdl(a.jointAccelerations()));
      kdlTau.push_back(kdl(t.jointTorques()));
    }
  }

  unsigned int size() const { return static_cast<unsigned int>(specs.size()); }
  /// The free joint's six coordinates come first in DART's vectors.
  unsigned int dartOffset() const { return floating ? 6u : 0u; }

  Eigen::VectorXd dartPositions(OxPositionState const& p) const {
    Eigen::VectorXd q(dartOffset() + size());
    if (floating) {
      OxCoordinateSystemTransformation const& x = p.coordSysXForm();
      Eigen::Isometry3d tf = Eigen::Isometry3d::Identity();
      tf.linear() = rotation(x.orientation());
      tf.translation() = eigen(x.translation());
      q.head<6>() = dart::dynamics::FreeJoint::convertToPositions(tf);
    }
    q.tail(size()) = eigen(p.jointPositions());
    return q;
  }
  Eigen::VectorXd dartVelocities(OxPositionState const& p, OxVelocityState const& v) const {
    Eigen::VectorXd dq(dartOffset() + size());
    if (floating) {
      Eigen::Matrix3d const rt = rotation(p.coordSysXForm().orientation()).transpose();
      dq.head<3>() = rt * eigen(v.generalVelocity().angular());
      dq.segment<3>(3) = rt * eigen(v.generalVelocity().linear());
    }
    dq.tail(size()) = eigen(v.jointVelocities());
    return dq;
  }
  Eigen::VectorXd dartForces(OxManipulatorTorque const& t) const {
    Eigen::VectorXd f(dartOffset() + size());
    if (floating) {
      f.head<3>() = eigen(t.generalForce().angular());
      f.segment<3>(3) = eigen(t.generalForce().linear());
    }
    f.tail(size()) = eigen(t.jointTorques());
    return f;
  }
  /// DART's accelerations for Ox's (the up-gravity taken off the base).
  Eigen::VectorXd dartAccelerations(OxPositionState const& p, OxVelocityState const& v,
                                    OxAccelerationState const& a) const {
    Eigen::VectorXd ddq(dartOffset() + size());
    if (floating) {
      Eigen::Matrix3d const rt = rotation(p.coordSysXForm().orientation()).transpose();
      Eigen::Vector3d const w = rt * eigen(v.generalVelocity().angular());
      Eigen::Vector3d const vb = rt * eigen(v.generalVelocity().linear());
      Eigen::Vector3d const linear =
          eigen(a.generalAcceleration().linear()) - Eigen::Vector3d(0, 0, kGravity);
      ddq.head<3>() = rt * eigen(a.generalAcceleration().angular());
      ddq.segment<3>(3) = rt * linear - w.cross(vb);
    }
    ddq.tail(size()) = eigen(a.jointAccelerations());
    return ddq;
  }
  /// Ox's base acceleration (system axes, classical) from DART's.
  OxGeneralMotion oxBaseAcceleration(int k, Eigen::VectorXd const& ddq) const {
    Eigen::Matrix3d const r = rotation(positions[k].coordSysXForm().orientation());
    Eigen::Vector3d const w = dartDq[k].head<3>();
    Eigen::Vector3d const vb = dartDq[k].segment<3>(3);
    Eigen::Vector3d const linear = r * (ddq.segment<3>(3) + w.cross(vb));
    return OxGeneralMotion(oxVector(linear), oxVector(r * ddq.head<3>()));
  }

private:
  void buildDart() {
    dart = dart::dynamics::Skeleton::create(name);
    dart::dynamics::BodyNode* base = nullptr;
    if (floating) {
      dart::dynamics::FreeJoint::Properties joint;
      joint.mName = "base";
      base = dart->createJointAndBodyNodePair<dart::dynamics::FreeJoint>(
                     nullptr, joint, dart::dynamics::BodyNode::AspectProperties("base"))
                 .second;
      base->setInertia(dartInertia(baseSpec));
    }
    std::vector<dart::dynamics::BodyNode*> bodies;
    for (LinkSpec const& l : specs) {
      dart::dynamics::BodyNode* parent = l.parent < 0 ? base : bodies[l.parent];
      // Named, so that DART has no duplicate names to report.
      std::string const label = "link" + std::to_string(bodies.size());
      dart::dynamics::RevoluteJoint::Properties joint = dartJoint(l);
      joint.mName = label;
      auto pair = dart->createJointAndBodyNodePair<dart::dynamics::RevoluteJoint>(
          parent, joint, dart::dynamics::BodyNode::AspectProperties(label));
      pair.second->setInertia(dartInertia(l));
      bodies.push_back(pair.second);
    }
    dart->setGravity(Eigen::Vector3d(0, 0, -kGravity));
  }
};

inline Model& arm7() {
  static Model m("arm7", randomChain(7, 7), false);
  return m;
}
inline Model& chain30() {
  static Model m("chain30", randomChain(30, 30), false);
  return m;
}
inline Model& tree3() {
  static Model m("tree3x7", randomTree(3, 7, 3), true);
  return m;
}

/// Within 1e-9, relative to the size of the value.
inline bool near(double a, double b) { return std::abs(a - b) <= 1e-9 * (1.0 + std::abs(b)); }
inline bool near(OxVector const& a, Eigen::Vector3d const& b) {
  return near(a.x, b.x()) && near(a.y, b.y()) && near(a.z, b.z());
}

}  // namespace OxDynamicsBench

#endif
