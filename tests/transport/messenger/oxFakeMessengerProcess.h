#ifndef OX_TESTS_TRANSPORT_MESSENGER_OXFAKEMESSENGERPROCESS_H
#define OX_TESTS_TRANSPORT_MESSENGER_OXFAKEMESSENGERPROCESS_H

#include <string>
#include <vector>

/// Runs the fake messenger client (oxFakeMessenger) on $DISPLAY while it
/// lives; `start` returns once the fake has published its window.
class OxFakeMessengerProcess {
public:
  OxFakeMessengerProcess() = default;
  ~OxFakeMessengerProcess();
  OxFakeMessengerProcess(OxFakeMessengerProcess const&) = delete;
  OxFakeMessengerProcess& operator=(OxFakeMessengerProcess const&) = delete;

  /// False when the fake did not report ready within a few seconds.
  bool start(std::vector<std::string> const& options = {});
  /// Ends the fake; it withdraws its window first.
  void stop();

private:
  int m_pid = -1;
};

#endif
