#ifndef OX_TESTS_CONTROL_OXVELOCITYTESTKINDS_H
#define OX_TESTS_CONTROL_OXVELOCITYTESTKINDS_H

#include <cmath>
#include <string>
#include <vector>

#include "control/endEffectors/oxPointEndEffector.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/state/oxPositionState.h"
#include "matrixUtilities/oxReArray.h"
#include "tests/manipulator/oxArmFixture.h"

// Shared by the Jacobian-tool and end-effector-set tests: a serial arm with
// labelled links, and an end-effector whose rows and sparsity are given.
namespace OxVelocityTestKinds {

/// A chain of n revolute DH links labelled "l0" .. "l<n-1>", on a base
/// labelled "chain" (so that an empty identifier names no link).
inline OxIndividualManipulator labelledChain(int n, unsigned int seed = 3) {
  std::vector<OxArmFixture::LinkSpec> const specs = OxArmFixture::randomChain(n, seed);
  std::vector<OxManipulatorLink> links;
  for (int k = 0; k < n; ++k) {
    links.push_back(OxArmFixture::linkOf(specs[k]));
    links.back().setLabel("l" + std::to_string(k));
  }
  for (int k = n - 1; k > 0; --k) links[k - 1].addChild(links[k]);
  OxIndividualManipulator m;
  m.setLabel("chain");
  m.addChild(links[0]);
  return m;
}

inline OxPositionState positionOf(OxIndividualManipulator const& m, unsigned int seed = 5) {
  OxPositionState p;
  p.setJointPositions(OxArmFixture::randomValues(static_cast<int>(m.jointDof()), seed, 1.2));
  return p;
}

/// Rows given as text, one string per row: '1' where the Jacobian may be
/// non-zero. The Jacobian holds generic non-zero values at the marked
/// entries (scaled by `value`), so that its rows are independent.
class PatternEndEffector : public OxPointEndEffector {
public:
  explicit PatternEndEffector(std::vector<std::string> rows = {}, double value = 1.0)
      : m_rows(std::move(rows)), m_value(value) {}
  OxXmlObject* clone() const override { return new PatternEndEffector(*this); }
  unsigned int doc() const override { return static_cast<unsigned int>(m_rows.size()); }
  void insertSparsityComponent(OxIndividualManipulator const&, unsigned int first,
                               OxEndEffectorRelativeLinkData const&, bool, SparsityMatrix& S) const override {
    for (unsigned int r = 0; r < m_rows.size(); ++r)
      for (unsigned int c = 0; c < m_rows[r].size() && c < S[first + r].size(); ++c)
        S[first + r][c] = m_rows[r][c] == '1';
  }
  void insertJacobianComponent(OxIndividualManipulator const&, unsigned int first,
                               OxEndEffectorRelativeLinkData const&, bool, OxManipulatorActiveState&,
                               OxReArray& J) const override {
    rightSizeJacobian(first, J.columns(), J);
    for (unsigned int r = 0; r < m_rows.size(); ++r)
      for (unsigned int c = 0; c < m_rows[r].size() && c < J.columns(); ++c)
        if (m_rows[r][c] == '1') J[first + r][c] = m_value * (1.5 + std::sin((r + 1.7) * (c + 0.9)));
  }

private:
  std::vector<std::string> m_rows;
  double m_value;
};

}  // namespace OxVelocityTestKinds

#endif
