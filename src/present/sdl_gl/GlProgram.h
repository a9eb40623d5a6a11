#pragma once

#include <string>

namespace romp {

// Compiling and linking shader programs. Sources start after the version line, which is
// added here with the given defines, so one source can make several variants.
class GlProgram {
 public:
  // The program, or 0 with the compiler's or linker's log in `error`.
  static unsigned Link(const char* vertex, const char* fragment, const std::string& defines,
                       std::string* error);
};

}  // namespace romp
