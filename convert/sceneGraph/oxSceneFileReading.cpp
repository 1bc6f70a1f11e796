#include "convert/sceneGraph/oxSceneFileReading.h"

#include <osgDB/ReadFile>
#include <osgDB/Registry>

#include "foundCore/oxClassicLocale.h"

osg::ref_ptr<osg::Node> oxReadSceneFile(std::string const& path) {
  OxClassicLocaleScope const classic;
  return osgDB::readRefNodeFile(path, osgDB::Registry::instance()->getOptions());
}
