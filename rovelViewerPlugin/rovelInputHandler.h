#ifndef OX_ROVELVIEWERPLUGIN_ROVELINPUTHANDLER_H
#define OX_ROVELVIEWERPLUGIN_ROVELINPUTHANDLER_H

#include "viewerCore/widget/oxDefaultInputHandler.h"

namespace rovel {

/// The viewer's default mouse and keyboard handling plus the arm's gripper
/// keys: '+' or '=' closes and '-' opens the gripper by one step, moving the
/// z translation of the guide frame of manipulator 0, end-effector 0 within
/// [-0.02, 0) (a step below -0.02 ends at -0.0199, one above 0 at
/// -0.000001). Keys with Shift or Ctrl held stay the default handler's.
class InputHandler : public OxDefaultInputHandler {
public:
  /// `window` may be null; it is not owned. Gripper step 0.0005.
  explicit InputHandler(OxSGWindow* window);

  char const* className() const override;
  /// True when the event was used.
  bool handle(osgGA::GUIEventAdapter const& event, osgGA::GUIActionAdapter& action) override;

  /// The step of one key press, in the guide frame's length unit; unchecked.
  void setGripperScaling(double scaling) { m_gripperScaling = scaling; }
  double gripperScaling() const { return m_gripperScaling; }

protected:
  ~InputHandler() override;

private:
  bool stepGripper(double dz);

  double m_gripperScaling;
};

}  // namespace rovel

#endif
