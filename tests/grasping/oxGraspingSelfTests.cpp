/*
 * Runs the self test that each listed grasping class brings along, from the modules and stage
 * containers to the calculators and the decision tree. One table pairs a class name with a
 * callable, and a single loop runs the rows in order. To cover a further class, include its header
 * and add a row.
 */
#include <gtest/gtest.h>

#include <functional>

#include "grasping/decisionTree/oxDecisionTreeBoxBranch.h"
#include "grasping/decisionTree/oxDecisionTreeCapsuleBranch.h"
#include "grasping/decisionTree/oxDecisionTreeConvexBranch.h"
#include "grasping/decisionTree/oxDecisionTreeSphereBranch.h"
#include "grasping/decisionTree/oxGraspingDecisionTreeBarbell.h"
#include "grasping/decisionTree/oxGraspingDecisionTreeBox.h"
#include "grasping/decisionTree/oxGraspingDecisionTreeCapsule.h"
#include "grasping/decisionTree/oxGraspingDecisionTreeContainer.h"
#include "grasping/decisionTree/oxGraspingDecisionTreeSphere.h"
#include "grasping/oxHandGraspingModule.h"
#include "grasping/oxManipulatorGraspingModule.h"
#include "grasping/oxObjectGraspingModule.h"
#include "grasping/stageOne/oxStageIBarbellGraspingRh.h"
#include "grasping/stageOne/oxStageIBoxGraspingRh.h"
#include "grasping/stageOne/oxStageICapsuleGraspingRh.h"
#include "grasping/stageOne/oxStageINewSphereGraspingRh.h"
#include "grasping/stageOne/oxStageISphereGraspingRh.h"
#include "grasping/stages/oxStageIGraspingContainer.h"
#include "grasping/stages/oxStageIIGraspingContainer.h"
#include "grasping/stages/oxStageIIGraspingPassThrough.h"
#include "grasping/stages/oxStageIIIGraspingContainer.h"
#include "grasping/stages/oxStageIIIGraspingPassThrough.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

// Turns a type into a callable without arguments, so that rows for unrelated classes fit into one
// table. T must be default constructible.
template <class T>
std::function<bool()> selfTestOf() {
  // The object is created when the row runs, not when the table is built. It is a temporary that
  // ends with the call, so no state passes from one row to the next.
  return [] { return OxScratchFolder::selfTestOf(T()); };
}

TEST(OxGraspingSelfTest, EveryClassPassesItsOwnSelfTest) {
  struct Case {
    // Only a label for the failure output. It is typed by hand beside the template argument, and
    // nothing checks that the two agree.
    char const* name;
    std::function<bool()> run;
  };
  Case const cases[] = {
      {"OxManipulatorGraspingModule", selfTestOf<OxManipulatorGraspingModule>()},
      {"OxHandGraspingModule", selfTestOf<OxHandGraspingModule>()},
      {"OxObjectGraspingModule", selfTestOf<OxObjectGraspingModule>()},
      {"OxStageIGraspingContainer", selfTestOf<OxStageIGraspingContainer>()},
      {"OxStageIIGraspingContainer", selfTestOf<OxStageIIGraspingContainer>()},
      {"OxStageIIIGraspingContainer", selfTestOf<OxStageIIIGraspingContainer>()},
      {"OxStageIIGraspingPassThrough", selfTestOf<OxStageIIGraspingPassThrough>()},
      {"OxStageIIIGraspingPassThrough", selfTestOf<OxStageIIIGraspingPassThrough>()},
      {"OxStageISphereGraspingRh", selfTestOf<OxStageISphereGraspingRh>()},
      {"OxStageINewSphereGraspingRh", selfTestOf<OxStageINewSphereGraspingRh>()},
      {"OxStageICapsuleGraspingRh", selfTestOf<OxStageICapsuleGraspingRh>()},
      {"OxStageIBarbellGraspingRh", selfTestOf<OxStageIBarbellGraspingRh>()},
      {"OxStageIBoxGraspingRh", selfTestOf<OxStageIBoxGraspingRh>()},
      {"OxGraspingDecisionTreeContainer", selfTestOf<OxGraspingDecisionTreeContainer>()},
      {"OxDecisionTreeBoxBranch", selfTestOf<OxDecisionTreeBoxBranch>()},
      {"OxDecisionTreeCapsuleBranch", selfTestOf<OxDecisionTreeCapsuleBranch>()},
      {"OxDecisionTreeConvexBranch", selfTestOf<OxDecisionTreeConvexBranch>()},
      {"OxDecisionTreeSphereBranch", selfTestOf<OxDecisionTreeSphereBranch>()},
      {"OxGraspingDecisionTreeBarbell", selfTestOf<OxGraspingDecisionTreeBarbell>()},
      {"OxGraspingDecisionTreeBox", selfTestOf<OxGraspingDecisionTreeBox>()},
      {"OxGraspingDecisionTreeCapsule", selfTestOf<OxGraspingDecisionTreeCapsule>()},
      {"OxGraspingDecisionTreeSphere", selfTestOf<OxGraspingDecisionTreeSphere>()},
  };
  for (Case const& c : cases) {
    // Without the trace a failure would show just the shared line below and not which class it
    // belongs to.
    SCOPED_TRACE(c.name);
    // A failed expectation does not end the test, so one run reports every class whose self test
    // returns false.
    EXPECT_TRUE(c.run());
  }
}

}  // namespace
