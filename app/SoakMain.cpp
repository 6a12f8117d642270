// nockout-soak: a long headless match watched for errors, leaked pool copies and memory growth.

#include <string>
#include <vector>

#include "app/Soak.h"

int main(int argc, char** argv) {
  return app::SoakMain(std::vector<std::string>(argv + 1, argv + argc));
}
