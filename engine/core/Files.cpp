/*
 * Reads, tests and measures files, reporting failure as nullopt or false; the filesystem queries
 * take an error_code so that they do not throw.
 */
#include "engine/core/Files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace engine {

std::optional<std::string> ReadTextFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;  // a folder opens but reads as empty
  // Binary mode keeps line endings as they are on disk.
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return text;
}

bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::uintmax_t> FileSize(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
  std::uintmax_t size = std::filesystem::file_size(path, ec);
  // The file may vanish after the check above, so the size query is checked separately.
  if (ec) return std::nullopt;
  return size;
}

}  // namespace engine
