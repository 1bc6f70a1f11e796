#include "foundCore/oxSleep.h"

#include <chrono>
#include <thread>

namespace {

std::mutex& recordMutex() {
  static std::mutex theMutex;
  return theMutex;
}

// Guarded by recordMutex().
Ox::SleepRecord*& activeRecord() {
  static Ox::SleepRecord* theRecord = nullptr;
  return theRecord;
}

}  // namespace

void OxSLEEPMS(unsigned int ms) {
  {
    std::lock_guard<std::mutex> lock(recordMutex());
    if (Ox::SleepRecord* record = activeRecord()) {
      record->add(ms);
      return;
    }
  }
  if (ms == 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

namespace Ox {

SleepRecord::SleepRecord() {
  std::lock_guard<std::mutex> lock(recordMutex());
  m_previous = activeRecord();
  activeRecord() = this;
}

SleepRecord::~SleepRecord() {
  std::lock_guard<std::mutex> lock(recordMutex());
  // Records of several threads may end in any order: one that ends before a
  // later one leaves the chain there, so that none is made active again.
  SleepRecord** link = &activeRecord();
  while (*link != nullptr && *link != this) link = &(*link)->m_previous;
  if (*link == this) *link = m_previous;
}

std::vector<unsigned int> SleepRecord::calls() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_calls;
}

void SleepRecord::add(unsigned int ms) {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_calls.push_back(ms);
}

}  // namespace Ox
