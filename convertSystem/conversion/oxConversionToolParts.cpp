#include <string>

#include "convertSystem/conversion/oxConversionTool.h"
#include "convertSystem/conversion/oxVarnParts.h"
#include "foundCore/oxPrint.h"
#include "geometry/elements/oxLineSegment.h"
#include "geometry/primitives/oxBox.h"
#include "geometry/primitives/oxCylinder.h"
#include "geometry/primitives/oxSphere.h"
#include "manipulator/model/oxDataMap.h"
#include "manipulator/oxManipTokens.h"
#include "manipulator/samples/oxTestManipulatorBuilder.h"
#include "visualization/oxVisTokens.h"
#include "xml/oxSelfTestRoundTrip.h"

bool OxConversionTool::convertVarnLink(OxVARN_TolvanePartInfo const& part, OxManipulatorLink& link) const {
  link.setLabel(varnFieldText(part.label));
  std::string const kind = varnFieldText(part.kind);
  if (kind == "ExtrudedCircle") {
    link.setShape(
        OxCylinder(OxLineSegment(OxVector(0.0, 0.0, 0.0), OxVector(0.0, 0.0, part.length)), part.radius));
  } else if (kind == "Sphere") {
    OxSphere sphere;
    sphere.setCenter(OxVector(0.0, 0.0, 0.0));
    sphere.setRadius(part.radius);
    link.setShape(sphere);
  } else if (kind == "ExtrudedRectangle") {
    OxBox box = OxBox::unitCube(OxDataMap::redColor());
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
  m_partLinks.resize(0);
  m_partLinks.resize(count);
  for (unsigned int i = 0; i < count; ++i) {
    if (!convertVarnLink(parts[i], m_partLinks[i])) return false;
  }
  OxIndividualManipulator manipulator;
  manipulator.setFromLink(m_partLinks[0]);
  for (unsigned int i = 1; i < count; ++i) manipulator.addLinkToEndOfChain(m_partLinks[i]);
  OxManipulatorSystem system;
  system.addManipulator(manipulator);
  OxStatedSystem stated;
  stated.setFromSystem(system);
  result.setFromStatedSystem(stated, 2.0);
  return result.writeToFile("VarnRobot.xml", OxVis::OxVisualizableStatedSystemToken);
}

bool OxConversionTool::selfTest() const {
  OxConversionTool const first;
  OxVARN_TolvanePartInfo part{};
  std::string const kind = "ExtrudedPolygon";
  std::string const label = "link-0";
  kind.copy(part.kind, kind.size());
  label.copy(part.label, label.size());
  part.length = 1.0;
  part.radius = 2.0;
  part.sides = 6;
  OxManipulatorLink link;
  if (!first.convertVarnLink(part, link)) return false;
  OxManipulatorLink back;
  return OxXml::writeAndReadLiterally(link, back, OxXml::selfTestPath("varnTestLink.xml"),
                                      OxManip::OxManipulatorLinkToken) &&
         link == back;
}
