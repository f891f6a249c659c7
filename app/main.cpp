// switchback: the game in a window, its headless runner, and the store tool.
#include <iostream>

#include "app/cli/options.h"
#include "app/play/play.h"
#include "app/ride/ride.h"
#include "app/runner/headless.h"
#include "app/store_tool/store_tool.h"
#include "engine/core/asset_dir.h"
#include "engine/store/store.h"

int main(int argc, char** argv) {
  std::string error;
  const auto options = app::parse_options(argc, argv, error);
  if (!options) {
    std::cerr << "switchback: " << error << "\n" << app::usage();
    return 2;
  }
  // Without its data files the game cannot even show its menu: say where it looked and stop.
  if (options->mode == app::Mode::play || options->mode == app::Mode::headless || options->mode == app::Mode::ride) {
    if (const std::string missing = engine::assets::missing_message(); !missing.empty()) {
      std::cerr << "switchback: " << missing << "\n";
      return 1;
    }
  }
  switch (options->mode) {
    case app::Mode::help: std::cout << app::usage(); return 0;
    case app::Mode::version: std::cout << app::version_line() << "\n"; return 0;
    case app::Mode::headless: return app::run_headless(*options);
    case app::Mode::ride: return app::run_ride(*options);
    case app::Mode::store: {
      const auto dir =
          options->data_dir.empty() ? engine::Store::default_dir() : std::filesystem::path(options->data_dir);
      auto store = engine::Store::open(dir);
      return app::run_store_command(*store, options->store_args, std::cout, std::cerr);
    }
    case app::Mode::play: return app::run_play(*options);
  }
  return 0;
}
