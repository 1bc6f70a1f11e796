/*
 * Loads a model file through the scene graph library and turns it into a system document. The name
 * is resolved to a path and read into a node tree, a visitor gathers the geometry, and its shape
 * fills a manipulator that is expanded in two steps into the document. A stage that reports
 * failure ends the load before the caller's document is assigned. The other methods let the loader
 * be cloned, compared and identified by its token.
 */
#include "convert/sceneGraph/oxSystemOsgLoader.h"

#include <osg/Node>
#include <typeinfo>

#include "convert/sceneGraph/oxOsgConversionVisitor.h"
#include "convert/sceneGraph/oxSceneFileReading.h"
#include "convertSystem/oxConvertTokens.h"
#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxIndividualManipulator.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "visualization/oxVisualizableStatedSystem.h"
#include "xml/oxSelfTestRoundTrip.h"

OxSystemOsgLoader::OxSystemOsgLoader() = default;

OxSystemOsgLoader::OxSystemOsgLoader(OxSystemOsgLoader const& other) = default;

OxSystemOsgLoader::~OxSystemOsgLoader() = default;

OxSystemOsgLoader& OxSystemOsgLoader::operator=(OxSystemOsgLoader const& other) = default;

OxXmlObject* OxSystemOsgLoader::clone() const { return new OxSystemOsgLoader(*this); }

OxXmlObject* OxSystemOsgLoader::newObject() const { return new OxSystemOsgLoader(); }

bool OxSystemOsgLoader::equality(OxXmlObject const* other) const {
  // The null test must come first, as typeid of a dereferenced null pointer throws. Equal dynamic
  // types then make the static cast valid.
  return other != nullptr && typeid(*other) == typeid(*this) &&
         *this == *static_cast<OxSystemOsgLoader const*>(other);
}

bool OxSystemOsgLoader::selfTest() const {
  return OxXml::roundTripSelfTest(testObject(), "OxSystemOsgLoader.xml", classToken());
}

void OxSystemOsgLoader::registerComponents() { OxBaseSystemLoader::registerComponents(); }

OxToken const& OxSystemOsgLoader::classToken() { return OxConvert::OxSystemOsgLoaderToken; }

OxToken OxSystemOsgLoader::token() const { return classToken(); }

bool OxSystemOsgLoader::operator==(OxSystemOsgLoader const& other) const {
  return OxBaseSystemLoader::operator==(other);
}

double OxSystemOsgLoader::scaleFactor() const { return m_scaleFactor; }

// Takes effect at the next load, which hands the factor to a new visitor.
void OxSystemOsgLoader::setScaleFactor(double factor) { m_scaleFactor = factor; }

bool OxSystemOsgLoader::loadVisualizableStatedSystemFromFile(OxVisualizableStatedSystem& document,
                                                             std::string const& fileName) const {
  std::string const found = OxFileUtil::findFile(fileName);
  // A name that was not found skips the read, so missing and unreadable files end in the same
  // message below.
  osg::ref_ptr<osg::Node> const root = found.empty() ? nullptr : oxReadSceneFile(found);
  if (!root) {
    Ox::Print::instance().write(
        4, "OxSystemOsgLoader::loadVisualizableStatedSystemFromFile(): bad filename: %s.\n",
        fileName.c_str());
    return false;
  }
  osg::ref_ptr<OxOsgConversionVisitor> const visitor = new OxOsgConversionVisitor();
  visitor->setScaleFactor(m_scaleFactor);
  root->accept(*visitor);
  // Can be asked only after the traversal; an incomplete result ends the load here.
  if (!visitor->complete()) return false;

  OxIndividualManipulator manipulator;
  // The shape must be taken out before the visitor is reset, and be in place before the bounding
  // volumes are made for it.
  visitor->populateManipulatorShape(manipulator);
  visitor->reset();
  manipulator.addCapsuleBoundingVolumeToLinks();
  manipulator.fitAbsoluteBoundingSphere();

  // Built aside, so that a failure leaves the caller's document as it was.
  OxPhysicalSystemExpander const expander;
  OxStatedSystem stated;
  OxVisualizableStatedSystem result;
  // The second step works on the output of the first, and || skips it if the first fails.
  if (!expander.convertIndividualManipulatorToStatedSystem(manipulator, stated) ||
      !expander.convertStatedSystemToVisualizableStatedSystem(stated, result))
    return false;
  document = result;
  return true;
}
