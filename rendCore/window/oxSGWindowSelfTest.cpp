/*
 * Runs two scene graph windows side by side on one demo model and reports whether every step
 * succeeded. The model comes from the first 3DS file in the data folder, and without it the test
 * stops before touching either window. The first window renders before the second shares with it;
 * then both follow the same moving eyepoint, and the second is finally captured off screen.
 * Failures along the way are recorded and the run goes on, so one run can report several.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <osg/Group>
#include <osgDB/ReadFile>
#include <string>
#include <system_error>
#include <vector>

#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "foundCore/oxSleep.h"
#include "rendCore/window/oxSGWindow.h"
#include "render/oxSimpleWindow.h"
#include "sensCore/image/oxImage.h"
#include "visualization/oxPovParameters.h"

namespace {

bool has3dsExtension(std::filesystem::path const& path) {
  std::string extension = path.extension().string();
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold. "SAT.3DS" gives ".3ds" and matches.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return extension == ".3ds";
}

/// The first 3DS file by name in the demo model folder, read as a group;
/// null when there is none or it cannot be read.
osg::ref_ptr<osg::Group> readDemoModel() {
  std::filesystem::path const folder = OxFileUtil::getDataDirectory() + "/norix/satellite";
  std::vector<std::filesystem::path> files;
  std::error_code error;
  // A missing folder sets the error code instead of throwing, so the loop is skipped and the list
  // stays empty.
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error))
    if (entry->is_regular_file(error) && has3dsExtension(entry->path())) files.push_back(entry->path());
  if (files.empty()) return nullptr;
  // Directory iteration has no defined order; sorting makes each run pick the same file.
  std::sort(files.begin(), files.end());
  osg::ref_ptr<osg::Node> model = osgDB::readRefNodeFile(files.front().string());
  if (!model) return nullptr;
  // The returned ref_ptr takes its own reference before the local one is dropped, so the group
  // outlives this function.
  if (osg::Group* group = model->asGroup()) return group;
  osg::ref_ptr<osg::Group> group = new osg::Group;
  group->addChild(model.get());
  return group;
}

}  // namespace

bool OxSGWindow::runSelfTest(OxSGWindow& source, OxSGWindow& share) {
  bool result = true;
  // The line number is an argument because __LINE__ inside the lambda would name the lambda
  // instead of the failing step.
  auto check = [&result](bool ok, int line) {
    if (!ok) {
      result = false;
      Ox::Print::instance().write(4, "Failed on line %d\n", line);
    }
    return ok;
  };
  osg::ref_ptr<osg::Group> const model = readDemoModel();
  if (!check(model != nullptr, __LINE__)) return false;

  source.setName("Source Window");
  source.setWindowSize(256, 256);
  share.setName("Share Window");
  share.setWindowSizeAndPos(400, 400, 300, 0);
  // A 30 degree opening: the point of view holds it in radians.
  OxPovParameters pov(OxVector(0, 0, 1000), OxVector(0, 0, 0), 30.0 * M_PI / 180.0, OxVector(0, 1, 0));

  check(source.setNode(model), __LINE__);
  source.setPovParameters(pov);
  check(source.renderScene(true), __LINE__);
  check(share.share(&source), __LINE__);
  check(share.setNode(model), __LINE__);
  share.setPovParameters(pov);
  check(share.renderScene(true), __LINE__);

  // The pauses let someone watching follow both views round the model.
  for (int k = 1; k <= 20; ++k) {
    // The eyepoint moves from (50, 0, 1000) to (1000, 0, 1000) in steps of 50.
    pov.setEyepoint(OxVector(50.0 * k, 0, 1000));
    source.setPovParameters(pov);
    share.setPovParameters(pov);
    check(source.renderScene(true), __LINE__);
    check(share.renderScene(true), __LINE__);
    OxSLEEPMS(500);
  }

  share.setOffScreenRendering(true);
  OxImage image;
  if (check(share.renderSceneAndCaptureImage(image, 9), __LINE__))
    check(OxSimpleWindow::displayImage(image, 2.0, "OxSimpleWindow", 0, 0), __LINE__);
  return result;
}

bool OxSGWindow::selfTest() const {
  OxSGWindow source;
  // Declared second, so destroyed first, while the window it shares with still exists.
  OxSGWindow share;
  return runSelfTest(source, share);
}
