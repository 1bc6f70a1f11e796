#ifndef OX_TESTS_CONVERTSYSTEM_OXCONVERSIONTABLESREAD_H
#define OX_TESTS_CONVERTSYSTEM_OXCONVERSIONTABLESREAD_H

#include <fstream>
#include <string>
#include <vector>

#include "convertSystem/conversion/oxConversionTypes.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "tests/convertSystem/oxConversionToolFiles.h"

namespace OxConversionFiles {

/// What a tool's `loadSystemAndState` gave for two written files, with the
/// messages it printed; the members start at values no read produces.
struct ReadTables {
  bool ok = false;
  unsigned int n = 77;
  OxConversionTypes::MassPropertiesVector mass;
  OxConversionTypes::KinematicsVector kinematics;
  OxConversionTypes::FrameVector frames;
  OxConversionTypes::ActuatorVector actuators;
  OxVector gravity{7.0, 7.0, 7.0};
  std::vector<double> q, qd;
  std::string messages;
};

/// Writes "t.sys" and "t.state" and reads them through `tool`.
template <class Tool>
ReadTables readTables(Tool& tool, std::string const& system, std::string const& state) {
  write("t.sys", system);
  write("t.state", state);
  std::ifstream sys("t.sys"), st("t.state");
  ReadTables t;
  Ox::PrintCapture capture;
  t.ok = tool.loadSystemAndState(sys, st, t.n, t.mass, t.kinematics, t.frames, t.actuators, t.gravity, t.q,
                                 t.qd);
  t.messages = capture.text();
  return t;
}

/// The Denavit-Hartenberg joint a table row gave, or null for another kind.
inline OxDenavitHartenberg const* dhOf(OxLinkKinematicsContainer const& container) {
  return dynamic_cast<OxDenavitHartenberg const*>(container.topElement());
}

}  // namespace OxConversionFiles

#endif
