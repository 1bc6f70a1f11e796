/*
 * Turns a list of part records into a chain of links and writes the finished robot as an XML
 * document. Each record becomes one link with a label and a shape, and dimensions or meshes that
 * are not finite are refused on the way. The links gather in the member list m_partLinks; the
 * first one starts the manipulator and the others are chained behind it in list order. The
 * manipulator is then wrapped in a system, a stated system and a visualizable one. The first part
 * that fails ends the conversion before the result is touched.
 */
#include <cmath>
#include <string>
#include <utility>

#include "convertSystem/conversion/oxConversionTool.h"
#include "convertSystem/conversion/oxVarnParts.h"
#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/meshes/oxBasePhysicalExtent.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/model/oxManipulatorLink.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "visualization/oxVisTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

/// Whether the dimensions that a part of `kind` uses are finite: the shape
/// would otherwise carry coordinates that no reader takes back.
bool dimensionsAreFinite(OxVARN_TolvanePartInfo const& part, std::string const& kind) {
  // Only the fields that the kind uses count: a sphere with a NaN length still passes.
  if (kind == "Sphere") return std::isfinite(part.radius);
  if (kind == "ExtrudedRectangle")
    return std::isfinite(part.length) && std::isfinite(part.firstExtent) && std::isfinite(part.secondExtent);
  // Cylinders end up here, and so does every unknown kind, because the prism that stands in for
  // those also uses length and radius.
  return std::isfinite(part.length) && std::isfinite(part.radius);
}

/// Whether every point and normal of the mesh is finite: the normals of a
/// prism too large for the range of a double are not.
bool meshIsFinite(OxBasePhysicalExtent const& mesh) {
  auto finite = [](OxVector const& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
  };
  for (OxVector const& p : mesh.points().vectorContainer())
    if (!finite(p)) return false;
  for (OxVector const& n : mesh.normals().vectorContainer())
    if (!finite(n)) return false;
  return true;
}

}  // namespace

// The label is set before the checks, so a link whose part is refused carries the new label but no
// new shape.
bool OxConversionTool::convertVarnLink(OxVARN_TolvanePartInfo const& part, OxManipulatorLink& link) const {
  link.setLabel(varnFieldText(part.label));
  std::string const kind = varnFieldText(part.kind);
  if (!dimensionsAreFinite(part, kind)) {
    Ox::Print::instance().write(4,
                                "OxConversionTool::convertVarnLink(): part \"%s\" of kind \"%s\" has a "
                                "dimension that is not finite\n",
                                varnFieldText(part.label).c_str(), kind.c_str());
    return false;
  }
  if (kind == "ExtrudedCircle") {
    // The cylinder stands on the origin and grows along z: length 1 and radius 2 give an axis from
    // (0, 0, 0) to (0, 0, 1).
    link.setShape(
        OxCylinder(OxLineSegment(OxVector(0.0, 0.0, 0.0), OxVector(0.0, 0.0, part.length)), part.radius));
  } else if (kind == "Sphere") {
    OxSphere sphere;
    sphere.setCenter(OxVector(0.0, 0.0, 0.0));
    sphere.setRadius(part.radius);
    link.setShape(sphere);
  } else if (kind == "ExtrudedRectangle") {
    OxBox box = OxBox::unitCube(OxDataMap::redColor());
    // Here the length runs along y, not z: length 3, first extent 1 and second extent 2 give the
    // extents (2, 3, 1).
    box.setExtents(OxVector(part.secondExtent, part.length, part.firstExtent));
    link.setShape(box);
  } else {
    OxTestManipulatorBuilder builder;
    OxShape const* prism =
        builder.testExtrudedPolygon(part.sides, part.radius, part.length).shapeContainer().topElement();
    // The builder has said why it refused the prism.
    if (prism == nullptr) {
      Ox::Print::instance().write(
          4, "OxConversionTool::convertVarnLink(): part \"%s\" of kind \"%s\" has no shape\n",
          varnFieldText(part.label).c_str(), kind.c_str());
      return false;
    }
    // Finite dimensions do not guarantee finite normals, so the built mesh is checked as well. A
    // prism that is not a mesh of this type skips the check.
    auto const* mesh = dynamic_cast<OxBasePhysicalExtent const*>(prism);
    if (mesh && !meshIsFinite(*mesh)) {
      Ox::Print::instance().write(
          4,
          "OxConversionTool::convertVarnLink(): part \"%s\" of kind \"%s\" is too large: "
          "its facets have no finite normal\n",
          varnFieldText(part.label).c_str(), kind.c_str());
      return false;
    }
    link.setShape(*prism);
  }
  return true;
}

bool OxConversionTool::convertVarnVisualizableStatedSystem(OxVARN_TolvanePartInfo const* parts,
                                                           OxVARN_Socket const* /*sockets*/,
                                                           unsigned int const& count,
                                                           OxVisualizableStatedSystem& result) const {
  if (count == 0 || parts == nullptr) {
    Ox::Print::instance().write(
        4, "OxConversionTool::convertVarnVisualizableStatedSystem(): expected at least one part, got none\n");
    return false;
  }
  // The parts make one chain, which the written robot must read back.
  if (count > OxManipulatorLink::maxTreeReadDepth()) {
    Ox::Print::instance().write(4,
                                "OxConversionTool::convertVarnVisualizableStatedSystem(): %u parts would chain "
                                "links deeper than a manipulator document reads\n",
                                count);
    return false;
  }
  // Shrinking to nothing first drops the links of an earlier call; resizing straight to the count
  // would keep those already there.
  m_partLinks.resize(0);
  m_partLinks.resize(count);
  for (unsigned int i = 0; i < count; ++i) {
    if (!convertVarnLink(parts[i], m_partLinks[i])) return false;
  }
  OxIndividualManipulator manipulator;
  manipulator.setFromLink(m_partLinks[0]);
  if (count > 1) {
    // Chained apart and handed over once: the manipulator maps all its links
    // again at every link it is given.
    OxManipulatorLink chain(m_partLinks[1]);
    // Parts 0 and 1 are already placed, so the loop starts at 2: four parts give the manipulator
    // from part 0 and the chain 1, 2, 3.
    for (unsigned int i = 2; i < count; ++i) chain.addLinkToEndOfChain(m_partLinks[i]);
    manipulator.addLinkToEndOfChain(std::move(chain));
  }
  OxManipulatorSystem system;
  system.addManipulator(manipulator);
  OxStatedSystem stated;
  stated.setFromSystem(system);
  result.setFromStatedSystem(stated, 2.0);
  // The file name is fixed, so each call writes to the same file. When writing fails, `result` is
  // already filled although the return value is false.
  return result.writeToFile("VarnRobot.xml", OxVis::OxVisualizableStatedSystemToken);
}

bool OxConversionTool::selfTest() const {
  OxConversionTool const first;
  OxVARN_TolvanePartInfo part{};
  std::string const kind = "ExtrudedPolygon";
  std::string const label = "link-0";
  // Copying adds no terminator; the text ends properly because part{} has zeroed the whole field.
  kind.copy(part.kind, kind.size());
  label.copy(part.label, label.size());
  part.length = 1.0;
  part.radius = 2.0;
  part.sides = 6;
  OxManipulatorLink link;
  if (!first.convertVarnLink(part, link)) return false;
  OxManipulatorLink back;
  // The links are compared only after both writing and reading have succeeded, as `back` holds
  // nothing useful before that.
  return OxXml::writeAndReadLiterally(link, back, OxXml::selfTestPath("varnTestLink.xml"),
                                      OxManip::OxManipulatorLinkToken) &&
         link == back;
}
