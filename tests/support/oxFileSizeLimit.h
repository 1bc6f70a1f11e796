#ifndef OX_TESTS_SUPPORT_OXFILESIZELIMIT_H
#define OX_TESTS_SUPPORT_OXFILESIZELIMIT_H

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

/// Lowers the largest file this process may write, so that writing past it
/// fails as on a full disk, but on a real file beside real files (which
/// /dev/full cannot show); restored when it goes.
class OxFileSizeLimit {
public:
  explicit OxFileSizeLimit(rlim_t bytes) : m_signal(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit lowered = m_old;
    lowered.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~OxFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_signal);
  }
  OxFileSizeLimit(OxFileSizeLimit const&) = delete;
  OxFileSizeLimit& operator=(OxFileSizeLimit const&) = delete;

private:
  rlimit m_old{};
  void (*m_signal)(int);
};

/// The names in `folder`, sorted: a failed save must leave no file behind.
inline std::vector<std::string> folderEntries(std::string const& folder) {
  std::vector<std::string> names;
  for (auto const& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

#endif
