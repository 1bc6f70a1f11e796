#include "matrixUtilities/oxReArray.h"

// Transposing twice gives the array back.
int main() {
  OxReArray const array = OxReArray::testObject();
  return array.transpose().transpose() == array ? 0 : 1;
}
