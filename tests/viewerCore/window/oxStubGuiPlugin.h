#ifndef OX_TESTS_VIEWERCORE_WINDOW_OXSTUBGUIPLUGIN_H
#define OX_TESTS_VIEWERCORE_WINDOW_OXSTUBGUIPLUGIN_H

class OxBaseViewerMainWindow;

/// What a test steers and reads of one stub viewer plug-in file. Each file
/// exports `<plug-in name>Control()` returning its one control block.
struct StubGuiPluginControl {
  bool initResult = true;
  int initCalls = 0;
  int liveImpls = 0;
  /// The window the implementation was given, read in its init().
  OxBaseViewerMainWindow* seenWindow = nullptr;
  /// Whether its init() found the main widget through the window.
  bool sawMainWidget = false;
};

using StubGuiPluginControlFunction = StubGuiPluginControl* (*)();

#endif
