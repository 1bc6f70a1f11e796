#ifndef OX_TESTS_CONVERTSIMULATION_OXCONVERTSIMTESTSUPPORT_H
#define OX_TESTS_CONVERTSIMULATION_OXCONVERTSIMTESTSUPPORT_H

#include <fstream>
#include <sstream>
#include <string>

#include "manipulator/dynamics/oxRigidBodyMassProperties.h"
#include "manipulator/model/oxDenavitHartenberg.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "tests/support/ox3dsChunkWriter.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "xml/oxXmlObject.h"

// Small systems shared by the simulation loading tests.
namespace OxConvertSimTest {

/// A serial chain of n rotational links labelled "<prefix>0" (next to the
/// base) to "<prefix>n-1" (the leaf), each 0.3 long with a unit mass.
inline OxIndividualManipulator chain(unsigned int n, std::string const& prefix = "link") {
  OxIndividualManipulator manipulator;
  manipulator.setLabel(prefix + "Base");
  if (n == 0) return manipulator;
  auto makeLink = [&](unsigned int i) {
    OxDenavitHartenberg dh;
    dh.setDhA(0.3);
    OxManipulatorLink link;
    link.setLinkKinematics(dh);
    link.setLabel(prefix + std::to_string(i));
    link.setMassProperties(
        OxRigidBodyMassProperties(OxNonNegReal(1.0), OxVector(), OxSecondMoment(0.01, 0.01, 0.01, 0, 0, 0)));
    return link;
  };
  OxManipulatorLink link = makeLink(n - 1);
  for (unsigned int i = n - 1; i-- > 0;) {
    OxManipulatorLink parent = makeLink(i);
    parent.addChild(link);
    link = parent;
  }
  manipulator.addChild(link);
  return manipulator;
}

/// A visualizable stated system holding the given manipulators.
inline OxVisualizableStatedSystem documentOf(std::initializer_list<OxIndividualManipulator> manipulators) {
  OxManipulatorSystem system;
  for (OxIndividualManipulator const& m : manipulators) system.addManipulator(m);
  OxStatedSystem stated;
  stated.setFromSystem(system);
  OxVisualizableStatedSystem document;
  document.setFromStatedSystem(stated, 2.0);
  return document;
}

/// The document of `object` under the root element `root`.
inline std::string documentText(OxXmlObject const& object, OxToken const& root) {
  std::ostringstream out;
  object.writeToStream(out, "buffer", root);
  return out.str();
}

/// Writes `bytes` to `path` as they stand; true when the write succeeded.
inline bool writeBytes(std::string const& path, std::string const& bytes) {
  std::ofstream out(path, std::ios_base::binary | std::ios_base::trunc);
  out << bytes;
  return static_cast<bool>(out.flush());
}

/// A 3DS file of one tetrahedron named "tetra".
inline std::string tetrahedron3ds() {
  Ox3dsChunkWriter writer;
  Ox3dsChunkWriter::Object o;
  o.name = "tetra";
  o.vertices = {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1};
  o.faces = {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3};
  writer.beginFile();
  writer.object(o);
  writer.endFile();
  return writer.bytes();
}

}  // namespace OxConvertSimTest

#endif
