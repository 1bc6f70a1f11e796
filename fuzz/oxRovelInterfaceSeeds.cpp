// Seeds of the control interface target: a 7-joint and a 4-joint arm with
// their controllers and the 7-joint arm's simulation. The links keep what
// the interface and its controller use (label, kinematics, joint limits,
// mass) and carry no shape: the fuzzer's speed follows the input's size,
// and the shape and actuator readers have targets of their own. Repeats of
// members at their defaults are left out, as the reader fills them in; the
// first of each stays, so that every reader the full documents reach still
// runs.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "fuzz/oxRovelInterfaceInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "geometry/shapes/oxShapeContainer.h"
#include "manipulator/actuators/oxJointActuator.h"
#include "simulation/oxSimTokens.h"
#include "tests/rovelControlInterface/oxRovelTestDocuments.h"
#include "visualization/oxVisTokens.h"
#include "xml/oxXmlWriter.h"

namespace {

std::string written(OxXmlObject const& object, OxToken const& root) {
  std::string text;
  object.writeToBuffer(text, root);
  return text;
}

/// What `text` reads as, written again under `root`; empty when it does not
/// read.
template <class Document>
std::string rewritten(std::string const& text, OxToken const& root) {
  Document document;
  if (!document.readFromBuffer(text)) return std::string();
  return written(document, root);
}

bool opens(std::string const& line) {
  return line.size() > 1 && line[0] == '<' && line[1] != '/' && line[1] != '?';
}

/// The last line of the element that line `first` opens: `first` itself for
/// an element on one line.
std::size_t elementEnd(std::vector<std::string> const& lines, std::size_t first) {
  int depth = 0;
  for (std::size_t i = first; i < lines.size(); ++i) {
    std::string const& line = lines[i];
    bool const closes = line.find("</") != std::string::npos || line.find("/>") != std::string::npos;
    if (opens(line) && !closes) ++depth;
    if (line.compare(0, 2, "</") == 0) --depth;
    if (depth <= 0) return i;
  }
  return lines.size() - 1;
}

/// `text` with its tags' namespace prefixes left out ("<mn:mass>" as
/// "<mass>"): a simulation document holds the system and controller
/// elements under prefixes.
std::string plain(std::string text) {
  for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
    std::size_t const name = text[at + 1] == '/' ? at + 2 : at + 1;
    std::size_t const colon = text.find(':', name);
    if (colon != std::string::npos && colon < text.find_first_of(" />", name)) text.erase(name, colon + 1 - name);
  }
  return text;
}

std::string joined(std::vector<std::string> const& lines) {
  std::string text;
  for (std::string const& line : lines) text += line + "\n";
  return text;
}

/// `text` (one tag a line, unindented) without the repeats of elements that
/// the reader fills in as they stand: an element whose plain text is in
/// `seen` (the elements of this and the earlier seeds) is left out when the
/// document read without it writes as the one read with it (the writer
/// writes members whatever their value).
template <class Document>
std::string withoutRepeatedDefaults(std::string const& text, OxToken const& root, std::set<std::string>& seen) {
  std::string const reference = rewritten<Document>(text, root);
  if (reference.empty()) return text;
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t const end = std::min(text.find('\n', at), text.size());
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  for (std::size_t i = 0; i < lines.size();) {
    if (!opens(lines[i])) {
      ++i;
      continue;
    }
    auto const first = lines.begin() + static_cast<std::ptrdiff_t>(i);
    auto const last = lines.begin() + static_cast<std::ptrdiff_t>(elementEnd(lines, i)) + 1;
    std::string const element = plain(joined(std::vector<std::string>(first, last)));
    if (seen.insert(element).second) {
      ++i;
      continue;
    }
    std::vector<std::string> without(lines.begin(), first);
    without.insert(without.end(), last, lines.end());
    if (rewritten<Document>(joined(without), root) == reference)
      lines.swap(without);
    else
      ++i;
  }
  return joined(lines);
}

/// `text` without indentation.
std::string unindented(std::string const& text) {
  std::string lean;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    end = end == std::string::npos ? text.size() : end + 1;
    std::size_t const from = std::min(text.find_first_not_of(' ', at), end);
    lean.append(text, from, end - from);
    at = end;
  }
  return lean;
}

/// `link` and its subtree with only label, kinematics, limits and mass.
OxManipulatorLink lean(OxManipulatorLink const& link) {
  OxManipulatorLink kept;
  kept.setLabel(link.label());
  kept.setLinkKinematicsContainer(link.linkKinematicsContainer());
  kept.setMassProperties(link.massProperties());
  OxJointActuator limits;
  limits.setLowerLimit(-M_PI);
  limits.setUpperLimit(M_PI);
  kept.setJointActuator(limits);
  for (unsigned int i = 0; i < link.childLinks().size(); ++i) kept.addChild(lean(link.childLinks()[i]));
  return kept;
}

OxIndividualManipulator leanArm(unsigned int joints) {
  OxIndividualManipulator arm = OxRovelTestDocuments::serialArm(joints);
  OxManipulatorLink::LinkVector roots;
  for (unsigned int i = 0; i < arm.childLinks().size(); ++i) roots.pushBack(lean(arm.childLinks()[i]));
  arm.setChildLinks(roots);
  arm.setShapeContainer(OxShapeContainer());
  arm.setSurfaces(OxShape::SurfaceMap());
  arm.fitAbsoluteBoundingSphere();
  return arm;
}

void makeSeeds(OxFuzz::SeedWriter& seeds) {
  using namespace OxRovelTestDocuments;
  OxXmlWriter::setDefaultForWriteDefaultDataFlag(false);
  OxToken const controllerRoot = OxPositionControlContainer::classToken();
  OxToken const systemRoot = OxVis::OxVisualizableStatedSystemToken;
  // The seeds share their readers: the first seed keeps the first of each
  // element, the later ones keep only what the earlier ones do not hold.
  std::set<std::string> seen;
  for (unsigned int joints : {4u, 7u}) {
    OxStatedSystem const stated = statedSystemOf(leanArm(joints));
    OxVisualizableStatedSystem document;
    document.setStatedSystem(stated);
    OxPositionControlContainer const controller = controllerFor(stated);
    std::string const name = "arm" + std::to_string(joints);
    std::string const system =
        withoutRepeatedDefaults<OxVisualizableStatedSystem>(unindented(written(document, systemRoot)), systemRoot, seen);
    seeds.add(name, OxFuzzRovelInterface::joinDocuments(
                        system, withoutRepeatedDefaults<OxPositionControlContainer>(
                                    unindented(written(controller, controllerRoot)), controllerRoot, seen)));
    if (joints == 7) {
      OxSystemSimulation simulation;
      simulation.setPositionControlContainer(controller);
      simulation.setStatedSystem(stated);
      seeds.add(name + "Simulation", OxFuzzRovelInterface::simulationInput(withoutRepeatedDefaults<OxSystemSimulation>(
                                         unindented(written(simulation, OxSim::OxSimulationToken)),
                                         OxSim::OxSimulationToken, seen)));
    }
  }
}

}  // namespace

OX_FUZZ_SEEDS_MAIN(makeSeeds)
