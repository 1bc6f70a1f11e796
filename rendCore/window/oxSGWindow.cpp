/*
 * Changes to view, lights, render modes and masks are stored here first, with bits in one set of
 * pending flags; renderScene then has updateScene apply them, draws through the viewer or a draw
 * callback, and swaps. The scene hangs under one root light source, which holds the content, the
 * markers, the overlay camera and the light sources. init opens the window and builds viewer, root
 * and fixed nodes, and the drawing calls run it themselves when there is no viewer yet.
 * closeWindow drops viewer and root but keeps the embedded graphics window and the fixed nodes,
 * which the next init takes up again.
 */
#include "rendCore/window/oxSGWindow.h"

#include <algorithm>
#include <cmath>
#include <osg/Camera>
#include <osg/CullFace>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/LightModel>
#include <osg/MatrixTransform>
#include <osg/PolygonMode>
#include <osg/ShadeModel>
#include <osg/Shape>
#include <osg/ShapeDrawable>
#include <osgGA/EventQueue>
#include <osgText/Font>
#include <osgText/Text>
#include <osgViewer/Viewer>

#include "foundCore/oxPrint.h"
#include "rendCore/scene/oxMaterialProperties.h"
#include "rendCore/scene/oxRenderAxis.h"
#include "rendCore/scene/oxRenderTypes.h"
#include "rendCore/scene/oxSGTexture.h"
#include "rendCore/window/oxSGBaseInputHandler.h"
#include "render/oxTextureParameters.h"
#include "sensCore/image/oxImage.h"
#include "visualization/oxLightParameters.h"
#include "visualization/oxRenderParameters.h"

// All update flags start set, so the first frame applies the parameters, modes and lights even if
// no setter was called. The two marker pointers stay null until buildFixedNodes runs.
OxSGWindow::OxSGWindow()
    : m_aspectRatio(1.0),
      m_displayMask(OxRenderTypes::SHAPES),
      m_guiMarkerMask(0),
      m_viewerAttributes(LIGHTING | TEXTURE | SMOOTH_SHADING),
      m_updateFlags(ALL),
      m_coiMatrix(nullptr),
      m_globalAxisMatrix(nullptr) {
  setName("OxSGWindow");
}

// The qualified call names the version that runs: inside a destructor a virtual call cannot reach
// a derived class, whose part is already gone.
OxSGWindow::~OxSGWindow() { OxSGWindow::closeWindow(); }

// Can be called repeatedly: with a viewer in place it returns before touching anything. The GL
// window is opened first because the viewer takes its size and position from it.
bool OxSGWindow::init() {
  if (!isOpen() && !OxWindow::init()) return false;
  if (m_viewer) return true;
  unsigned int x, y, width, height;
  getWindowSizeAndPos(width, height, x, y);
  m_viewer = new osgViewer::Viewer;
  if (!m_graphicsWindow) {
    osg::ref_ptr<osg::GraphicsContext::Traits> traits = new osg::GraphicsContext::Traits;
    traits->x = int(x);
    traits->y = int(y);
    traits->width = int(width);
    traits->height = int(height);
    m_graphicsWindow = new osgViewer::GraphicsWindowEmbedded(traits.get());
  } else {
    // A reopened GL window is a new context: the scene graph must not reuse
    // the objects it made in the old one.
    m_graphicsWindow->setState(new osg::State);
    // A fresh state knows neither its context nor its ID, so both are set here before the camera
    // draws with it. OSG files its GL objects by context ID; under a new number it finds none and
    // compiles them again.
    m_graphicsWindow->getState()->setGraphicsContext(m_graphicsWindow.get());
    m_graphicsWindow->getState()->setContextID(osg::GraphicsContext::createNewContextID());
  }
  osg::Camera* camera = m_viewer->getCamera();
  camera->setClearColor(OxRenderTypes::ox2osg(backgroundColor()));
  camera->setViewport(0, 0, int(width), int(height));
  camera->setGraphicsContext(m_graphicsWindow.get());
  // With one thread, frame() draws in the calling thread, where renderScene has just made the GL
  // context current. A separate draw thread would not have that context.
  m_viewer->setThreadingModel(osgViewer::Viewer::SingleThreaded);
  if (!m_root) {
    m_root = new osg::LightSource;
    m_root->setName("Global Light");
    osg::StateSet* state = m_root->getOrCreateStateSet();
    state->setGlobalDefaults();
    m_root->setLocalStateSetModes(osg::StateAttribute::ON);
    osg::ref_ptr<osg::LightModel> model = new osg::LightModel;
    model->setAmbientIntensity(osg::Vec4(0.5f, 0.5f, 0.5f, 0.5f));
    // With a local viewer, highlights are computed from the direction to the eye rather than from
    // a fixed one. Two-sided lighting flips the normal for back faces, so open surfaces are lit
    // from behind as well.
    model->setLocalViewer(true);
    model->setTwoSided(true);
    state->setAttributeAndModes(model.get());
  }
  // The fixed nodes outlive closeWindow, so a reopened window takes up the same markers and
  // overlay camera under its new root.
  if (!m_tempGroup) buildFixedNodes();
  m_viewer->setSceneData(m_root.get());
  if (!m_inputHandler)
    setInputHandler(new OxSGBaseInputHandler(this));
  else
    m_viewer->setCameraManipulator(m_inputHandler.get());
  // Off-screen rendering may have been requested before there was a viewer, when only the bit
  // could be stored. Calling the setter again gives the new camera its render target.
  if (getOffScreenRendering()) setOffScreenRendering(true);
  return loadScene();
}

// Makes the nodes that belong to the window rather than to its content. The group built here is
// not hung in the scene: it holds references, so that removing the nodes from the root does not
// delete them while the raw marker pointers still refer to them.
void OxSGWindow::buildFixedNodes() {
  unsigned int width, height;
  getWindowSize(width, height);
  m_tempGroup = new osg::Group;
  m_tempGroup->setName("Temp Group");

  // Scale 0 shrinks the marker to a point until setGuiMarkerMatrix gives it a size and place.
  m_coiMatrix = new osg::MatrixTransform(osg::Matrixd::scale(0.0, 0.0, 0.0));
  m_coiMatrix->setName("COI Matrix");
  // The camera draws a node when the node's mask and the cull mask share a bit, so this marker
  // stays hidden until its bit enters one of the two masks.
  m_coiMatrix->setNodeMask(OxRenderTypes::CENTER_OF_INTEREST_MARKER);
  osg::ref_ptr<osg::Geode> coi = new osg::Geode;
  coi->setName("COI");
  // Radius 1 makes the scale in the parent matrix equal to the sphere's radius.
  coi->addDrawable(new osg::ShapeDrawable(new osg::Sphere(osg::Vec3(0.0f, 0.0f, 0.0f), 1.0f)));
  OxMaterialProperties material;
  material.set(0.4, 0.03, 0.0);
  material.setState(coi->getOrCreateStateSet());
  m_coiMatrix->addChild(coi.get());
  m_tempGroup->addChild(m_coiMatrix);

  m_globalAxisMatrix = new osg::MatrixTransform(osg::Matrixd::scale(0.0, 0.0, 0.0));
  m_globalAxisMatrix->setName("Global Axis Matrix");
  m_globalAxisMatrix->setNodeMask(OxRenderTypes::GUIDE_FRAME_MARKER);
  m_globalAxisMatrix->addChild(OxRenderAxis::linkAxis(true).get());
  m_tempGroup->addChild(m_globalAxisMatrix);

  m_overlayCamera = new osg::Camera;
  m_overlayCamera->setName("Overlay Camera");
  // An absolute frame cuts the overlay off from the main camera's matrices: text stays put while
  // the view moves. The orthographic projection makes one unit one pixel, with y counted upwards
  // from the bottom edge.
  m_overlayCamera->setReferenceFrame(osg::Transform::ABSOLUTE_RF);
  m_overlayCamera->setProjectionMatrixAsOrtho2D(0.0, double(width), 0.0, double(height));
  m_overlayCamera->setViewMatrix(osg::Matrixd::identity());
  // Clearing depth alone keeps the colours of the scene already drawn, while nearer scene surfaces
  // can no longer hide the text.
  m_overlayCamera->setClearMask(GL_DEPTH_BUFFER_BIT);
  m_tempGroup->addChild(m_overlayCamera.get());
}

// The order matters: the context must be current before GL state is touched, and pending changes
// must be in the scene before the frame is drawn. Without `swap` the frame stays in the back
// buffer. The embedded graphics window does not swap by itself, so the swap has to happen here.
bool OxSGWindow::renderScene(bool swap) {
  if (!m_viewer && !init()) return false;
  makeCurrent();
  updateScene();
  forgetClientArrays();
  // Held for the frame: the callback, or a function it calls, may take
  // itself out of the window while it runs.
  osg::ref_ptr<DrawCallback> const callback = m_drawCallback;
  if (callback)
    callback->render(m_viewer.get());
  else
    m_viewer->frame();
  if (swap) swapBuffers();
  return true;
}

void OxSGWindow::forgetClientArrays() {
  // The context skips pointing GL at an array that has the address and the
  // modification count of the one it last pointed at. A drawable freed since
  // (a rebuilt scene) leaves its address to a new array, which would then be
  // drawn, or compiled into its display list, from the freed one's data.
  osg::State* const state = m_graphicsWindow ? m_graphicsWindow->getState() : nullptr;
  // Without a vertex array state no array has been remembered yet, and the two calls below work
  // through that object.
  if (state == nullptr || state->getCurrentVertexArrayState() == nullptr) return;
  // Works in two steps: this call marks the enabled arrays as no longer wanted, and the next one
  // disables them, which also drops the remembered address and count. The next drawable then
  // points GL at its own data again.
  state->lazyDisablingOfVertexAttributes();
  state->applyDisablingOfVertexAttributes();
}

// The order matters: the scene is emptied while the root still exists, and this window's textures
// are removed before the base class closes the GL window. Clearing the off-screen bit means that a
// reopened window starts on screen unless it is asked for again.
void OxSGWindow::closeWindow() {
  deleteContents();
  m_viewerAttributes &= ~OFF_SCREEN;
  m_viewer = nullptr;
  m_root = nullptr;
  OxSGTexture::removeTexturesFromContext(this);
  OxWindow::closeWindow();
}

// The lights go first because they merely point at sources that the root keeps alive. Markers and
// overlay camera leave the root too, but live on in the temp group until loadScene hangs them
// back. Setting all flags makes the next frame apply everything to the new content.
void OxSGWindow::deleteContents() {
  m_lights.clear();
  if (m_root) m_root->removeChildren(0, m_root->getNumChildren());
  m_updateFlags |= ALL;
}

// Can be repeated without doubling nodes, since those already under the root are skipped. The
// marker mask is left alone, so markers that were switched on stay on.
bool OxSGWindow::loadScene() {
  if (m_root) {
    for (osg::Node* node : {static_cast<osg::Node*>(m_coiMatrix), static_cast<osg::Node*>(m_globalAxisMatrix),
                            static_cast<osg::Node*>(m_overlayCamera.get())})
      if (node && !m_root->containsNode(node)) m_root->addChild(node);
  }
  // Bits from the previous scene are wiped here; the call below then sets the shapes bit and
  // passes the result to the camera.
  m_displayMask = 0;
  setDisplayMask(OxRenderTypes::SHAPES, true, false);
  return true;
}

// After a light source has become the root, loadScene is what hangs the markers and the overlay
// camera under it.
bool OxSGWindow::setNode(osg::ref_ptr<osg::Group> node) {
  if (!node) return false;
  if (!m_viewer && !init()) return false;
  if (auto* light = dynamic_cast<osg::LightSource*>(node.get())) {
    // A window that shares GL resources gets a shallow copy: the children are shared, but the
    // child list is its own. Lights and markers added here then do not show up in the other
    // window's scene.
    osg::ref_ptr<osg::LightSource> const root =
        getShare() ? new osg::LightSource(*light, osg::CopyOp::SHALLOW_COPY) : light;
    // The root alone keeps the lights' sources, which the lights only point
    // at: they move to the new root rather than go with the old one.
    for (OxLightProperties const& own : m_lights)
      if (own.lightSource() && !root->containsNode(own.lightSource())) root->addChild(own.lightSource());
    m_root = root;
    m_viewer->setSceneData(m_root.get());
    return true;
  }
  // Looks at direct children of the root only; a node deeper in the scene is not noticed.
  if (m_root->containsNode(node.get())) return false;
  m_root->addChild(node.get());
  return true;
}

osg::ref_ptr<osg::Group> OxSGWindow::getNode() const { return m_root.get(); }

osgViewer::Viewer* OxSGWindow::getViewer() const { return m_viewer.get(); }

// A null callback returns to plain viewer frames.
void OxSGWindow::setDrawCallback(osg::ref_ptr<DrawCallback> callback) { m_drawCallback = callback; }

osg::ref_ptr<OxSGWindow::DrawCallback> OxSGWindow::getDrawCallback() const { return m_drawCallback; }

namespace {

/// A capture that remembers whether its last frame was read back: drawing
/// the frame can succeed where reading it fails.
class CheckedCapture : public OxSGWindow::ImageCaptureDrawCallback {
public:
  using ImageCaptureDrawCallback::ImageCaptureDrawCallback;
  bool preRender(osgViewer::Viewer* viewer) override {
    // Cleared first because postRender does not run after a failed preRender; otherwise the
    // success of an earlier frame would still be reported.
    m_captured = false;
    return ImageCaptureDrawCallback::preRender(viewer);
  }
  bool postRender(osgViewer::Viewer* viewer) override {
    m_captured = ImageCaptureDrawCallback::postRender(viewer);
    return m_captured;
  }
  bool captured() const { return m_captured; }

protected:
  ~CheckedCapture() override = default;

private:
  bool m_captured = false;
};

}  // namespace

// Swaps in a capture callback for one frame and returns true only if the frame was both drawn and
// read back.
bool OxSGWindow::renderSceneAndCaptureImage(OxImage& image, unsigned int flags) {
  if (!init()) return false;
  // A running capture manager is suspended for this frame only, so that it
  // goes on capturing afterwards.
  osg::ref_ptr<DrawCallback> const previous = m_drawCallback;
  if (previous) Ox::Print::instance().write(5, "Capturing image with a callback already in place.\n");
  // The viewer's first frame sets its render stage up afresh, which drops
  // the capture's buffer; a frame drawn beforehand keeps it.
  if (m_viewer->getFrameStamp()->getFrameNumber() == 0) {
    // The warm-up frame runs without a callback, so the suspended one does not see an extra frame,
    // and it is not swapped to the screen.
    m_drawCallback = nullptr;
    renderScene(false);
  }
  osg::ref_ptr<CheckedCapture> const capture = new CheckedCapture(&image, flags);
  m_drawCallback = capture;
  bool const drawn = renderScene(true);
  // Put back before the result is looked at, so a failed frame restores it as well.
  m_drawCallback = previous;
  return drawn && capture->captured();
}

// Captures the whole window and cuts the block out of it, so `image` is not touched when the
// capture fails. The buffer is shared and has no lock: block captures must run one at a time.
bool OxSGWindow::renderSceneAndCaptureImage(OxImage& image, unsigned int flags, OxImageBlock const* block) {
  if (!block) return false;
  // One frame buffer for the block captures of every window.
  static OxImage frame;
  if (!renderSceneAndCaptureImage(frame, flags)) return false;
  return frame.getSubimage(*block, image);
}

namespace {

/// The quad that shows the image, hung under the root by setImageBuffer;
/// null when the scene has none.
osg::Geometry* imageQuad(osg::Group const& root) {
  // Searches exactly two levels, root to group to geode, which is how setImageBuffer builds it.
  // The name compared below must stay the same as the one given there.
  for (unsigned int i = 0; i < root.getNumChildren(); ++i) {
    osg::Group const* group = root.getChild(i)->asGroup();
    for (unsigned int j = 0; group && j < group->getNumChildren(); ++j) {
      osg::Geode const* geode = group->getChild(j)->asGeode();
      if (geode && geode->getName() == "Image Texture Quad" && geode->getNumDrawables() == 1)
        return const_cast<osg::Geometry*>(geode->getDrawable(0)->asGeometry());
    }
  }
  return nullptr;
}

/// Texture coordinates of the quad's corners that show the rows upright:
/// rows stored from the top go to the top of the quad.
osg::ref_ptr<osg::Vec2Array> uprightCoordinates(OxImage::Orientation orientation) {
  // GL puts the first stored row at t = 0. For a top-down image the lower left corner therefore
  // gets t = 1, the last row, and the upper left gets t = 0, the first. The order must match the
  // quad's corners: lower left, lower right, upper right, upper left.
  bool const topDown = orientation == OxImage::TopDown;
  osg::ref_ptr<osg::Vec2Array> coordinates = new osg::Vec2Array;
  coordinates->push_back(osg::Vec2(0.0f, topDown ? 1.0f : 0.0f));
  coordinates->push_back(osg::Vec2(1.0f, topDown ? 1.0f : 0.0f));
  coordinates->push_back(osg::Vec2(1.0f, topDown ? 0.0f : 1.0f));
  coordinates->push_back(osg::Vec2(0.0f, topDown ? 0.0f : 1.0f));
  return coordinates;
}

}  // namespace

// The window takes the image's size before init, so that a viewer made here starts with the right
// viewport.
bool OxSGWindow::setImageBuffer(OxImage const& image, bool swap) {
  unsigned int width, height;
  getWindowSize(width, height);
  if (image.imageWidth() != width || image.imageHeight() != height)
    setWindowSize(image.imageWidth(), image.imageHeight());
  if (!m_viewer && !init()) return false;
  makeCurrent();
  // One texture for the images of every window, kept to the program's end;
  // never destroyed, so that no GL release runs after the contexts are gone.
  static OxSGTexture* const s_texture = new OxSGTexture;
  s_texture->loadFromImage(image, OxTextureParameters());
  // The unit view bit doubles as the mark that the quad has been set up; while it stays set, later
  // calls skip this block.
  if (!(m_viewerAttributes & ORTHOGRAPHIC_UNIT_VIEW)) {
    setViewerAttribute(LIGHTING | ORTHOGRAPHIC_UNIT_VIEW, false);
    setViewerAttribute(ORTHOGRAPHIC_UNIT_VIEW, true);
    // Seen from +z, so that the unit square lies in the orthographic unit
    // view rather than mirrored out of it.
    OxPovParameters pov = getPovParameters();
    pov.setCenterOfInterest(OxVector(0.0, 0.0, 0.0));
    pov.setEyepoint(OxVector(0.0, 0.0, 1.0));
    pov.setUp(OxVector(0.0, 1.0, 0.0));
    // Also needed for the projection: setViewerAttribute marks the render modes alone, while this
    // call marks PROJECTION, which makes updateScene switch to the unit view.
    setPovParameters(pov);
    osg::ref_ptr<osg::Vec3Array> corners = new osg::Vec3Array;
    corners->push_back(osg::Vec3(0.0f, 0.0f, 0.0f));
    corners->push_back(osg::Vec3(1.0f, 0.0f, 0.0f));
    corners->push_back(osg::Vec3(1.0f, 1.0f, 0.0f));
    corners->push_back(osg::Vec3(0.0f, 1.0f, 0.0f));
    osg::ref_ptr<osg::Vec4Array> white = new osg::Vec4Array;
    white->push_back(osg::Vec4(1.0f, 1.0f, 1.0f, 1.0f));
    osg::ref_ptr<osg::Geometry> quad = new osg::Geometry;
    quad->setVertexArray(corners.get());
    // The texture modulates the colour: white keeps the image's own.
    quad->setColorArray(white.get(), osg::Array::BIND_OVERALL);
    quad->addPrimitiveSet(new osg::DrawArrays(osg::PrimitiveSet::QUADS, 0, 4));
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->setName("Image Texture Quad");
    geode->addDrawable(quad.get());
    // The quad uses the texture's own state, so an image loaded by a later call appears without
    // changing the geode.
    geode->setStateSet(s_texture->getState());
    // This extra level is what imageQuad expects between root and geode.
    osg::ref_ptr<osg::Group> group = new osg::Group;
    group->addChild(geode.get());
    setNode(group);
  }
  // The image's rows may come top row first or bottom row first, from one
  // call to the next.
  if (osg::Geometry* quad = imageQuad(*m_root))
    quad->setTexCoordArray(0, uprightCoordinates(s_texture->orientation()));
  return renderScene(swap);
}

// Both default hooks succeed and do nothing, so a derived callback can override just the one it
// needs.
bool OxSGWindow::DrawCallback::preRender(osgViewer::Viewer*) { return true; }

// With a null viewer the frame is skipped, but the hooks still run and receive the null pointer.
void OxSGWindow::DrawCallback::render(osgViewer::Viewer* viewer) {
  bool const ready = preRender(viewer);
  if (viewer) viewer->frame();
  if (ready) postRender(viewer);
}

bool OxSGWindow::DrawCallback::postRender(osgViewer::Viewer*) { return true; }

// Lights and cull mask have no test of their own: one pending bit of whatever kind refreshes them,
// so LIGHTS alone (8) passes the tests above and still reaches setLights. Without POINT_OF_VIEW
// the input handler is left alone, and a view the user has moved is not reset.
void OxSGWindow::updateScene() {
  if (!m_viewer || m_updateFlags == 0) return;
  if ((m_updateFlags & POINT_OF_VIEW) && m_inputHandler)
    m_inputHandler->setPovParameters(m_visualizationParameters.povParameters());
  if (m_updateFlags & AXIS_SCALE)
    OxRenderAxis::scaleAxis(m_visualizationParameters.GUIObjectParameters().guideFrameAxisLength());
  if (m_updateFlags & PROJECTION) updateProjection();
  if (m_updateFlags & RENDER_MODES) updateRenderModes();
  setLights();
  applyCullMask();
  m_updateFlags = 0;
}

void OxSGWindow::updateProjection() {
  osg::Camera* camera = m_viewer->getCamera();
  if (m_viewerAttributes & ORTHOGRAPHIC_UNIT_VIEW) {
    // Maps the square from 0 to 1 onto the whole viewport, whatever the aspect ratio.
    camera->setProjectionMatrixAsOrtho(0.0, 1.0, 0.0, 1.0, -1.0, 1.0);
    return;
  }
  OxPovParameters const& pov = m_visualizationParameters.povParameters();
  double const distance = pov.viewDistance();
  // The near plane follows the view distance, with a floor that keeps it above 0, as a perspective
  // frustum requires. At distance 8 it lies at 1 and the far plane at 16 or more. With a field of
  // view of pi/2 radians, `top` is then 1 * tan(pi/4) = 1, and an aspect ratio of 1.5 makes
  // `right` 1.5.
  double const zNear = std::max(0.001, distance * 0.125);
  double const zFar =
      std::max(2.0 * distance, m_visualizationParameters.renderParameters().farClippingDistance());
  double const top = zNear * std::tan(pov.fieldOfView() * 0.5);
  double const right = top * m_aspectRatio;
  camera->setProjectionMatrixAsFrustum(-right, right, -top, top, zNear, zFar);
}

void OxSGWindow::updateRenderModes() {
  osg::StateSet* state = m_root->getOrCreateStateSet();
  // Plain ON lets nodes further down switch the mode off for themselves. OFF with OVERRIDE beats
  // their settings, so lighting or texture switched off here is off for the scene, except where a
  // node is protected.
  unsigned int const plainOn = osg::StateAttribute::ON;
  unsigned int const off = osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE;
  unsigned int const on = osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE;
  state->setMode(GL_LIGHTING, (m_viewerAttributes & LIGHTING) ? plainOn : off);
  state->setTextureMode(0, GL_TEXTURE_2D, (m_viewerAttributes & TEXTURE) ? plainOn : off);
  // An attribute made by an earlier call is found again and changed in place. When wire frame ends
  // it is set to FILL rather than removed, so it goes on overriding the nodes below.
  auto* polygonMode = dynamic_cast<osg::PolygonMode*>(state->getAttribute(osg::StateAttribute::POLYGONMODE));
  if (m_viewerAttributes & WIRE_FRAME) {
    if (!polygonMode) {
      polygonMode = new osg::PolygonMode;
      state->setAttributeAndModes(polygonMode, on);
    }
    polygonMode->setMode(osg::PolygonMode::FRONT_AND_BACK, osg::PolygonMode::LINE);
  } else if (polygonMode) {
    polygonMode->setMode(osg::PolygonMode::FRONT_AND_BACK, osg::PolygonMode::FILL);
  }
  auto* shadeModel = dynamic_cast<osg::ShadeModel*>(state->getAttribute(osg::StateAttribute::SHADEMODEL));
  if (m_viewerAttributes & SMOOTH_SHADING) {
    if (!shadeModel) {
      shadeModel = new osg::ShadeModel;
      state->setAttributeAndModes(shadeModel, on);
    }
    shadeModel->setMode(osg::ShadeModel::SMOOTH);
  } else if (shadeModel) {
    shadeModel->setMode(osg::ShadeModel::FLAT);
  }
  // The attribute is added once; afterwards only its mode is switched. Switching off has no
  // OVERRIDE, so a node that asks for culling itself keeps it.
  if (m_viewerAttributes & BACK_FACE_CULLING) {
    if (state->getAttribute(osg::StateAttribute::CULLFACE))
      state->setMode(GL_CULL_FACE, on);
    else
      state->setAttributeAndModes(new osg::CullFace(osg::CullFace::BACK), on);
  } else {
    state->setMode(GL_CULL_FACE, osg::StateAttribute::OFF);
  }
}

// Lights travel with the viewer: they are placed at the stored eyepoint whenever an update is
// pending. A null result from setGL means there is no source to hang under the root.
void OxSGWindow::setLights() {
  OxVector const& p = m_visualizationParameters.povParameters().eyepoint();
  double const eye[3] = {p.x, p.y, p.z};
  for (OxLightProperties& light : m_lights) {
    light.setAtEye(eye);
    if (osg::LightSource* source = light.setGL()) m_root->addChild(source);
  }
}

void OxSGWindow::setOverlayText(std::string const& text, unsigned int x, unsigned int y,
                                OxColor const& color) {
  if (!m_viewer) return;
  unsigned int width, height;
  getWindowSize(width, height);
  osg::ref_ptr<osgText::Text> line = new osgText::Text;
  // Without the file the scene graph's built-in font is used.
  if (osg::ref_ptr<osgText::Font> font = osgText::readRefFontFile("arialbd.ttf")) line->setFont(font);
  line->setText(text);
  // With screen coordinates as the size mode, 30 is the character height in pixels.
  line->setCharacterSize(30.0f, 1.0f);
  line->setCharacterSizeMode(osgText::Text::SCREEN_COORDS);
  // Turns the distance from the top edge into the overlay's upward y: in a window 600 high, y = 20
  // becomes 580.
  line->setPosition(osg::Vec3(float(x), float(height) - float(y), 0.0f));
  line->setColor(osg::Vec4(OxRenderTypes::ox2osg(color)));
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(line.get());
  m_overlayCamera->addChild(geode.get());
  // The overlay hangs under the lit root, so without this override the lighting would replace the
  // text's own colour.
  m_overlayCamera->getOrCreateStateSet()->setMode(GL_LIGHTING,
                                                  osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE);
}

void OxSGWindow::clearAllOverlayText() {
  // The overlay camera is made in the same init that makes the viewer, so the viewer test covers
  // it too.
  if (m_viewer) m_overlayCamera->removeChildren(0, m_overlayCamera->getNumChildren());
}

// The two masks are kept apart so that loadScene can reset one without hiding the markers. Before
// there is a viewer the bits are just stored; loadScene passes them on during init.
void OxSGWindow::applyCullMask() {
  if (m_viewer) m_viewer->getCamera()->setCullMask(m_displayMask | m_guiMarkerMask);
}

void OxSGWindow::setBackgroundColor(OxColor const& color) {
  OxWindow::setBackgroundColor(color);
  // Without a viewer the base class keeps the colour, and init reads it when it sets up the
  // camera.
  if (m_viewer) m_viewer->getCamera()->setClearColor(OxRenderTypes::ox2osg(color));
}

void OxSGWindow::setGuiMarkerMatrix(OxRenderTypes::DisplayAttributes const& kind, osg::Matrixd const& m) {
  if (!m_viewer) return;
  OxGUIObjectParameters const& sizes = m_visualizationParameters.GUIObjectParameters();
  if (kind == OxRenderTypes::GUIDE_FRAME_MARKER) {
    double const s = sizes.guideFrameAxisLength();
    // OSG matrices apply from left to right: the axis is scaled about its own origin first and
    // then placed by `m`.
    m_globalAxisMatrix->setMatrix(osg::Matrixd::scale(s, s, s) * m);
  } else if (kind == OxRenderTypes::CENTER_OF_INTEREST_MARKER) {
    double const r = sizes.COISphereRadius();
    // Rotation and scale in `m` are dropped, so the radius stays as configured. With radius 2 and
    // a translation of (5, 0, 0) the sphere spans x from 3 to 7.
    m_coiMatrix->setMatrix(osg::Matrixd::scale(r, r, r) * osg::Matrixd::translate(m.getTrans()));
  } else {
    Ox::Print::instance().write(4, "Invalid GUI marker\n");
    // Leaves before the mask changes, so an unknown kind switches nothing on.
    return;
  }
  setDisplayMask(kind, true, true);
}

bool OxSGWindow::setWindowSize(unsigned int width, unsigned int height) {
  bool const changed = OxWindow::setWindowSize(width, height);
  // 800 by 600 gives about 1.33; a zero side gives 1 instead of a division by zero or a ratio of
  // 0.
  m_aspectRatio = (width == 0 || height == 0) ? 1.0 : double(width) / double(height);
  if (changed && m_viewer) {
    unsigned int x, y;
    getWindowPos(x, y);
    osgGA::EventQueue* events = m_graphicsWindow->getEventQueue();
    // The event tells the input side of the viewer about the new size, which it needs to interpret
    // mouse positions; resizing the graphics window below deals with the drawing side.
    events->windowResize(int(x), int(y), int(width), int(height), events->getTime());
    // Goes through the context's resized callback when it has one, and
    // resizes the viewports of the cameras drawing into it.
    m_graphicsWindow->resized(int(x), int(y), int(width), int(height));
  }
  return changed;
}

void OxSGWindow::loadLight(OxLightParameters const& lights) {
  // The light count is a 16-bit quantity in the light numbering.
  unsigned short const count = static_cast<unsigned short>(lights.lights().size());
  // The root holds the sources of the lights that go: they stop shining
  // with them.
  for (std::size_t i = count; i < m_lights.size(); ++i)
    if (m_root && m_lights[i].lightSource()) m_root->removeChild(m_lights[i].lightSource());
  // Comes after the removal above, because shrinking the list destroys the lights through which
  // their sources are found. Lights that remain are reused in place, each under its index as
  // number.
  m_lights.resize(count);
  for (unsigned int i = 0; i < count; ++i) m_lights[i].setLightPara(lights.lights()[i], i);
  m_updateFlags |= LIGHTS;
}

bool OxSGWindow::setVisualizationParameters(OxVisualizationParameters const& parameters) {
  // Stored before anything is loaded, because loadRenderParameters derives the far distance from
  // the stored point of view.
  m_visualizationParameters = parameters;
  if (m_inputHandler) {
    OxPovParameters const& pov = parameters.povParameters();
    // The last argument turns off OSG's automatic home position, which would otherwise be computed
    // from the size of the scene.
    m_inputHandler->setHomePosition(OxRenderTypes::ox2osg(pov.eyepoint()),
                                    OxRenderTypes::ox2osg(pov.centerOfInterest()),
                                    OxRenderTypes::ox2osg(pov.up()), false);
  }
  // PROJECTION is not needed here, since loadRenderParameters marks it.
  m_updateFlags |= POINT_OF_VIEW;
  loadRenderParameters(parameters.renderParameters());
  loadLight(parameters.lightParameters());
  return true;
}

OxVisualizationParameters const& OxSGWindow::visualizationParameters() const {
  return m_visualizationParameters;
}

// The camera moves when the next frame applies the flags. The input handler's home position stays
// as it was, unlike in setVisualizationParameters.
bool OxSGWindow::setPovParameters(OxPovParameters const& pov) {
  m_visualizationParameters.setPovParameters(pov);
  m_updateFlags |= POINT_OF_VIEW | PROJECTION;
  return true;
}

OxPovParameters const& OxSGWindow::getPovParameters() const {
  return m_visualizationParameters.povParameters();
}

bool OxSGWindow::setOffScreenRendering(bool on) {
  if (on)
    m_viewerAttributes |= OFF_SCREEN;
  else
    m_viewerAttributes &= ~OFF_SCREEN;
  // Pixels of a hidden window are not guaranteed to exist in its own buffer, so off-screen frames
  // go to a frame buffer object. Without a viewer just the bit is kept, and init applies it later.
  if (m_viewer)
    m_viewer->getCamera()->setRenderTargetImplementation(on ? osg::Camera::FRAME_BUFFER_OBJECT
                                                            : osg::Camera::FRAME_BUFFER);
  setHideWindow(on);
  return true;
}

bool OxSGWindow::getOffScreenRendering() const { return (m_viewerAttributes & OFF_SCREEN) != 0; }

// Several bits may be combined in one call. Only the render modes are marked, so a change of
// ORTHOGRAPHIC_UNIT_VIEW takes effect once something else marks PROJECTION.
void OxSGWindow::setViewerAttribute(unsigned int bits, bool on) {
  if (on)
    m_viewerAttributes |= bits;
  else
    m_viewerAttributes &= ~bits;
  m_updateFlags |= RENDER_MODES;
}

unsigned int OxSGWindow::viewerAttribute() const { return m_viewerAttributes; }

unsigned int OxSGWindow::displayMask() const { return m_displayMask; }

bool OxSGWindow::displayMask(unsigned int bits) const { return (m_displayMask & bits) != 0; }

void OxSGWindow::setDisplayMask(unsigned int bits, bool on, bool guiMask) {
  // A reference, so that the change below lands in the chosen member; the camera then receives
  // both masks combined.
  unsigned int& mask = guiMask ? m_guiMarkerMask : m_displayMask;
  if (on)
    mask |= bits;
  else
    mask &= ~bits;
  applyCullMask();
}

bool OxSGWindow::stereoOn() const { return getStereoSupported() && (m_viewerAttributes & STEREO) != 0; }

bool OxSGWindow::setAspectRatio(double ratio) {
  // An equal ratio leaves the flags alone, so the projection is not rebuilt for nothing.
  if (ratio == m_aspectRatio) return false;
  m_aspectRatio = ratio;
  m_updateFlags |= PROJECTION;
  return true;
}

double OxSGWindow::aspectRatio() const { return m_aspectRatio; }

// The window shares ownership through its reference, so a handler fresh from `new` can be passed
// directly. It receives the stored point of view when a frame next applies POINT_OF_VIEW.
void OxSGWindow::setInputHandler(OxSGBaseInputHandler* handler) {
  m_inputHandler = handler;
  if (m_viewer) m_viewer->setCameraManipulator(m_inputHandler.get());
}

OxSGBaseInputHandler* OxSGWindow::getInputHandler() const { return m_inputHandler.get(); }

// Works on a copy, so settings other than the two distances are kept. The point of view must be
// stored beforehand: a view distance of 50 gives a far distance of 100.
void OxSGWindow::loadRenderParameters(OxRenderParameters const& parameters) {
  if (parameters.useDefaults()) {
    OxRenderParameters defaults(parameters);
    defaults.setNearClippingDistance(0.01);
    defaults.setFarClippingDistance(2.0 * m_visualizationParameters.povParameters().viewDistance());
    m_visualizationParameters.setRenderParameters(defaults);
  } else {
    m_visualizationParameters.setRenderParameters(parameters);
  }
  setBackgroundColor(parameters.backgroundColor());
  m_updateFlags |= PROJECTION;
}

unsigned int OxSGWindow::guiMarkerMask() const { return m_guiMarkerMask; }

// Zero means that the next updateScene has nothing to apply and returns at once.
unsigned int OxSGWindow::updateFlags() const { return m_updateFlags; }

std::vector<OxLightProperties> const& OxSGWindow::lights() const { return m_lights; }
