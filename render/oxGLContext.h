#ifndef OX_RENDER_OXGLCONTEXT_H
#define OX_RENDER_OXGLCONTEXT_H

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

/// One window's GL context as the GPU objects made in it see it: whether it
/// still exists, whether it is current on the calling thread, and the
/// deletions waiting for it. GL names are per context (per share group), and
/// two unshared contexts number their objects alike, so an object is deleted
/// in the context it was made in and never in another: at once when that
/// context is current, else the next time its window is made current or
/// just before it closes. An object whose context is gone went with it, or,
/// made in a context shared with another window, stays with the share group
/// until its last context closes.
///
/// A window implementation makes one when it opens and closes it, with its
/// context current, before the context is destroyed. Objects hold it weakly.
class OxGLContext : public std::enable_shared_from_this<OxGLContext> {
public:
  using Deletion = std::function<void()>;

  /// `isCurrent` tells whether the context is current on the calling thread.
  explicit OxGLContext(std::function<bool()> isCurrent);
  ~OxGLContext();
  OxGLContext(OxGLContext const&) = delete;
  OxGLContext& operator=(OxGLContext const&) = delete;

  /// The open context current on the calling thread; empty when none of
  /// the windows' contexts is.
  static std::shared_ptr<OxGLContext> current();
  /// Runs `deletion` in `context`: at once when it is current, otherwise
  /// once it is. Nothing when the context is gone or was never known.
  static void release(std::weak_ptr<OxGLContext> const& context, Deletion deletion);

  /// Whether `context`, taken when objects were made, has closed since:
  /// their names name nothing now. False for an empty one (made where no
  /// window's context was current), of which nothing is known.
  static bool isGone(std::weak_ptr<OxGLContext> const& context);

  /// False once closed.
  bool isCurrent() const;
  /// Runs the waiting deletions when the context is current.
  void runDeletions();
  /// Runs the waiting deletions when the context is current (its window
  /// makes it so before destroying it; otherwise they are dropped), and
  /// forgets the context: later releases of its objects do nothing.
  void close();

private:
  std::function<bool()> m_isCurrent;
  mutable std::mutex m_mutex;
  std::vector<Deletion> m_waiting;
  bool m_closed = false;
};

#endif
