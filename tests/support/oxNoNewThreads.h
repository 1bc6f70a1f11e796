#ifndef OX_TESTS_SUPPORT_OXNONEWTHREADS_H
#define OX_TESTS_SUPPORT_OXNONEWTHREADS_H

#include <pthread.h>

#include <cstddef>

/// Makes every thread started with the default attributes (std::thread's)
/// fail to start, as when the process has run out of threads or memory: the
/// default stack is made larger than the address space, so pthread_create
/// answers EAGAIN and std::thread throws std::system_error. Restored when it
/// goes.
class OxNoNewThreads {
public:
  OxNoNewThreads() {
    m_saved = ::pthread_getattr_default_np(&m_old) == 0;
    pthread_attr_t huge;
    ::pthread_attr_init(&huge);
    ::pthread_attr_setstacksize(&huge, std::size_t(1) << 52);
    ::pthread_setattr_default_np(&huge);
    ::pthread_attr_destroy(&huge);
  }
  ~OxNoNewThreads() {
    if (!m_saved) return;
    ::pthread_setattr_default_np(&m_old);
    ::pthread_attr_destroy(&m_old);
  }
  OxNoNewThreads(OxNoNewThreads const&) = delete;
  OxNoNewThreads& operator=(OxNoNewThreads const&) = delete;

private:
  pthread_attr_t m_old{};
  bool m_saved = false;
};

#endif
