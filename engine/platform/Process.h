#pragma once
#include <string>
#include <vector>

namespace engine {

// Starts argv[0] (looked up in PATH) with exactly these arguments: no shell, so nothing in an
// argument is ever interpreted. Does not wait. Returns the child's process id, or -1 when it
// could not be started (no such program, no resources).
int SpawnDetached(const std::vector<std::string>& argv);

// Collects a finished child without waiting; true once it has exited.
bool ReapIfExited(int pid);

}  // namespace engine
