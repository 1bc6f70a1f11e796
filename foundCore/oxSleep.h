#ifndef OX_FOUNDCORE_OXSLEEP_H
#define OX_FOUNDCORE_OXSLEEP_H

#include <mutex>
#include <vector>

/// Sleeps the calling thread for ms milliseconds; 0 yields the processor.
/// While an Ox::SleepRecord lives, the call is recorded instead.
void OxSLEEPMS(unsigned int ms);

namespace Ox {

/// Records the duration of every OxSLEEPMS call, from any thread, while it
/// lives, in place of sleeping (a test helper, as PrintCapture is for
/// messages); the record made before it is restored when it ends.
class SleepRecord {
public:
  SleepRecord();
  ~SleepRecord();
  SleepRecord(SleepRecord const&) = delete;
  SleepRecord& operator=(SleepRecord const&) = delete;

  /// The milliseconds of each call, in order.
  std::vector<unsigned int> calls() const;

private:
  friend void ::OxSLEEPMS(unsigned int ms);
  void add(unsigned int ms);

  mutable std::mutex m_mutex;
  std::vector<unsigned int> m_calls;
  SleepRecord* m_previous;
};

}  // namespace Ox

#endif
