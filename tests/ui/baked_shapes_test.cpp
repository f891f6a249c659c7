#include "engine/ui/baked_shapes.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using engine::ui::Shape;

class BakedShapes : public ::testing::Test {
 protected:
  static constexpr int kSize = 32;
  // A folder of this process's own: ctest runs each test in a process of its own, side by side.
  std::filesystem::path file =
      std::filesystem::path(::testing::TempDir()) / ("baked_shapes_test-" + std::to_string(::getpid())) / "shapes.bin";

  void SetUp() override {
    std::string error;
    ASSERT_TRUE(engine::ui::write_baked_shapes(file, kSize, error)) << error;
  }
  void TearDown() override { std::filesystem::remove_all(file.parent_path()); }

  // Overwrites one byte of the file.
  void poke(std::streamoff at, char value) {
    std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(at);
    f.put(value);
  }
};

// What a frame reads instead of rasterizing must be the very texture it would have made.
TEST_F(BakedShapes, ReadBackExactlyAsRasterized) {
  for (Shape s : {Shape::circle, Shape::coin, Shape::star, Shape::speaker, Shape::cross})
    EXPECT_EQ(engine::ui::read_baked_shape(file, s, kSize), engine::ui::rasterize_shape_distance(s, kSize))
        << shape_name(s);
  // Analytic shapes are drawn without a texture, so none is baked.
  EXPECT_TRUE(engine::ui::read_baked_shape(file, Shape::rounded_rect, kSize).empty());
  EXPECT_TRUE(engine::ui::read_baked_shape(file, Shape::count, kSize).empty());
}

// A file that cannot be trusted is ignored (the shapes are then rasterized as before).
TEST_F(BakedShapes, RefusesMissingDamagedOrForeignFiles) {
  EXPECT_TRUE(engine::ui::read_baked_shape(file, Shape::star, kSize * 2).empty()) << "another size";
  EXPECT_TRUE(engine::ui::read_baked_shape(file.parent_path() / "none.bin", Shape::star, kSize).empty());
  std::filesystem::resize_file(file, std::filesystem::file_size(file) - 1);
  EXPECT_TRUE(engine::ui::read_baked_shape(file, Shape::cross, kSize).empty()) << "cut short";
  SetUp();
  poke(0, 'X');
  EXPECT_TRUE(engine::ui::read_baked_shape(file, Shape::star, kSize).empty()) << "not a shapes file";
}

// Baked by other shape code (a middle texel differs): not used.
TEST_F(BakedShapes, RefusesShapesOfAnotherMake) {
  const auto rgba = engine::ui::read_baked_shape(file, Shape::circle, kSize);
  ASSERT_FALSE(rgba.empty());
  // The circle is the first baked shape: its data follows the header. Flip the alpha of the
  // middle row's centre texel.
  const std::streamoff header = 8 + 8 + 8 * static_cast<std::streamoff>(Shape::count);
  const std::streamoff texel = (kSize / 2) * kSize + kSize / 2;
  const std::size_t alpha = static_cast<std::size_t>(texel) * 4 + 3;
  poke(header + texel * 2 + 1, static_cast<char>(rgba[alpha] ^ 0x40));
  EXPECT_TRUE(engine::ui::read_baked_shape(file, Shape::circle, kSize).empty());
  EXPECT_FALSE(engine::ui::read_baked_shape(file, Shape::star, kSize).empty()) << "the other shapes still read";
}

// The build bakes the game's own file: it is there and matches this code.
TEST(BakedShapesOfTheBuild, MatchTheShapeCode) {
  for (Shape s : {Shape::star, Shape::gear})
    EXPECT_EQ(engine::ui::baked_shape(s), engine::ui::rasterize_shape_distance(s, engine::ui::kShapeTextureSize))
        << shape_name(s);
}

}  // namespace
