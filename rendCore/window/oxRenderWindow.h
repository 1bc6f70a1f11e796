#ifndef OX_RENDCORE_WINDOW_OXRENDERWINDOW_H
#define OX_RENDCORE_WINDOW_OXRENDERWINDOW_H

#include <memory>
#include <osg/ref_ptr>
#include <vector>

#include "geometry/shapes/oxStateCacheKey.h"
#include "rendCore/math/oxTransformation.h"
#include "rendCore/window/oxSGWindow.h"

class OxManipulatorSystemState;
class OxRenderManipulator;
class OxStatedSystem;
class OxVisualizableStatedSystem;

/// The 3-D window of one stated system: one manipulator node per manipulator
/// under the root, with the link-axis, bounding-volume and mass-property
/// overlays. Each frame it follows its own copy of the system state and the
/// deformed, selected and transparent shapes the stated system reports. The
/// stated system is only pointed at: the caller owns it and keeps it alive
/// and in place while the window shows it.
class OxRenderWindow : public OxSGWindow {
public:
  /// Guide frames of the end-effectors, per manipulator, per end-effector.
  typedef std::vector<std::vector<OxTransformation> > GuideTransforms;

  /// Makes no GL resources; `init` or the first frame does.
  OxRenderWindow();
  ~OxRenderWindow() override;

  /// Empties the window as `deleteContents` does, then closes the viewer and
  /// the GL window. The guide transforms stay.
  void closeWindow() override;
  bool init() override;
  /// Forgets the system, its state copy and its nodes; the next frame
  /// reloads.
  void deleteContents() override;
  /// The per-frame update: reloads the scene when asked to or when the
  /// system's structure changed, hands the state copy to the link nodes,
  /// follows deformed, selected and transparent shapes (a rebuilt scene
  /// shows them at once), then applies the base's pending changes. Shape
  /// keys that name no manipulator node are skipped with a message.
  void updateScene() override;
  /// Shows "spaceShuttle.xml" of the data folder's "render" in several
  /// windows, on and off screen, and checks the captures; images go under
  /// "./selfTest/". The result stays false once a check failed.
  bool selfTest() const override;

  /// Shows the document's system with its parameters; the document must
  /// outlive its use by the window.
  virtual bool setVisualizableStatedSystem(OxVisualizableStatedSystem const& document);
  /// Shows `system` (rebuilt on the next frame, at once when initialised)
  /// and copies its state, lit as the parameters say. Always true.
  virtual bool setStatedSystem(OxStatedSystem const& system);
  /// The same, then the result of `setVisualizationParameters`.
  virtual bool setStatedSystem(OxStatedSystem const& system, OxVisualizationParameters const& parameters);
  /// Null when none is shown.
  virtual OxStatedSystem const* statedSystem() const;
  /// Copies `state` into the window's own state, which is what is drawn.
  virtual void setState(OxManipulatorSystemState const& state);
  /// Null when the window holds no state.
  virtual OxManipulatorSystemState const* state() const;
  /// The same, for callers that compute the shown state in place.
  virtual OxManipulatorSystemState* state();
  virtual GuideTransforms const& vvTrans() const;
  virtual GuideTransforms& vvTrans();
  virtual void setSystemReady(bool ready);
  virtual bool systemReady() const;
  /// Rebuilds the manipulator nodes and overlays of `system` and shows the
  /// shapes only; the marker bits of the display mask (the viewer's mouse
  /// mode) stay. False, with a message, for a null system or a window not
  /// initialised.
  virtual bool loadScene(OxStatedSystem const* system);
  using OxSGWindow::loadScene;

  /// The guide transform of that end-effector of that manipulator; null when
  /// either index is out of range.
  OxTransformation* getGuideTrans(unsigned int manipulator, unsigned int endEffector);
  /// Entry i is the node of manipulator i.
  std::vector<osg::ref_ptr<OxRenderManipulator> > const& renderManipulators() const;

private:
  /// The node of the key's manipulator; null, with a message, when the
  /// scene has none of that index.
  OxRenderManipulator* nodeOf(OxShapeStateCacheKey const& key) const;
  void releaseManipulatorNodes();

  bool m_systemReady;
  OxStatedSystem const* m_statedSystem;
  std::vector<osg::ref_ptr<OxRenderManipulator> > m_renderManipulators;
  std::unique_ptr<OxManipulatorSystemState> m_state;
  GuideTransforms m_guideTransforms;
  OxShapeStateCacheKey m_key;
  /// Whether the shown system's transparency display was applied, so that
  /// a rebuilt scene applies it again.
  bool m_transparentDisplay = false;
};

#endif
