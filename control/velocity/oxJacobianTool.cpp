/*
 * Builds the Jacobian of a chosen list of end-effectors by stacking their row blocks, and looks
 * for a column order that gathers the structural zeros of the same matrix at the row ends. Both
 * jobs need an end-effector set, a manipulator and an active state, bound beforehand or taken from
 * a control expression container, and both check them first. They walk the list through one shared
 * helper, so a row number means the same in the matrix and in the pattern. The active state is
 * either one owned elsewhere or the tool's own, which is loaded from a plain position state.
 */
#include "control/velocity/oxJacobianTool.h"

#include <utility>

#include "control/endEffectors/oxEndEffectorSet.h"
#include "control/expressions/oxControlExpressionContainer.h"
#include "control/velocity/oxVelocityControlActiveStates.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "matrixUtilities/oxReArray.h"

namespace {

// The missing-binding warnings of the Jacobian build and of the sparsity
// analysis, in the order they are checked.
char const* const theJacobianTexts[3] = {
    ("OxJacobianTool::getJacobian(): attempt to calculate Jacobian without valid end-effector\n"),
    ("OxJacobianTool::getJacobian(): attempt to calculate Jacobian without valid manipulator\n"),
    ("OxJacobianTool::getJacobian(): attempt to calculate Jacobian without valid position state\n")};

char const* const theSparsityTexts[3] = {
    ("OxJacobianTool::sparsityAnalysis(): attempt to calculate sparsity matrix without valid end-effector\n"),
    ("OxJacobianTool::sparsityAnalysis(): attempt to calculate sparsity matrix without valid manipulator\n"),
    ("OxJacobianTool::sparsityAnalysis(): attempt to calculate sparsity matrix without valid position "
     "state\n")};

char const* const theJacobianNoStateText = "OxJacobianTool::getJacobian: NULL position state.\n";
char const* const theSparsityNoStateText = "OxControlExpressionCore::value: NULL position state.\n";

}  // namespace

// m_sparsityPattern is not copied, because each analysis fills it afresh.
OxJacobianTool::OxJacobianTool(OxJacobianTool const& other) : m_ownActiveState(other.m_ownActiveState) {
  copyBindings(other);
}

OxJacobianTool& OxJacobianTool::operator=(OxJacobianTool const& other) {
  if (this != &other) {
    m_ownActiveState = other.m_ownActiveState;
    copyBindings(other);
  }
  return *this;
}

void OxJacobianTool::copyBindings(OxJacobianTool const& other) {
  m_expressionContainer = other.m_expressionContainer;
  m_manipulator = other.m_manipulator;
  m_endEffectorSet = other.m_endEffectorSet;
  m_isFixedBase = other.m_isFixedBase;
  // A binding to the source's own state would outlive the source and read
  // another state than the one this tool was given: take this tool's own.
  m_activeState = other.m_activeState == &other.m_ownActiveState ? &m_ownActiveState : other.m_activeState;
}

// Reads the tool's own state even while m_activeState points to another one; it then does not show
// the state the Jacobian is built from.
OxManipulatorActivePositionState const& OxJacobianTool::activePositionState() const {
  return m_ownActiveState.activePositionState();
}

// Replaces any binding to an outside state: from here on the Jacobian is built from the tool's
// own.
void OxJacobianTool::setPositionState(OxPositionState const& state) {
  m_ownActiveState.setPositionState(state);
  m_activeState = &m_ownActiveState;
}

// A fixed base gives one column per joint; a free base adds the base columns. Without a
// manipulator the width is 0, so sizing a matrix needs no check first.
unsigned int OxJacobianTool::numJacobianColumns() const {
  if (m_manipulator == nullptr) return 0;
  return m_manipulator->jointDof() + (m_isFixedBase ? 0 : OxEndEffector::m_theBaseDof);
}

unsigned int OxJacobianTool::numHardJacobianRows() const {
  return m_endEffectorSet ? m_endEffectorSet->hardDoc() : 0;
}

unsigned int OxJacobianTool::numSoftJacobianRows() const {
  return m_endEffectorSet ? m_endEffectorSet->softDoc() : 0;
}

unsigned int OxJacobianTool::numAllJacobianRows() const {
  return m_endEffectorSet ? m_endEffectorSet->allDoc() : 0;
}

// An index listed twice counts twice, matching the two row blocks it gets in the build. With
// end-effectors of 6 and 3 rows, the list 0, 1, 5 gives 9.
unsigned int OxJacobianTool::numJacobianRows(IndexList const& indices) const {
  if (m_endEffectorSet == nullptr) return 0;
  // Counted as the build counts: an index outside the set adds no rows.
  unsigned int rows = 0;
  unsigned int const size = m_endEffectorSet->size();
  for (unsigned int index : indices)
    if (index < size) rows += m_endEffectorSet->endEffectors()[index].doc();
  return rows;
}

// Reports every missing binding, not just the first. The texts must come in the order set,
// manipulator, state.
bool OxJacobianTool::checkBindings(char const* const texts[3]) const {
  bool const missingSet = m_endEffectorSet == nullptr;
  bool const missingManipulator = m_manipulator == nullptr;
  bool const missingState = m_activeState == nullptr;
  if (missingSet) Ox::Print::instance().write(4, "%s", texts[0]);
  if (missingSet || missingManipulator) {
    if (missingManipulator) Ox::Print::instance().write(4, "%s", texts[1]);
    if (missingState) Ox::Print::instance().write(4, "%s", texts[2]);
    return false;
  }
  if (missingState) {
    Ox::Print::instance().write(4, "%s", texts[2]);
    return false;
  }
  return true;
}

// Calls insert with each listed end-effector and its first row. With 6 and 3 rows, the list 0, 5,
// 1 puts the first at row 0, reports 5 and puts the other at row 6, leaving no gap. The set is
// dereferenced unchecked, so callers run checkBindings() first.
template <class Insert>
void OxJacobianTool::forEachListed(IndexList const& indices, Insert insert) const {
  OxEndEffectorVector const& endEffectors = m_endEffectorSet->endEffectors();
  unsigned int const size = endEffectors.size();
  unsigned int row = 0;
  for (unsigned int index : indices) {
    if (index >= size) {
      Ox::Print::instance().write(4, "OxJacobianTool::getJacobian(): bad index, %d\n",
                                  static_cast<int>(index));
      continue;
    }
    OxEndEffector const& endEffector = endEffectors[index];
    insert(endEffector, row);
    row += endEffector.doc();
  }
}

bool OxJacobianTool::getJacobian(IndexList const& indices, OxReArray& J) const {
  // Sized before the bindings are checked, so J changes shape even when the call returns false.
  J.resizeArray(numJacobianRows(indices), numJacobianColumns());
  if (!checkBindings(theJacobianTexts)) return false;
  forEachListed(indices, [&](OxEndEffector const& endEffector, unsigned int row) {
    endEffector.insertJacobianComponent(*m_manipulator, row, endEffector.relativeLinkData(), m_isFixedBase,
                                        *m_activeState, J);
  });
  return true;
}

// Without a set this returns false with no message and leaves J as it was; the soft and all
// variants do likewise.
bool OxJacobianTool::getHardJacobian(OxReArray& J) const {
  return m_endEffectorSet != nullptr && getJacobian(m_endEffectorSet->hardConstraintIndices(), J);
}

bool OxJacobianTool::getSoftJacobian(OxReArray& J) const {
  return m_endEffectorSet != nullptr && getJacobian(m_endEffectorSet->softConstraintIndices(), J);
}

bool OxJacobianTool::getAllJacobian(OxReArray& J) const {
  return m_endEffectorSet != nullptr && getJacobian(m_endEffectorSet->allConstraintIndices(), J);
}

void OxJacobianTool::bindFromContainer(OxControlExpressionContainer const& container,
                                       char const* missingStateText) {
  m_expressionContainer = &container;
  m_manipulator = container.individualManipulator();
  m_endEffectorSet = container.endEffectorSet();
  m_isFixedBase = container.isFixedBase();
  // The control system's state for this container takes precedence; the container's own position
  // state is used only when there is none. With neither, the message is printed and m_activeState
  // stays as it was.
  if (OxManipulatorActiveState* state =
          OxVelocityControlActiveStates::activeState(container.velocityControlSystem(), container.index())) {
    m_activeState = state;
  } else if (container.positionState() != nullptr) {
    setPositionState(*container.positionState());
  } else {
    Ox::Print::instance().write(4, "%s", missingStateText);
  }
}

// The bindings taken from the container remain in the tool after the call and serve later calls
// that pass none.
bool OxJacobianTool::getJacobian(IndexList const& indices, OxControlExpressionContainer const* container,
                                 OxReArray& J) {
  if (container == nullptr) return false;
  bindFromContainer(*container, theJacobianNoStateText);
  return getJacobian(indices, J);
}

// A set must already be bound: without one the call returns before looking at the container, and
// the outputs keep their contents.
void OxJacobianTool::hardSparsityAnalysis(OxControlExpressionContainer const* container,
                                          IndexList& sparsityIndices, IndexList& zeroStart, bool& isSparse) {
  if (m_endEffectorSet != nullptr)
    sparsityAnalysis(m_endEffectorSet->hardConstraintIndices(), container, sparsityIndices, zeroStart,
                     isSparse);
}

void OxJacobianTool::softSparsityAnalysis(OxControlExpressionContainer const* container,
                                          IndexList& sparsityIndices, IndexList& zeroStart, bool& isSparse) {
  if (m_endEffectorSet != nullptr)
    sparsityAnalysis(m_endEffectorSet->softConstraintIndices(), container, sparsityIndices, zeroStart,
                     isSparse);
}

void OxJacobianTool::allSparsityAnalysis(OxControlExpressionContainer const* container,
                                         IndexList& sparsityIndices, IndexList& zeroStart, bool& isSparse) {
  if (m_endEffectorSet != nullptr)
    sparsityAnalysis(m_endEffectorSet->allConstraintIndices(), container, sparsityIndices, zeroStart,
                     isSparse);
}

void OxJacobianTool::sparsityAnalysis(IndexList const& indices, OxControlExpressionContainer const* container,
                                      IndexList& sparsityIndices, IndexList& zeroStart, bool& isSparse) {
  // A null container carries no bindings: the analysis uses the tool's own.
  if (container != nullptr) bindFromContainer(*container, theSparsityNoStateText);
  sparsityAnalysis(indices, sparsityIndices, zeroStart, isSparse);
}

// Example with one row 1 0 1 0: column 0 is set and stays. Column 1 is clear, and the last set
// column is 2, so the two are swapped, giving 1 1 0 0. Nothing is set after column 2, so the scan
// stops with zeroStart 2, sparsityIndices 0, 2, 2, 3 and isSparse true.
void OxJacobianTool::sparsityAnalysis(IndexList const& indices, IndexList& sparsityIndices,
                                      IndexList& zeroStart, bool& isSparse) {
  // On a missing binding the three outputs are left untouched, so they may still hold an earlier
  // result.
  if (!checkBindings(theSparsityTexts)) return;
  unsigned int const columns = numJacobianColumns();
  unsigned int const rows = numJacobianRows(indices);

  m_sparsityPattern.resize(rows);
  for (std::vector<bool>& row : m_sparsityPattern) row.assign(columns, false);
  // An index outside the set is skipped as the Jacobian build skips it, so
  // that the pattern's rows stay those of the Jacobian.
  forEachListed(indices, [&](OxEndEffector const& endEffector, unsigned int row) {
    endEffector.insertSparsityComponent(*m_manipulator, row, endEffector.relativeLinkData(), m_isFixedBase,
                                        m_sparsityPattern);
  });

  isSparse = false;
  sparsityIndices.resize(columns);
  for (unsigned int j = 0; j < columns; ++j) sparsityIndices[j] = j;
  // The value columns, one past the last index, stands for a row in which no zero tail was
  // recorded.
  zeroStart.assign(rows, columns);
  if (rows == 0) return;

  // One column cursor shared by all rows: a later row only reorders columns
  // that no earlier row has claimed.
  unsigned int cursor = 0;
  for (unsigned int l = 0; l < rows; ++l) {
    // The test for zero columns must come first, since columns - 1 would wrap round to a huge
    // unsigned value.
    if (columns == 0 || cursor >= columns - 1) continue;
    // The last column is not tested, as no column follows it to swap with.
    for (unsigned int j = cursor; j < columns - 1; ++j) {
      cursor = j;
      if (m_sparsityPattern[l][j]) {
        // Parks the cursor past the end. The next pass overwrites it, so this lasts only when the
        // final tested column is set; all later rows are then skipped.
        cursor = columns + 1;
        continue;
      }
      zeroStart[l] = j;
      isSparse = true;
      unsigned int found = columns;
      for (unsigned int f = columns - 1; f > j; --f)
        if (m_sparsityPattern[l][f]) {
          found = f;
          break;
        }
      if (found == columns) break;  // clear from column j to the end
      // Whole columns are swapped, in every row, so that the pattern keeps a single column order.
      for (std::vector<bool>& row : m_sparsityPattern) {
        bool const swapped = row[j];
        row[j] = row[found];
        row[found] = swapped;
      }
      // Records the swap partner of column j, not a finished permutation: a value can occur twice,
      // and the swaps have to be replayed in increasing j.
      sparsityIndices[j] = found;
      zeroStart[l] = j + 1;
      cursor = j + 1;
    }
  }
}
