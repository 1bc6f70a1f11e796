/*
 * Fills the links of a manipulator with shapes read from geometry files, one file for each named
 * entry. recursiveManipulatorLoader leaves the walk over the entries to loadEntryTree and gives it
 * a callback, which finds the file, reads it into a scene graph, sends a new visitor through the
 * graph and moves the collected meshes into the target link.
 */
#include "convert/sceneGraph/oxOsgConversionTool.h"

#include <osg/Node>

#include "convert/sceneGraph/oxOsgConversionVisitor.h"
#include "convert/sceneGraph/oxSceneFileReading.h"
#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"

OxOsgConversionTool::OxOsgConversionTool() = default;

OxOsgConversionTool::OxOsgConversionTool(OxOsgConversionTool const& other) = default;

OxOsgConversionTool::~OxOsgConversionTool() = default;

OxOsgConversionTool& OxOsgConversionTool::operator=(OxOsgConversionTool const& other) = default;

bool OxOsgConversionTool::selfTest() const {
  OxOsgConversionTool const first, second;
  return true;
}

bool OxOsgConversionTool::recursiveManipulatorLoader(
    unsigned int& index, std::vector<std::string> const& names, std::vector<std::string> const& parents,
    std::string const& folder, std::vector<double> const& scales, MassPropertiesVector const& massProperties,
    KinematicsVector const& kinematics, FrameVector const& primaryFrames, ActuatorVector const& actuators,
    OxIndividualManipulator& link) {
  return loadEntryTree(
      index, names, parents, massProperties, kinematics, primaryFrames, actuators, link,
      [&](unsigned int entry, OxIndividualManipulator& target) {
        // The two parts are joined as they stand, so a folder that is not empty must end with its
        // separator.
        std::string const path = folder.empty() ? names[entry] : folder + names[entry];
        // Only local files: the readers would take a name such as
        // "http://..." to a network plug-in.
        std::string const found = OxFileUtil::findFile(path);
        osg::ref_ptr<osg::Node> const root = found.empty() ? nullptr : oxReadSceneFile(found);
        if (!root) {
          Ox::Print::instance().write(
              4, "OxOsgConversionTool::recursiveManipulatorLoader(): could not read %s\n", path.c_str());
          return false;
        }
        osg::ref_ptr<OxOsgConversionVisitor> const visitor = new OxOsgConversionVisitor();
        // Entries beyond the end of scales keep their size: with scales {0.001}, entry 0 is scaled
        // by 0.001 and entry 1 by 1.
        visitor->setScaleFactor(entry < scales.size() ? scales[entry] : 1.0);
        root->accept(*visitor);
        // Must come before the shape is handed over, or a conversion stopped halfway would give
        // the link part of its geometry.
        if (!visitor->complete()) return false;
        visitor->populateManipulatorShape(target);
        visitor->reset();
        target.setLabel(names[entry] + "base");
        target.setCoordSysXForm(OxCoordinateSystemTransformation::nullObject());
        target.addCapsuleBoundingVolumeToLinks();
        target.fitAbsoluteBoundingSphere();
        return true;
      });
}
