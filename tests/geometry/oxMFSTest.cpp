/*
 * Drives OxMFS through its weight functions, its Shepard and Navier blocks, the global solve, the
 * local solve and their failure paths. The model carries the data between calls: a test fills
 * m_pSpheres, a set-up call picks boundary nodes or nodes in influence, and later calls read what
 * earlier ones left in the model's members. The global path runs setGlobalMFSObject,
 * buildGlobalStiffnessMatrix, applyHomoBCIntoGlobalStiffnessMatrix, inverseMatrixOfKhat and
 * getToolPosition before force and deformation. The local path runs setValidSphereInInfluence,
 * buildStiffnessMatrixForLocalMFS and getToolPosition before its own solve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <random>

#include "foundCore/oxPrint.h"
#include "geometry/meshes/oxMFS.h"
#include "tests/support/oxSelfTestScratch.h"

namespace {

/// Eleven nodes at x = 0, 0.1, ..., 1, every radius 0.15.
void stretchModel(OxMFS& model) {
  model.setNumberOfSphere(11);
  for (unsigned int i = 0; i < 11; ++i) {
    // Neighbours are 0.1 apart and the radius is 0.15, so a sphere reaches the centres next to it
    // but not those 0.2 away.
    model.m_pSpheres[i].m_Center = OxVector(0.1 * i, 0, 0);
    model.m_pSpheres[i].m_Radius = 0.15;
  }
}

/// A small random cloud, radii large enough that every node sees several.
void cloudModel(OxMFS& model, unsigned int n, unsigned int seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> u(0, 1);
  model.setNumberOfSphere(n);
  for (unsigned int i = 0; i < n; ++i) {
    // The order in which the three draws are evaluated is up to the compiler, so the same seed can
    // give other coordinates elsewhere. Tests on this cloud therefore check relations between
    // results, not fixed positions.
    model.m_pSpheres[i].m_Center = OxVector(u(random), u(random), u(random));
    model.m_pSpheres[i].m_Radius = 0.9;
  }
}

TEST(MFS, Defaults) {
  OxMFS const m;
  EXPECT_TRUE(m.m_UseLocalMFS);
  EXPECT_FALSE(m.m_UseGlobalMFS);
  EXPECT_TRUE(m.m_NeedsSetUp);
  // The three constants agree with each other: 75/13 + 2 * 50/13 = 175/13, and 50/13 is the
  // 3.846... expected for m_Mu.
  EXPECT_EQ(m.m_LambdaPlusTwoMu, 175.0 / 13);
  EXPECT_EQ(m.m_Lambda, 75.0 / 13);
  EXPECT_EQ(m.m_Mu, 3.8461538461538467);
  EXPECT_EQ(m.getRadiusOfInfluence(), 0.5);
  EXPECT_EQ(m.getNumberOfSphere(), 0u);
  EXPECT_EQ(m.getSumOfWeight(OxVector(1, 2, 3)), 0.0);
}

TEST(MFS, WeightAndItsDerivatives) {
  OxMFS m;
  OxVector const c(1, 2, 3);
  EXPECT_EQ(m.weightFunction(c, c, 2), 1.0);
  // With s = distance / radius the values fit 1 - 6s^2 + 8s^3 - 3s^4. Here s = 1/2, which gives 1
  // - 1.5 + 1 - 0.1875 = 0.3125.
  EXPECT_EQ(m.weightFunction(c + OxVector(1, 0, 0), c, 2), 0.3125);
  EXPECT_EQ(m.weightFunction(c + OxVector(2, 0, 0), c, 2), 0.0);
  // The derivative is taken by s, not by distance: -12s + 24s^2 - 12s^3 at s = 1/2 is -6 + 6 - 1.5
  // = -1.5. The second derivative below is -12 + 24 - 9 = 3.
  EXPECT_EQ(m.dWeightFunction(c + OxVector(0, 1, 0), c, 2), -1.5);
  EXPECT_EQ(m.ddWeightFunction(c + OxVector(0, 0, 1), c, 2), 3.0);
  // With 1 as the last argument, s is the signed x offset over the radius, here -2 / 2 = -1, and
  // the polynomial gives 1 - 6 - 8 - 3 = -16.
  EXPECT_EQ(m.weightFunction(c - OxVector(2, 0, 0), c, 2, 1), -16.0);
  EXPECT_EQ(m.weightFunction(c, c, 2, 7), 1.0);

  m.setNumberOfSphere(1);
  m.m_pSpheres[0].m_Center = c;
  m.m_pSpheres[0].m_Radius = 2;
  EXPECT_EQ(m.dAxisWeightFunction(c, 0, 1), 0.0);
  // The axis versions differentiate by position, so the second derivative at the centre, -12 by s,
  // is divided by the radius squared, 4.
  EXPECT_EQ(m.ddAxisWeightFunction(c, 0, 2), -12.0 / 4);
  EXPECT_EQ(m.ddCrossAxisWeightFunction(c, 0, 4), 0.0);
  // Just inside the cut-off the weight still counts, its derivatives do not.
  OxVector const edge = c + OxVector(2 * 0.999999995, 0, 0);
  EXPECT_NEAR(m.weightFunction(edge, c, 2), 0.0, 1e-12);
  EXPECT_EQ(m.dAxisWeightFunction(edge, 0, 1), 0.0);
  // Without the cut-off this would be about 12 * 2 * 5e-9 / 4 = 3e-8, so the exact comparison with
  // zero does test it.
  EXPECT_EQ(m.ddAxisWeightFunction(edge, 0, 1), 0.0);
}

TEST(MFS, SpatialDerivativesAgreeWithFiniteDifferences) {
  OxMFS m;
  m.setNumberOfSphere(1);
  m.m_pSpheres[0].m_Center = OxVector(0.2, -0.1, 0.3);
  m.m_pSpheres[0].m_Radius = 1.3;
  std::mt19937 random(11);
  // An offset is at most 0.6 * sqrt(3), about 1.04, which is below the radius 1.3, so the trial
  // points stay where the weight is smooth.
  std::uniform_real_distribution<double> u(-0.6, 0.6);
  double const h = 1e-5;
  OxVector const axes[3] = {OxVector(1, 0, 0), OxVector(0, 1, 0), OxVector(0, 0, 1)};
  for (int trial = 0; trial < 20; ++trial) {
    OxVector const x = m.m_pSpheres[0].m_Center + OxVector(u(random), u(random), u(random));
    auto w = [&](OxVector const& p) { return m.weightFunction(p, m.m_pSpheres[0].m_Center, 1.3); };
    for (short a = 0; a < 3; ++a) {
      OxVector const e = axes[a] * h;
      double const first = (w(x + e) - w(x - e)) / (2 * h);
      EXPECT_NEAR(m.dAxisWeightFunction(x, 0, static_cast<short>(a + 1)), first, 1e-6);
      // Differencing the first derivative divides rounding errors by 2h. A second difference of
      // the weight itself would divide them by h^2 = 1e-10.
      double const second = (m.dAxisWeightFunction(x + e, 0, static_cast<short>(a + 1)) -
                             m.dAxisWeightFunction(x - e, 0, static_cast<short>(a + 1))) /
                            (2 * h);
      EXPECT_NEAR(m.ddAxisWeightFunction(x, 0, static_cast<short>(a + 1)), second, 1e-5);
      short const b = static_cast<short>((a + 1) % 3);
      OxVector const eb = axes[b] * h;
      double const cross = (m.dAxisWeightFunction(x + eb, 0, static_cast<short>(a + 1)) -
                            m.dAxisWeightFunction(x - eb, 0, static_cast<short>(a + 1))) /
                           (2 * h);
      // Codes 1 to 3 name one axis and 4 to 6 a pair: 4 is x with y, 5 is y with z, 6 is z with x,
      // which is why b is the axis after a.
      EXPECT_NEAR(m.ddCrossAxisWeightFunction(x, 0, static_cast<short>(a + 4)), cross, 1e-5);
    }
  }
}

TEST(MFS, NavierBlockIsTheOperatorOnTheShepardFunction) {
  OxMFS m;
  cloudModel(m, 6, 3);
  OxVector const axes[3] = {OxVector(1, 0, 0), OxVector(0, 1, 0), OxVector(0, 0, 1)};
  double const h = 1e-4;
  OxVector const x(0.45, 0.5, 0.55);
  for (unsigned int sphere = 0; sphere < 6; ++sphere) {
    auto shepard = [&](OxVector const& p) { return m.getHI3(p, sphere)[0][0]; };
    double hess[3][3];
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) {
        OxVector const ea = axes[a] * h, eb = axes[b] * h;
        // For a == b the two middle terms both fall on x, which leaves (f(x + 2h) - 2f(x) + f(x -
        // 2h)) / 4h^2, so one formula serves the diagonal too.
        hess[a][b] =
            (shepard(x + ea + eb) - shepard(x + ea - eb) - shepard(x - ea + eb) + shepard(x - ea - eb)) /
            (4 * h * h);
      }
    // The return value is not used: the sums stay in the model for getBI3. They are taken at x
    // after the differencing above, which evaluates getHI3 at shifted points.
    m.getSumDataForShepardFunction(x);
    OxMFS::Block const B = m.getBI3(x, sphere);
    for (int a = 0; a < 3; ++a) {
      int const b = (a + 1) % 3, c = (a + 2) % 3;
      // The diagonal takes the second derivative along its own axis times lambda + 2 mu, plus mu
      // times the other two. Off the diagonal it is the mixed derivative times lambda + mu.
      EXPECT_NEAR(B[a][a], m.m_LambdaPlusTwoMu * hess[a][a] + m.m_Mu * (hess[b][b] + hess[c][c]), 1e-4);
      EXPECT_NEAR(B[a][b], (m.m_Mu + m.m_Lambda) * hess[a][b], 1e-4);
      EXPECT_EQ(B[a][b], B[b][a]);
    }
  }
  // The Shepard functions sum to one.
  double sum = 0;
  for (unsigned int sphere = 0; sphere < 6; ++sphere) sum += m.getHI3(x, sphere)[1][1];
  EXPECT_NEAR(sum, 1, 1e-14);
}

TEST(MFS, GlobalSolutionGivesTheUniformStretch) {
  OxMFS m;
  stretchModel(m);
  // Axis 1 with limit 0 fixes the nodes at x = 0, which is node 0 alone. Ten of the eleven nodes
  // stay free, while m_GlobalSize still counts all of them: 3 * 11 = 33.
  m.setGlobalMFSObject(0, 1);
  EXPECT_TRUE(m.m_pSpheres[0].m_Fixed);
  EXPECT_FALSE(m.m_pSpheres[1].m_Fixed);
  EXPECT_EQ(m.getNumberOfBoundary(), 1u);
  EXPECT_EQ(m.getNumberOfValidSphereInInfluence(), 10u);
  EXPECT_EQ(m.m_GlobalSize, 33u);
  ASSERT_TRUE(m.buildGlobalStiffnessMatrix());
  ASSERT_TRUE(m.applyHomoBCIntoGlobalStiffnessMatrix());
  ASSERT_TRUE(m.inverseMatrixOfKhat());
  // Despite its name this call stores the given position in the model, and the force and
  // deformation calls below work from it.
  m.getToolPosition(0.1, 0, 0);
  ASSERT_TRUE(m.computeToolForceFromGlobalMFS(10));
  ASSERT_TRUE(m.computeNodalDeformationFromGlobalMFS(10));
  double error = 0;
  for (unsigned int i = 0; i < 11; ++i) {
    // Pulling node 10 by 0.1 should stretch the row linearly, so node i moves 0.01 * i; node 5,
    // for example, moves 0.05. The fixed node 0 adds nothing to the error.
    OxVector const expected = i == 0 ? OxVector() : OxVector(0.1 * 0.1 * i, 0, 0);
    OxVector const got = i == 0 ? OxVector()
                                : OxVector(m.m_pNodalDisplacements[3 * i], m.m_pNodalDisplacements[3 * i + 1],
                                           m.m_pNodalDisplacements[3 * i + 2]);
    error += (got - expected).magSquared();
  }
  EXPECT_LE(error, 1e-5);
  EXPECT_TRUE(std::isfinite(m.m_ToolForce.x));
  EXPECT_TRUE(m.selfTest());

  // The copy is independent and equal; a change tells them apart.
  OxMFS copy(m);
  EXPECT_TRUE(copy == m);
  // Entry 3 is the x displacement of node 1, as each node owns three consecutive entries.
  copy.m_pNodalDisplacements[3] += 1;
  EXPECT_FALSE(copy == m);
  OxMFS assigned;
  assigned = m;
  EXPECT_TRUE(assigned == m);
}

TEST(MFS, InverseFromTheTextFile) {
  OxScratchFolder const scratch;
  ASSERT_FALSE(scratch.path().empty());
  OxMFS m;
  stretchModel(m);
  m.setGlobalMFSObject(0, 1);
  ASSERT_TRUE(m.buildGlobalStiffnessMatrix());
  ASSERT_TRUE(m.applyHomoBCIntoGlobalStiffnessMatrix());
  ASSERT_TRUE(m.inverseMatrixOfKhat());
  m.m_InverseMatrixFile = "kinv.dat";
  {
    std::ofstream out(m.m_InverseMatrixFile);
    // Seventeen significant digits are enough to bring a double back bit for bit, which the exact
    // matrix comparison below needs.
    out.precision(17);
    for (auto const& row : m.m_KHatInverse) {
      for (double v : row) out << v << ' ';
      out << '\n';
    }
  }
  OxMFS r;
  stretchModel(r);
  // The set-up call is enough before reading; this model never builds or inverts a matrix of its
  // own.
  r.setGlobalMFSObject(0, 1);
  r.m_InverseMatrixFile = "kinv.dat";
  ASSERT_TRUE(r.readInverseMatrixOfKhatForGlobalMFS());
  EXPECT_TRUE(r.m_KHatInverse == m.m_KHatInverse);

  // A short or damaged file fills only what it holds.
  {
    std::ofstream out("short.dat");
    out << "1 2 3 x 5\n";
  }
  r.m_InverseMatrixFile = "short.dat";
  ASSERT_TRUE(r.readInverseMatrixOfKhatForGlobalMFS());
  // Reading stops at the x, so 1, 2 and 3 land in the first row, the 5 is not used, and the next
  // entry keeps the value from the earlier file. The call still returns true.
  EXPECT_EQ(r.m_KHatInverse[0][2], 3.0);
  EXPECT_EQ(r.m_KHatInverse[0][3], m.m_KHatInverse[0][3]);

  r.m_InverseMatrixFile = "no/such/file.dat";
  Ox::PrintCapture capture;
  EXPECT_FALSE(r.readInverseMatrixOfKhatForGlobalMFS());
  EXPECT_EQ(capture.text(),
            "OxMFS::readInverseMatrixOfKhatForGlobalMFS Trouble opening file: no/such/file.dat.\n");
  EXPECT_EQ(OxMFS().m_InverseMatrixFile, "../../../data/foundation/KINV(NorixTest).dat");
}

TEST(MFS, NodesInInfluenceAndBoundary) {
  // Positions that binary fractions hold exactly.
  OxMFS m;
  stretchModel(m);
  // Multiples of 0.125 are exact, so the distance from node 5 to node 3 is exactly 0.25 and the
  // strict comparison with the radius is really tested. With steps of 0.1 rounding would decide.
  for (unsigned int i = 0; i < 11; ++i) m.m_pSpheres[i].m_Center = OxVector(0.125 * i, 0, 0);
  m.setRadiusOfInfluence(0.25);
  ASSERT_TRUE(m.setValidSphereInInfluence(5));
  // 0.25 away is not in influence; 0.125 away is.
  EXPECT_EQ(m.getNumberOfValidSphereInInfluence(), 2u);
  EXPECT_EQ(m.m_pNodeList[0], 4);
  EXPECT_EQ(m.m_pNodeList[1], 6);
  EXPECT_TRUE(m.m_pSpheres[4].m_InInfluence);
  EXPECT_FALSE(m.m_pSpheres[3].m_InInfluence);

  // The boundary limit, unlike the influence radius, is inclusive: node 3 lies exactly at 0.375
  // and is fixed, which makes four with nodes 0 to 2.
  m.setGlobalMFSObject(0.375, 1);
  EXPECT_EQ(m.getNumberOfBoundary(), 4u);
  EXPECT_TRUE(m.m_pSpheres[3].m_Fixed);
  EXPECT_FALSE(m.m_pSpheres[4].m_Fixed);
  // An axis other than 1 to 3 selects nothing: the boundary count drops to 0, but the m_Fixed
  // marks of the previous call stay.
  m.setGlobalMFSObject(0.375, 4);
  EXPECT_EQ(m.getNumberOfBoundary(), 0u);
  EXPECT_TRUE(m.m_pSpheres[3].m_Fixed);

  m.getToolPosition(1, 2, 3);
  m.getToolPosition();
  EXPECT_EQ(m.m_ToolPosition, OxVector());

  Ox::PrintCapture capture;
  EXPECT_FALSE(m.setValidSphereInInfluence(11));
  // Node 2 is valid and node 40 is not; the whole list is refused, so the count stays 0.
  unsigned int const bad[] = {2, 40};
  EXPECT_FALSE(m.setBoundaryConditionForGlobalMFS(bad, 2));
  EXPECT_EQ(capture.text(),
            "OxMFS::setValidSphereInInfluence(): node 11 outside the 11 spheres\n"
            "OxMFS::setBoundaryConditionForGlobalMFS(): node 40 outside the 11 spheres\n");
  EXPECT_EQ(m.getNumberOfBoundary(), 0u);
}

TEST(MFS, LocalSolution) {
  OxMFS m;
  cloudModel(m, 12, 5);
  m.setRadiusOfInfluence(0.6);
  ASSERT_TRUE(m.setValidSphereInInfluence(0));
  unsigned int const count = m.getNumberOfValidSphereInInfluence();
  ASSERT_GT(count, 0u);
  ASSERT_TRUE(m.buildStiffnessMatrixForLocalMFS(0));
  // The copy keeps the system as it was built, so the check below does not depend on what the
  // solve does to the matrix.
  OxReArray const K = m.m_LocalStiffness;
  m.getToolPosition(0.01, -0.02, 0.005);
  ASSERT_TRUE(m.computeNodalDeformationAndForceFromLocalMFS());
  // The displacements solve K x = -C t.
  for (unsigned int i = 0; i < 3 * count; ++i) {
    double sum = 0;
    // The first three entries hold the tool displacement and the unknowns follow, hence the offset
    // of 3.
    for (unsigned int j = 0; j < 3 * count; ++j) sum += K[i][j] * m.m_pLocalDisplacements[3 + j];
    double const rhs =
        -(m.m_ContactColumn[i][0] * 0.01 - m.m_ContactColumn[i][1] * 0.02 + m.m_ContactColumn[i][2] * 0.005);
    EXPECT_NEAR(sum, rhs, 1e-9);
  }
  EXPECT_EQ(m.m_pLocalDisplacements[0], 0.01);

  // No node in influence: the tool position alone; the force is the contact block's.
  m.setRadiusOfInfluence(1e-9);
  ASSERT_TRUE(m.setValidSphereInInfluence(0));
  ASSERT_TRUE(m.buildStiffnessMatrixForLocalMFS(0));
  ASSERT_TRUE(m.computeNodalDeformationAndForceFromLocalMFS());
  EXPECT_EQ(m.getNumberOfValidSphereInInfluence(), 0u);
  EXPECT_NEAR(m.m_ToolForce.x,
              m.m_ContactBlock[0][0] * 0.01 - m.m_ContactBlock[0][1] * 0.02 + m.m_ContactBlock[0][2] * 0.005,
              1e-15);
}

TEST(MFS, CountsSetApartFromTheirListsReadNoFurther) {
  OxMFS m;
  stretchModel(m);
  m.setRadiusOfInfluence(0.15);
  ASSERT_TRUE(m.setValidSphereInInfluence(5));
  ASSERT_TRUE(m.buildStiffnessMatrixForLocalMFS(5));
  // A global set-up resizes the shared counts but not the local buffer.
  m.setGlobalMFSObject(0, 1);
  // The local lists were made for two neighbours, 3 + 6 = 9 values, while the shared count now
  // says ten nodes, and 50 boundary nodes exceed the eleven spheres. Every consumer must bound its
  // loops by what its list really holds.
  m.setNumberOfBoundary(50);
  Ox::PrintCapture capture;
  EXPECT_FALSE(m.computeNodalDeformationFromLocalMFS());
  EXPECT_FALSE(m.computeToolForceFromLocalMFS());
  EXPECT_TRUE(m.applyHomoBCIntoGlobalStiffnessMatrix());
  OxMFS const copy(m);
  EXPECT_TRUE(copy == m);
}

TEST(MFS, DegenerateModelsReportAndKeepTheirResults) {
  // Spheres without radius: no weights.
  OxMFS m;
  stretchModel(m);
  for (unsigned int i = 0; i < 11; ++i) m.m_pSpheres[i].m_Radius = 0;
  Ox::PrintCapture capture;
  m.setRadiusOfInfluence(0.35);
  // Influence depends on the distance between centres alone, so nodes are found even though no
  // sphere has a radius; the failure comes only when weights are needed.
  ASSERT_TRUE(m.setValidSphereInInfluence(5));
  EXPECT_FALSE(m.buildStiffnessMatrixForLocalMFS(5));
  m.getToolPosition(0.1, 0, 0);
  EXPECT_FALSE(m.computeNodalDeformationFromLocalMFS());
  for (unsigned int i = 0; i < 3 + m.m_LocalSize; ++i) EXPECT_EQ(m.m_pLocalDisplacements[i], 0.0);
  EXPECT_NE(capture.text().find("has no weight"), std::string::npos) << capture.text();
  EXPECT_NE(capture.text().find("no valid local system built"), std::string::npos) << capture.text();

  // Spheres that reach no neighbour: a singular global system.
  capture.clear();
  OxMFS g;
  stretchModel(g);
  // A radius of 0.05 is half the spacing, so no sphere covers a neighbouring centre.
  for (unsigned int i = 0; i < 11; ++i) g.m_pSpheres[i].m_Radius = 0.05;
  g.setGlobalMFSObject(0, 1);
  g.buildGlobalStiffnessMatrix();
  g.applyHomoBCIntoGlobalStiffnessMatrix();
  EXPECT_FALSE(g.inverseMatrixOfKhat());
  // A failed inversion leaves an empty matrix, which is how the later calls can tell that there is
  // nothing to solve with.
  EXPECT_EQ(g.m_KHatInverse.rows(), 0u);
  g.getToolPosition(0.1, 0, 0);
  EXPECT_FALSE(g.computeToolForceFromGlobalMFS(10));
  EXPECT_FALSE(g.computeNodalDeformationFromGlobalMFS(10));
  EXPECT_FALSE(g.computeNodalDeformationFromGlobalMFS(11));
  for (unsigned int i = 0; i < g.m_GlobalSize; ++i) EXPECT_EQ(g.m_pNodalDisplacements[i], 0.0);
  EXPECT_EQ(g.m_ToolForce, OxVector());

  // A singular contact block.
  g.m_KHatInverse.setToZeros(33, 33);
  EXPECT_FALSE(g.computeToolForceFromGlobalMFS(10));
  EXPECT_FALSE(g.computeNodalDeformationFromGlobalMFS(10));
  EXPECT_NE(capture.text().find("singular block of node 10"), std::string::npos) << capture.text();

  // The second row is twice the first, so the determinant is 0 and the output must keep its
  // sevens.
  double in[3][3] = {{1, 2, 3}, {2, 4, 6}, {0, 0, 1}};
  double out[3][3] = {{7, 7, 7}, {7, 7, 7}, {7, 7, 7}};
  EXPECT_FALSE(m.invMat3x3(out, in));
  EXPECT_EQ(out[1][1], 7.0);
  double good[3][3] = {{2, 0, 0}, {0, 4, 1}, {0, 0, 1}};
  ASSERT_TRUE(m.invMat3x3(out, good));
  double product[3][3];
  // Both helpers take the output matrix first, so this forms good * out, which must be the
  // identity.
  m.multMat3x3(product, good, out);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(product[i][j], i == j ? 1 : 0, 1e-15);
}

}  // namespace
