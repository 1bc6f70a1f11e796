#include "rendCore/window/oxRenderWindow.h"

#include <osgViewer/Viewer>

#include "foundCore/oxPrint.h"
#include "manipulator/model/oxManipulatorSystem.h"
#include "manipulator/state/oxManipSysState.h"
#include "manipulator/stated/oxStatedSystem.h"
#include "rendCore/scene/oxRenderAxis.h"
#include "rendCore/scene/oxRenderBoundingVolumes.h"
#include "rendCore/scene/oxRenderLink.h"
#include "rendCore/scene/oxRenderManipulator.h"
#include "rendCore/scene/oxRenderMassProperties.h"
#include "rendCore/scene/oxRenderSelection.h"
#include "rendCore/window/oxSGBaseInputHandler.h"
#include "visualization/oxVisualizableStatedSystem.h"

OxRenderWindow::OxRenderWindow() : m_systemReady(false), m_statedSystem(nullptr) {
  setName("OxRenderWindow");
}

OxRenderWindow::~OxRenderWindow() {
  m_state.reset();
  OxRenderWindow::closeWindow();
}

void OxRenderWindow::closeWindow() {
  releaseManipulatorNodes();
  OxSGWindow::closeWindow();
}

bool OxRenderWindow::init() {
  if (isOpen() && getViewer()) return true;
  return OxSGWindow::init();
}

void OxRenderWindow::deleteContents() {
  setSystemReady(false);
  m_transparentDisplay = false;
  m_state.reset();
  m_statedSystem = nullptr;
  releaseManipulatorNodes();
  OxSGWindow::deleteContents();
}

void OxRenderWindow::releaseManipulatorNodes() { m_renderManipulators.clear(); }

bool OxRenderWindow::setVisualizableStatedSystem(OxVisualizableStatedSystem const& document) {
  return setStatedSystem(document.statedSystem(), document.visualizationParameters());
}

bool OxRenderWindow::setStatedSystem(OxStatedSystem const& system) {
  deleteContents();
  // Emptying the scene dropped the lights; the parameters, which stay, list
  // them, and the window draws what its parameters say.
  loadLight(visualizationParameters().lightParameters());
  m_statedSystem = &system;
  setState(system.state());
  if (isOpen() && getViewer()) updateScene();
  setSystemReady(true);
  return true;
}

bool OxRenderWindow::setStatedSystem(OxStatedSystem const& system,
                                     OxVisualizationParameters const& parameters) {
  // The lights of the new parameters are the ones the scene is built with,
  // not those of the parameters they replace.
  m_visualizationParameters.setLightParameters(parameters.lightParameters());
  setStatedSystem(system);
  return setVisualizationParameters(parameters);
}

OxStatedSystem const* OxRenderWindow::statedSystem() const { return m_statedSystem; }

void OxRenderWindow::setState(OxManipulatorSystemState const& state) {
  if (m_state)
    *m_state = state;
  else
    m_state = std::make_unique<OxManipulatorSystemState>(state);
}

OxManipulatorSystemState const* OxRenderWindow::state() const { return m_state.get(); }

OxManipulatorSystemState* OxRenderWindow::state() { return m_state.get(); }

OxRenderWindow::GuideTransforms const& OxRenderWindow::vvTrans() const { return m_guideTransforms; }

OxRenderWindow::GuideTransforms& OxRenderWindow::vvTrans() { return m_guideTransforms; }

OxTransformation* OxRenderWindow::getGuideTrans(unsigned int manipulator, unsigned int endEffector) {
  if (manipulator >= m_guideTransforms.size()) return nullptr;
  std::vector<OxTransformation>& frames = m_guideTransforms[manipulator];
  if (endEffector >= frames.size()) return nullptr;
  return &frames[endEffector];
}

void OxRenderWindow::setSystemReady(bool ready) { m_systemReady = ready; }

bool OxRenderWindow::systemReady() const { return m_systemReady; }

std::vector<osg::ref_ptr<OxRenderManipulator> > const& OxRenderWindow::renderManipulators() const {
  return m_renderManipulators;
}

bool OxRenderWindow::loadScene(OxStatedSystem const* system) {
  if (!system || !isOpen() || !getViewer()) {
    Ox::Print::instance().write(4, "OxRenderWindow::loadScene - not initialized or bad OxSystemState\n");
    return false;
  }
  // The marker bits of the display mask are also the viewer's mouse mode,
  // the user's choice, which a rebuilt scene keeps.
  unsigned int const markers =
      m_displayMask & (OxRenderTypes::GUIDE_FRAME_MARKER | OxRenderTypes::CENTER_OF_INTEREST_MARKER);
  OxSGWindow::loadScene();
  setDisplayMask(markers, true, false);
  OxManipulatorSystem::ManipulatorVector const& manipulators = system->system().manipulators();
  unsigned int const n = manipulators.size();
  osg::ref_ptr<osg::Group> const root = getNode();
  for (auto node = m_renderManipulators.rbegin(); node != m_renderManipulators.rend(); ++node) {
    unsigned int const position = root->getChildIndex(node->get());
    if (position < root->getNumChildren()) root->removeChild(position, 1);
  }
  // Released before the new nodes are built: a shape node still alive would
  // be shared through its extent and left out of the new node's shape map,
  // so that selection, deformation and transparency no longer reach it.
  releaseManipulatorNodes();
  m_renderManipulators.resize(n);
  for (unsigned int i = 0; i < n; ++i) {
    m_renderManipulators[i] = new OxRenderManipulator(manipulators[i], i);
    root->addChild(m_renderManipulators[i].get());
    OxRenderBoundingVolumes::init(m_renderManipulators[i].get(), manipulators[i].surfaces());
  }
  m_updateFlags &= ~RELOAD;
  m_inputHandler->setNode(root.get());
  system->resetIsSystemModified();
  OxRenderAxis::init(root.get());
  OxRenderMassProperties::init(root.get());
  return true;
}

OxRenderManipulator* OxRenderWindow::nodeOf(OxShapeStateCacheKey const& key) const {
  // Keys come from outside the scene (stale keys, states from the network):
  // one naming a manipulator the scene lacks is dropped, not followed.
  if (key.manipID() < m_renderManipulators.size()) return m_renderManipulators[key.manipID()].get();
  Ox::Print::instance().write(
      4, "OxRenderWindow::updateScene - shape key of manipulator %u, the scene has %u.\n", key.manipID(),
      static_cast<unsigned int>(m_renderManipulators.size()));
  return nullptr;
}

void OxRenderWindow::updateScene() {
  if (!(isOpen() && getViewer()) && !init()) return;
  OxStatedSystem const* const system = statedSystem();
  if (system) {
    // A rebuilt scene's nodes are fresh: the deformation, selection and
    // transparency shown before show again at once, not when they next
    // change.
    bool const rebuilt = (m_updateFlags & RELOAD) || system->isSystemModified();
    if (rebuilt && !loadScene(system)) return;
    if (!OxRenderLink::updateState(getViewer()->getUpdateVisitor(), m_state.get())) {
      Ox::Print::instance().write(4, "OxRenderWindow::updateScene - Scene not initialized.\n");
      return;
    }
    for (OxShapeStateCacheKey const& key : system->modifiedShapeKeyVec()) {
      m_key = key;
      if (OxRenderManipulator* node = nodeOf(m_key)) {
        if (rebuilt) node->showWholeDeformation(m_key.linkID(), m_key.shapeID(), system->shapeByKey(m_key));
        node->updateDeformation(m_key.linkID(), m_key.shapeID(), system->shapeByKey(m_key));
      }
    }
    if (system->isSelectionDataChanged() || (rebuilt && !system->selectedShapeKeyVector().empty())) {
      std::vector<OxShapeStateCacheKey> const& selected = system->selectedShapeKeyVector();
      for (OxShapeStateCacheKey const& key : selected) {
        m_key = key;
        if (OxRenderManipulator* node = nodeOf(m_key)) OxRenderSelection::setSelected(node, m_key);
      }
      float const alpha = static_cast<float>(system->transparencyAlpha());
      for (osg::ref_ptr<OxRenderManipulator> const& node : m_renderManipulators)
        OxRenderSelection::setNonselected(node.get(), alpha, selected.empty());
      system->setIsSelectionDataChanged(false);
    }
    if (system->isTransparentDisplay() || (rebuilt && m_transparentDisplay)) {
      m_transparentDisplay = true;
      float const alpha = static_cast<float>(system->transparencyAlpha());
      for (OxShapeStateCacheKey const& key : system->modifiedShapeKeyVec()) {
        m_key = key;
        if (OxRenderManipulator* node = nodeOf(m_key))
          node->updateTransparency(m_key.linkID(), m_key.shapeID(), system->shapeByKey(m_key), alpha);
      }
      system->setIsTransparentDisplay(false);
    }
  }
  OxSGWindow::updateScene();
}
