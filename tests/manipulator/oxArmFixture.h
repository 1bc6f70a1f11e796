#ifndef OX_TESTS_MANIPULATOR_OXARMFIXTURE_H
#define OX_TESTS_MANIPULATOR_OXARMFIXTURE_H

#include <random>
#include <vector>

#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxAccelerationState.h"
#include "manipulator/state/oxPositionState.h"
#include "manipulator/state/oxVelocityState.h"

// Rotational Denavit-Hartenberg arms with rigid links, shared by the link
// recursion tests and the benchmarks (which build the same model in the
// reference libraries).
namespace OxArmFixture {

struct LinkSpec {
  double a, alpha, d;
  double mass;
  OxVector com;      // in the link's DH frame
  OxVector inertia;  // principal moments about the centre of mass, DH axes
  int parent;        // index of the parent link, -1 for the base
};

inline OxRigidBodyMassProperties massOf(LinkSpec const& s) {
  OxRigidBodyMassProperties m(OxNonNegReal(s.mass), OxVector(),
                              OxSecondMoment(s.inertia.x, s.inertia.y, s.inertia.z, 0, 0, 0));
  m.transformBy(s.com);
  return m;
}

inline OxManipulatorLink linkOf(LinkSpec const& s) {
  OxDenavitHartenberg dh;
  dh.setDhA(s.a);
  dh.setDhAlpha(s.alpha);
  dh.setDhD(s.d);
  OxManipulatorLink link;
  link.setLinkKinematics(dh);
  link.setMassProperties(massOf(s));
  return link;
}

/// The subtree of link k: its children are the later links naming it as
/// parent, in order (so pre-order input keeps its numbering).
inline OxManipulatorLink subtree(std::vector<LinkSpec> const& specs, int k) {
  OxManipulatorLink link = linkOf(specs[k]);
  for (int j = k + 1; j < static_cast<int>(specs.size()); ++j)
    if (specs[j].parent == k) link.addChild(subtree(specs, j));
  return link;
}

inline OxIndividualManipulator build(std::vector<LinkSpec> const& specs) {
  OxIndividualManipulator m;
  for (int k = 0; k < static_cast<int>(specs.size()); ++k)
    if (specs[k].parent < 0) m.addChild(subtree(specs, k));
  return m;
}

inline LinkSpec randomLink(std::mt19937& gen, int parent) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  std::uniform_real_distribution<double> p(0.2, 1.0);
  return {u(gen),
          3.0 * u(gen),
          u(gen),
          1.0 + p(gen),
          OxVector(0.3 * u(gen), 0.3 * u(gen), 0.3 * u(gen)),
          OxVector(0.1 * p(gen), 0.1 * p(gen), 0.1 * p(gen)),
          parent};
}

inline std::vector<LinkSpec> randomChain(int n, unsigned int seed) {
  std::mt19937 gen(seed);
  std::vector<LinkSpec> specs;
  for (int i = 0; i < n; ++i) specs.push_back(randomLink(gen, i - 1));
  return specs;
}

/// `branches` chains of `perBranch` links each, all starting at the base.
inline std::vector<LinkSpec> randomTree(int branches, int perBranch, unsigned int seed) {
  std::mt19937 gen(seed);
  std::vector<LinkSpec> specs;
  for (int b = 0; b < branches; ++b)
    for (int i = 0; i < perBranch; ++i)
      specs.push_back(randomLink(gen, i == 0 ? -1 : static_cast<int>(specs.size()) - 1));
  return specs;
}

inline OxPositionState::JointVector randomValues(int n, unsigned int seed, double scale = 1.0) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> u(-scale, scale);
  OxPositionState::JointVector v;
  for (int i = 0; i < n; ++i) v.pushBack(OxXmlBasicType<double>(u(gen)));
  return v;
}

}  // namespace OxArmFixture

#endif
