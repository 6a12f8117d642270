// nockout: the game, its headless runs and its tools.

#include "app/GameMain.h"

int main(int argc, char** argv) {
  return nockout_main(argc, argv);
}
