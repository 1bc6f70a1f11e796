/*
 * Checks that a copied control interface reports the same configuration file name.
 */
#include "rovelControlInterface/rovelControlInterface.h"

int main() {
  rovel::controlInterface arm;
  rovel::controlInterface copy(arm);
  return copy.configurationFilename() == arm.configurationFilename() ? 0 : 1;
}
