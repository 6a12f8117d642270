/*
 * Passes the arguments after the program's name, null ones skipped, to Run as strings.
 */
#include "app/GameMain.h"

#include <string>
#include <vector>

#include "app/Runner.h"

extern "C" int nockout_main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i)
    if (argv[i]) args.emplace_back(argv[i]);
  return app::Run(args);
}
