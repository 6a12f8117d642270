#pragma once

#include <string>
#include <vector>

namespace app {

// Runs nockout with these arguments (without the program name); returns the exit status:
// 0 done, 1 failed, 2 the command line was not understood.
int Run(const std::vector<std::string>& args);

}  // namespace app
