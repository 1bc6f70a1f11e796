// Seeds of the expression tree target: trees written by their own writer,
// one per node kind and a few nested ones.

#include <string>

#include "control/expressions/oxExpressionContainer.h"
#include "control/expressions/oxExpressionDiagonalMatrix.h"
#include "control/expressions/oxExpressionElementRoot.h"
#include "control/expressions/oxExpressionGeneralColumn.h"
#include "control/expressions/oxExpressionLessThan.h"
#include "control/expressions/oxExpressionScalarConstant.h"
#include "control/expressions/oxExpressionSingleElementColumn.h"
#include "control/expressions/oxExpressionSingleElementMatrix.h"
#include "control/expressions/oxExpressionTimes.h"
#include "control/expressions/oxExpressionTranspose.h"
#include "fuzz/support/oxFuzzSupport.h"

namespace {

// Wraps the node in a container, since the target reads whole container documents and not bare
// nodes. The class token is the one the target itself uses when it writes a tree again.
std::string text(OxExpressionElement const& top) {
  OxExpressionContainer container;
  container.setTopElement(top);
  std::string out;
  container.writeToBuffer(out, OxExpressionContainer::classToken());
  return out;
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  // A container without a top element cannot come from text(), which needs a node. The target
  // evaluates such a document and then stops, before its write and read-back checks.
  OxExpressionContainer empty;
  std::string out;
  empty.writeToBuffer(out, OxExpressionContainer::classToken());
  seeds.add("empty", out);
  seeds.add("scalar", text(OxExpressionScalarConstant::testObject()));
  seeds.add("lessThan", text(OxExpressionLessThan::testObject()));
  seeds.add("elementRoot", text(OxExpressionElementRoot::testObject()));
  seeds.add("singleElementColumn", text(OxExpressionSingleElementColumn::testObject()));
  seeds.add("singleElementMatrix", text(OxExpressionSingleElementMatrix::testObject()));
  seeds.add("diagonalMatrix", text(OxExpressionDiagonalMatrix::testObject()));
  seeds.add("generalColumn", text(OxExpressionGeneralColumn::testObject()));
  // Builds a product whose right operand has an operand of its own, so reading must descend
  // through times and transpose to the column. The transpose gets its child before it is handed to
  // the product, so the product receives it complete.
  OxExpressionTimes times;
  times.setLeft(OxExpressionDiagonalMatrix::testObject());
  OxExpressionTranspose transpose;
  transpose.setChild(OxExpressionGeneralColumn::testObject());
  times.setRight(transpose);
  seeds.add("nested", text(times));
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
