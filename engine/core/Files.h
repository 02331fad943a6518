#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The whole file as bytes, or none when it cannot be opened or read.
std::optional<std::string> ReadTextFile(const std::string& path);

// True when `path` names a regular file that exists.
bool IsFile(const std::string& path);

// The size in bytes of a regular file, none when there is no such file. Lets a reader refuse
// an oversized file before reading any of it.
std::optional<std::uintmax_t> FileSize(const std::string& path);

}  // namespace engine
