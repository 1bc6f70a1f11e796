// GL windows on a private Xvfb: a 256 x 256 X11 window opened, cleared,
// swapped and closed, against OpenSceneGraph's graphics context of the same
// traits; and one frame of makeCurrent + swapBuffers against raw
// glXMakeCurrent + glXSwapBuffers on the same window.
#include <benchmark/benchmark.h>

#include <osg/GraphicsContext>
#include <osg/ref_ptr>
#include <osgViewer/GraphicsWindow>

#include "bench/oxAllocationCounter.h"
#include "bench/oxPlainWindow.h"
#include "render/oxSimpleWindow.h"
#include "render/oxWindowImplX11.h"

// Two pairs of benchmarks share two small openers. The open/close pair builds and destroys a
// window inside each timed iteration, so construction and teardown count towards the result; the
// per-frame pair opens one window in a Frame before timing and measures only the two calls on it.
// Each run checks for a display first and is skipped with an error when its window cannot be had.
// The macro here pulls in osgViewer's windowing backend for the platform, which OSG needs to
// create a context.
USE_GRAPHICSWINDOW()

namespace {

unsigned int const kSize = 256;

osg::ref_ptr<osg::GraphicsContext> openOsgContext() {
  osg::ref_ptr<osg::GraphicsContext> context = plainWindow(kSize, kSize);
  // The order matters: a context has to be realized before it can be made current, and current
  // before glClear can act on it. A failure at any step gives null.
  if (context && context->realize() && context->makeCurrent()) {
    glClear(GL_COLOR_BUFFER_BIT);
    context->swapBuffers();
    return context;
  }
  return nullptr;
}

bool openOxWindow(OxSimpleWindow& window) {
  window.setWindowSize(kSize, kSize);
  if (!window.init()) {
    return false;
  }
  window.clear();
  window.swapBuffers();
  return true;
}

void BM_OpenClearSwapClose_Ox(benchmark::State& state) {
  if (!haveDisplay()) {
    state.SkipWithError("no Xvfb");
    return;
  }
  for (auto _ : state) {
    OxSimpleWindow window;
    if (!openOxWindow(window)) {
      state.SkipWithError("the window did not open");
      return;
    }
    // Closed explicitly within the iteration; the destructor then runs before the next one starts.
    window.closeWindow();
  }
}
BENCHMARK(BM_OpenClearSwapClose_Ox)->Unit(benchmark::kMillisecond);

void BM_OpenClearSwapClose_OpenSceneGraph(benchmark::State& state) {
  if (!haveDisplay()) {
    state.SkipWithError("no Xvfb");
    return;
  }
  for (auto _ : state) {
    osg::ref_ptr<osg::GraphicsContext> context = openOsgContext();
    if (!context) {
      state.SkipWithError("the graphics context did not realize");
      return;
    }
    context->releaseContext();
    context->close();
  }
}
BENCHMARK(BM_OpenClearSwapClose_OpenSceneGraph)->Unit(benchmark::kMillisecond);

/// One open window for the per-frame benchmarks.
struct Frame {
  OxSimpleWindow window;
  OxWindow::Impl::X11* x11 = nullptr;
  bool open = false;

  Frame() {
    // Without a display the short circuit leaves the window unopened.
    open = haveDisplay() && openOxWindow(window);
    // Borrowed from the window, so valid only while this Frame lives. Another implementation type
    // makes the cast null, and open then turns false.
    x11 = dynamic_cast<OxWindow::Impl::X11*>(window.getImpl().get());
    open = open && x11;
  }
};

void BM_MakeCurrentAndSwap_Ox(benchmark::State& state) {
  Frame frame;
  if (!frame.open) {
    state.SkipWithError("the window did not open");
    return;
  }
  OxWindow const& window = frame.window;
  // Nothing is allocated per frame.
  OxBench::allocationCount = 0;
  OxBench::countAllocations = true;
  for (int i = 0; i < 100; ++i) {
    window.makeCurrent();
    window.swapBuffers();
  }
  // Counting stops before the check, so only the 100 untimed frames are covered; a single
  // allocation among them skips the run.
  OxBench::countAllocations = false;
  if (OxBench::allocationCount != 0) {
    state.SkipWithError("a frame allocates");
    return;
  }
  for (auto _ : state) {
    window.makeCurrent();
    window.swapBuffers();
  }
}
BENCHMARK(BM_MakeCurrentAndSwap_Ox);

void BM_MakeCurrentAndSwap_RawGlx(benchmark::State& state) {
  Frame frame;
  if (!frame.open) {
    state.SkipWithError("the window did not open");
    return;
  }
  // The handles are fetched once, outside the loop, so that only the two GLX calls are timed.
  Display* const display = frame.x11->display();
  ::Window const window = frame.x11->window();
  GLXContext const context = frame.x11->context();
  for (auto _ : state) {
    glXMakeCurrent(display, window, context);
    glXSwapBuffers(display, window);
  }
}
BENCHMARK(BM_MakeCurrentAndSwap_RawGlx);

}  // namespace
