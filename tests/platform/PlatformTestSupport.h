#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/EngineTestSupport.h"

namespace romp::test {

// A fresh directory under the system's temporary folder, removed with its contents at the end.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "romp-platform-XXXXXX").string();
    if (mkdtemp(pattern.data())) path = pattern;
    EXPECT_FALSE(path.empty()) << "cannot make a temporary directory";
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

inline AppConfig ProfileApp(const std::filesystem::path& dir, std::string name = "platform") {
  AppConfig c = QuietApp(std::move(name));
  c.profileDirectory = dir;
  return c;
}

}  // namespace romp::test
