/*
 * Checks how a converter container turns joint torques into control inputs, both when it is empty
 * and when it holds a converter. An empty container copies the torques across, while a filled one
 * hands the work to its converter, here a test class that doubles each value so that the two paths
 * give different numbers. The same converter refuses to merge with another one, which shows when
 * the container asks it and when it decides alone. Copies must own a separate converter that
 * points back to the copy.
 */
#include <gtest/gtest.h>

#include "simulation/control/oxControlInputConverterContainer.h"
#include "simulation/dynamics/oxManipulatorControlInput.h"
#include "tests/simulation/oxJointControlFixture.h"

namespace {

using namespace OxJointControlTest;
typedef OxXmlVectorType<OxManipulatorTorque> Torques;
typedef OxXmlVectorType<OxManipulatorControlInput> Inputs;

/// A converter kind as application code would give one: every input is
/// twice the torque; merging refuses another converter.
class OxDoublingConverter : public OxBaseControlInputConverter {
public:
  OxToken token() const override { return OxToken("doublingConverter"); }
  void registerComponents() override { OxBaseControlInputConverter::registerComponents(); }
  OxXmlObject* clone() const override { return new OxDoublingConverter(*this); }
  OxXmlObject* newObject() const override { return new OxDoublingConverter(); }
  // The converter has no data of its own, so sharing the type is enough to be equal.
  bool equality(OxXmlObject const* other) const override {
    return dynamic_cast<OxDoublingConverter const*>(other);
  }
  bool selfTest() const override { return true; }
  void calculateControlInputs(OxStatedSystem const&, OxManipulatorSystemState const&, Torques const& torques,
                              Inputs& inputs) const override {
    // The caller's vector may have any length, so it is sized to the torques before being indexed.
    inputs.resize(torques.size());
    for (unsigned int i = 0; i < torques.size(); ++i) {
      inputs[i].jointControlInputs() = torques[i].jointTorques();
      for (unsigned int j = 0; j < torques[i].jointTorques().size(); ++j)
        inputs[i].jointControlInputs()[j].value() *= 2.0;
    }
  }
  // Only a null converter is accepted, so even merging with one of the same kind fails.
  bool mergeWith(OxBaseControlInputConverter const* other, OxStatedSystem const&) override {
    return other == nullptr;
  }
};

TEST(OxControlInputConverterContainer, EmptyPassesTorquesThrough) {
  OxStatedSystem const stated;
  OxManipulatorSystemState const desired;
  Torques torques;
  torques.pushBack(torqueOf(reals({1.0, -2.0, 3.0})));
  torques.pushBack(torqueOf(reals({1, 2, 3, 4, 5, 6, 7})));
  // One filled entry is passed in for two torques. The first output then shows that an existing
  // general input is kept, the second that a newly added entry has the default one.
  Inputs inputs(1, OxManipulatorControlInput::testObject());
  OxControlInputConverterContainer const empty;
  empty.calculateControlInputs(stated, desired, torques, inputs);
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_EQ(inputs[0].jointControlInputs(), reals({1.0, -2.0, 3.0}));
  EXPECT_EQ(inputs[0].generalControlInput(), OxManipulatorControlInput::testObject().generalControlInput());
  EXPECT_EQ(inputs[1].jointControlInputs(), reals({1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(inputs[1].generalControlInput(), OxGeneralForce());

  // No torques means no inputs: the two entries left from the call above have to go.
  empty.calculateControlInputs(stated, desired, Torques(), inputs);
  EXPECT_EQ(inputs.size(), 0u);
}

TEST(OxControlInputConverterContainer, HeldConverterDecides) {
  OxStatedSystem const stated;
  OxControlInputConverterContainer full;
  full.setTopElement(OxDoublingConverter());
  Torques torques;
  torques.pushBack(torqueOf(reals({1.5})));
  Inputs inputs;
  full.calculateControlInputs(stated, OxManipulatorSystemState(), torques, inputs);
  ASSERT_EQ(inputs.size(), 1u);
  // 1.5 doubled is 3.0; a pass-through would have left 1.5.
  EXPECT_EQ(inputs[0].jointControlInputs(), reals({3.0}));

  OxControlInputConverterContainer empty;
  EXPECT_TRUE(empty.mergeWith(full, stated)) << "an empty container merges with anything";
  EXPECT_TRUE(OxControlInputConverterContainer().mergeWith(empty, stated));
  EXPECT_TRUE(full.mergeWith(empty, stated));
  // Both sides hold a converter here, so the refusal of the doubling converter comes through.
  EXPECT_FALSE(full.mergeWith(full, stated));

  OxControlInputConverterContainer const copy(full);
  ASSERT_NE(copy.topElement(), nullptr);
  // A different address shows that the copy has its own converter, and the container link must
  // name the copy, not the source.
  EXPECT_NE(copy.topElement(), full.topElement());
  EXPECT_EQ(copy.topElement()->container(), &copy);
  EXPECT_FALSE(copy == empty);
}

}  // namespace
