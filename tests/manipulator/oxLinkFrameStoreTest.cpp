#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxManipActiveState.h"
#include "manipulator/state/oxPositionState.h"
#include "oxArmFixture.h"

// The link tree stores both frames of a link as soon as it computes its DH
// frame. These tests compare every way of reading them with the member
// products of the transformation, evaluated afresh, on random trees whose
// links carry primary-frame placements of every mode.
namespace {

using namespace OxArmFixture;
using Csx = OxCoordinateSystemTransformation;

struct Frames {
  Csx dh;
  Csx primary;
};

OxOrientation randomOrientation(std::mt19937& gen) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  return OxOrientation(u(gen), u(gen), u(gen), u(gen));
}

OxVector randomVector(std::mt19937& gen) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  return OxVector(u(gen), u(gen), u(gen));
}

/// A placement of the mode m: identity, translation only, rotation only or
/// general.
Csx randomPlacement(std::mt19937& gen, unsigned int m) {
  switch (m) {
    case Csx::TranslationOnly:
      return Csx(randomVector(gen));
    case Csx::RotationOnly:
      return Csx(randomOrientation(gen));
    case Csx::General:
      return Csx(randomVector(gen), randomOrientation(gen));
    default:
      return Csx();
  }
}

OxManipulatorLink placedSubtree(std::vector<LinkSpec> const& specs, std::vector<Csx> const& placements,
                                int k) {
  OxManipulatorLink link = linkOf(specs[k]);
  link.setPrimaryFrame(placements[k]);
  for (int j = k + 1; j < static_cast<int>(specs.size()); ++j)
    if (specs[j].parent == k) link.addChild(placedSubtree(specs, placements, j));
  return link;
}

struct Model {
  std::vector<LinkSpec> specs;
  OxIndividualManipulator manipulator;
};

/// A random chain or tree (pre-order numbering, so a parent's index is below
/// its children's), each link's placement of a random mode.
Model randomModel(unsigned int seed) {
  std::mt19937 gen(seed);
  std::uniform_int_distribution<int> shape(0, 1);
  std::uniform_int_distribution<int> count(1, 9);
  std::uniform_int_distribution<unsigned int> mode(0, 3);
  Model model;
  model.specs = shape(gen) ? randomChain(count(gen), seed) : randomTree(1 + count(gen) % 3, count(gen), seed);
  std::vector<Csx> placements;
  for (std::size_t k = 0; k < model.specs.size(); ++k) placements.push_back(randomPlacement(gen, mode(gen)));
  model.manipulator.setCoordSysXForm(randomPlacement(gen, mode(gen)));
  for (int k = 0; k < static_cast<int>(model.specs.size()); ++k)
    if (model.specs[k].parent < 0) model.manipulator.addChild(placedSubtree(model.specs, placements, k));
  return model;
}

/// The frames by the member products: dh = parent dh * T(q), primary =
/// dh * placement, with T(q) composed onto the identity as the link tree
/// composes its joint transform.
std::vector<Frames> referenceFrames(Model const& model, OxPositionState const& p) {
  OxManipulatorActivePositionState fresh;
  fresh.setPositionState(p);
  Csx const base = model.manipulator.dhFrameInSystem(fresh);
  std::vector<Frames> frames;
  for (std::size_t i = 0; i < model.specs.size(); ++i) {
    OxManipulatorLink const& link = *model.manipulator.linkByIndex(static_cast<unsigned int>(i));
    int const parent = model.specs[i].parent;
    Csx joint = Csx::identity();
    link.linkKinematicsContainer().transformBy(joint, p.jointPositions()[static_cast<unsigned int>(i)].value());
    Frames f;
    f.dh = parent < 0 ? base : frames[static_cast<std::size_t>(parent)].dh;
    f.dh *= joint;
    f.primary = f.dh;
    f.primary *= link.linkKinematicsContainer().primaryFrame();
    frames.push_back(f);
  }
  return frames;
}

OxPositionState randomPosition(std::mt19937& gen, int n) {
  OxPositionState p;
  p.setJointPositions(randomValues(n, gen(), 3.5));
  p.setCoordSysXForm(randomPlacement(gen, std::uniform_int_distribution<unsigned int>(0, 3)(gen)));
  return p;
}

/// Exact values and the same mode.
::testing::AssertionResult sameFrame(Csx const& actual, Csx const& expected) {
  if (actual == expected && actual.mode() == expected.mode()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "frames differ (modes " << actual.mode() << ", " << expected.mode()
                                       << ")";
}

/// Every valid entry holds the reference frames; with `all`, every entry is
/// valid.
void expectStoredFrames(OxManipulatorActivePositionState const& ps, std::vector<Frames> const& expected,
                        bool all) {
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    OxLinkPositionState const& entry = ps.linkPositionStates()[static_cast<unsigned int>(i)];
    if (all) {
      ASSERT_TRUE(entry.locationInSystemValid());
    }
    if (!entry.locationInSystemValid()) continue;
    ASSERT_TRUE(sameFrame(entry.dhFrame(), expected[i].dh));
    ASSERT_TRUE(sameFrame(entry.primaryFrame(), expected[i].primary));
  }
}

TEST(OxLinkFrameStore, EveryReadEqualsTheMemberProductsInAnyOrderAndAfterCopies) {
  for (unsigned int seed = 0; seed < 300; ++seed) {
    SCOPED_TRACE(seed);
    Model const model = randomModel(seed);
    std::mt19937 gen(7000 + seed);
    int const n = static_cast<int>(model.specs.size());
    OxManipulatorActiveState s;
    for (int round = 0; round < 2; ++round) {
      OxPositionState const p = randomPosition(gen, n);
      std::vector<Frames> const expected = referenceFrames(model, p);
      s.setPositionState(p);
      // Links asked in random order for either frame: deep links fill their
      // ancestors on the way, and a copy taken halfway carries on alone.
      std::vector<unsigned int> order;
      for (unsigned int i = 0; i < static_cast<unsigned int>(n); ++i) order.push_back(i);
      std::shuffle(order.begin(), order.end(), gen);
      std::size_t const half = order.size() / 2;
      OxManipulatorActiveState* current = &s;
      OxManipulatorActiveState copy;
      for (std::size_t k = 0; k < order.size(); ++k) {
        if (k == half) {
          copy = s;
          expectStoredFrames(copy.activePositionState(), expected, false);
          current = &copy;
        }
        unsigned int const i = order[k];
        OxManipulatorLink const& link = *model.manipulator.linkByIndex(i);
        OxManipulatorActivePositionState& ps = current->activePositionState();
        if (gen() % 2) {
          ASSERT_TRUE(sameFrame(link.primaryFrameInSystem(ps), expected[i].primary)) << "link " << i;
          ASSERT_TRUE(sameFrame(link.dhFrameInSystem(ps), expected[i].dh)) << "link " << i;
        } else {
          ASSERT_TRUE(sameFrame(link.dhFrameInSystem(ps), expected[i].dh)) << "link " << i;
          ASSERT_TRUE(sameFrame(link.primaryFrameInSystem(ps), expected[i].primary)) << "link " << i;
        }
        ASSERT_TRUE(ps.linkPositionStates()[i].locationInSystemValid());
      }
      expectStoredFrames(current->activePositionState(), expected, true);
      // The state left behind at the copy keeps what it had and computes
      // the rest when asked.
      if (current != &s) {
        expectStoredFrames(s.activePositionState(), expected, false);
        for (unsigned int i = 0; i < static_cast<unsigned int>(n); ++i)
          ASSERT_TRUE(sameFrame(model.manipulator.linkByIndex(i)->primaryFrameInSystem(s.activePositionState()),
                                expected[i].primary));
        expectStoredFrames(s.activePositionState(), expected, true);
      }
    }
  }
}

TEST(OxLinkFrameStore, AskingOneLinkStoresItsAncestorsOnly) {
  // Chain 0-1-2 and a branch 3 off the base: asking link 1 fills 0 and 1.
  std::vector<LinkSpec> specs = randomChain(4, 3);
  specs[3].parent = -1;
  Model model;
  model.specs = specs;
  std::mt19937 gen(5);
  std::vector<Csx> const placements = {randomPlacement(gen, Csx::General), randomPlacement(gen, Csx::RotationOnly),
                                       randomPlacement(gen, Csx::TranslationOnly), Csx()};
  model.manipulator.addChild(placedSubtree(specs, placements, 0));
  model.manipulator.addChild(placedSubtree(specs, placements, 3));
  OxPositionState const p = randomPosition(gen, 4);
  OxManipulatorActiveState s;
  s.setPositionState(p);
  OxManipulatorActivePositionState& ps = s.activePositionState();
  model.manipulator.linkByIndex(1)->primaryFrameInSystem(ps);
  bool const valid[] = {true, true, false, false};
  for (unsigned int i = 0; i < 4; ++i)
    EXPECT_EQ(ps.linkPositionStates()[i].locationInSystemValid(), valid[i]) << "link " << i;
  expectStoredFrames(ps, referenceFrames(model, p), false);
}

}  // namespace
