#ifndef OX_TESTS_SUPPORT_OXCONTAINERCREATORSCHECK_H
#define OX_TESTS_SUPPORT_OXCONTAINERCREATORSCHECK_H

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "xml/oxXmlBaseVariableCompoundType.h"

namespace OxContainerCreatorsCheck {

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
inline bool sameTable(OxXmlFactory::CreatorMap const& a, OxXmlFactory::CreatorMap const& b) {
  if (a.size() != b.size()) return false;
  for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
    if (i->first.namespaceAndToken() != j->first.namespaceAndToken() || i->second != j->second) return false;
  return true;
}

template <class Container>
std::string written(Container const& container) {
  std::string text;
  EXPECT_TRUE(container.writeToBuffer(text, container.token()));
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

}  // namespace OxContainerCreatorsCheck

#endif
