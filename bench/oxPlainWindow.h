#ifndef OX_BENCH_OXPLAINWINDOW_H
#define OX_BENCH_OXPLAINWINDOW_H

#include <osg/Camera>
#include <osg/GraphicsContext>
#include <osg/ref_ptr>
#include <osgViewer/Viewer>

#include "tests/support/oxXvfbServer.h"

// What the drawing benchmarks share: their private display and the plain
// scene-graph window and viewer they compare the toolkit's windows with.

/// The private display, started on first use and stopped at exit.
inline bool haveDisplay() {
  static OxXvfbServer server;
  static bool const started = server.start();
  return started;
}

/// A plain scene-graph window on the display: undecorated, double-buffered,
/// 8 bits a channel, a 24-bit depth buffer, no vertical sync; null when it
/// cannot be made.
inline osg::ref_ptr<osg::GraphicsContext> plainWindow(int width, int height) {
  osg::ref_ptr<osg::GraphicsContext::Traits> traits = new osg::GraphicsContext::Traits;
  traits->x = 0;
  traits->y = 0;
  traits->width = width;
  traits->height = height;
  traits->windowDecoration = false;
  traits->doubleBuffer = true;
  traits->red = traits->green = traits->blue = traits->alpha = 8;
  traits->depth = 24;
  traits->vsync = false;
  traits->readDISPLAY();
  return osg::GraphicsContext::createGraphicsContext(traits.get());
}

/// A single-threaded plain viewer drawing into a window of its own with the
/// projection, view, clear colour and cull mask of the given camera; null
/// when the window cannot be made. The caller sets the scene and realizes.
inline osg::ref_ptr<osgViewer::Viewer> plainViewer(int width, int height, osg::Camera const& shown) {
  osg::ref_ptr<osg::GraphicsContext> context = plainWindow(width, height);
  if (!context) return nullptr;
  osg::ref_ptr<osgViewer::Viewer> viewer = new osgViewer::Viewer;
  osg::Camera* camera = viewer->getCamera();
  viewer->setThreadingModel(osgViewer::Viewer::SingleThreaded);
  camera->setGraphicsContext(context.get());
  camera->setViewport(0, 0, width, height);
  camera->setProjectionMatrix(shown.getProjectionMatrix());
  camera->setViewMatrix(shown.getViewMatrix());
  camera->setClearColor(shown.getClearColor());
  camera->setCullMask(shown.getCullMask());
  viewer->setReleaseContextAtEndOfFrameHint(false);
  return viewer;
}

#endif
