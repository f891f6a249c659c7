// Programs stored between runs: the next link of the same sources comes from the stored form and
// draws the same; other sources, a damaged file or no folder mean a plain compile.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "engine/render/gl/program.h"
#include "engine/render/gl/program_cache.h"
#include "engine/render/mesh/shapes.h"
#include "engine/render/sky/backdrop.h"
#include "tests/render/gl_fixture.h"

namespace {

namespace cache = engine::gl::program_cache;

constexpr const char* kVertex =
    "#version 330 core\nlayout(location = 0) in vec2 p;\nvoid main() { gl_Position = vec4(p, 0.0, 1.0); }\n";
constexpr const char* kRedFragment = "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0, 0.0, 0.0, 1.0); }\n";
constexpr const char* kGreenFragment =
    "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(0.0, 1.0, 0.0, 1.0); }\n";

class ProgramCache : public render_test::GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (IsSkipped()) return;
    folder_ = std::filesystem::temp_directory_path() / ("switchback-programs-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder_);
    set_folder(folder_.string());
  }
  void TearDown() override {
    unsetenv("SWITCHBACK_PROGRAM_CACHE");
    std::filesystem::remove_all(folder_);
    GlFixture::TearDown();
  }
  static void set_folder(const std::string& dir) { setenv("SWITCHBACK_PROGRAM_CACHE", dir.c_str(), 1); }
  std::size_t files() const {
    std::size_t n = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder_, ec); !ec && it != std::filesystem::directory_iterator();
         ++it)
      ++n;
    return n;
  }

  std::filesystem::path folder_;
};

TEST_F(ProgramCache, TheSameSourcesLinkFromTheStoredFormOnlyWhileItIsWhole) {
  EXPECT_EQ(cache::load(kVertex, kRedFragment), 0u) << "nothing stored yet";
  ASSERT_TRUE(engine::gl::Program::compile("red", kVertex, kRedFragment).valid());
  ASSERT_EQ(files(), 1u);
  const GLuint stored = cache::load(kVertex, kRedFragment);
  EXPECT_NE(stored, 0u);
  glDeleteProgram(stored);
  EXPECT_EQ(cache::load(kVertex, kGreenFragment), 0u) << "other sources";

  // A damaged file is refused, and the next compile stores a whole one in its place.
  const std::filesystem::path file = std::filesystem::directory_iterator(folder_)->path();
  std::filesystem::resize_file(file, std::filesystem::file_size(file) - 64);
  EXPECT_EQ(cache::load(kVertex, kRedFragment), 0u);
  ASSERT_TRUE(engine::gl::Program::compile("red", kVertex, kRedFragment).valid());
  const GLuint again = cache::load(kVertex, kRedFragment);
  EXPECT_NE(again, 0u);
  glDeleteProgram(again);
  EXPECT_EQ(files(), 1u);

  set_folder("");
  ASSERT_TRUE(engine::gl::Program::compile("green", kVertex, kGreenFragment).valid());
  EXPECT_EQ(files(), 1u) << "an empty folder setting stores nothing";
}

// The renderer's own programs, the second time round from the stored forms, draw the same frame:
// a mesh over a sky whose row of columns a vertex-only program captures.
TEST_F(ProgramCache, AStoredProgramDrawsTheSameAsACompiledOne) {
  shape("Box", engine::make_box(), flat({0, 0, 1}));
  ortho_camera().clear_flags = engine::ClearFlags::sky;
  scene->create("Backdrop").add_component<engine::Backdrop>().theme = engine::SkyTheme::rocky_mountain;
  const engine::Image compiled = draw();
  ASSERT_GT(files(), 1u);
  renderer.reset();  // a new renderer links its programs again, now from the folder
  const engine::Image stored = draw();
  EXPECT_EQ(stored.rgba, compiled.rgba);
  EXPECT_TRUE(render_test::near(render_test::at_screen(stored, {160.0f, 90.0f, 0.0f}), {0, 0, 255}, 8)) << "the box";
}

}  // namespace
