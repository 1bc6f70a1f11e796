#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "geometry/primitives/oxBox.h"
#include "geometry/shapes/oxStateCacheKey.h"
#include "geometry/shapes/oxSurfaceRevision.h"
#include "manipulator/actuators/oxContactMaterials.h"
#include "manipulator/actuators/oxLinkCollisionForce.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "manipulator/stated/oxSystemActiveState.h"

namespace {

using Forces = OxXmlVectorType<OxManipulatorExternalForce>;
unsigned int const Base = OxManipulatorExternalForce::m_theBaseIndex;

/// A "metal" surface of the given spring constant.
OxShape::SurfaceMap metalOfSpring(double springConstant) {
  OxDataMap values;
  values.add("oxSurfaceTensionSpringConstant", springConstant);
  OxShape::SurfaceMap surfaces;
  surfaces.add(OxXmlBasicType<std::string>("metal"), values);
  return surfaces;
}

/// The forces one interaction pass of `system` gives in `state`.
Forces interactionForces(OxManipulatorSystem const& system, OxManipulatorSystemState const& state) {
  OxSystemActiveState active;
  active.setNonredundantState(state);
  system.processlinkInteractions(active, 0.0);
  return active.generalForceVector();
}

TEST(OxContactMaterials, ValuesBelongToTheMaterialsTheyWereSetFor) {
  OxContactMaterials materials;
  materials.select("steel", "wood");
  EXPECT_EQ(materials.surface(), nullptr);
  EXPECT_EQ(materials.friction(), nullptr);
  materials.setSurface({1.0, 2.0, 3.0});
  materials.setFriction({4.0, 5.0, 6.0, 7.0});
  materials.select("steel", "wood");
  ASSERT_NE(materials.surface(), nullptr);
  ASSERT_NE(materials.friction(), nullptr);
  EXPECT_EQ(materials.surface()->damperConstant, 2.0);
  EXPECT_EQ(materials.friction()->kinetic, 7.0);
  // The same names the other way round are another pair of bodies.
  materials.select("wood", "steel");
  EXPECT_EQ(materials.surface(), nullptr);
  EXPECT_EQ(materials.friction(), nullptr);
}

TEST(OxContactMaterials, ATableGivesEachPairItsOwnRecordInEveryOrder) {
  // Pair i differs from the zero key in member i % 6 alone, so every member
  // tells pairs apart.
  auto pair = [](unsigned int i) {
    unsigned int part[6] = {0, 0, 0, 0, 0, 0};
    part[i % 6] = 1 + i / 6;
    return OxContactMaterialTable::PairKey{part[0], part[1], part[2], part[3], part[4], part[5]};
  };
  struct Pass {
    char const* name;
    std::vector<unsigned int> pairs;
  };
  Pass const passes[] = {{"first meeting", {0, 1, 2, 3}},      {"the same order", {0, 1, 2, 3}},
                         {"reversed", {3, 2, 1, 0}},           {"one left out", {3, 1, 0}},
                         {"a new pair between", {3, 6, 1, 0}}, {"a pair twice", {2, 2, 5, 2}},
                         {"that order again", {2, 2, 5, 2}},   {"the first order", {0, 1, 2, 3}}};
  OxContactMaterialTable table;
  std::map<unsigned int, OxContactMaterials*> records;
  for (Pass const& pass : passes) {
    SCOPED_TRACE(pass.name);
    table.rewind();
    for (unsigned int i : pass.pairs) {
      OxContactMaterials* const record = &table.at(pair(i));
      auto const known = records.find(i);
      if (known != records.end()) {
        EXPECT_EQ(record, known->second) << "pair " << i;
        continue;
      }
      for (auto const& other : records)
        EXPECT_NE(record, other.second) << "pairs " << i << ", " << other.first;
      records[i] = record;
    }
  }
  EXPECT_EQ(table.size(), records.size());
  table.clear();
  EXPECT_EQ(table.size(), 0u);
  table.rewind();
  table.at(pair(1));
  EXPECT_EQ(table.size(), 1u);
}

/// The link collision force a system holds.
OxLinkCollisionForce const& contactsOf(OxManipulatorSystem const& system) {
  return dynamic_cast<OxLinkCollisionForce const&>(system.linkInteractionsVector()[0]);
}

/// Gives every shape of every body's base link surfaces of its own material
/// name: each of the spring constant, damper constant and spring exponent
/// present or left to the model's default at random.
void randomSurfaces(OxManipulatorSystem& system, std::mt19937& random) {
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (unsigned int m = 0; m < system.numberOfManipulators(); ++m) {
    OxManipulatorLink const* base = system.manipulators()[m].linkByIndex(Base);
    for (unsigned int s = 0; s < base->numberOfShapes(); ++s) {
      OxDataMap values;
      if (unit(random) < 0.8) values.add("oxSurfaceTensionSpringConstant", 5000.0 + 50000.0 * unit(random));
      if (unit(random) < 0.8) values.add("oxSurfaceTensionDamperConstant", 40.0 * unit(random));
      if (unit(random) < 0.5) values.add("oxSurfaceTensionSpringExponent", 1.0 + 0.5 * unit(random));
      OxManipulatorSystem::SurfaceMap surfaces;
      surfaces.add(OxXmlBasicType<std::string>(base->shapeByIndex(s)->surfaceProperty()), values);
      ASSERT_TRUE(system.setSurfacesByKey(OxShapeStateCacheKey(static_cast<int>(m), -2, static_cast<int>(s)),
                                          surfaces));
    }
  }
}

/// The table scene sunk by a random depth, the bodies moving at random.
OxManipulatorSystemState randomState(std::mt19937& random) {
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  OxManipulatorSystemState state =
      OxStatedSystem::tableWithObjects(-0.008 + 0.004 * unit(random), true, true, true).state();
  for (unsigned int m = 0; m + 1 < state.velocityStates().size(); ++m)
    state.velocityStates()[m].generalVelocity() =
        OxGeneralMotion(OxVector(0.2 * unit(random), 0.05 * unit(random), 0.2 * unit(random)),
                        OxVector(unit(random), unit(random), unit(random)));
  return state;
}

Forces zeroForcesFor(OxManipulatorSystem const& system) {
  Forces forces(system.numberOfManipulators());
  for (unsigned int i = 0; i < system.numberOfManipulators(); ++i) {
    forces[i].resize(system.manipulators()[i].jointDof());
    forces[i].setToZeros();
  }
  return forces;
}

TEST(OxContactMaterials, KeptMaterialsGiveTheForcesOfMaterialsResolvedForEveryContact) {
  // The system's own link collision force keeps the materials from the
  // first step on; a copy of it that the system does not hold resolves them
  // for every contact, as before. Both step the same random states, so the
  // stick states they carry stay alike: forces and events agree bit for bit.
  std::mt19937 random(38);
  for (int scene = 0; scene < 4; ++scene) {
    SCOPED_TRACE(scene);
    OxManipulatorSystem system = OxStatedSystem::tableWithObjects(0.0, true, true, true).system();
    randomSurfaces(system, random);
    OxLinkCollisionForce const unheld(contactsOf(system));
    OxSystemActiveState kept;
    OxSystemActiveState resolved;
    unsigned int contacts = 0;
    for (int step = 0; step < 80; ++step) {
      SCOPED_TRACE(step);
      OxManipulatorSystemState const state = randomState(random);
      kept.setNonredundantState(state);
      resolved.setNonredundantState(state);
      system.processlinkInteractions(kept, 0.0);
      Forces forces = zeroForcesFor(system);
      unheld.forceBetweenLinks(resolved, system, 0.0, forces);
      for (unsigned int m = 0; m < system.numberOfManipulators(); ++m) {
        EXPECT_TRUE(kept.generalForceVector()[m] == forces[m]) << "manipulator " << m;
        OxManipulatorLink const* base = system.manipulators()[m].linkByIndex(Base);
        for (unsigned int s = 0; s < base->numberOfShapes(); ++s) {
          auto const& a = kept.collisionState().collisions(m, Base, s);
          auto const& b = resolved.collisionState().collisions(m, Base, s);
          ASSERT_EQ(a.size(), b.size());
          for (std::size_t e = 0; e < a.size(); ++e) EXPECT_TRUE(a[e] == b[e]);
          contacts += static_cast<unsigned int>(a.size());
        }
      }
    }
    EXPECT_GT(contacts, 80u * 3u);
  }
}

TEST(OxContactMaterials, ASystemThatChangesItsSurfacesResolvesThemAgain) {
  OxStatedSystem const scene = OxStatedSystem::tableWithObjects(-0.012, true, true, true);
  OxManipulatorSystem system = scene.system();
  auto forcesOf = [&scene](OxManipulatorSystem const& of) { return interactionForces(of, scene.state()); };
  Forces const before = forcesOf(system);
  // A stiffer sphere, set in place on the system whose link collision force
  // has kept the materials of the step above.
  OxManipulatorSystem::SurfaceMap const surfaces = metalOfSpring(90000.0);
  ASSERT_TRUE(system.setSurfacesByKey(OxShapeStateCacheKey(0, -2, 0), surfaces));
  Forces const after = forcesOf(system);
  // A copy holds a link collision force of its own that has kept nothing.
  OxManipulatorSystem const copy(system);
  Forces const fresh = forcesOf(copy);
  EXPECT_FALSE(after[0][Base] == before[0][Base]);
  for (unsigned int m = 0; m < system.numberOfManipulators(); ++m)
    EXPECT_TRUE(after[m] == fresh[m]) << "manipulator " << m;
}

TEST(OxContactMaterials, ASurfaceChangedThroughAHandedOutManipulatorBetweenTwoStepsGivesTheNewForces) {
  // The sphere slides, so its friction follows the normal force that the
  // spring constant sets.
  OxStatedSystem const scene = OxStatedSystem::tableWithObjects(-0.012, true, true, true);
  OxManipulatorSystemState state = scene.state();
  state.velocityStates()[0].generalVelocity() = OxGeneralMotion(OxVector(0.3, 0.0, 0.1), OxVector());
  OxManipulatorSystem system = scene.system();
  OxIndividualManipulator* sphere = system.manipulatorByLabel(system.manipulators()[0].label());
  ASSERT_NE(sphere, nullptr);
  auto forcesOf = [&state](OxManipulatorSystem const& of) { return interactionForces(of, state); };
  Forces const before = forcesOf(system);
  // Changed through the pointer handed out before the step, which the
  // system is not told of.
  OxManipulatorSystem::SurfaceMap const surfaces = metalOfSpring(90000.0);
  ASSERT_TRUE(sphere->setSurfacesByIDs(Base, 0, surfaces));
  Forces const after = forcesOf(system);
  Forces const fresh = forcesOf(OxManipulatorSystem(system));
  EXPECT_FALSE(after[0][Base] == before[0][Base]);
  for (unsigned int m = 0; m < system.numberOfManipulators(); ++m)
    EXPECT_TRUE(after[m] == fresh[m]) << "manipulator " << m;
}

TEST(OxContactMaterials, EverySurfaceSetterAdvancesTheSurfaceRevision) {
  OxShape::SurfaceMap const surfaces = metalOfSpring(5000.0);
  OxDataMap const values = *surfaces.lookupPointer(OxXmlBasicType<std::string>("metal"));
  OxBox box;
  box.setSurfaces(surfaces);
  OxIndividualManipulator manipulator;
  manipulator.setSurfaces(surfaces);
  struct Case {
    char const* name;
    std::function<void()> change;
  };
  Case const cases[] = {
      {"shape surfaces", [&] { box.setSurfaces(surfaces); }},
      {"shape surface properties", [&] { EXPECT_TRUE(box.setSurfaceProperties("metal", values)); }},
      {"shape surface name", [&] { box.setSurfaceProperty("metal"); }},
      {"shape surfaces for writing", [&] { box.surfaces(); }},
      {"manipulator surfaces", [&] { manipulator.setSurfaces(surfaces); }},
      {"manipulator surface properties",
       [&] { EXPECT_TRUE(manipulator.setSurfaceProperties("metal", values)); }},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint64_t const before = OxSurfaceRevision::current();
    c.change();
    EXPECT_GT(OxSurfaceRevision::current(), before);
  }
}

}  // namespace
