#pragma once
#include <stdexcept>
#include <string>

namespace inkblade {

// Thrown by the level template loader when a level's file exists but is damaged. It differs
// from a missing level (the loader returns none), which ends the level sequence and wraps
// progress; a damaged file must stop the game without touching the saved progress.
class LevelFileError : public std::runtime_error {
 public:
  LevelFileError(std::string file, std::string key, const std::string& message)
      : std::runtime_error(file + ": " + key + ": " + message), file_(std::move(file)), key_(std::move(key)) {}

  const std::string& file() const { return file_; }
  const std::string& key() const { return key_; }

 private:
  std::string file_;
  std::string key_;
};

}  // namespace inkblade
