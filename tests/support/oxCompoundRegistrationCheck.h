#ifndef OX_TESTS_SUPPORT_OXCOMPOUNDREGISTRATIONCHECK_H
#define OX_TESTS_SUPPORT_OXCOMPOUNDREGISTRATIONCHECK_H

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "xml/oxXmlCompoundType.h"

namespace OxCompoundRegistrationCheck {

/// Where a member sits in its object, by token local name.
typedef std::map<std::string, std::intptr_t> Places;

inline std::intptr_t placeIn(void const* object, void const* member) {
  return reinterpret_cast<std::intptr_t>(member) - reinterpret_cast<std::intptr_t>(object);
}

/// The members the class's own registerComponents() names, run directly:
/// no table shared between objects takes part.
template <class T>
class RegistrationOracle : public T {
public:
  RegistrationOracle() { this->registerComponents(); }
  void registerComponent(OxToken const& token, OxXmlObject* member) override {
    places[token.localName()] = placeIn(static_cast<T const*>(this), member);
  }
  void registerComponentReadOnly(OxToken const& token, OxXmlObject* member) override {
    places[token.localName()] = placeIn(static_cast<T const*>(this), member);
  }
  Places places;
};

/// Objects of T made in random ways (default, copies and clones of `sample`)
/// and initialised in random order each hold the members the oracle names,
/// at the same places within themselves.
template <class T>
void expectOwnMembers(std::mt19937& random, T const& sample) {
  RegistrationOracle<T> const oracle;
  ASSERT_FALSE(oracle.places.empty());
  std::vector<std::unique_ptr<T> > made;
  for (int i = 0; i < 30; ++i) {
    switch (random() % 3) {
      case 0:
        made.emplace_back(new T);
        break;
      case 1:
        made.emplace_back(new T(sample));
        break;
      default:
        made.emplace_back(static_cast<T*>(sample.clone()));
    }
    T& some = *made[random() % made.size()];
    if (!some.xmlInitialized()) some.xmlInit();
  }
  for (std::unique_ptr<T> const& object : made) {
    if (!object->xmlInitialized()) object->xmlInit();
    Places places;
    for (auto const& entry : *object->componentMap())
      places[entry.first.localName()] = placeIn(object.get(), entry.second);
    EXPECT_EQ(places, oracle.places);
  }
}

}  // namespace OxCompoundRegistrationCheck

#endif
