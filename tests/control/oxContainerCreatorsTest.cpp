#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "control/endEffectors/oxEndEffectorRelativeLinkData.h"
#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/endEffectors/oxEndEffectorVector.h"
#include "control/endEffectors/oxFrameEndEffector.h"
#include "control/endEffectors/oxGeneralMotionFilter.h"
#include "control/endEffectors/oxPointEndEffector.h"
#include "control/endEffectors/oxPointMotionFilter.h"
#include "control/expressions/oxControlExpressionABCore.h"
#include "control/expressions/oxControlExpressionCore.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/expressions/oxControlExpressionEndEffectorErrorFilter.h"
#include "control/expressions/oxControlExpressionJointLimitAvoidance.h"
#include "control/expressions/oxControlExpressionJointRateFilter.h"
#include "control/expressions/oxExpressionContainer.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionPlus.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/expressions/oxExpressionTimes.h"
#include "control/velocity/oxIndividualVelocityControlDescription.h"
#include "control/velocity/oxSoftConstraintHandlerContainer.h"
#include "control/velocity/oxWlsSoftConstraintHandler.h"
#include "tests/support/oxCompoundRegistrationCheck.h"

namespace {

/// The creators the class's own registration gives, run directly into a
/// table of its own: no sharing between containers takes part.
template <class Container>
class RegistrationOracle : public Container {
public:
  RegistrationOracle() { this->registerComponentCreators(); }
  void registerComponentCreator(OxToken const& token, OxXmlCreatorFunction creator) override {
    table.registerComponentCreator(token, creator);
  }
  OxXmlFactory table;
};

/// Equal tokens, namespaces included, and the same creators, in order.
bool sameTable(OxXmlFactory::CreatorMap const& a, OxXmlFactory::CreatorMap const& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
    if (i->first.namespaceAndToken() != j->first.namespaceAndToken() || i->second != j->second) return false;
  return true;
}

/// A random tree of sums, products and constants, nested up to `depth`.
void setRandomTree(std::mt19937& random, int depth, OxExpressionBaseBinary& node) {
  for (int side = 0; side < 2; ++side) {
    if (random() % 4 == 0) continue;
    std::unique_ptr<OxExpressionElement> operand;
    if (depth == 0 || random() % 2 == 0) {
      operand.reset(new OxExpressionScalarConstant(
          OxExpressionScalarConstant::objectWithValue(static_cast<double>(random() % 100) / 8)));
    } else {
      std::unique_ptr<OxExpressionBaseBinary> inner(
          random() % 2 ? static_cast<OxExpressionBaseBinary*>(new OxExpressionPlus) : new OxExpressionTimes);
      setRandomTree(random, depth - 1, *inner);
      operand = std::move(inner);
    }
    if (side == 0)
      node.setLeft(*operand);
    else
      node.setRight(*operand);
  }
}

template <class Container>
std::string written(Container const& container) {
  std::string text;
  EXPECT_TRUE(container.writeToBuffer(text, Container::classToken()));
  return text;
}

/// Containers made in random ways (default, sample, copy, read from a
/// written sample) and initialised in random order through creation,
/// writing or xmlInit each hold the oracle's creators, and those read back
/// write the text they were read from.
template <class Container>
void checkRandomContainers(std::mt19937& random, Container (*sample)(std::mt19937&)) {
  RegistrationOracle<Container> const oracle;
  ASSERT_FALSE(oracle.table.creatorMap().empty());
  std::vector<std::unique_ptr<Container>> made;
  for (int step = 0; step < 60; ++step) {
    switch (random() % 4) {
      case 0:
        made.emplace_back(new Container);
        break;
      case 1:
        made.emplace_back(new Container(sample(random)));
        break;
      case 2:
        if (!made.empty()) made.emplace_back(new Container(*made[random() % made.size()]));
        break;
      default: {
        Container const source = sample(random);
        std::string const text = written(source);
        std::unique_ptr<Container> back(new Container);
        ASSERT_TRUE(back->readFromBuffer(text));
        EXPECT_EQ(written(*back), text);
        made.push_back(std::move(back));
      }
    }
    if (made.empty()) continue;
    Container& some = *made[random() % made.size()];
    switch (random() % 3) {
      case 0:
        delete some.newObjectFromToken(oracle.table.creatorMap().begin()->first);
        break;
      case 1:
        written(some);
        break;
      default:
        some.xmlInit();
    }
  }
  for (std::unique_ptr<Container> const& c : made) {
    if (!c->xmlInitialized()) c->xmlInit();
    EXPECT_TRUE(sameTable(c->creatorMap(), oracle.table.creatorMap()));
  }
}

template <class Container>
Container randomTree(std::mt19937& random) {
  Container container;
  OxExpressionTimes top;
  setRandomTree(random, 3, top);
  container.setTopElement(top);
  return container;
}

OxEndEffectorVector sampleEndEffectors(std::mt19937&) { return OxEndEffectorVector::testObject(); }

OxSoftConstraintHandlerContainer sampleHandler(std::mt19937&) {
  return OxSoftConstraintHandlerContainer::testObject();
}

}  // namespace

TEST(ControlContainerCreators, EveryContainerHoldsWhatItsClassRegisters) {
  std::mt19937 random(61);
  {
    SCOPED_TRACE("expressionContainer");
    checkRandomContainers<OxExpressionContainer>(random, &randomTree<OxExpressionContainer>);
  }
  {
    SCOPED_TRACE("controlExpressionContainer");
    checkRandomContainers<OxControlExpressionContainer>(random, &randomTree<OxControlExpressionContainer>);
  }
  {
    SCOPED_TRACE("endEffectorVector");
    checkRandomContainers<OxEndEffectorVector>(random, &sampleEndEffectors);
  }
  {
    SCOPED_TRACE("softConstraintHandlerContainer");
    checkRandomContainers<OxSoftConstraintHandlerContainer>(random, &sampleHandler);
  }
}

TEST(ControlCompoundRegistrations, EveryObjectHoldsItsOwnMembers) {
  using OxCompoundRegistrationCheck::expectOwnMembers;
  std::mt19937 random(62);
  expectOwnMembers(random, OxControlExpressionEndEffectorErrorFilter::testObject());
  expectOwnMembers(random, OxControlExpressionJointLimitAvoidance::testObject());
  expectOwnMembers(random, OxControlExpressionJointRateFilter::testObject());
  expectOwnMembers(random, OxExpressionDiagonalMatrix::testObject());
  expectOwnMembers(random, OxExpressionGeneralColumn::testObject());
  expectOwnMembers(random, OxWlsSoftConstraintHandler::testObject());
  expectOwnMembers(random, OxEndEffectorSet::testObject());
  expectOwnMembers(random, OxIndividualVelocityControlDescription::testObject());
}

TEST(ControlCompoundRegistrations, EveryCoreEndEffectorAndEndEffectorPartHoldsItsOwnMembers) {
  using OxCompoundRegistrationCheck::expectOwnMembers;
  std::mt19937 random(64);
  expectOwnMembers(random, OxControlExpressionCore::testObject());
  expectOwnMembers(random, OxControlExpressionABCore::testObject());
  expectOwnMembers(random, OxPointEndEffector::testObject());
  expectOwnMembers(random, OxFrameEndEffector::testObject());
  expectOwnMembers(random, OxPointMotionFilter::testObject());
  expectOwnMembers(random, OxGeneralMotionFilter::testObject());
  expectOwnMembers(random, OxEndEffectorRelativeLinkData::testObject());
}
