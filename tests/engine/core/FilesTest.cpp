#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Files.h"

namespace engine {
namespace {

TEST(ReadTextFile, ReturnsTheBytesUnchangedOrNone) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("inkblade_files_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string bytes("a,b\r\n\"1|5\"\n\r\0end", 17);
  std::ofstream(dir / "t.csv", std::ios::binary) << bytes;
  std::ofstream(dir / "empty.txt", std::ios::binary);

  EXPECT_EQ(ReadTextFile((dir / "t.csv").string()), bytes);
  EXPECT_EQ(ReadTextFile((dir / "empty.txt").string()), std::string());
  EXPECT_EQ(ReadTextFile((dir / "absent.csv").string()), std::nullopt);
  EXPECT_EQ(ReadTextFile(dir.string()), std::nullopt) << "a folder is not a file";
  fs::remove_all(dir);
}

}  // namespace
}  // namespace engine
