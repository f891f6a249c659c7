// Quads filed into draws: a quad joins an earlier draw of its program and texture only over draws
// that leave its pixels alone, so the picture is the one strict order would give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/gl/batcher.h"

namespace {

using engine::PixelRect;
using engine::ui::gl::Batcher;

struct Quad {
  int program;
  unsigned texture;
  PixelRect pixels;
};

struct Case {
  std::string name;
  std::vector<Quad> quads;
  std::vector<std::size_t> batches;  // each quad's batch
};

constexpr PixelRect kLeft{{0, 0}, {100, 50}};
constexpr PixelRect kRight{{200, 0}, {300, 50}};
constexpr PixelRect kFar{{400, 0}, {500, 50}};
constexpr PixelRect kAcross{{50, 10}, {250, 40}};  // over both kLeft and kRight
constexpr PixelRect kNone{};                       // outside the drawable

TEST(Batcher, JoinsAnEarlierDrawOnlyOverDrawsThatMissItsPixels) {
  const std::vector<Case> cases = {
      {"two buttons: box, icon, label each",
       {{0, 0, kLeft}, {1, 7, kLeft}, {2, 9, kLeft}, {0, 0, kRight}, {1, 7, kRight}, {2, 8, kRight}},
       {0, 1, 2, 0, 1, 3}},
      {"overlapping quads keep their order", {{0, 0, kLeft}, {2, 9, kLeft}, {0, 0, kLeft}}, {0, 1, 2}},
      {"a quad passes draws elsewhere but stops at one under it",
       {{0, 0, kLeft}, {2, 9, kRight}, {1, 7, kFar}, {0, 0, kRight}},
       {0, 1, 2, 3}},
      {"it joins the draw it overlaps, after that draw's quads",
       {{0, 0, kLeft}, {2, 9, kRight}, {0, 0, kLeft}},
       {0, 1, 0}},
      {"a wide quad stops at the nearest draw it touches",
       {{0, 0, kLeft}, {1, 7, kLeft}, {1, 7, kFar}, {0, 0, kAcross}},
       {0, 1, 1, 2}},
      {"the same program with another texture is another draw", {{1, 7, kLeft}, {1, 8, kRight}}, {0, 1}},
      {"a quad with no pixels goes anywhere", {{0, 0, kLeft}, {2, 9, kLeft}, {0, 0, kNone}}, {0, 1, 0}},
  };
  Batcher batcher;
  for (const Case& c : cases) {
    batcher.clear();
    std::vector<std::size_t> got;
    for (const Quad& q : c.quads) got.push_back(batcher.add({q.program, q.texture}, q.pixels));
    EXPECT_EQ(got, c.batches) << c.name;
    for (std::size_t i = 0; i < c.quads.size(); ++i)
      EXPECT_EQ(batcher.key(got[i]), (Batcher::Key{c.quads[i].program, c.quads[i].texture})) << c.name;
  }
}

// A long run of quads, each over the one before and of the other program: nothing may move, even
// past the look-back's reach.
TEST(Batcher, AChainOfOverlapsMakesOneDrawPerChange) {
  Batcher batcher;
  for (int i = 0; i < 400; ++i) batcher.add({i % 2, 0}, PixelRect{{i, 0}, {i + 10, 10}});
  EXPECT_EQ(batcher.size(), 400u);
}

}  // namespace
