#include <gtest/gtest.h>

#include <string>

#include "foundCore/oxPrint.h"
#include "grasping/oxObjectGraspingModule.h"
#include "grasping/stageOne/oxStageICapsuleGraspingRh.h"
#include "grasping/stageOne/oxStageISphereGraspingRh.h"
#include "grasping/stages/oxStageIIGraspingPassThrough.h"
#include "grasping/stages/oxStageIIIGraspingPassThrough.h"
#include "tests/grasping/oxGraspScenes.h"

namespace {

using namespace OxGraspScenes;

/// A stage-I calculator that counts its grasps and answers as told.
class CountingCalculator : public OxBaseStageIGraspingModule {
public:
  explicit CountingCalculator(bool succeeds = true) : m_succeeds(succeeds) {}
  OxToken token() const override { return OxToken("countingCalculator"); }
  // Copies the call count along with the answer, so a clone starts from the count of its source.
  OxXmlObject* clone() const override { return new CountingCalculator(*this); }
  OxXmlObject* newObject() const override { return new CountingCalculator(); }
  // Leaves the call count out, so a calculator that has run still equals one that has not. A null
  // pointer or another kind fails the cast and compares unequal.
  bool equality(OxXmlObject const* other) const override {
    auto const* calculator = dynamic_cast<CountingCalculator const*>(other);
    return calculator && calculator->m_succeeds == m_succeeds;
  }
  bool calculateGrasp(OxGraspDescriptor const&, OxStatedSystem const&, unsigned int, OxStatedSystem const&,
                      unsigned int) override {
    // Counted before the answer is decided, so a failing grasp counts as a call too.
    ++calls;
    if (!m_succeeds) Ox::Print::instance().write(4, "CountingCalculator: cannot grasp.\n");
    return m_succeeds;
  }
  OxEndEffectorSet& endEffectorSet(double, bool& changed) override {
    // Reports a change on each request, unlike an unlinked pipeline, which reports none.
    changed = true;
    return m_set;
  }
  OxEndEffectorSet& endEffectorSetForForceControl() override { return m_set; }
  OxManipulatorEndEffectorPlacement& endEffectorPositions(double) override { return m_placement; }
  OxManipulatorEndEffectorPlacement& endEffectorPositionsForForceControl() override { return m_placement; }
  OxGraspForces& graspForces() override { return m_forces; }

  int calls = 0;

private:
  bool m_succeeds;
  OxEndEffectorSet m_set;
  OxManipulatorEndEffectorPlacement m_placement;
  OxGraspForces m_forces;
};

struct Stages {
  bool one;
  bool two;
  bool three;
};

OxObjectGraspingModule pipeline(Stages stages, OxBaseStageIGraspingModule const& calculator) {
  OxObjectGraspingModule module;
  if (stages.one) {
    OxStageIGraspingContainer one;
    // This container ends with the block, so the module has to keep a copy of its own.
    one.setElement(calculator);
    module.setStageIGraspingContainer(one);
  }
  if (stages.two) module.setStageIIGraspingContainer(OxStageIIGraspingContainer::testObject());
  if (stages.three) module.setStageIIIGraspingContainer(OxStageIIIGraspingContainer::testObject());
  return module;
}

CountingCalculator* calculatorOf(OxObjectGraspingModule const& module) {
  return const_cast<CountingCalculator*>(
      dynamic_cast<CountingCalculator const*>(module.stageIGraspingContainer().element()));
}

class OxObjectGraspingModuleTest : public ::testing::Test {
protected:
  OxStatedSystem const m_scene = sceneOf(ball(0.045));
};

TEST_F(OxObjectGraspingModuleTest, AGraspNeedsAllThreeStages) {
  struct Case {
    char const* name;
    Stages stages;
    bool succeeds;
    bool result;
    int calls;
  };
  // With a stage missing, the expected count is 0: completeness is checked before the calculator
  // runs, so an incomplete pipeline does no partial work. With three stages the calculator runs
  // once and its answer becomes the result.
  Case const cases[] = {
      {"all empty", {false, false, false}, true, false, 0},
      {"no stage III", {true, true, false}, true, false, 0},
      {"no stage II", {true, false, true}, true, false, 0},
      {"no stage I", {false, true, true}, true, false, 0},
      {"complete", {true, true, true}, true, true, 1},
      {"the calculator fails", {true, true, true}, false, false, 1},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    OxObjectGraspingModule module = pipeline(c.stages, CountingCalculator(c.succeeds));
    Ox::PrintCapture messages;
    EXPECT_EQ(module.calculateGrasp(fingertip(), m_scene, 0, m_scene, 0), c.result);
    if (c.stages.one) {
      EXPECT_EQ(calculatorOf(module)->calls, c.calls);
    }
    // Only the calculator speaks.
    EXPECT_EQ(messages.text(), c.succeeds ? "" : "CountingCalculator: cannot grasp.\n");
  }
}

TEST_F(OxObjectGraspingModuleTest, LinksItsOwnStagesAndCopiesUnlinked) {
  OxStageIGraspingContainer given;
  given.setElement(CountingCalculator());
  OxObjectGraspingModule module = pipeline({false, true, true}, CountingCalculator());
  module.setStageIGraspingContainer(given);
  // Changing the container after handing it over must not reach the module, which still holds the
  // succeeding calculator.
  given.setElement(CountingCalculator(false));
  CountingCalculator const succeeding(true);
  EXPECT_TRUE(calculatorOf(module)->equality(&succeeding));

  ASSERT_TRUE(module.calculateGrasp(fingertip(), m_scene, 0, m_scene, 0));
  auto const* two =
      dynamic_cast<OxBaseStageIIGraspingModule const*>(module.stageIIGraspingContainer().element());
  auto const* three =
      dynamic_cast<OxBaseStageIIIGraspingModule const*>(module.stageIIIGraspingContainer().element());
  // The link leads to the element inside the module, not to the one in the container the caller
  // passed in.
  EXPECT_EQ(two->precursorPointer(), module.stageIGraspingContainer().element());
  EXPECT_NE(two->precursorPointer(), given.element());
  EXPECT_EQ(three->precursorPointer(), module.stageIIGraspingContainer().element());

  OxObjectGraspingModule copy(module);
  // Links take part in equality: the copy holds equal stages but is unlinked, so it differs until
  // its own calculateGrasp has run.
  EXPECT_NE(copy, module);
  ASSERT_TRUE(copy.calculateGrasp(fingertip(), m_scene, 0, m_scene, 0));
  EXPECT_EQ(copy, module);

  // Replacing stage I unlinks stage II, so nothing points at the discarded module.
  module.setStageIGraspingContainer(given);
  EXPECT_EQ(two->precursorPointer(), nullptr);
  EXPECT_NE(module, copy);
  // Starts as true so that the false expected below must have been written by the call.
  bool changed = true;
  EXPECT_EQ(module.endEffectorPositions(1.0).size(), 0u);
  EXPECT_EQ(module.endEffectorSet(0.0, changed).size(), 0u);
  EXPECT_FALSE(changed);
  EXPECT_EQ(module.graspForces().size(), 0u);
}

TEST_F(OxObjectGraspingModuleTest, OutputsComeDownFromTheCalculator) {
  OxObjectGraspingModule module = pipeline({true, true, true}, OxStageICapsuleGraspingRh());
  OxStatedSystem const rodScene = sceneOf(rod(OxVector(0, 0, 0), OxVector(0, 0, 1), 0.03));
  ASSERT_TRUE(module.calculateGrasp(fingertip(), rodScene, 0, rodScene, 0));
  // The container hands out a const element, while the output methods are not const.
  auto* calculator = const_cast<OxBaseStageIGraspingModule*>(module.stageIGraspingContainer().element());
  // Comparing addresses shows that the calculator's own object is passed through the stages, not a
  // copy of it.
  EXPECT_EQ(&module.endEffectorPositions(0.4), &calculator->endEffectorPositions(0.4));
  EXPECT_EQ(module.endEffectorPositions(0.4).size(), 6u);
  EXPECT_EQ(&module.endEffectorSetForForceControl(), &calculator->endEffectorSetForForceControl());
  EXPECT_EQ(module.endEffectorPositionsForForceControl().size(), 2u);
  EXPECT_EQ(module.graspForces()[0][0].size(), 5u);
}

TEST(OxStageGraspingContainer, WritesItsModuleUnderItsKind) {
  std::string text;
  OxStageIIGraspingContainer const two = OxStageIIGraspingContainer::testObject();
  ASSERT_TRUE(two.writeToBuffer(text, OxStageIIGraspingContainer::classToken()));
  // A pass-through has no values to save, so its element is written as nil and the element's name
  // alone tells which kind to create on reading.
  EXPECT_NE(text.find("<stageIIGraspingPassThrough xsi:nil=\"true\"/>"), std::string::npos) << text;
  OxStageIIGraspingContainer back;
  ASSERT_TRUE(back.readFromBuffer(text));
  EXPECT_EQ(back, two);

  OxStageIGraspingContainer const empty;
  ASSERT_TRUE(empty.writeToBuffer(text, OxStageIGraspingContainer::classToken()));
  // The stage-I kind names seen here end in Rh, so its absence shows that an empty container
  // writes no module.
  EXPECT_EQ(text.find("Rh"), std::string::npos) << text;

  OxObjectGraspingModule const sample = OxObjectGraspingModule::testObject();
  ASSERT_TRUE(sample.writeToBuffer(text, OxObjectGraspingModule::classToken()));
  for (char const* kind :
       {"stageISphereGraspingRh", "stageIIGraspingPassThrough", "stageIIIGraspingPassThrough"})
    EXPECT_NE(text.find(std::string("<") + kind + " xsi:nil=\"true\"/>"), std::string::npos) << kind;
  OxObjectGraspingModule read;
  ASSERT_TRUE(read.readFromBuffer(text));
  EXPECT_EQ(read, sample);
  // Half of the text lacks the closing tags, and the read has to report that.
  EXPECT_FALSE(read.readFromBuffer(text.substr(0, text.size() / 2)));
}

TEST(OxStageGraspingPassThrough, UnlinkedItHandsOutEmptyObjects) {
  OxStageIIIGraspingPassThrough three;
  OxStatedSystem const scene = sceneOf(ball(0.045));
  EXPECT_FALSE(three.calculateGrasp(fingertip(), scene, 0, scene, 0));
  // The caller gets a reference it can alter. The next request must still give an empty object, so
  // the resize to 3 may not last.
  three.graspForces().resize(3);
  EXPECT_EQ(three.graspForces().size(), 0u);
  EXPECT_EQ(three.endEffectorPositionsForForceControl().size(), 0u);
  OxStageIIGraspingPassThrough two;
  OxStageISphereGraspingRh sphere;
  two.setPrecursorPointer(&sphere);
  three.setPrecursorPointer(&two);
  // The request passes from stage III through stage II to the calculator, and the same object
  // comes back.
  EXPECT_EQ(&three.graspForces(), &sphere.graspForces());
  // Linked and unlinked modules differ; two linked to equal calculators agree.
  OxStageIIGraspingPassThrough other;
  EXPECT_FALSE(other.equality(&two));
  OxStageISphereGraspingRh anotherSphere;
  other.setPrecursorPointer(&anotherSphere);
  // The precursors are compared by value: two different calculators with equal contents make the
  // stages equal.
  EXPECT_TRUE(other.equality(&two));
  OxStageIIGraspingPassThrough const copy(two);
  // A copied stage does not inherit the pointer, so it cannot refer to a calculator that belongs
  // to another pipeline.
  EXPECT_EQ(copy.precursorPointer(), nullptr);
}

}  // namespace
