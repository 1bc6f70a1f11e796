// ".s3ds" descriptors with their system, state and geometry-list texts,
// through the scene-graph descriptor loader; the lists name small model
// files that the target writes through the scene graph's own writer. A
// load either fails and leaves the document as it was, or gives one
// manipulator. Inputs whose names could leave the scratch folder or reach
// the network ("/", "\" or ":" in the texts the names come from) are
// skipped, and so are lists of more than 64 lines, each of which reads a
// file.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osg/Notify>
#include <osgDB/WriteFile>
#include <string>
#include <vector>

#include "convert/sceneGraph/oxSystemOsgS3dsLoader.h"
#include "fuzz/oxSceneDescriptorInput.h"
#include "fuzz/support/oxFuzzSupport.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "visualization/oxVisualizableStatedSystem.h"

namespace {

osg::ref_ptr<osg::Geode> square(float z) {
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry();
  osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array();
  for (osg::Vec3 const& v : {osg::Vec3(0, 0, z), osg::Vec3(1, 0, z), osg::Vec3(1, 1, z), osg::Vec3(0, 1, z)})
    vertices->push_back(v);
  geometry->setVertexArray(vertices.get());
  geometry->addPrimitiveSet(new osg::DrawArrays(osg::PrimitiveSet::QUADS, 0, 4));
  osg::ref_ptr<osg::Geode> geode = new osg::Geode();
  geode->addDrawable(geometry.get());
  return geode;
}

bool reachesOut(std::string const& text) { return text.find_first_of("/\\:") != std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  OxFuzz::quietMessages();
  osg::setNotifyLevel(osg::FATAL);
  std::string const folder = OxFuzz::scratchFolder() + "/";
  osgDB::writeNodeFile(*square(0.0f), folder + OxFuzz::TheSceneGeometryNames[0]);
  osg::ref_ptr<osg::MatrixTransform> pair = new osg::MatrixTransform(osg::Matrix::translate(0, 0, 2));
  pair->addChild(square(0.0f).get());
  pair->addChild(square(1.0f).get());
  osgDB::writeNodeFile(*pair, folder + OxFuzz::TheSceneGeometryNames[1]);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size) {
  std::vector<std::string> const texts =
      OxFuzz::splitSceneDescriptorInput(std::string(reinterpret_cast<char const*>(data), size));
  std::string const& list = texts[3];
  if (texts[0].find_first_of("/\\") != std::string::npos || reachesOut(list) ||
      std::count(list.begin(), list.end(), '\n') > 64)
    return 0;
  std::string const folder = OxFuzz::scratchFolder() + "/";
  OxFuzz::writeFile(folder + OxFuzz::TheSceneDescriptorName, texts[0]);
  for (std::size_t i = 0; i < OxFuzz::TheSceneDescriptorFileNames.size(); ++i)
    OxFuzz::writeFile(folder + OxFuzz::TheSceneDescriptorFileNames[i], texts[i + 1]);

  OxVisualizableStatedSystem document;
  if (!OxSystemOsgS3dsLoader().loadVisualizableStatedSystemFromFile(
          document, folder + OxFuzz::TheSceneDescriptorName)) {
    if (!(document == OxVisualizableStatedSystem())) OxFuzz::fail("a failed load changed the document");
    return 0;
  }
  if (document.statedSystem().system().manipulators().size() != 1)
    OxFuzz::fail("a load gave other than one manipulator");
  return 0;
}
