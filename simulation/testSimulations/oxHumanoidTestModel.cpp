/*
 * Reads the humanoid description from the demo data, with the parts the scene asks for, and
 * rejects a result that has no manipulator.
 */
#include "simulation/testSimulations/oxHumanoidTestModel.h"

#include <string>

#include "convertSystem/formats/oxSystemCfgLoader.h"
#include "foundCore/oxFileUtil.h"
#include "foundCore/oxPrint.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "visualization/oxVisualizableStatedSystem.h"

bool OxHumanoidTestModel::load(Scene scene, OxVisualizableStatedSystem& loaded) {
  OxSystemCfgLoader loader;
  // This scene sets the right fingers and the left arm explicitly; the other two set both hands
  // alike.
  if (scene == WithFingers) {
    loader.setLoadRightFingers(true);
    loader.setLoadLeftArm(true);
  } else {
    bool const fingers = scene == EnvCollisionAvoidance;
    loader.setLoadRightFingers(fingers);
    loader.setLoadLeftFingers(fingers);
  }
  OxFileUtil::addDirectory(OxFileUtil::getDataDirectory() + "/norix/halvik");
  std::string const path = OxFileUtil::findFile("/fullBody/kerrit_V3.2_full.cfg");
  if (!loader.loadVisualizableStatedSystemFromFile(loaded, path)) return false;
  // The scene builders index manipulator 0 without checking, so an empty system has to be turned
  // away here.
  if (loaded.statedSystem().system().numberOfManipulators() == 0) {
    Ox::Print::instance().write(4, "OxTestSimulationBuilder: the humanoid model %s holds no manipulator.\n",
                                path.c_str());
    return false;
  }
  return true;
}
