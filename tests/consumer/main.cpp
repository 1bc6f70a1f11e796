// Uses the installed toolkit the way an application does: writes a frame to
// an XML buffer and reads it back, then reads the pendulum sample from the
// installed data folder, whose expected place is the first argument.
#include <cstdio>
#include <filesystem>
#include <string>

#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxCoordinateSystemTransformation.h"
#include "simulation/dynamics/oxPendulumDemo.h"
#include "simulation/oxSystemSimulation.h"
#include "xml/oxToken.h"

int main(int argc, char** argv) {
  OxCoordinateSystemTransformation frame(OxVector(1.0, 2.0, 3.0), OxOrientation::zRotation(0.5));
  std::string buffer;
  if (!frame.writeToBuffer(buffer, OxToken("frame"))) return 1;
  OxCoordinateSystemTransformation copy;
  if (!copy.readFromBuffer(buffer)) return 2;
  if (!(copy == frame)) return 3;

  if (argc < 2) return 4;
  std::string const data = OxFileUtil::getDataDirectory();
  std::error_code error;
  if (!std::filesystem::equivalent(data, argv[1], error)) {
    std::fprintf(stderr, "data folder %s, expected %s\n", data.c_str(), argv[1]);
    return 5;
  }
  OxSystemSimulation pendulum;
  return OxPendulumDemo::read(pendulum) ? 0 : 6;
}
