#ifndef OX_TESTS_ROVELVIEWERPLUGIN_ROVELTESTHARDWARE_H
#define OX_TESTS_ROVELVIEWERPLUGIN_ROVELTESTHARDWARE_H

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <string>

#include "foundCore/oxFileUtil.h"
#include "tests/rovelViewerPlugin/rovelFakeHardware.h"

/// The fake hardware plug-in's control block, reset, with its folder on the
/// plug-in search; null (a failed expectation) when the file is missing.
inline RovelFakeControl* rovelFakeHardware() {
  std::string const dir = OX_ROVEL_HARDWARE_DIR;
  OxFileUtil::addDirectory(dir);
  void* library = dlopen((dir + "/rovelPlugin.oxp").c_str(), RTLD_NOW | RTLD_GLOBAL);
  EXPECT_NE(library, nullptr) << dlerror();
  if (library == nullptr) return nullptr;
  auto function = reinterpret_cast<RovelFakeControlFunction>(dlsym(library, "rovelPluginControl"));
  EXPECT_NE(function, nullptr);
  if (function == nullptr) return nullptr;
  *function() = RovelFakeControl();
  return function();
}

#endif
