#include "foundCore/oxFileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundCore/oxPrint.h"

namespace {

std::atomic<unsigned long> s_serial{0};

/// The file to replace for `target` (its link followed) and whether it
/// exists; an empty name when the target must be written in place.
struct Replaced {
  std::string file;
  bool existing = false;
  struct stat info {};
};

Replaced replacedFileOf(std::string const& target) {
  Replaced replaced;
  if (::stat(target.c_str(), &replaced.info) != 0) {
    struct stat link;
    // A dangling link is written in place, wherever it points.
    if (errno == ENOENT && ::lstat(target.c_str(), &link) != 0) replaced.file = target;
    return replaced;
  }
  replaced.existing = true;
  // A file with other names keeps them only when written in place.
  if (!S_ISREG(replaced.info.st_mode) || replaced.info.st_nlink != 1) return replaced;
  char resolved[PATH_MAX];
  if (::realpath(target.c_str(), resolved) != nullptr) replaced.file = resolved;
  return replaced;
}

/// Leaves the new temporary `fd` writable by its owner, whom a umask may
/// deny that (the writer opens it again by name), and sets `finalMode` to
/// the permissions the umask gave it, which commit() restores; left at -1
/// when they need no restoring.
bool writableByOwner(int fd, int& finalMode) {
  struct stat info;
  if (::fstat(fd, &info) != 0) return false;
  if ((info.st_mode & S_IWUSR) != 0) return true;
  finalMode = static_cast<int>(info.st_mode & 07777);
  return ::fchmod(fd, (info.st_mode & 07777) | S_IWUSR) == 0;
}

}  // namespace

OxFileReplacement::OxFileReplacement(std::string const& target) : m_target(target), m_path(target) {
  Replaced const replaced = replacedFileOf(target);
  if (replaced.file.empty()) return;
  // The name is this process's and serial's own; O_EXCL refuses any other.
  std::string const temporary =
      replaced.file + ".tmp" + std::to_string(::getpid()) + "." + std::to_string(s_serial.fetch_add(1));
  int const fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return;
  // A replacement that cannot take the old file's owner and permissions
  // gives way to writing in place.
  bool const same = replaced.existing ? ::fchown(fd, replaced.info.st_uid, replaced.info.st_gid) == 0 &&
                                            ::fchmod(fd, replaced.info.st_mode & 07777) == 0
                                      : writableByOwner(fd, m_finalMode);
  ::close(fd);
  if (!same) {
    ::unlink(temporary.c_str());
    return;
  }
  m_target = replaced.file;
  m_path = temporary;
  m_temporary = true;
}

OxFileReplacement::~OxFileReplacement() {
  if (m_temporary) ::unlink(m_path.c_str());
}

bool OxFileReplacement::commit() {
  if (!m_temporary) return true;
  m_temporary = false;
  if ((m_finalMode < 0 || ::chmod(m_path.c_str(), static_cast<mode_t>(m_finalMode)) == 0) &&
      std::rename(m_path.c_str(), m_target.c_str()) == 0)
    return true;
  int const error = errno;
  ::unlink(m_path.c_str());
  Ox::Print::instance().write(4, "OxFileReplacement::commit(): cannot replace %s: %s\n", m_target.c_str(),
                              std::strerror(error));
  return false;
}
