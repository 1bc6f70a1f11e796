// The capture manager's self test: ten frames of a demo model, each written
// by the application function as a JPEG under "./selfTest/".
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <osg/Group>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>
#include <string>
#include <vector>

#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "rendCore/capture/oxRenderCaptureManager.h"
#include "visualization/oxPovParameters.h"
#include "xml/oxSelfTestRoundTrip.h"

namespace {

/// Numbers the files written, from 0 for the process.
unsigned int theImageCounter = 0;

/// Writes `image` to "./selfTest/oxRenderCaptureManager_image-<n>.jpg".
void writeImage(osg::Image const* image) {
  if (!image) {
    Ox::Print::instance().write(4, "callback function has NULL image.\n");
    return;
  }
  std::string const path = std::string("./") + OxXml::OxSelfTestDirectory + "/" +
                           "oxRenderCaptureManager_image-" + std::to_string(theImageCounter++) + ".jpg";
  std::error_code ignored;
  std::filesystem::create_directories(std::string("./") + OxXml::OxSelfTestDirectory, ignored);
  osgDB::writeImageFile(*image, path);
}

/// The first 3DS file by name in the demo model folder, read as a group;
/// null when there is none or it cannot be read.
osg::ref_ptr<osg::Group> readDemoModel() {
  std::filesystem::path const folder = OxFileUtil::getDataDirectory() + "/norix/satellite";
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    std::string extension = entry->path().extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (entry->is_regular_file(error) && extension == ".3ds") files.push_back(entry->path());
  }
  if (files.empty()) return nullptr;
  std::sort(files.begin(), files.end());
  osg::ref_ptr<osg::Node> model = osgDB::readRefNodeFile(files.front().string());
  if (!model) return nullptr;
  if (osg::Group* group = model->asGroup()) return group;
  osg::ref_ptr<osg::Group> group = new osg::Group;
  group->addChild(model.get());
  return group;
}

}  // namespace

bool OxRenderCaptureManager::selfTest() const {
  bool result = true;
  auto check = [&result](bool ok, int step) {
    if (!ok) {
      Ox::Print::instance().write(4, "Failed on line %d\n", step);
      result = false;
    }
    return ok;
  };
  osg::ref_ptr<osg::Group> const model = readDemoModel();
  if (!check(model != nullptr, 1)) return false;
  OxSGWindow window;
  window.setName("Source Window");
  window.setWindowSize(256, 256);
  // A 30 degree opening: the point of view holds it in radians.
  OxPovParameters pov(OxVector(0, 0, 1000), OxVector(0, 0, 0), 30.0 * M_PI / 180.0, OxVector(0, 1, 0));
  check(window.setNode(model), 2);
  check(window.setPovParameters(pov), 3);
  check(window.renderScene(true), 4);

  osg::ref_ptr<OxRenderCaptureManager> manager = new OxRenderCaptureManager;
  manager->setCallbackFunction(&writeImage);
  window.setDrawCallback(manager.get());
  for (int i = 1; i <= 10; ++i) {
    pov.setEyepoint(OxVector(50.0 * i, 0.0, 1000.0));
    check(window.setPovParameters(pov), 4 + 2 * i - 1);
    check(window.renderScene(true), 4 + 2 * i);
  }
  window.setDrawCallback(nullptr);
  return result;
}
