#pragma once

#include <string>
#include <vector>

namespace romp::test {

// What a program run wrote and how it ended.
struct ProgramRun {
  int status = -1;
  std::string err, out;
};

// Runs the program at `path` with `args` and waits for it.
ProgramRun RunProgram(const char* path, const std::vector<std::string>& args);

// The arguments as one line, for a failure's trace.
std::string Describe(const std::vector<std::string>& args);

}  // namespace romp::test
