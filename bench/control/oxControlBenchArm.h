#ifndef OX_BENCH_CONTROL_OXCONTROLBENCHARM_H
#define OX_BENCH_CONTROL_OXCONTROLBENCHARM_H

#include <benchmark/benchmark.h>
#include <kdl/chain.hpp>
#include <kdl/jntarray.hpp>
#include <string>
#include <vector>

#include "manipulator/model/oxIndividualManipulator.h"
#include "tests/manipulator/oxArmFixture.h"

// The arms the control benchmarks time Ox and KDL on: the same random DH
// chain built in both, with the same joint vectors.
namespace OxControlBench {

using namespace OxArmFixture;
constexpr int kStates = 64;

/// A serial rotational DH arm in Ox (links "j0" .. ) and in KDL, with
/// kStates joint vectors.
struct Arm {
  OxIndividualManipulator ox;
  KDL::Chain chain;
  std::vector<OxPositionState> positions;
  std::vector<KDL::JntArray> q;

  explicit Arm(int n) {
    std::vector<LinkSpec> const specs = randomChain(n, 17 + n);
    OxManipulatorLink tip;
    for (int i = n - 1; i >= 0; --i) {
      OxManipulatorLink link = linkOf(specs[i]);
      link.setLabel("j" + std::to_string(i));
      if (i < n - 1) link.addChild(tip);
      tip = link;
    }
    ox.addChild(tip);
    for (LinkSpec const& l : specs)
      chain.addSegment(KDL::Segment(KDL::Joint(KDL::Joint::RotZ), KDL::Frame::DH(l.a, l.alpha, l.d, 0.0)));
    for (int k = 0; k < kStates; ++k) {
      OxPositionState p;
      p.setJointPositions(randomValues(n, 100 + k, 3.0));
      positions.push_back(p);
      KDL::JntArray a(n);
      for (int i = 0; i < n; ++i) a(i) = p.jointPositions()[i].value();
      q.push_back(a);
    }
  }
  std::string tipLabel() const { return "j" + std::to_string(chain.getNrOfJoints() - 1); }
};

inline Arm& arm7() {
  static Arm a(7);
  return a;
}
inline Arm& arm30() {
  static Arm a(30);
  return a;
}

/// Times `call(k)` over the arm's states in turn, k = 0 .. kStates-1 and round.
template <class Call>
void cycleStates(benchmark::State& state, Call call) {
  int k = 0;
  for (auto _ : state) {
    call(k);
    k = (k + 1) % kStates;
  }
}

/// The same for an Ox fixture: one whose set-up failed skips with its error;
/// otherwise its allocations per call are reported.
template <class Fixture, class Call>
void cycleOxStates(benchmark::State& state, Fixture const& fixture, Call call) {
  if (!fixture.error.empty()) {
    state.SkipWithError(fixture.error.c_str());
    return;
  }
  state.counters["allocsPerCall"] = fixture.allocationsPerCall;
  cycleStates(state, call);
}

}  // namespace OxControlBench

#endif
