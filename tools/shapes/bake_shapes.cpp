// bake_shapes FILE: writes the interface shapes' distance textures, as the game reads them at
// start-up instead of rasterizing them (the build runs it; see engine/ui/baked_shapes.h).
#include <iostream>
#include <string>

#include "engine/ui/baked_shapes.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: bake_shapes FILE\n";
    return 2;
  }
  std::string error;
  if (!engine::ui::write_baked_shapes(argv[1], engine::ui::kShapeTextureSize, error)) {
    std::cerr << "bake_shapes: " << error << "\n";
    return 1;
  }
  return 0;
}
