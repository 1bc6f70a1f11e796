/*
 * Tracks the open GL contexts and has GL objects deleted only while their own context is current.
 * The constructor enters a context in a process-wide list that `current` searches; `release` runs
 * a deletion at once or queues it, and `runDeletions` or `close` empties the queue. A mutex in
 * each context guards its queue and closed flag, and no lock taken here is held while a deletion
 * runs.
 */
#include "render/oxGLContext.h"

#include <algorithm>
#include <utility>

namespace {

/// The open contexts, for `current` to find the one current on a thread.
struct Registry {
  std::mutex mutex;
  std::vector<OxGLContext*> contexts;
};

// Never destroyed: windows held by statics may close after it would be.
Registry& registry() {
  static Registry* const instance = new Registry;
  return *instance;
}

void unregister(OxGLContext* context) {
  Registry& table = registry();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.contexts.erase(std::remove(table.contexts.begin(), table.contexts.end(), context),
                       table.contexts.end());
}

}  // namespace

OxGLContext::OxGLContext(std::function<bool()> isCurrent) : m_isCurrent(std::move(isCurrent)) {
  Registry& table = registry();
  std::lock_guard<std::mutex> lock(table.mutex);
  table.contexts.push_back(this);
}

OxGLContext::~OxGLContext() { unregister(this); }

std::shared_ptr<OxGLContext> OxGLContext::current() {
  Registry& table = registry();
  std::lock_guard<std::mutex> lock(table.mutex);
  for (OxGLContext* context : table.contexts) {
    if (context->isCurrent()) {
      // Empty while the last holder is destroying it.
      if (std::shared_ptr<OxGLContext> held = context->weak_from_this().lock()) {
        return held;
      }
    }
  }
  return nullptr;
}

void OxGLContext::release(std::weak_ptr<OxGLContext> const& context, Deletion deletion) {
  std::shared_ptr<OxGLContext> const owner = context.lock();
  if (!owner) {
    return;
  }
  if (owner->isCurrent()) {
    deletion();
    return;
  }
  std::lock_guard<std::mutex> lock(owner->m_mutex);
  if (!owner->m_closed) {
    owner->m_waiting.push_back(std::move(deletion));
  }
}

bool OxGLContext::isGone(std::weak_ptr<OxGLContext> const& context) {
  // An empty weak pointer counts as expired too. Only an empty one is equivalent in owner order to
  // a default-made one, neither sorting before the other.
  std::weak_ptr<OxGLContext> const none;
  bool const empty = !context.owner_before(none) && !none.owner_before(context);
  return !empty && context.expired();
}

bool OxGLContext::isCurrent() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return !m_closed && m_isCurrent();
}

void OxGLContext::runDeletions() {
  std::vector<Deletion> due;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_waiting.empty() || m_closed || !m_isCurrent()) {
      return;
    }
    // Swapped out so that the deletions run unlocked: one that calls `release` on this context
    // would otherwise lock the same mutex twice.
    due.swap(m_waiting);
  }
  for (Deletion const& deletion : due) {
    deletion();
  }
}

void OxGLContext::close() {
  // The list's lock is given back before `m_mutex` is taken. `current` takes `m_mutex` while
  // holding the list's lock, so nesting them the other way round here could deadlock.
  unregister(this);
  std::vector<Deletion> due;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_closed) {
      return;
    }
    if (m_isCurrent()) {
      due.swap(m_waiting);
    }
    m_waiting.clear();
    m_closed = true;
    m_isCurrent = nullptr;
  }
  for (Deletion const& deletion : due) {
    deletion();
  }
}
