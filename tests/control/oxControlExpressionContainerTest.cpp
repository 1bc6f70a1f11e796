/*
 * Checks what a control expression container does with its context, the set of plain pointers and
 * settings its expressions are evaluated with. The context takes part in comparison and is shared
 * by copies, but is not written; the core result belongs to each container alone. Most tests build
 * containers with the same tree through withTree and connect them to one of the two copies in
 * Context, so that equal content and equal addresses can be told apart. The containers only point
 * at the Context members, so a Context is declared before the containers that use it and outlives
 * them. The last test bounds how deeply trees may nest when read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxManipEndEffectorVelocity.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/oxControlTokens.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "oxVelocityTestKinds.h"

namespace {

using namespace OxVelocityTestKinds;

/// Context objects, two equal copies of each.
struct Context {
  // Must stay declared before the positions: members are initialised in declaration order, and the
  // positions are made from manipulator[0].
  OxIndividualManipulator manipulator[2] = {labelledChain(4), labelledChain(4)};
  OxPositionState position[2] = {positionOf(manipulator[0]), positionOf(manipulator[0])};
  OxEndEffectorSet set[2];
  OxManipulatorEndEffectorVelocity velocity[2] = {OxManipulatorEndEffectorVelocity::testObject(),
                                                  OxManipulatorEndEffectorVelocity::testObject()};
  OxStatedSystem system[2];
  OxDataMap dataMap[2];
  Context() {
    // One end effector in each set makes them equal to each other and different from a default
    // set, which a later test relies on.
    for (OxEndEffectorSet& s : set) s.addEndEffector(OxFrameEndEffector());
  }
  // Points the container at copy k. The flag, time step and index differ from the defaults (true,
  // 0.008, 0), so a value lost in a copy shows. The velocity control system is left unset.
  void connect(OxControlExpressionContainer& c, int k) {
    c.setIndividualManipulator(&manipulator[k]);
    c.setPositionState(&position[k]);
    c.setEndEffectorSet(&set[k]);
    c.setDesiredEndEffectorVelocity(&velocity[k]);
    c.setSystem(&system[k]);
    c.setDataMap(&dataMap[k]);
    c.setIsFixedBase(false);
    c.setTimeStep(0.004);
    c.setIndex(3);
  }
};

// Two calls give containers that compare equal but own separate trees, so any inequality in the
// tests comes from the context.
OxControlExpressionContainer withTree() {
  OxControlExpressionContainer c;
  c.setTopElement(OxExpressionDiagonalMatrix::testObject());
  return c;
}

TEST(OxControlExpressionContainer, ADefaultContainerHasNoContext) {
  OxControlExpressionContainer const c;
  EXPECT_EQ(c.system(), nullptr);
  EXPECT_EQ(c.individualManipulator(), nullptr);
  EXPECT_EQ(c.positionState(), nullptr);
  EXPECT_EQ(c.endEffectorSet(), nullptr);
  EXPECT_EQ(c.desiredEndEffectorVelocity(), nullptr);
  EXPECT_EQ(c.velocityControlSystem(), nullptr);
  EXPECT_EQ(c.dataMap(), nullptr);
  EXPECT_TRUE(c.isFixedBase());
  EXPECT_EQ(c.timeStep(), 0.008);
  EXPECT_EQ(c.index(), 0u);
  // Without a top element the value is empty; asking for it is allowed.
  EXPECT_EQ(c.value().rows(), 0u);
  EXPECT_TRUE(*c.coreResult() == OxCoreResult());
  EXPECT_TRUE(c.token() == OxToken(OxControl::OxControlNamespace + "controlExpressionContainer"));
}

TEST(OxControlExpressionContainer, CreatesTheExpressionNodes) {
  OxControlExpressionContainer const c;
  for (char const* kind : {"scalarConstant", "plus", "diagonalMatrix", "elementLogN", "transpose"}) {
    // The caller owns the new node. The dynamic_cast gives null both for an unknown token and for
    // an object that is no expression, so one check covers both.
    std::unique_ptr<OxXmlObject> node(c.newObjectFromToken(OxControl::OxControlNamespace + kind));
    EXPECT_NE(dynamic_cast<OxExpressionElement*>(node.get()), nullptr) << kind;
  }
}

TEST(OxControlExpressionContainer, TheContextIsNotWritten) {
  Context ctx;
  OxControlExpressionContainer written = withTree();
  ctx.connect(written, 0);
  std::string text;
  ASSERT_TRUE(written.writeToBuffer(text, OxControlExpressionContainer::classToken()));
  OxControlExpressionContainer back;
  ASSERT_TRUE(back.readFromBuffer(text));
  ASSERT_NE(back.topElement(), nullptr);
  EXPECT_TRUE(back.topElement()->equality(written.topElement()));
  EXPECT_EQ(back.individualManipulator(), nullptr);
  EXPECT_TRUE(back.isFixedBase());
  EXPECT_EQ(back.timeStep(), 0.008);
  // The trees are equal, as checked above, so the lost context alone makes the containers differ.
  EXPECT_FALSE(back == written);
  // This tree evaluates to the same number of rows with and without a context; the next check
  // rules out that both are merely empty.
  EXPECT_EQ(back.value().rows(), written.value().rows());
  EXPECT_GT(back.value().rows(), 0u);

  // Each context pointer set on one side only makes the two unequal.
  OxControlExpressionContainer plain = withTree();
  // The baseline for the loop: only because the two start out equal does a later inequality point
  // to the one pointer that was set.
  ASSERT_TRUE(plain == back);
  for (int member = 0; member < 4; ++member) {
    OxControlExpressionContainer one = withTree();
    if (member == 0) one.setIndividualManipulator(&ctx.manipulator[0]);
    if (member == 1) one.setPositionState(&ctx.position[0]);
    if (member == 2) one.setEndEffectorSet(&ctx.set[0]);
    if (member == 3) one.setDesiredEndEffectorVelocity(&ctx.velocity[0]);
    // Both orders are tried, so the null pointer is met once on the right side and once on the
    // left.
    EXPECT_FALSE(one == plain) << member;
    EXPECT_FALSE(plain == one) << member;
  }
}

TEST(OxControlExpressionContainer, ComparesWhatThePointersPointAt) {
  Context ctx;
  OxControlExpressionContainer a = withTree(), b = withTree();
  ctx.connect(a, 0);
  ctx.connect(b, 1);
  // The two contexts lie at different addresses, so this holds only if the comparison follows the
  // pointers.
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a.equality(&b));
  // The stated system, the velocity control system and the data map are
  // not compared (the velocity control system is never dereferenced here).
  b.setSystem(nullptr);
  b.setDataMap(nullptr);
  int somewhere = 0;
  b.setVelocityControlSystem(reinterpret_cast<OxVelocityControlSystem const*>(&somewhere));
  EXPECT_TRUE(a == b);

  // An empty set against one with a frame end effector.
  OxEndEffectorSet other;
  b.setEndEffectorSet(&other);
  EXPECT_FALSE(a == b);
  // Every change is undone before the next one, so each inequality has a single cause.
  b.setEndEffectorSet(&ctx.set[1]);
  b.setIndex(2);
  EXPECT_FALSE(a == b);
  b.setIndex(3);
  b.setTimeStep(0.01);
  EXPECT_FALSE(a == b);
  b.setTimeStep(0.004);
  b.setIsFixedBase(true);
  EXPECT_FALSE(a == b);
  EXPECT_FALSE(a.equality(nullptr));
  // A container of another class is refused, as is a null pointer above.
  OxExpressionContainer const plain;
  EXPECT_FALSE(a.equality(&plain));
}

TEST(OxControlExpressionContainer, CopiesShareTheContextAndNotTheCoreResult) {
  Context ctx;
  OxControlExpressionContainer source = withTree();
  ctx.connect(source, 0);
  // Marks the source's core result, so that the checks below can tell whether it travels with a
  // copy.
  source.coreResult()->setPrimaryDeterminant(7.0);

  OxControlExpressionContainer const copy(source);
  EXPECT_EQ(copy.individualManipulator(), &ctx.manipulator[0]);
  EXPECT_EQ(copy.system(), &ctx.system[0]);
  EXPECT_EQ(copy.dataMap(), &ctx.dataMap[0]);
  EXPECT_EQ(copy.index(), 3u);
  EXPECT_EQ(copy.timeStep(), 0.004);
  // The copy starts with a default core result and yet equals the source below: the core result is
  // not compared.
  EXPECT_TRUE(*copy.coreResult() == OxCoreResult());
  EXPECT_TRUE(copy == source);
  // The tree is duplicated, unlike the context objects, whose addresses are shared.
  EXPECT_NE(copy.topElement(), source.topElement());

  OxControlExpressionContainer target;
  target.coreResult()->setPrimaryDeterminant(-2.0);
  target = source;
  EXPECT_TRUE(target == source);
  // Assignment takes over tree and context but leaves the target's own core result: it stays -2
  // and does not become 7.
  EXPECT_EQ(target.coreResult()->primaryDeterminant(), -2.0);
  EXPECT_EQ(target.desiredEndEffectorVelocity(), &ctx.velocity[0]);

  std::unique_ptr<OxXmlObject> clone(source.clone());
  EXPECT_TRUE(source.equality(clone.get()));
  // A new object is a default container, without the source's tree or context, whereas a clone
  // equals the source.
  std::unique_ptr<OxXmlObject> fresh(source.newObject());
  EXPECT_TRUE(OxControlExpressionContainer::nullObject().equality(fresh.get()));
}

TEST(OxControlExpressionContainer, TreesInsideNodesNestNoDeeperThanOperands) {
  // Each level reads a whole tree inside a node: a small document of many
  // levels must be refused before it exhausts the stack.
  struct Case {
    char const* name;
    // The tag of the outer node, and in the next field the tag of the element inside it that holds
    // a whole tree.
    char const* node;
    char const* tree;
  };
  Case const cases[] = {{"core matrix", "controlCore", "matrix"},
                        {"filter weights", "jointRateFilter", "weights"}};
  // Taken from the class, but the message expected below spells out 256, so the two have to change
  // together.
  unsigned int const limit = OxExpressionElement::maxReadDepth();
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    // Wraps one constant in the given number of node and tree pairs. Two levels of the first case
    // open controlCore, matrix, controlCore, matrix, then hold the constant.
    auto nested = [&](unsigned int levels) {
      std::string text = "<controlExpressionContainer xmlns=\"" + OxControl::OxControlNamespace + "\">";
      for (unsigned int i = 0; i < levels; ++i) text += std::string("<") + c.node + "><" + c.tree + ">";
      text += "<scalarConstant>1</scalarConstant>";
      // The closing tags come in reverse, tree before node, or the document would not be well
      // formed.
      for (unsigned int i = 0; i < levels; ++i) text += std::string("</") + c.tree + "></" + c.node + ">";
      return text + "</controlExpressionContainer>";
    };
    Ox::PrintCapture capture;
    OxControlExpressionContainer deepest;
    // Exactly the limit is still read, and silently; one level more is refused below.
    EXPECT_TRUE(deepest.readFromBuffer(nested(limit)));
    EXPECT_NE(deepest.topElement(), nullptr);
    EXPECT_EQ(capture.text(), "");

    // A fresh container, so the null top element shows that nothing of the refused document was
    // kept.
    OxControlExpressionContainer hostile;
    EXPECT_FALSE(hostile.readFromBuffer(nested(limit + 1)));
    EXPECT_EQ(hostile.topElement(), nullptr);
    EXPECT_NE(capture.text().find("OxExpressionContainer::read(): trees nested deeper than 256 levels"),
              std::string::npos)
        << capture.text();
  }
}

}  // namespace
