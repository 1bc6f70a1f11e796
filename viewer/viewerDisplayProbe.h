#ifndef OX_VIEWER_VIEWERDISPLAYPROBE_H
#define OX_VIEWER_VIEWERDISPLAYPROBE_H

struct _XDisplay;

namespace norix {

/// Opens the X display that Qt's xcb platform would connect to, before the
/// application object exists: Qt aborts the process when it cannot connect.
/// The platform and display are taken as Qt takes them (a "-platform" or
/// "-display" argument before the environment); another platform is left
/// for Qt to judge and counts as usable.
///
/// The connection stays open while the probe lives: an X server that resets
/// when its last client leaves (Xvfb by default) would otherwise refuse the
/// application's own connection while it resets.
class viewerDisplayProbe {
public:
  viewerDisplayProbe(int argc, char** argv);
  ~viewerDisplayProbe();
  viewerDisplayProbe(viewerDisplayProbe const&) = delete;
  viewerDisplayProbe& operator=(viewerDisplayProbe const&) = delete;

  /// False, after a message naming the display, when it cannot be opened.
  bool usable() const { return m_usable; }

private:
  _XDisplay* m_display = nullptr;
  bool m_usable = true;
};

}  // namespace norix

#endif
