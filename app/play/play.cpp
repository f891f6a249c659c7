#include "app/play/play.h"

#include <iostream>

#include "app/cli/options.h"

namespace app {

int run_play(const Options&) {
  std::cerr << "switchback: the windowed game is not built into this version yet; run with --headless --script FILE\n";
  return 2;
}

}  // namespace app
