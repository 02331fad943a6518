/*
 * Starts child programs through posix_spawn and later polls them by process id without blocking. A
 * child that has exited stays a zombie until ReapIfExited collects it, so the id must be kept
 * until then.
 */
#include "engine/platform/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

int SpawnDetached(const std::vector<std::string>& argv) {
  if (argv.empty() || argv[0].empty()) return -1;
  std::vector<char*> args;
  args.reserve(argv.size() + 1);
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // The child must not read the game's terminal.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = -1;
  int err = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns the error number itself, so errno is not consulted.
  if (err != 0) {
    LogWarn("Cannot start " + argv[0] + ": " + std::strerror(err));
    return -1;
  }
  return static_cast<int>(pid);
}

bool ReapIfExited(int pid) {
  if (pid <= 0) return true;
  int status = 0;
  pid_t r = waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
  // ECHILD means there is no such child left to wait for, which counts as finished.
  return r == pid || (r < 0 && errno == ECHILD);
}

}  // namespace engine
