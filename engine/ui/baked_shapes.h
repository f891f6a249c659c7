#pragma once
// The shapes' distance textures, baked once when the game is built and shipped beside its data
// (ui/shapes.bin). Rasterizing a shape takes some milliseconds of distance samples and the first
// frame of the game draws a dozen, so it reads them instead; a file of another make of the shapes
// is noticed (one row is computed again and compared) and then the shapes are rasterized as before.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/ui/sprite.h"

namespace engine::ui {

/// Texels on a side of a shape's distance texture.
inline constexpr int kShapeTextureSize = 256;

/// Writes every non-analytic shape's distance texture at `size` to `file`. False (and why) when
/// the file cannot be written.
bool write_baked_shapes(const std::filesystem::path& file, int size, std::string& error);

/// The shape's texture as rasterize_shape_distance(shape, size) makes it, read from `file`; empty
/// when the file is missing, damaged, of another size or made by other shape code, or holds no
/// such shape.
std::vector<std::uint8_t> read_baked_shape(const std::filesystem::path& file, Shape shape, int size);

/// read_baked_shape at kShapeTextureSize from the file shipped with the game (its data folder,
/// else the build's copy); empty when there is none.
std::vector<std::uint8_t> baked_shape(Shape shape);

}  // namespace engine::ui
