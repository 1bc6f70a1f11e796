#ifndef OX_TESTS_SUPPORT_OXPROGRAMRUN_H
#define OX_TESTS_SUPPORT_OXPROGRAMRUN_H

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

/// What a program run through the shell left: its status as std::system
/// gives it, and the start of what it wrote to its error output.
struct OxProgramRun {
  int status;
  std::string errors;
};

/// Runs `command` through the shell with its output dropped and its error
/// output into the file `errors`, which is read back.
inline OxProgramRun runProgram(std::string const& command, std::filesystem::path const& errors) {
  std::string const redirected = command + " >/dev/null 2>'" + errors.string() + "'";
  OxProgramRun run{std::system(redirected.c_str()), std::string()};
  if (std::FILE* file = std::fopen(errors.c_str(), "r")) {
    char buffer[2048];
    run.errors.assign(buffer, std::fread(buffer, 1, sizeof buffer, file));
    std::fclose(file);
  }
  return run;
}

#endif
