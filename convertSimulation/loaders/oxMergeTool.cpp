/*
 * Reads simulation files one after another, folds them into a single accumulated simulation and
 * writes that to a fixed output file. Failures on single inputs are remembered in the result while
 * the loop goes on; failures on the output end the call at once.
 */
#include "convertSimulation/loaders/oxMergeTool.h"

#include <fstream>
#include <memory>

#include "foundCore/oxPrint.h"
#include "simulation/oxSystemSimulation.h"
#include "xml/oxToken.h"

namespace {

char const theOutputName[] = "out.xml";

}  // namespace

bool OxMergeTool::selfTest() const {
  std::unique_ptr<OxMergeTool> first(new OxMergeTool());
  std::unique_ptr<OxMergeTool> second(new OxMergeTool(*first));
  return true;
}

bool OxMergeTool::merge(std::vector<std::string> const& fileNames) const {
  if (fileNames.empty()) return false;
  bool result = true;
  // Null until a file has read: the first readable file becomes the base.
  std::unique_ptr<OxSystemSimulation> accumulated;
  for (std::string const& name : fileNames) {
    std::ifstream file(name, std::ios_base::in | std::ios_base::binary);
    if (!file) {
      Ox::Print::instance().write(4, "Could not load %s\n", name.c_str());
      result = false;
      continue;
    }
    // Read into a fresh simulation, so that a document that reads only in
    // part is neither the base nor merged.
    auto simulation = std::make_unique<OxSystemSimulation>();
    if (!simulation->readFromStream(file, name)) {
      Ox::Print::instance().write(4, "Could not load %s\n", name.c_str());
      result = false;
      continue;
    }
    if (!accumulated) {
      // Ownership moves to the accumulator, so the base is the first file that read, not
      // necessarily the first in the list: if a.xml fails and b.xml reads, b.xml is the base.
      accumulated = std::move(simulation);
    } else if (!accumulated->mergeWith(*simulation)) {
      Ox::Print::instance().write(4, "Could not merge %s\n", name.c_str());
      result = false;
    }
  }
  // With no readable input an empty simulation is still written, replacing an earlier output; the
  // result is already false by then.
  if (!accumulated) accumulated = std::make_unique<OxSystemSimulation>();

  std::ofstream out(theOutputName, std::ios_base::out | std::ios_base::trunc | std::ios_base::binary);
  if (!out) {
    Ox::Print::instance().write(4, "OxMergeTool::merge(): cannot open %s for writing.\n", theOutputName);
    return false;
  }
  if (!accumulated->writeToStream(out, theOutputName, OxXml::OxDefaultToken)) return false;
  // Closing flushes the buffered rest, so a write error such as a full disk may show only now; the
  // state is therefore tested after the close.
  out.close();
  if (out.fail()) {
    Ox::Print::instance().write(4, "OxMergeTool::merge(): writing %s failed.\n", theOutputName);
    return false;
  }
  return result;
}
