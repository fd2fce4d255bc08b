#include "engine/platform/system_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include "engine/core/log.h"

extern char** environ;

namespace qv {

bool OpenWithSystem(const std::string& addressOrFolder) {
  std::string argument = addressOrFolder;
  char program[] = "xdg-open";
  char* argv[] = {program, argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    Log::Warning("could not start xdg-open to open " + addressOrFolder);
    return false;
  }
  // xdg-open hands the address to the browser and returns; do not leave a zombie.
  int status = 0;
  waitpid(pid, &status, WNOHANG);
  return true;
}

bool SystemOpensFolders() { return true; }

bool ShareWithSystem(const std::string&, const std::string&, const std::string&, const std::string&) {
  return false;
}

}  // namespace qv
