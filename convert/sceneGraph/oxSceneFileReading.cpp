#include "convert/sceneGraph/oxSceneFileReading.h"

#include <exception>
#include <osgDB/ReadFile>
#include <osgDB/Registry>

#include "foundCore/oxClassicLocale.h"
#include "foundCore/oxPrint.h"

osg::ref_ptr<osg::Node> oxReadSceneFile(std::string const& path) {
  OxClassicLocaleScope const classic;
  // Some plug-ins throw on files they cannot parse (a cut line, a count
  // beyond what fits), which would end the program from a load.
  try {
    return osgDB::readRefNodeFile(path, osgDB::Registry::instance()->getOptions());
  } catch (std::exception const& error) {
    Ox::Print::instance().write(4, "oxReadSceneFile(): reading %s failed: %s\n", path.c_str(), error.what());
  } catch (...) {
    Ox::Print::instance().write(4, "oxReadSceneFile(): reading %s failed: an unknown exception\n",
                                path.c_str());
  }
  return nullptr;
}
