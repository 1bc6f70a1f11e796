/*
 * Connects a Qt GL widget to a scene-graph window. The mouse, wheel and key handlers translate
 * Qt's buttons, modifiers and key codes and post them to the event queue of the window's viewer.
 * Each gets that queue from eventQueue, which first refreshes the state that posted events
 * inherit, and drops the event when it returns null. Resize, move and paint go straight to the
 * window, and initializeGL binds the widget to the window's implementation. m_renderUntilEscaped
 * links the loop in renderUntilEscaped with keyPressEvent, which ends it.
 */
#include "viewerCore/widget/oxSGWidgetQt.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QMoveEvent>
#include <QWheelEvent>
#include <osgGA/EventQueue>
#include <osgGA/GUIEventAdapter>
#include <osgViewer/Viewer>
#include <string>

#include "rendCore/window/oxSGWindow.h"
#include "render/oxWindowImplQt.h"

namespace {

struct KeySymbol {
  int qtKey;
  int symbol;
};

using Key = osgGA::GUIEventAdapter::KeySymbol;

// Searched in order by keyValue once its fixed ranges have not matched. Qt reports Shift, Control,
// Meta and Alt without a side, so each maps to its left-hand symbol.
KeySymbol const SpecialKeys[] = {
    {Qt::Key_Escape, Key::KEY_Escape},
    {Qt::Key_Tab, Key::KEY_Tab},
    {Qt::Key_Backspace, Key::KEY_BackSpace},
    {Qt::Key_Return, Key::KEY_Return},
    {Qt::Key_Enter, Key::KEY_KP_Enter},
    {Qt::Key_Insert, Key::KEY_Insert},
    {Qt::Key_Delete, Key::KEY_Delete},
    {Qt::Key_Pause, Key::KEY_Pause},
    {Qt::Key_Print, Key::KEY_Print},
    {Qt::Key_SysReq, Key::KEY_Sys_Req},
    {Qt::Key_Clear, Key::KEY_Clear},
    {Qt::Key_Home, Key::KEY_Home},
    {Qt::Key_End, Key::KEY_End},
    {Qt::Key_Left, Key::KEY_Left},
    {Qt::Key_Up, Key::KEY_Up},
    {Qt::Key_Right, Key::KEY_Right},
    {Qt::Key_Down, Key::KEY_Down},
    {Qt::Key_PageUp, Key::KEY_Page_Up},
    {Qt::Key_PageDown, Key::KEY_Page_Down},
    {Qt::Key_Shift, Key::KEY_Shift_L},
    {Qt::Key_Control, Key::KEY_Control_L},
    {Qt::Key_Meta, Key::KEY_Meta_L},
    {Qt::Key_Alt, Key::KEY_Alt_L},
    {Qt::Key_CapsLock, Key::KEY_Caps_Lock},
    {Qt::Key_NumLock, Key::KEY_Num_Lock},
    {Qt::Key_ScrollLock, Key::KEY_Scroll_Lock},
    {Qt::Key_Super_L, Key::KEY_Super_L},
    {Qt::Key_Super_R, Key::KEY_Super_R},
    {Qt::Key_Menu, Key::KEY_Menu},
    {Qt::Key_Hyper_L, Key::KEY_Hyper_L},
    {Qt::Key_Hyper_R, Key::KEY_Hyper_R},
    {Qt::Key_Help, Key::KEY_Help},
    {Qt::Key_Mode_switch, Key::KEY_Mode_switch},
    {Qt::Key_Select, Key::KEY_Select},
    {Qt::Key_Cancel, Key::KEY_Cancel},
    {Qt::Key_Execute, Key::KEY_Execute},
};

// Numbers the buttons as the event queue expects them; a button other than these three gives 0.
unsigned int buttonNumber(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return 1;
    case Qt::MiddleButton:
      return 2;
    case Qt::RightButton:
      return 3;
    default:
      return 0;
  }
}

// Combines the held modifiers into one bit mask, so Shift with Ctrl sets two bits. Only left-hand
// bits are used, because Qt does not tell which side is held.
int modifierMask(Qt::KeyboardModifiers modifiers) {
  int mask = 0;
  if (modifiers & Qt::ShiftModifier) mask |= osgGA::GUIEventAdapter::MODKEY_LEFT_SHIFT;
  if (modifiers & Qt::ControlModifier) mask |= osgGA::GUIEventAdapter::MODKEY_LEFT_CTRL;
  if (modifiers & Qt::AltModifier) mask |= osgGA::GUIEventAdapter::MODKEY_LEFT_ALT;
  if (modifiers & Qt::MetaModifier) mask |= osgGA::GUIEventAdapter::MODKEY_LEFT_META;
  return mask;
}

// The viewer hands the events of its own queue to the input handler as they
// were posted, so the queue must know the window's pixel rectangle, that Qt's
// y grows downwards and which modifiers Qt saw held, for the handler to
// normalise positions and choose its mode.
osgGA::EventQueue* eventQueue(OxSGWindow const* window, Qt::KeyboardModifiers modifiers) {
  if (!window) return nullptr;
  osgViewer::Viewer* const viewer = window->getViewer();
  if (!viewer) return nullptr;
  osgGA::EventQueue* const queue = viewer->getEventQueue();
  unsigned int width = 0;
  unsigned int height = 0;
  window->getWindowSize(width, height);
  // Set before every event, because the queue copies its current state into the event it creates
  // and the window can have been resized since the last one.
  queue->setMouseInputRange(0.0f, 0.0f, float(width), float(height));
  queue->getCurrentEventState()->setMouseYOrientation(osgGA::GUIEventAdapter::Y_INCREASING_DOWNWARDS);
  queue->getCurrentEventState()->setModKeyMask(modifierMask(modifiers));
  return queue;
}

}  // namespace

// Tries the fixed ranges first, then the table, and the event's text last. Shift+A gives 'a' just
// as A does; the Shift travels separately in the modifier mask.
int keyValue(QKeyEvent const* event) {
  int const key = event->key();
  switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Plus:
    case Qt::Key_Minus:
    case Qt::Key_Equal:
    case Qt::Key_Underscore:
      return key;
    default:
      break;
  }
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return key;
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return key - Qt::Key_A + 'a';
  // Both enumerations number the function keys consecutively, so the offset carries over: F3 gives
  // KEY_F1 + 2.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F35) return Key::KEY_F1 + (key - Qt::Key_F1);
  for (KeySymbol const& special : SpecialKeys) {
    if (special.qtKey == key) return special.symbol;
  }
  QByteArray const text = event->text().toLatin1();
  return text.isEmpty() ? 0 : int(static_cast<signed char>(text.at(0)));
}

OxSGWidgetQt::OxSGWidgetQt(OxSGWindow* window, QWidget* parent)
    : QGLWidget(parent, nullptr, Qt::WindowFlags()), m_window(window), m_renderUntilEscaped(false) {
  // A plain widget does not take the keyboard focus; this lets a click or Tab give it, without
  // which no key events would arrive.
  setFocusPolicy(Qt::StrongFocus);
  // The window swaps the buffers of the frames it renders; a second swap by
  // Qt would show the undefined back buffer.
  setAutoBufferSwap(false);
}

bool OxSGWidgetQt::renderUntilEscaped() {
  if (!m_window) return false;
  std::string const name = m_window->getName();
  m_window->setName("Press Esc to Exit");
  m_renderUntilEscaped = true;
  // keyPressEvent clears the flag from inside processEvents, on this same thread; without that
  // call the loop could not end. A frame is rendered before input is looked at for the first time.
  while (m_renderUntilEscaped) {
    m_window->renderScene(true);
    QCoreApplication::processEvents();
  }
  m_window->setName(name);
  return m_window->renderScene(true);
}

void OxSGWidgetQt::mousePressEvent(QMouseEvent* event) {
  if (osgGA::EventQueue* const queue = eventQueue(m_window, event->modifiers())) {
    queue->mouseButtonPress(float(event->x()), float(event->y()), buttonNumber(event->button()),
                            queue->getTime());
  }
}

void OxSGWidgetQt::mouseReleaseEvent(QMouseEvent* event) {
  if (osgGA::EventQueue* const queue = eventQueue(m_window, event->modifiers())) {
    queue->mouseButtonRelease(float(event->x()), float(event->y()), buttonNumber(event->button()),
                              queue->getTime());
  }
}

void OxSGWidgetQt::mouseMoveEvent(QMouseEvent* event) {
  if (osgGA::EventQueue* const queue = eventQueue(m_window, event->modifiers())) {
    queue->mouseMotion(float(event->x()), float(event->y()), queue->getTime());
  }
}

void OxSGWidgetQt::wheelEvent(QWheelEvent* event) {
  if (osgGA::EventQueue* const queue = eventQueue(m_window, event->modifiers())) {
    // Qt counts 120 units for one wheel notch, so a notch posts 1.0 and a fine step of 30 posts
    // 0.25.
    queue->mouseScroll2D(0.0f, float(event->angleDelta().y() / 120.0), queue->getTime());
  }
}

void OxSGWidgetQt::keyPressEvent(QKeyEvent* event) {
  if (!m_window) return;
  if (osgGA::EventQueue* const queue = eventQueue(m_window, event->modifiers())) {
    queue->keyPress(keyValue(event), queue->getTime());
  }
  // Stands outside the queue block, so Esc ends renderUntilEscaped even when the window has no
  // viewer to post to.
  if (m_renderUntilEscaped && event->key() == Qt::Key_Escape) m_renderUntilEscaped = false;
}

void OxSGWidgetQt::keyReleaseEvent(QKeyEvent* event) {
  if (osgGA::EventQueue* const queue = eventQueue(m_window, event->modifiers())) {
    queue->keyRelease(keyValue(event), queue->getTime());
  }
}

void OxSGWidgetQt::moveEvent(QMoveEvent* event) {
  if (!m_window) return;
  // The event gives the frame's position; the window stores its geometry's.
  int const x = event->pos().x() - (geometry().x() - pos().x());
  int const y = event->pos().y() - (geometry().y() - pos().y());
  m_window->setWindowPos(static_cast<unsigned int>(x), static_cast<unsigned int>(y), false);
}

void OxSGWidgetQt::initializeGL() {
  if (!m_window) return;
  boost::shared_ptr<OxWindow::Impl> impl = m_window->getImpl();
  // An existing implementation is kept, so a second call only hands it the widget again; one of
  // another kind fails the cast below and is left alone.
  if (!impl) {
    impl = OxWindow::Impl::Qt::newImpl();
    m_window->setImpl(impl);
  }
  if (auto* const qt = dynamic_cast<OxWindow::Impl::Qt*>(impl.get())) qt->setWidget(this, false);
}

void OxSGWidgetQt::resizeGL(int width, int height) {
  if (m_window) m_window->setWindowSize(static_cast<unsigned int>(width), static_cast<unsigned int>(height));
}

void OxSGWidgetQt::paintGL() {
  if (m_window) m_window->renderScene(true);
}
