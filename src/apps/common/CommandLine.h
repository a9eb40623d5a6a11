#pragma once

#include <cstdio>
#include <string>

namespace romp {

// What the command line asks for. With `run` false the program stops at once with `status`:
// 0 after --help (`text` is the usage, for stdout), 2 for a refused command line (`text` is
// one line naming the option and why, for stderr).
struct CommandLine {
  bool run = true;
  int status = 0;
  std::string text;

  // For a command line that stops the program: writes the text where it belongs and gives
  // the exit status.
  int Finish() const {
    std::fputs((text + (status == 0 ? "" : "\n")).c_str(), status == 0 ? stdout : stderr);
    return status;
  }
};

}  // namespace romp
