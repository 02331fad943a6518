#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <utility>

namespace inkblade::test {

// Runs a shell command and waits for it: what it wrote on its stdout, and its exit code (-1
// when it did not exit normally).
inline std::pair<std::string, int> Shell(const std::string& cmd) {
  std::string out;
  FILE* pipe = popen(cmd.c_str(), "r");
  if (!pipe) return {"", -1};
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, pipe)) out.append(buf, n);
  int status = pclose(pipe);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

inline std::string GameCommand(const std::string& args) { return std::string("'") + INKBLADE_BINARY + "' " + args; }

enum class Streams { Both, ErrorsOnly };

// Runs the built game with `args` (quoted for the shell by the caller): what it printed, and
// its exit code.
inline std::pair<std::string, int> RunGameOutput(const std::string& args, Streams keep = Streams::Both) {
  return Shell(GameCommand(args) + (keep == Streams::Both ? " 2>&1" : " 2>&1 >/dev/null"));
}

// The exit code alone, the output thrown away.
inline int RunGame(const std::string& args) { return Shell(GameCommand(args) + " >/dev/null 2>&1").second; }

}  // namespace inkblade::test
