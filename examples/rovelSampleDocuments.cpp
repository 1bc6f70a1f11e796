// Writes the sample documents of the arm's control interface (a 7-joint arm
// and a 4-joint one, each with its controller, and a simulation of the
// 7-joint arm) into the folder named on the command line. An empty name
// would put the documents into the root folder and an option is no folder
// to fill: both are usage errors (a folder named "-x" is given as "./-x").

#include <cstdio>

#include "tests/rovelControlInterface/oxRovelTestDocuments.h"

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  return OxRovelTestDocuments::writeAll(argv[1]) ? 0 : 1;
}
