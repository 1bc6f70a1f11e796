#ifndef OX_TESTS_SIMULATION_OXSYSTEMSIMULATIONFIXTURE_H
#define OX_TESTS_SIMULATION_OXSYSTEMSIMULATIONFIXTURE_H

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "foundCore/oxPrint.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "simulation/oxSystemSimulation.h"
#include "tests/simulation/oxSimTestSupport.h"
#include "visualization/oxVisualizableStatedSystem.h"

// Small systems and a message capture shared by the simulation document's
// tests.
namespace OxSimulationTest {

/// One planar chain per entry with that many joints, labelled "arm<i>", its
/// links "arm<i>.<j>", all at rest at zero.
inline OxStatedSystem arms(std::initializer_list<unsigned int> joints) {
  OxStatedSystem stated = OxSimTest::statedWith(OxVector(0, 0, 1));
  unsigned int i = 0;
  for (unsigned int n : joints) {
    std::string const label = "arm" + std::to_string(i++);
    OxIndividualManipulator chain;
    chain.setLabel(label);
    if (n > 0) {
      OxManipulatorLink link = OxSimTest::rodLink(0.5, 1.0, 0.01);
      link.setLabel(label + "." + std::to_string(n - 1));
      for (unsigned int j = n - 1; j-- > 0;) {
        OxManipulatorLink parent = OxSimTest::rodLink(0.5, 1.0, 0.01);
        parent.setLabel(label + "." + std::to_string(j));
        parent.addChild(link);
        link = parent;
      }
      chain.addChild(link);
    }
    OxSimTest::Reals const zeros(n, OxXmlBasicType<double>(0.0));
    stated.addManipulator(chain, OxSimTest::positions(zeros), OxSimTest::velocities(zeros));
  }
  return stated;
}

/// The default set-up of the system document of `stated`.
inline OxSystemSimulation simulationOf(OxStatedSystem const& stated) {
  OxVisualizableStatedSystem document;
  document.setStatedSystem(stated);
  OxSystemSimulation simulation;
  EXPECT_TRUE(simulation.setFromVisualizableStatedSystem(document));
  return simulation;
}

/// The messages printed while it lives.
class Messages {
public:
  Messages() {
    m_previous = Ox::Print::instance().setSink(
        [this](int type, std::string const& text) { m_list.emplace_back(type, text); });
  }
  ~Messages() { Ox::Print::instance().setSink(m_previous); }
  Messages(Messages const&) = delete;
  Messages& operator=(Messages const&) = delete;

  /// Whether a message of that type and exactly that text was printed.
  bool has(int type, std::string const& text) const {
    for (auto const& m : m_list)
      if (m.first == type && m.second == text) return true;
    return false;
  }

private:
  Ox::Print::Sink m_previous;
  std::vector<std::pair<int, std::string> > m_list;
};

}  // namespace OxSimulationTest

#endif
