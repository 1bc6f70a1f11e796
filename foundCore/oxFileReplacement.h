#ifndef OX_FOUNDCORE_OXFILEREPLACEMENT_H
#define OX_FOUNDCORE_OXFILEREPLACEMENT_H

#include <string>

/// Replaces a file so that a write failing part way (the disk full) leaves
/// the old file as it was and no half-written file under its name: the
/// bytes go to a temporary file beside it, which takes its place in one
/// rename once every byte is written. The temporary takes the old file's
/// permissions (a new file's follow the umask); a link is followed, so the
/// file it names is replaced and the link stays.
///
/// Anything but a regular file of one name (a device, a pipe, a folder, a
/// file with hard links) is written in place, as is a file beside which no
/// temporary can be made, or whose owner and permissions it cannot take:
/// then `path()` is the target itself and the writer meets the target's own
/// errors, as without a replacement.
///
/// Write to `path()`, close it, then `commit()`; a replacement destroyed
/// without a commit removes its temporary.
class OxFileReplacement {
public:
  explicit OxFileReplacement(std::string const& target);
  ~OxFileReplacement();
  OxFileReplacement(OxFileReplacement const&) = delete;
  OxFileReplacement& operator=(OxFileReplacement const&) = delete;

  /// Where to write: the temporary, or the target when written in place.
  std::string const& path() const { return m_path; }
  /// Puts the written temporary in the target's place; true at once when
  /// written in place. False, with a message naming the target, when the
  /// rename fails; the temporary is removed and the old file stays.
  bool commit();

private:
  std::string m_target;
  std::string m_path;
  bool m_temporary = false;
  /// Permissions a new file takes at the commit, when the umask left its
  /// owner no write permission for the writing; -1 otherwise.
  int m_finalMode = -1;
};

#endif
