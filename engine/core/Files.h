#pragma once
#include <optional>
#include <string>

namespace engine {

// The whole file as bytes, or none when it cannot be opened or read.
std::optional<std::string> ReadTextFile(const std::string& path);

// True when `path` names a regular file that exists.
bool IsFile(const std::string& path);

}  // namespace engine
